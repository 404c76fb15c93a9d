#include "media/VideoFrameSource.h"

#include "framework/Clock.h"
#include "framework/Timer.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "media/VideoDecoder.h"

VideoFrameSource::VideoFrameSource(MoviePlayer& player)
    : m_player(player)
    , m_alive(std::make_shared<bool>(true))
{
}

VideoFrameSource::~VideoFrameSource() = default;

void VideoFrameSource::SetOutputSize(const QSize& size)
{
    if (size == m_outputSize)
        return;
    m_outputSize = size;
    if (m_decoder) {
        m_decoder->SetOutputSize(size);
        m_lastPosition = -1.0; // convert the frame again at the new size
        Sync();
    }
}

void VideoFrameSource::Sync()
{
    // A FrameChanged handler may delete this source; nothing is touched after that.
    const std::weak_ptr<bool> alive = m_alive;
    const std::shared_ptr<Movie> movie = m_player.Movie();
    if (movie.get() != m_movieSeen || (movie && m_movie.expired())) {
        Follow(movie);
        if (alive.expired())
            return;
    }
    if (m_decoder) {
        const double position = m_player.PresentationPosition();
        if (position != m_lastPosition) {
            m_lastPosition = position;
            Show(position);
            if (alive.expired())
                return;
        }
    }
    UpdateTimer();
}

void VideoFrameSource::Follow(const std::shared_ptr<Movie>& movie)
{
    m_movie = movie;
    m_movieSeen = movie.get();
    m_decoder.reset();
    m_lastPosition = -1.0;
    m_frameTime = -1.0;
    if (movie && (movie->HasVideo() || movie->IsStillPicture())) {
        m_decoder = VideoDecoder::Open(movie->Path());
        if (m_decoder)
            m_decoder->SetOutputSize(m_outputSize);
    }
    if (!m_frame.isNull()) {
        m_frame = QImage();
        if (FrameChanged) {
            const std::weak_ptr<bool> alive = m_alive;
            FrameChanged(m_frame);
            if (alive.expired())
                return;
        }
    }
}

void VideoFrameSource::Show(double seconds)
{
    const QImage frame = m_decoder->FrameAt(seconds);
    const double frameTime = m_decoder->FrameTime();
    // The same frame at the same size: nothing new to show.
    if (frameTime == m_frameTime && frame.cacheKey() == m_frame.cacheKey())
        return;
    m_frame = frame;
    m_frameTime = frameTime;
    if (FrameChanged)
        FrameChanged(m_frame);
}

void VideoFrameSource::UpdateTimer()
{
    const bool wanted = m_decoder && !m_decoder->IsStillPicture() && m_player.IsPlaying();
    if (!wanted) {
        m_timer.reset();
        return;
    }
    if (m_timer && m_timer->BoundClock())
        return;
    // Made on the clock that is current when playback starts.
    m_timer = std::make_unique<Timer>();
    const std::weak_ptr<bool> alive = m_alive;
    m_timer->Action = [this, alive](Timer&) {
        if (!alive.expired())
            Sync();
    };
    m_timer->SetPeriod(PollMs);
    m_timer->SetMode(Timer::ModeMultiple);
}
