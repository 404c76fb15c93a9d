/*
 * Reports a refused media file and offers to change its type marks before another try. Opening the
 * notice sets Globals::NixWinUp, stops playback and picks its texts by Globals::Fixfile; closing
 * it clears the flag and starts the main window's DCTimer if the queue, the list box zorter, still
 * has rows. The second dialog writes a Mac creator and type to the same shared file, then closes
 * the notice as well as itself. Row 0 of zorter is taken to be the refused file, so a path either
 * removes it or leaves it for another try.
 */
#include "dialogs/NixWin.h"

#include "framework/Dialogs.h"
#include "framework/FolderItem.h"
#include "framework/ListBox.h"
#include "framework/PushButton.h"
#include "framework/RadioButton.h"
#include "framework/StaticText.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "mainwindow/MainWinCalls.h"
#include "state/Globals.h"
#include "video/ClosePresentation.h"

namespace {

const QString kFont = QStringLiteral("Geneva");
const QColor kWhite { 255, 255, 255 };
const QColor kBlack { 0, 0, 0 };
const QString kLocked = QStringLiteral("This file is locked or resides on a locked volume. It cannot be changed.");

// Does nothing without a main window, a list or a row, so callers need no checks of their own. It
// removes the first row whatever that holds, so it must run only once for a refused file.
void DropRefusedFromQueue()
{
    MainWin* main = MainWin::InstanceIfOpen();
    if (main && main->zorter && main->zorter->ListCount() > 0)
        main->zorter->RemoveRow(0);
}

void CloseSheet()
{
    if (NixWin* sheet = TheNixWin.Instance())
        sheet->Close();
}

} // namespace

QString NixWin::AdviceText()
{
    return QStringLiteral(
        "Make sure that FFmpeg really supports this filetype (try opening it with ffplay). Also, "
        "make sure you are using the latest version of FFmpeg\n"
        "(https://ffmpeg.org/download.html).");
}

NixWin::NixWin()
    : WarningNotice(299, 167, Frame::Sheet, MainWin::InstanceIfOpen())
{
    MakeSign();
    AddText(68, 18, 194, 17, QStringLiteral("FILETYPE NOT SUPPORTED"), kFont, 10, kWhite, true);
    StaticText1 = AddText(67, 17, 157, 17, QStringLiteral("FILETYPE NOT SUPPORTED"), kFont, 10, kHeading, true);
    fnamn = AddText(68, 34, 207, 13, QString(), kFont, 10, QColor(63, 0, 0));
    StaticText2 = AddText(67, 46, 208, 72, AdviceText(), kFont, 10, kBlack);
    StaticText2->SetMultiLine(true);
    PushButton1 = AddButton(66, 128, 109, 21, QStringLiteral("Change filetype\u2026"), kFont, 10);
    // Stays hidden until Event_Open finds a Globals::Fixfile, since without a file there is
    // nothing to re-type.
    PushButton1->SetVisible(false);
    PushButton1->Action = [this] { PushButton1_Action(); };
    NoButton = AddButton(197, 128, 69, 21, QStringLiteral("OK"), kFont, 10, true);
    NoButton->SetDefault(true);
    NoButton->Action = [this] { NoButton_Action(); };
}

void NixWin::Event_Open()
{
    MainWin* main = MainWin::InstanceIfOpen();
    if (main) {
        SetLeft(main->Left() + 35);
        SetTop(main->Top() + 50);
    }
    // Set before playback is stopped, so whatever the steps below run already sees the notice as
    // up.
    Globals::NixWinUp = true;
    ClosePresentationWindows();
    if (main) {
        main->VideoWinUp = false;
        main->PauseOverRide = false;
    }
    // With no other counted window up the sheet sits 65 pixels lower, which puts it 50 + 65 = 115
    // below the main window's top. The count is only read here.
    if (Globals::AnyWinUp == 0)
        SetTop(Top() + 65);
    PlayAlert();
    if (main) {
        main->Fading = -1;
        main->Calls().StopPlaying();
    }
    // Without a file the name field carries a general message instead, and the button for changing
    // the type is hidden.
    if (Globals::Fixfile) {
        fnamn->SetText(Globals::Fixfile->DisplayName());
        PushButton1->SetVisible(true);
    } else {
        fnamn->SetText(QStringLiteral("FFmpeg refuses to play this file!"));
        PushButton1->SetVisible(false);
    }
}

void NixWin::Event_Close()
{
    WarningNotice::Event_Close();
    MainWin* main = MainWin::InstanceIfOpen();
    if (main)
        main->SetPlayKey(1);
    Globals::NixWinUp = false;
    // The flag is cleared before the timer is set, so the tick finds the queue no longer held
    // back. An empty queue needs no tick.
    if (main && main->zorter && main->zorter->ListCount() > 0 && main->DCTimer)
        main->DCTimer->SetMode(Timer::ModeSingle);
}

