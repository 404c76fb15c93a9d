#pragma once

#include "media/MediaInput.h"
#include "media/Orientation.h"

#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class MovieTrack;

// A media file opened for playback: what it holds (duration, tracks, picture size) and the
// sound settings that belong to the movie as a whole (its volume). Opening reads the file's
// header through libavformat, on the local file protocol only; decoding happens in the player.
//
// Only regular files are opened: folders, FIFOs, devices and paths that name another protocol
// ("concat:a|b", "http://...") open nothing, at once and without blocking. A damaged file is
// refused or plays until its damage; it never crashes.
//
// Tracks are numbered from 1 in the file's stream order. Their media types are four
// characters: "soun" sound, "m1a " an MPEG-1 audio elementary stream (MP3, MP2), "vide" video,
// "MPEG" the video of an MPEG-1/2 program or elementary video stream, "text" subtitles,
// "data" anything else. Cover art embedded in audio files is not a track.
//
// The settings are read by the audio engine while the movie plays; every setter may be
// called from the main thread at any time and takes effect within a few milliseconds.
class Movie {
public:
    // Opens a file; nullptr when it is missing, not a regular file, holds no media or its
    // pictures are beyond PictureLimit and cannot be read scaled (ScaledPicture). A picture
    // that is read scaled opens as a still picture of its natural size without a container.
    static std::shared_ptr<Movie> Open(const QString& path);
    // Opens the container of an input (attached, or already probed) the way `options` say;
    // nullptr when there is none or it holds no media.
    static std::shared_ptr<Movie> Open(std::unique_ptr<MediaInput> input,
        const MediaInput::Options& options = {});
    ~Movie();
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    QString Path() const { return m_path; }
    // The container's short name as libavformat gives it ("mp3", "wav", "mpeg", ...).
    QString FormatName() const { return m_formatName; }

    // Length in seconds; 0 for a still picture.
    double Duration() const { return m_duration; }

    int TrackCount() const { return static_cast<int>(m_tracks.size()); }
    // The track with that index, from 1; nullptr when there is none.
    std::shared_ptr<MovieTrack> Track(int index) const;
    // The track that the player decodes for sound (the first "soun"/"m1a " track), or nullptr.
    std::shared_ptr<MovieTrack> SoundTrack() const;
    bool HasSound() const { return m_audioStream >= 0; }
    bool HasVideo() const { return m_videoStream >= 0; }

    // Size of the first video track in pixels as it is shown, turned as its display matrix
    // (a clip) or EXIF orientation (a photo) says; 0 by 0 for a movie without pictures.
    int NaturalWidth() const { return m_width; }
    int NaturalHeight() const { return m_height; }
    // Width over height of one pixel as the picture is meant to be seen, turned with it (1
    // when the file does not say).
    double PixelAspect() const { return m_pixelAspect; }
    // How the pictures stored in the file are turned to be shown.
    Orientation PictureOrientation() const { return m_orientation; }
    // A single picture (JPEG, PNG, GIF, ...) opened as a one-frame movie.
    bool IsStillPicture() const { return m_stillPicture; }

    // FFmpeg stream indexes of the first video and the played audio stream, -1 for none.
    int VideoStreamIndex() const { return m_videoStream; }
    int AudioStreamIndex() const { return m_audioStream; }

    // Movie volume: 0 silent, 256 unity; up to 510 amplifies (the output limiter keeps the
    // mix from clipping). Values outside 0..510 are clamped when played. Default 256.
    int Volume() const { return m_volume.load(std::memory_order_relaxed); }
    void SetVolume(int volume) { m_volume.store(volume, std::memory_order_relaxed); }

    // The player's decoder takes over the container that Open already read, once, so that
    // a song is probed only once. nullptr after the first call.
    std::unique_ptr<MediaInput> TakeInput();

private:
    Movie();
    static std::shared_ptr<Movie> OpenScaledPicture(const QString& path);

    QString m_path;
    QString m_formatName;
    double m_duration { 0.0 };
    std::vector<std::shared_ptr<MovieTrack>> m_tracks;
    int m_width { 0 };
    int m_height { 0 };
    double m_pixelAspect { 1.0 };
    Orientation m_orientation;
    bool m_stillPicture { false };
    int m_videoStream { -1 };
    int m_audioStream { -1 };
    std::atomic<int> m_volume { 256 };
    std::unique_ptr<MediaInput> m_input;
};
