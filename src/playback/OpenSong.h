#pragma once

class PlaybackHost;

namespace Globals {

// Makes the entry at row CurrentSong ready to play, starting nothing. While `playing` (the
// main window's Playing, set by StartPlaying just before) it first flips CurrentPlayer, so
// that consecutive starts alternate the two audio players. Audio goes into that player,
// replacing its movie; a "FILM" or "PICT" entry goes into the video window, sized, titled and
// placed (full screen by the preferences). Sets Filnamn and LengthOfSong.
//
// Returns false when the media layer cannot open the file as a movie: the audio player is then
// left without a movie (and the video window is not touched), and nothing may be started.
bool OpenSong(PlaybackHost& host, bool playing, int& vScale, int& pScale);

} // namespace Globals
