#pragma once

#include <functional>
#include <memory>

class Movie;
class PlayerVoice;

// The non-visual movie player: plays the sound of one Movie through the AudioEngine and keeps
// its position. A movie without sound (a silent video, a still picture) still plays: its
// position runs with the output clock until the movie's duration.
//
// A sound that is cut (Stop, a new or no movie, a seek or a set end that it has passed, the
// player going away) ramps out over AudioEngine::RampOutFrames in the output, so that the cut
// never clicks; for the program the player stops or jumps at once. A set end ramps the sound
// to silence over the frames before it.
//
// Events, always on the main thread:
// - OnPlay: raised inside Play() when a stopped player starts.
// - OnStop: raised inside Stop() when the player was playing; raised from the event loop when
//   playback reaches the end of the movie (with the offline output: from the ManualClock step
//   in which the end was rendered). Replacing or clearing the movie raises nothing, and an
//   end that a new SetMovie() or Play() overtook is dropped.
// Handlers may call back into the player (SetMovie(nullptr) from OnStop is fine).
class MoviePlayer {
public:
    MoviePlayer();
    ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    // The loaded movie, or nullptr. Setting one stops the old movie silently (no event) and
    // puts the position at 0; the rate is kept.
    std::shared_ptr<::Movie> Movie() const { return m_movie; }
    void SetMovie(std::shared_ptr<::Movie> movie);

    // Seconds from the start of the movie. Setting it while playing goes on from there; a
    // position at or past the duration ends the media (OnStop follows from the event loop).
    // Negative positions count as 0.
    double Position() const;
    void SetPosition(double seconds);
    // Where the sound that is being heard right now lies in the movie: Position() less what
    // the output device still buffers, moving smoothly between engine blocks. The movie player
    // control shows video frames at this time. Equals Position() with the offline output.
    double PresentationPosition() const;
    // Where the media ends, as at the movie's own end (OnStop follows from the event loop; a
    // position already past it ends the media at once); 0: the movie's own end. A new movie
    // ends at its own end again.
    void SetEndPosition(double seconds);
    // The movie's duration, 0 when none is loaded.
    double Duration() const;
    // The movie's pictures could not be read past `seconds` (its file was cut short or failed
    // while it played; VideoFrameSource tells): the media ends there, as at a cut in its
    // sound, and ReadFailed() says so. A place already passed ends it at once; a later or
    // repeated report changes nothing. Forgotten when the player is moved: the pictures are
    // read again from there.
    void EndUnreadableAt(double seconds);

    // Speed and pitch together, 1.0 normal, 0 (silent, position held) to 8.
    double Rate() const { return m_rate; }
    void SetRate(double rate);

    // Starts or resumes at the current position; nothing without a movie.
    void Play();
    // Halts and keeps movie and position.
    void Stop();
    bool IsPlaying() const;
    // The last end of the media (OnStop from the event loop) came because the movie's file could
    // not be read further, for its sound or its pictures: it was cut short or overwritten while
    // it played, or is damaged.
    // False again when the movie is replaced, moved or started again.
    bool ReadFailed() const;

    std::function<void()> OnPlay;
    std::function<void()> OnStop;

private:
    void EndReached(unsigned generation);

    std::shared_ptr<::Movie> m_movie;
    std::shared_ptr<PlayerVoice> m_voice;
    double m_rate { 1.0 };
    double m_stoppedPosition { 0.0 };
    unsigned m_generation { 0 };
};
