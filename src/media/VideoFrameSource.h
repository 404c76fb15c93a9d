#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class Movie;
class MoviePlayer;
class Timer;
class VideoDecoder;

// The video frames of a MoviePlayer's movie in step with what is heard: the frame shown is the
// one at the player's presentation position. While the player plays, the source looks at the
// position on a frame-paced timer of the current Clock (a ManualClock in tests) and reports
// each new frame. A movie without pictures gives no frames and costs nothing. Pictures that
// cannot be read further (the file was cut short while it played) end the player's media
// where they end (MoviePlayer::EndUnreadableAt).
//
// A still picture is decoded off the event loop (BackgroundWork), whatever its size, straight
// to the output size; only that is kept. Until it arrives there is no frame and
// PicturePending() is true; a picture asked for at a new size is decoded again, the old one
// showing meanwhile. A result for a movie or a size that is no longer wanted is dropped.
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
    bool HasVideo() const { return m_decoder != nullptr || m_still; }
    // A still picture being decoded for the output size.
    bool PicturePending() const { return m_pictureJob != nullptr; }

    // Raised on the main thread whenever CurrentFrame() changes.
    std::function<void(const QImage&)> FrameChanged;

    // How often a playing movie is looked at, in milliseconds.
    static constexpr int PollMs = 10;

private:
    void Follow(const std::shared_ptr<Movie>& movie);
    void Show(double seconds);
    void UpdateTimer();
    void StartPicture();
    void PictureDecoded(QImage picture);
    void CancelPicture();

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
    // A still picture: its path, the size it was last asked for, and the decode on the
    // worker (its flag tells the worker that it is no longer wanted).
    bool m_still { false };
    QString m_picturePath;
    QSize m_pictureSize;
    std::shared_ptr<std::atomic<bool>> m_pictureJob;
};
