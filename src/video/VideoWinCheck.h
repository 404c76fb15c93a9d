#pragma once

class MainWin;

// The least the program needs of the main window's VideoWinCheck until the video part is
// built: run when the item on show ends or changes, it keeps the video window when the coming
// item (by Globals::Direction: NextType or PrevType) is again a clip or a picture, and
// otherwise closes the video window, the movie controller and the blanker and brings the
// screen back; in both cases it ends pause mode, draws the Pause button normal and switches
// PauseTimer off.
void VideoWinCheckStandIn(MainWin& window);
