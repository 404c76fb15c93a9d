#include "media/VideoFrameSource.h"

#include "framework/BackgroundWork.h"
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

VideoFrameSource::~VideoFrameSource()
{
    CancelPicture();
}

namespace {

// On the worker: the picture at `size`, nothing else of it kept.
QImage DecodePicture(const QString& path, const QSize& size)
{
    auto decoder = VideoDecoder::Open(path);
    if (!decoder)
        return {};
    decoder->SetOutputSize(size);
    return decoder->FrameAt(0.0);
}

} // namespace

void VideoFrameSource::SetOutputSize(const QSize& size)
{
    if (size == m_outputSize)
        return;
    m_outputSize = size;
    if (m_decoder) {
        m_decoder->SetOutputSize(size);
        m_lastPosition = -1.0; // convert the frame again at the new size
        Sync();
    } else if (m_still) {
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
    if (m_still && m_pictureSize != m_outputSize)
        StartPicture();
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
    CancelPicture();
    m_still = false;
    m_picturePath.clear();
    m_pictureSize = QSize();
    m_lastPosition = -1.0;
    m_frameTime = -1.0;
    if (movie && movie->IsStillPicture()) {
        // Decoded on the worker when Sync goes on.
        m_still = true;
        m_picturePath = movie->Path();
    } else if (movie && movie->HasVideo()) {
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
    // Pictures that cannot be read further end the movie where they end, as its sound would.
    if (m_decoder->ReadFailed())
        m_player.EndUnreadableAt(m_decoder->ReadableEnd());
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

void VideoFrameSource::StartPicture()
{
    CancelPicture();
    m_pictureSize = m_outputSize;
    auto job = std::make_shared<std::atomic<bool>>(false);
    m_pictureJob = job;
    auto result = std::make_shared<QImage>();
    const QString path = m_picturePath;
    const QSize size = m_outputSize;
    const std::weak_ptr<bool> alive = m_alive;
    BackgroundWork::Run(
        [job, result, path, size] {
            if (!job->load())
                *result = DecodePicture(path, size);
        },
        [this, alive, job, result] {
            if (alive.expired() || job->load() || job != m_pictureJob)
                return; // replaced, stopped or gone meanwhile
            PictureDecoded(std::move(*result));
        });
}

void VideoFrameSource::CancelPicture()
{
    if (m_pictureJob)
        m_pictureJob->store(true);
    m_pictureJob.reset();
}

void VideoFrameSource::PictureDecoded(QImage picture)
{
    m_pictureJob.reset();
    m_frame = std::move(picture);
    m_frameTime = 0.0;
    // Raised even when nothing decoded: the picture is no longer awaited.
    if (FrameChanged)
        FrameChanged(m_frame);
}
