#pragma once

class MediaInput;

// The length of an MPEG audio file (MP3, MP2) as its frames tell it. libavformat takes the
// length from the frame count of an info header in the first frame (Xing, Info, VBRI), or,
// without one, from the first frame's bit rate over the whole file, which is wrong for a file
// of variable bit rate; and an info header may be damaged or lie. A walk over the frame
// headers reads the file once in large pieces and decodes nothing: milliseconds for a song.
namespace MpegAudioLength {

// The length of the stream of `input` (opened as an "mp3" container, or just attached) that
// the program goes by, given the length libavformat found (`claimed`, seconds): the claimed
// length when the first frame's info header gives a frame count and that count is one the
// file's bytes can hold at the bit rates its frames may have; otherwise the length counted
// frame by frame. `claimed` when no frames are found.
double Of(const MediaInput& input, double claimed);

} // namespace MpegAudioLength
