#include "dialogs/NixWin.h"

#include "framework/Dialogs.h"
#include "framework/FolderItem.h"
#include "framework/ListBox.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "mainwindow/MainWinCalls.h"
#include "state/Globals.h"

namespace {

void DropRefusedFromQueue()
{
    MainWin* main = MainWin::InstanceIfOpen();
    if (main && main->zorter && main->zorter->ListCount() > 0)
        main->zorter->RemoveRow(0);
}

} // namespace

NixWin::NixWin()
    : Window(Frame::MovableModal, MainWin::InstanceIfOpen())
{
    SetBounds(0, 0, 360, 130);
    SetResizable(false);
    SetTitle(QStringLiteral("FILETYPE NOT SUPPORTED"));
    Title = new StaticText(this, 20, 14, 320, 18, QStringLiteral("FILETYPE NOT SUPPORTED"));
    Title->SetBold(true);
    FileText = new StaticText(this, 20, 40, 320, 36);
    FileText->SetMultiLine(true);
    ChangeButton = new PushButton(this, 20, 90, 140, 24, QStringLiteral("Change filetype\u2026"));
    ChangeButton->Action = [this] { ChangeButton_Action(); };
    OKButton = new PushButton(this, 260, 90, 80, 24, QStringLiteral("OK"));
    OKButton->SetDefault(true);
    OKButton->Action = [this] { OKButton_Action(); };
}

void NixWin::Event_Open()
{
    Globals::NixWinUp = true;
    if (MainWin* main = MainWin::InstanceIfOpen(); main && main->Playing) {
        main->Fading = -1;
        main->Calls().StopPlaying();
    }
    if (Globals::Fixfile) {
        FileText->SetText(Globals::Fixfile->DisplayName());
        ChangeButton->SetVisible(true);
    } else {
        FileText->SetText(QStringLiteral("QuickTime refuses to play this file!"));
        ChangeButton->SetVisible(false);
    }
}

void NixWin::Event_Close()
{
    Globals::NixWinUp = false;
    if (MainWin* main = MainWin::InstanceIfOpen()) {
        main->SetPlayKey(1);
        if (main->zorter && main->zorter->ListCount() > 0 && main->DCTimer)
            main->DCTimer->SetMode(1);
    }
}

void NixWin::OKButton_Action()
{
    DropRefusedFromQueue();
    Close();
}

void NixWin::ChangeButton_Action()
{
    TheForceOpen.Get()->Show();
}

ForceOpen::ForceOpen()
    : Window(Frame::MovableModal, MainWin::InstanceIfOpen())
{
    SetBounds(0, 0, 300, 110);
    SetResizable(false);
    SetTitle(QStringLiteral("Change filetype"));
    new StaticText(this, 20, 12, 260, 18, QStringLiteral("Change filetype"));
    AudioButton = new PushButton(this, 20, 40, 80, 24, QStringLiteral("Audio"));
    AudioButton->Action = [this] { ChangeFiletype(Kind::Audio); };
    VideoButton = new PushButton(this, 110, 40, 80, 24, QStringLiteral("Video"));
    VideoButton->Action = [this] { ChangeFiletype(Kind::Video); };
    ImageButton = new PushButton(this, 200, 40, 80, 24, QStringLiteral("Image"));
    ImageButton->Action = [this] { ChangeFiletype(Kind::Image); };
    CancelButton = new PushButton(this, 200, 76, 80, 24, QStringLiteral("Cancel"));
    CancelButton->SetCancel(true);
    CancelButton->Action = [this] { CancelButton_Action(); };
}

void ForceOpen::ChangeFiletype(Kind kind)
{
    const auto file = Globals::Fixfile;
    if (file && file->Locked()) {
        Dialogs::Beep();
        Dialogs::MsgBox(QStringLiteral("This file is locked or resides on a locked volume. It cannot be changed."));
        DropRefusedFromQueue();
    } else if (file) {
        switch (kind) {
        case Kind::Audio:
            file->SetMacCreator(QStringLiteral("Qzvt"));
            file->SetMacType(QStringLiteral("MPEG"));
            break;
        case Kind::Video:
            file->SetMacCreator(QStringLiteral("TVOD"));
            file->SetMacType(QStringLiteral("MooV"));
            break;
        case Kind::Image:
            file->SetMacCreator(QStringLiteral("ttxt"));
            file->SetMacType(QStringLiteral("PICT"));
            break;
        }
    }
    if (TheNixWin.IsOpen())
        TheNixWin.Get()->Close();
    Close();
}

void ForceOpen::CancelButton_Action()
{
    DropRefusedFromQueue();
    if (TheNixWin.IsOpen())
        TheNixWin.Get()->Close();
    Close();
}
