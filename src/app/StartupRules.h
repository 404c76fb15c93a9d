#pragma once

#include <vector>

class MainWin;
class Window;

// Rules of the main window's start-up that other parts share.
namespace StartupRules {

// The height the main window opens with after the preferences gave `stored`: over 200 the full
// 254; below 72 the collapsed 72 (a lower window would hide the expand triangle, so it could
// never be expanded again); 72 to 200 stay.
int OpeningHeight(int stored);
// The two halves of that rule, in the order the start-up applies them: before the window is
// shown (over 200, and below 72) and after (below 19, which the first half leaves none of).
int HeightBeforeShow(int stored);
int HeightAfterShow(int height);

// Sets a window's content height below its minimum when asked to (the program's own collapsed
// and restored heights); the user still cannot resize it.
void SetWindowHeight(Window& window, int height);

// Window position at start and for "Reset window position": (45, 1) on Mac OS X, else (43, 7).
int StartTop(bool osx);
int StartLeft(bool osx);

} // namespace StartupRules

// The main window's menu handlers in the order they are registered: item name, and the
// handler for plain items or for array elements (which receive the element's index).
struct MenuHandlerEntry {
    const char* name;
    bool (MainWin::*plain)();
    bool (MainWin::*indexed)(int);
};
const std::vector<MenuHandlerEntry>& MainWinMenuHandlers();
