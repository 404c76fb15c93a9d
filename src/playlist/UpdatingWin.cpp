/*
 * Shows the progress of the relink's folder pass, with a running count, a bar and a button that
 * stays disabled until the pass ends. The code running the pass calls SetCount as entries are
 * found and Finish once at the end. Finish is what enables the button, and the button closes the
 * relink window along with this one. Each text is drawn twice, in white and one pixel up and left
 * in a dark colour, so a change to one copy has to be made to its twin.
 */
#include "playlist/UpdatingWin.h"

#include "framework/ProgressBar.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "mainwindow/MainWin.h"
#include "playlist/SearchWin.h"

#include <QColor>

namespace {

// The alignment matters for the count: set to the right, it keeps its last digit in place as 9
// becomes 10.
StaticText* Text(Window* w, int left, int top, int width, int height, const QString& text,
    const QColor& color, bool bold, int align = StaticText::AlignLeft)
{
    auto* t = new StaticText(w, left, top, width, height, text);
    t->SetTextFont(QStringLiteral("Geneva"));
    t->SetTextSize(10);
    t->SetBold(bold);
    t->SetTextColor(color);
    t->SetTextAlign(align);
    return t;
}

} // namespace

UpdatingWin::UpdatingWin()
    : Window(Frame::Sheet, MainWin::InstanceIfOpen())
{
    SetBounds(0, 0, 299, 145);
    PlaceOverParent();
    SetBackColor(QColor(221, 221, 221));
    SetHasBackColor(true);
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QString line1 = QStringLiteral("If more files in the playlist is present in");
    const QString line2 = QStringLiteral("the same folder they will be updated too.");
    const QString found = QStringLiteral("Found & Updated");
    const QString wait = QStringLiteral("UPDATING PLAYLIST... Please wait...");
    // Only the two copies of the count are kept in fields, since the other texts do not change
    // after this.
    foundnr2 = Text(this, 139, 111, 26, 13, QStringLiteral("0"), white, true, StaticText::AlignRight);
    Text(this, 27, 40, 212, 13, line1, white, false);
    Text(this, 28, 55, 212, 13, line2, white, false);
    Text(this, 29, 110, 100, 13, found, white, true);
    Text(this, 127, 110, 15, 13, QStringLiteral("...."), white, false);
    Text(this, 27, 20, 228, 16, wait, white, true);
    Text(this, 26, 19, 219, 16, wait, QColor(0, 63, 0), true);
    Text(this, 26, 39, 212, 13, line1, black, false);
    Text(this, 27, 54, 212, 13, line2, black, false);
    Text(this, 28, 109, 100, 13, found, black, true);
    foundnr = Text(this, 138, 110, 26, 13, QStringLiteral("0"), black, true, StaticText::AlignRight);
    Text(this, 126, 109, 16, 13, QStringLiteral("...."), black, false);
    DoneButton = new PushButton(this, 183, 105, 79, 21, QStringLiteral("Done!"));
    DoneButton->SetTextFont(QStringLiteral("Geneva"));
    DoneButton->SetTextSize(10);
    DoneButton->SetBold(true);
    DoneButton->SetDefault(true);
    // Finish enables it again; until then the button cannot close the windows under a running
    // pass.
    DoneButton->SetEnabled(false);
    DoneButton->Action = [this] { DoneButton_Action(); };
    ProgressBar1 = new ProgressBar(this, 26, 79, 236, 12);
    ProgressBar1->SetMaximum(0); // indeterminate while the pass runs
    ProgressBar1->SetValue(0);
}

void UpdatingWin::Event_Open()
{
    // Without a relink window the sheet stays where PlaceOverParent put it.
    if (SearchWin* search = TheSearchWin.Instance()) {
        SetTop(search->Top());
        SetLeft(search->Left());
    }
}

void UpdatingWin::SetCount(int count)
{
    const QString text = QString::number(count);
    foundnr->SetText(text);
    foundnr2->SetText(text);
    // The rectangle repeats the bounds given to foundnr in the constructor, so moving that text
    // means changing these numbers too. The repaint is asked for here so that the new count shows
    // while the pass is still running.
    RefreshRect(138, 110, 26, 13);
}

void UpdatingWin::Finish()
{
    DoneButton->SetEnabled(true);
    // A maximum above 0 ends the indeterminate state; with the value equal to it, the bar stands
    // full.
    ProgressBar1->SetMaximum(100);
    ProgressBar1->SetValue(100);
}

void UpdatingWin::DoneButton_Action()
{
    // The relink window may already be gone, in which case only this one closes.
    if (SearchWin* search = TheSearchWin.Instance())
        search->Close();
    Close();
}
