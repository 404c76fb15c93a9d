/*
 * Shows a sheet over the main window with three radio buttons and runs the chosen sort there. The
 * constructor turns Ascending on, and Event_Open then replaces that choice if Globals::SortMeth
 * holds 1, 2 or 3 for ascending, descending or scrambled. The Sort button calls the matching main
 * window method and stores the same code for the next opening, while Cancel leaves the code
 * untouched.
 */
#include "playlist/SortWin.h"

#include "framework/GroupBox.h"
#include "framework/PushButton.h"
#include "framework/RadioButton.h"
#include "mainwindow/MainWin.h"
#include "state/Globals.h"

SortWin::SortWin()
    : Window(Frame::Sheet, MainWin::InstanceIfOpen())
{
    SetBounds(0, 0, 325, 112);
    PlaceOverParent();
    SetTitle(QStringLiteral(" Sort Playlist  "));
    const QString geneva = QStringLiteral("Geneva");
    const QString system = QStringLiteral("System");
    GroupBox2 = new GroupBox(this, 23, 15, 282, 44, QStringLiteral(" Sort order "));
    GroupBox2->SetTextFont(geneva);
    GroupBox2->SetTextSize(10);
    // Wide enough for the captions in the bundled font, within the group box.
    Scramble = new RadioButton(this, 213, 33, 82, 20, QStringLiteral("Scrambled"), GroupBox2);
    Descend = new RadioButton(this, 122, 33, 86, 20, QStringLiteral("Descending"), GroupBox2);
    Ascend = new RadioButton(this, 35, 33, 75, 20, QStringLiteral("Ascending"), GroupBox2);
    for (RadioButton* radio : { Scramble, Descend, Ascend }) {
        radio->SetTextFont(geneva);
        radio->SetTextSize(10);
    }
    Ascend->SetValue(true);
    PushButton1 = new PushButton(this, 23, 71, 70, 21, QStringLiteral("Cancel"));
    PushButton1->SetTextFont(system);
    PushButton1->SetTextSize(12);
    PushButton1->Action = [this] { PushButton1_Action(); };
    PushButton2 = new PushButton(this, 235, 71, 70, 21, QStringLiteral("Sort"));
    PushButton2->SetTextFont(system);
    PushButton2->SetTextSize(12);
    PushButton2->SetDefault(true);
    PushButton2->Action = [this] { PushButton2_Action(); };
}

void SortWin::Event_Open()
{
    // The offsets are added to the position the constructor gave the window, so running this twice
    // on one window would move it twice.
    SetTop(Top() + 96);
    SetLeft(Left() + 220);
    switch (Globals::SortMeth) {
    case 1: Ascend->SetValue(true); break;
    case 2: Descend->SetValue(true); break;
    case 3: Scramble->SetValue(true); break;
    default: break; // the layout's choice: Ascending
    }
}

void SortWin::PushButton1_Action()
{
    Close();
}

void SortWin::PushButton2_Action()
{
    // The pointer can be null, which each branch tests: the dialog then closes without sorting and
    // SortMeth keeps its value.
    MainWin* main = MainWin::InstanceIfOpen();
    if (main && Ascend->Value()) {
        main->SortAscending();
        Globals::SortMeth = 1;
    }
    if (main && Descend->Value()) {
        main->SortDescending();
        // These codes must match the cases in Event_Open, or the next opening would preselect
        // another order than the one run.
        Globals::SortMeth = 2;
    }
    if (main && Scramble->Value()) {
        main->SortScrambled();
        Globals::SortMeth = 3;
    }
    Close();
}
