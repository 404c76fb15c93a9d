/*
 * Builds the progress sheet shown while files are added, places it over its anchor window and
 * keeps the shared count of open windows in balance.
 */
#include "playlist/FolderAdder.h"

#include "framework/ProgressBar.h"
#include "framework/StaticText.h"
#include "state/Globals.h"

#include <cmath>

// Read by the constructor, so it has to be set before the window is created; Event_Open skips the
// placing when it is null.
Window* FolderAdder::Anchor = nullptr;

namespace {

StaticText* Label(Window* window, int left, int top, int width, int height, const QString& text,
    int size, const QColor& color)
{
    auto* label = new StaticText(window, left, top, width, height, text);
    label->SetTextFont(QStringLiteral("Geneva"));
    label->SetTextSize(size);
    label->SetTextColor(color);
    return label;
}

} // namespace

FolderAdder::FolderAdder()
    : Window(Frame::Sheet, Anchor)
{
    SetBounds(0, 0, 276, 87);
    SetResizable(false);
    SetBackColor(QColor(221, 221, 221));
    SetHasBackColor(true);
    const QString counter = QStringLiteral("0 of 0 items...");
    const QString caption = QStringLiteral("Adding files to the playlist -");
    // The white labels repeat the black ones one pixel further right and down, as a light edge;
    // both counters must always carry the same text.
    cntinfo2 = Label(this, 162, 20, 107, 13, counter, 10, Qt::white);
    StaticText2 = Label(this, 23, 18, 152, 17, caption, 10, Qt::white);
    StaticText1 = Label(this, 22, 17, 140, 17, caption, 10, Qt::black);
    ProgressBar1 = new ProgressBar(this, 19, 43, 235, 12);
    ProgressBar1->SetMaximum(100);
    ProgressBar1->SetValue(0);
    cntinfo1 = Label(this, 161, 19, 108, 13, counter, 10, Qt::black);
    StaticText5 = Label(this, 63, 58, 140, 17, QStringLiteral("( Use Ctrl+. to abort )"), 9, QColor(63, 63, 63));
    StaticText5->SetTextAlign(StaticText::AlignCenter);
}

void FolderAdder::Event_Open()
{
    if (Anchor) {
        SetTop(Anchor->Top() + 110);
        // Centres the sheet: an anchor at 100, 801 wide, gives 100 + 400.5 - 138 = 362.5, floored
        // to 362.
        const double left = Anchor->Left() + Anchor->Width() / 2.0 - Width() / 2.0;
        SetLeft(int(std::floor(left)));
    }
    Globals::AnyWinUp += 1;
}

void FolderAdder::Event_Close()
{
    Globals::AnyWinUp -= 1;
}
