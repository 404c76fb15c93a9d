#include "framework/MoviePlayerControl.h"

#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "media/VideoFrameSource.h"

MoviePlayerControl::MoviePlayerControl(Window* window, int left, int top, int width, int height,
    Control* encloser)
    : Control(window, left, top, width, height, encloser)
    , m_player(std::make_unique<MoviePlayer>())
    , m_frames(std::make_unique<VideoFrameSource>(*m_player))
    , m_alive(std::make_shared<bool>(true))
{
    m_frames->SetOutputSize(QSize(width, height));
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
    m_player->SetMovie(std::move(movie));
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

void MoviePlayerControl::Update()
{
    // Frames are scaled to the control's size.
    m_frames->SetOutputSize(QSize(Width(), Height()));
}

void MoviePlayerControl::FrameArrived()
{
    Refresh();
}

void MoviePlayerControl::Draw(Graphics& g)
{
    const QImage frame = m_frames->CurrentFrame();
    if (frame.isNull()) {
        if (!m_frames->HasVideo())
            return; // a sound-only player draws nothing
        const QColor fore = g.ForeColor();
        g.SetForeColor(Qt::black);
        g.FillRect(Left(), Top(), Width(), Height());
        g.SetForeColor(fore);
        return;
    }
    const Picture picture(frame);
    if (frame.size() == QSize(Width(), Height()))
        g.DrawPicture(picture, Left(), Top());
    else
        g.DrawPicture(picture, Left(), Top(), Width(), Height(), 0, 0);
}
