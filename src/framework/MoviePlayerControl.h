#pragma once

#include "framework/Control.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <memory>

class Movie;
class MoviePlayer;
class VideoFrameSource;

// The movie player control: a MoviePlayer placed in a window, showing its movie's pictures.
// Its lowest 16 pixels are the controller strip (the program never shows the controller
// there; the strip stays black): the movie area is the rest of the control, and the pictures
// are shown in it at their own proportions, as large as fits and centred, black around them.
// Frames are decoded at the size they are shown. A player that only plays sound is a 1-by-1
// control outside the window's visible area. There is no auto-play and no looping.
//
// Events (main thread): OnPlay when playback starts; OnStop when it ends at the end of the
// movie, and inside Stop() when a playing movie is stopped. Replacing or clearing the movie
// raises nothing. A still picture is decoded off the event loop: PicturePending() until it
// has arrived; OnPictureReady, a one-shot handler, is raised then (also when the picture
// could not be decoded) and dropped when the movie changes first.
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
    bool PicturePending() const;

    // The controller strip's height, and where the pictures show, in window coordinates.
    static constexpr int ControllerHeight = 16;
    QRect MovieArea() const;
    QRect PictureRect() const;

    std::function<void()> OnPlay;
    std::function<void()> OnStop;
    std::function<void()> OnPictureReady;

    bool IsDrawn() const override { return true; }
    void Draw(Graphics& g) override;

protected:
    void Update() override;

private:
    void FrameArrived();
    // The size the movie's pictures are shown at in the movie area.
    QSize ShownSize() const;
    void Raise(const std::function<void()>& event);

    std::unique_ptr<MoviePlayer> m_player;
    std::unique_ptr<VideoFrameSource> m_frames;
    std::shared_ptr<bool> m_alive;
};