void NixWin::NoButton_Action()
{
    // The row goes before Close because Event_Close reads the row count: if the refused file was
    // the only entry, the count is then 0 and DCTimer is left alone. With the order reversed, the
    // timer would be set for a file the user has just dismissed.
    DropRefusedFromQueue();
    Close();
}

void NixWin::PushButton1_Action()
{
    TheForceOpen.Get()->Show();
}

ForceOpen::ForceOpen()
    : Window(Frame::Sheet, MainWin::InstanceIfOpen())
{
    constexpr int width = 287;
    constexpr int height = 175;
    SetResizable(false);
    if (Window* parent = MainWin::InstanceIfOpen()) {
        SetBounds(parent->Left() + (parent->Width() - width) / 2,
            parent->Top() + (parent->Height() - height) / 2, width, height);
    } else {
        SetBounds(0, 0, width, height);
    }
    SetBackColor(WarningNotice::kBackground);
    SetHasBackColor(true);

    // Returns the label so that the caller can go on setting it up, as the wrapped paragraph below
    // does with SetMultiLine.
    const auto text = [this](int l, int t, int w, int h, const QString& s, const QColor& c, bool bold) {
        auto* label = new StaticText(this, l, t, w, h, s);
        label->SetTextFont(kFont);
        label->SetTextSize(10);
        label->SetTextColor(c);
        label->SetBold(bold);
        return label;
    };
    const QString title = QStringLiteral("CHANGING FILETYPE - 'Force-Open'");
    text(26, 19, 217, 17, title, kWhite, true);
    text(25, 18, 225, 17, title, QColor(0, 63, 0), true);
    text(24, 37, 249, 57,
        QStringLiteral("If you are certain that FFmpeg supports this type of file, you could try "
                       "changing the filetype information of the file and then try re-opening it."),
        kBlack, false)
        ->SetMultiLine(true);
    text(24, 84, 219, 17, QStringLiteral("What kind of file you are trying to open?"), kBlack, false);

    const auto radio = [this](int l, int w, const QString& caption) {
        auto* button = new RadioButton(this, l, 101, w, 20, caption);
        button->SetTextFont(kFont);
        button->SetTextSize(10);
        return button;
    };
    RadioAudio = radio(22, 71, QStringLiteral("Audio file"));
    RadioVideo = radio(96, 73, QStringLiteral("Video file"));
    RadioImage = radio(170, 80, QStringLiteral("Image file"));
    // One choice is selected from the start, so NoButton_Action finds a kind to apply even when
    // the user picks none.
    RadioAudio->SetValue(true);

    PushButton1 = new PushButton(this, 26, 134, 73, 21, QStringLiteral("Cancel"));
    PushButton1->SetTextFont(kFont);
    PushButton1->SetTextSize(10);
    PushButton1->SetBold(true);
    PushButton1->Action = [this] { PushButton1_Action(); };
    NoButton = new PushButton(this, 127, 134, 134, 21, QStringLiteral("Change filetype"));
    NoButton->SetTextFont(kFont);
    NoButton->SetTextSize(10);
    NoButton->SetBold(true);
    NoButton->SetDefault(true);
    NoButton->Action = [this] { NoButton_Action(); };
}

void ForceOpen::Event_Open()
{
    // Shifts the position the constructor centred: a left of 200 becomes 215 and a top of 100
    // becomes 75.
    SetTop(Top() - 25);
    SetLeft(Left() + 15);
}

void ForceOpen::NoButton_Action()
{
    const auto file = Globals::Fixfile;
    // Without a file nothing is re-typed or dropped, but both windows still close.
    if (file) {
        if (file->Locked()) {
            Dialogs::Beep();
            Dialogs::MsgBox(kLocked);
            DropRefusedFromQueue();
        } else if (RadioAudio->Value()) {
            file->SetMacCreator(QStringLiteral("Qzvt"));
            file->SetMacType(QStringLiteral("MPEG"));
        } else if (RadioVideo->Value()) {
            file->SetMacCreator(QStringLiteral("TVOD"));
            file->SetMacType(QStringLiteral("MooV"));
        } else if (RadioImage->Value()) {
            file->SetMacCreator(QStringLiteral("ttxt"));
            file->SetMacType(QStringLiteral("PICT"));
        }
    }
    // The type must be written by now: closing the sheet leads to NixWin::Event_Close, which sets
    // DCTimer while rows remain, and the re-typed file is still row 0. A locked file has already
    // lost its row above.
    CloseSheet();
    Close();
}

// Goes through the radio buttons to take the same path as a user's press. NoButton_Action tests
// audio first, so selecting another kind has to clear that button, as a radio group does.
void ForceOpen::ChangeFiletype(Kind kind)
{
    switch (kind) {
    case Kind::Audio:
        RadioAudio->SetValue(true);
        break;
    case Kind::Video:
        RadioVideo->SetValue(true);
        break;
    case Kind::Image:
        RadioImage->SetValue(true);
        break;
    }
    NoButton_Action();
}

void ForceOpen::PushButton1_Action()
{
    CloseSheet();
    DropRefusedFromQueue();
    Close();
}
