#pragma once

// Takes a clip or picture presentation down at once, as the notices that interrupt playback
// do: the video window, the black blanker, the movie controller and the audio full-screen
// display, each when it is open.
void ClosePresentationWindows();
