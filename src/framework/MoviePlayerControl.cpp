#include "framework/MoviePlayerControl.h"

#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "media/VideoFrameSource.h"

#include <QRegion>

#include <algorithm>

MoviePlayerControl::MoviePlayerControl(Window* window, int left, int top, int width, int height,
    Control* encloser)
    : Control(window, left, top, width, height, encloser)
    , m_player(std::make_unique<MoviePlayer>())
    , m_frames(std::make_unique<VideoFrameSource>(*m_player))
    , m_alive(std::make_shared<bool>(true))
{
    m_frames->FrameChanged = [this](const QImage&) { FrameArrived(); };

    // The player's events reach the program's handlers; the frames follow afterwards unless a
    // handler took the control away.
    m_player->OnPlay = [this] { Raise(OnPlay); };
    m_player->OnStop = [this] { Raise(OnStop); };
}

void MoviePlayerControl::Raise(const std::function<void()>& event)
{
    // A handler may delete this control, and with it the player and the closure that called
    // here: only copies on the stack are used after it returns.
    const std::weak_ptr<bool> alive = m_alive;
    VideoFrameSource* frames = m_frames.get();
    if (const std::function<void()> handler = event)
        handler();
    if (!alive.expired())
        frames->Sync();
}

MoviePlayerControl::~MoviePlayerControl()
{
    // No event reaches a control that is going away.
    m_alive.reset();
    m_player->OnPlay = nullptr;
    m_player->OnStop = nullptr;
    m_frames->FrameChanged = nullptr;
    m_frames.reset();
    m_player.reset();
}

std::shared_ptr<::Movie> MoviePlayerControl::Movie() const
{
    return m_player->Movie();
}

void MoviePlayerControl::SetMovie(std::shared_ptr<::Movie> movie)
{
    OnPictureReady = nullptr;
    m_player->SetMovie(std::move(movie));
    // The size is known before the movie is followed, so that it is decoded once, at it.
    m_frames->SetOutputSize(ShownSize());
    m_frames->Sync();
}

double MoviePlayerControl::Position() const
{
    return m_player->Position();
}

void MoviePlayerControl::SetPosition(double seconds)
{
    m_player->SetPosition(seconds);
    m_frames->Sync();
}

double MoviePlayerControl::Rate() const
{
    return m_player->Rate();
}

void MoviePlayerControl::SetRate(double rate)
{
    m_player->SetRate(rate);
}

void MoviePlayerControl::Play()
{
    const std::weak_ptr<bool> alive = m_alive;
    m_player->Play();
    if (!alive.expired())
        m_frames->Sync();
}

void MoviePlayerControl::Stop()
{
    const std::weak_ptr<bool> alive = m_alive;
    m_player->Stop();
    if (!alive.expired())
        m_frames->Sync();
}

bool MoviePlayerControl::IsPlaying() const
{
    return m_player->IsPlaying();
}

QImage MoviePlayerControl::CurrentFrame() const
{
    return m_frames->CurrentFrame();
}

bool MoviePlayerControl::PicturePending() const
{
    return m_frames->PicturePending();
}

QRect MoviePlayerControl::MovieArea() const
{
    return QRect(Left(), Top(), Width(), std::max(Height() - ControllerHeight, 0));
}

QSize MoviePlayerControl::ShownSize() const
{
    const QRect area = MovieArea();
    // A player with no room for pictures (a sound player) converts what frames it has to a
    // single pixel.
    if (area.isEmpty())
        return QSize(1, 1);
    const std::shared_ptr<::Movie> movie = m_player->Movie();
    if (!movie || movie->NaturalWidth() <= 0 || movie->NaturalHeight() <= 0)
        return area.size();
    const QSize natural(std::max(qRound(movie->NaturalWidth() * movie->PixelAspect()), 1),
        movie->NaturalHeight());
    return natural.scaled(area.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QRect MoviePlayerControl::PictureRect() const
{
    const QRect area = MovieArea();
    const QSize size = ShownSize();
    return QRect(area.left() + (area.width() - size.width()) / 2,
        area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
}

void MoviePlayerControl::Update()
{
    // Frames are decoded at the size they are shown.
    m_frames->SetOutputSize(ShownSize());
}

void MoviePlayerControl::FrameArrived()
{
    Refresh();
    if (OnPictureReady && !m_frames->PicturePending()) {
        const std::function<void()> handler = std::move(OnPictureReady);
        OnPictureReady = nullptr;
        handler();
    }
}

void MoviePlayerControl::Draw(Graphics& g)
{
    if (!m_frames->HasVideo())
        return; // a sound-only player draws nothing
    const QImage frame = m_frames->CurrentFrame();
    const QRect shown = PictureRect();
    // The strip and the bars beside the picture are black, as is the area before a picture.
    const QColor fore = g.ForeColor();
    g.SetForeColor(Qt::black);
    if (frame.isNull() || shown.isEmpty()) {
        g.FillRect(Left(), Top(), Width(), Height());
    } else {
        const QRegion around = QRegion(Left(), Top(), Width(), Height()) - QRegion(shown);
        for (const QRect& part : around)
            g.FillRect(part.left(), part.top(), part.width(), part.height());
    }
    g.SetForeColor(fore);
    if (frame.isNull() || shown.isEmpty())
        return;
    const Picture picture(frame);
    if (frame.size() == shown.size())
        g.DrawPicture(picture, shown.left(), shown.top());
    else
        g.DrawPicture(picture, shown.left(), shown.top(), shown.width(), shown.height(), 0, 0);
}
