#pragma once

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>

class Movie;
class MoviePlayer;
class Timer;
class VideoDecoder;

// The video frames of a MoviePlayer's movie in step with what is heard: the frame shown is the
// one at the player's presentation position. While the player plays, the source looks at the
// position on a frame-paced timer of the current Clock (a ManualClock in tests) and reports
// each new frame. A movie without pictures gives no frames and costs nothing.
class VideoFrameSource {
public:
    explicit VideoFrameSource(MoviePlayer& player);
    ~VideoFrameSource();
    VideoFrameSource(const VideoFrameSource&) = delete;
    VideoFrameSource& operator=(const VideoFrameSource&) = delete;

    // Size of the frames handed out; empty means the movie's natural size.
    void SetOutputSize(const QSize& size);
    QSize OutputSize() const { return m_outputSize; }

    // Looks at the player now: follows a new movie, a seek, a start or a stop. The owner calls
    // it after changing the player; while the player plays the timer calls it too.
    void Sync();

    // The frame showing now (null when the movie has no pictures or none is loaded).
    QImage CurrentFrame() const { return m_frame; }
    bool HasVideo() const { return m_decoder != nullptr; }

    // Raised on the main thread whenever CurrentFrame() changes.
    std::function<void(const QImage&)> FrameChanged;

    // How often a playing movie is looked at, in milliseconds.
    static constexpr int PollMs = 10;

private:
    void Follow(const std::shared_ptr<Movie>& movie);
    void Show(double seconds);
    void UpdateTimer();

    MoviePlayer& m_player;
    std::weak_ptr<Movie> m_movie;
    const Movie* m_movieSeen { nullptr };
    std::unique_ptr<VideoDecoder> m_decoder;
    std::unique_ptr<Timer> m_timer;
    QSize m_outputSize;
    QImage m_frame;
    double m_frameTime { -1.0 };
    double m_lastPosition { -1.0 };
    std::shared_ptr<bool> m_alive;
};
