#pragma once

#include "media/AudioVoice.h"
#include "media/Gain.h"
#include "media/LevelMeter.h"
#include "media/Resampler.h"
#include "media/ShelfFilter.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class AudioDecoder;
class Movie;
class MovieTrack;

// The sound of one movie in one player: decoder -> varispeed -> bass and treble shelves ->
// volume and balance (ramped) -> level meter -> mix. A movie without a decodable sound track
// plays silence, its position running until the movie's duration. A movie with pictures
// whose sound ends first plays silence to the movie's end, so that its pictures can finish;
// one whose file was cut short while it played ends where its sound or its pictures do.
//
// Seek, SetRate and Prepare are called with the engine lock held; Position and
// PresentationPosition may be read at any time.
class PlayerVoice : public AudioVoice {
public:
    PlayerVoice(std::shared_ptr<Movie> movie, std::unique_ptr<AudioDecoder> decoder);
    ~PlayerVoice() override;

    void Seek(double seconds);
    // After a seek while playing: the sound at the new place comes in over a short ramp.
    void RiseFromSilence();
    void SetRate(double rate);
    // Where the media ends, as at the movie's own end; 0 or less: the movie's end.
    void SetEnd(double seconds);
    // The movie's file could not be read past `seconds` by another of its readers (its
    // pictures): the media ends there, with ReadFailed(). Kept until a seek; -1: none.
    void SetUnreadableFrom(double seconds);
    double UnreadableFrom() const { return m_unreadableFrom; }
    // Before the voice enters the mix: current settings apply at once. From the beginning the
    // sound comes in at full level; from within it (a resume, a start at a chosen place) over
    // a short ramp, so that it does not click.
    void Prepare();
    // Meters of the movie's sound tracks read 0 (the voice left the output).
    void ClearLevels();

    double Position() const { return m_position.load(std::memory_order_acquire); }
    // The sound ended because its file could not be read further (AudioDecoder::Broken);
    // false again after a seek or a new start.
    bool ReadFailed() const { return m_readFailed.load(std::memory_order_acquire); }
    double PresentationPosition(double latency) const;

    bool Mix(float* mix, float* scratch, int frames) override;
    void Finished() override;
    // Nothing is heard: the meters read 0 rather than the last block sent.
    void OutputLost() override;
    // The frames taken are kept and played first when the voice goes on (a Play after Stop).
    std::shared_ptr<RampOutVoice> RampOut() override;
    bool GoesOnUnbroken() override;

    // Main thread: called by Finished().
    std::function<void()> OnFinished;

private:
    void ApplySettings();
    int Produce(float* out, int frames);
    int ProduceFresh(float* out, int frames);
    // The sound ran out because its file could not be read further (judged once per run).
    bool SoundCutShort();
    // The set end or the place the file could not be read past, the earlier of them, when it
    // comes before the movie's own end; -1 when neither does.
    double EarlyEnd() const;
    // Frames left until an early end, -1 when none applies.
    long long FramesToSetEnd() const;
    // The source position reached, before and after the frames held back by RampOut.
    double RenderedPosition() const;
    double ProducedPosition() const;
    double End() const;

    std::shared_ptr<Movie> m_movie;
    std::unique_ptr<AudioDecoder> m_decoder;
    std::shared_ptr<MovieTrack> m_soundTrack;
    std::vector<std::shared_ptr<MovieTrack>> m_meteredTracks;
    double m_duration { 0.0 };
    bool m_padToDuration { false };
    double m_end { 0.0 };        // set end, 0: none
    double m_unreadableFrom { -1.0 }; // where the pictures could not be read further, -1: none

    Resampler m_resampler;
    ShelfPair m_shelves;
    Gain m_gain;
    LevelMeter m_meter;

    // Frames produced for a ramp-out, not yet played by the voice itself, and the seconds of
    // the movie they span.
    std::vector<float> m_carry;
    size_t m_carryRead { 0 };    // in frames
    double m_carrySeconds { 0.0 };

    double m_start { 0.0 };      // position of the last seek
    double m_tail { 0.0 };       // silent seconds played after the sound ended
    bool m_atEnd { false };
    bool m_cutJudged { false };
    bool m_soundCut { false };
    std::atomic<double> m_position { 0.0 };
    std::atomic<long long> m_renderedAtNs { 0 };
    std::atomic<double> m_playRate { 1.0 };
    std::atomic<bool> m_readFailed { false };
};
