#include "playlist/TypeUpdateWin.h"

#include "framework/ProgressBar.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "mainwindow/MainWin.h"
#include "media/Sound.h"
#include "state/Globals.h"

TypeUpdateWin::TypeUpdateWin()
    : Window(Frame::PlainBox, MainWin::InstanceIfOpen())
{
    SetBounds(0, 0, 276, 95);
    SetResizable(false);
    Info = new StaticText(this, 14, 10, 248, 52,
        QStringLiteral("Updating the playlist with media-information... This may take a while, "
                       "but will make your playlist load instantly the next time!"));
    Info->SetMultiLine(true);
    Info->SetTextFont(QStringLiteral("Geneva"));
    Info->SetTextSize(10);
    ProgressBar1 = new ProgressBar(this, 19, 70, 235, 12);
    ProgressBar1->SetMaximum(100);
}

void TypeUpdateWin::Event_Open()
{
    SetTop(Top() + 75);
}

TypesUpdated::TypesUpdated()
    : Window(Frame::MovableModal, MainWin::InstanceIfOpen())
{
    SetBounds(0, 0, 276, 95);
    SetResizable(false);
    auto* text = new StaticText(this, 14, 10, 248, 44,
        QStringLiteral("Your playlist has been updated with additional media-information. You should now re-save \nthe playlist..."));
    text->SetMultiLine(true);
    text->SetTextFont(QStringLiteral("Geneva"));
    text->SetTextSize(10);
    LaterButton = new PushButton(this, 100, 62, 76, 22, QStringLiteral("Later"));
    LaterButton->SetCancel(true);
    LaterButton->Action = [this] { LaterButton_Action(); };
    SaveButton = new PushButton(this, 186, 62, 76, 22, QStringLiteral("Save"));
    SaveButton->SetDefault(true);
    SaveButton->Action = [this] { SaveButton_Action(); };
}

void TypesUpdated::Event_Open()
{
    SetTop(Top() + 75);
    if (Globals::ClickSound && Globals::zAlert)
        Globals::zAlert->Play();
    Globals::AnyWinUp += 1;
}

void TypesUpdated::Event_Close()
{
    Globals::AnyWinUp -= 1;
}

void TypesUpdated::LaterButton_Action()
{
    Close();
}

void TypesUpdated::SaveButton_Action()
{
    if (MainWin* main = MainWin::InstanceIfOpen())
        main->SaveList(main->PlayListName.isEmpty() ? QStringLiteral("ASK") : QStringLiteral("DONTASK"));
    Close();
}
