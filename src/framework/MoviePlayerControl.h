#pragma once

#include "framework/Control.h"

#include <QImage>

#include <functional>
#include <memory>

class Movie;
class MoviePlayer;
class VideoFrameSource;

// The movie player control: a MoviePlayer placed in a window, showing its movie's pictures in
// the control's rectangle (scaled to fill it; black where there is no picture). A player that
// only plays sound is a 1-by-1 control outside the window's visible area. There is no
// controller bar, no auto-play and no looping.
//
// Events (main thread): OnPlay when playback starts; OnStop when it ends at the end of the
// movie, and inside Stop() when a playing movie is stopped. Replacing or clearing the movie
// raises nothing.
class MoviePlayerControl : public Control {
public:
    MoviePlayerControl(Window* window, int left, int top, int width, int height,
        Control* encloser = nullptr);
    ~MoviePlayerControl() override;

    std::shared_ptr<::Movie> Movie() const;
    // nullptr releases the movie. The position goes to 0.
    void SetMovie(std::shared_ptr<::Movie> movie);

    // Seconds from the start of the movie.
    double Position() const;
    void SetPosition(double seconds);
    // 1.0 normal speed (0 .. 8).
    double Rate() const;
    void SetRate(double rate);

    void Play();
    void Stop();
    bool IsPlaying() const;

    // The player inside, for the audio settings of its movie and the level meters.
    MoviePlayer& Player() { return *m_player; }

    // The picture shown now (null when the movie has none).
    QImage CurrentFrame() const;

    std::function<void()> OnPlay;
    std::function<void()> OnStop;

    bool IsDrawn() const override { return true; }
    void Draw(Graphics& g) override;

protected:
    void Update() override;

private:
    void FrameArrived();
    void Raise(const std::function<void()>& event);

    std::unique_ptr<MoviePlayer> m_player;
    std::unique_ptr<VideoFrameSource> m_frames;
    std::shared_ptr<bool> m_alive;
};
