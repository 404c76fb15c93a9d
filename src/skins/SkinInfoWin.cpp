/*
 * Shows the current skin's splash picture in a small framed window. The constructor sets the size
 * and builds the controls; the picture and the position are settled in the open event, from the
 * shared state and the main window. A click or the loss of activation then closes it.
 */
#include "skins/SkinInfoWin.h"

#include "app/BuiltinResources.h"
#include "framework/Canvas.h"
#include "framework/RectangleControl.h"
#include "mainwindow/MainWin.h"
#include "state/Globals.h"

skininfo::skininfo()
    : Window(Frame::PlainBox)
{
    Layout();
    CreateControls();
}

void skininfo::Layout()
{
    SetBounds(Left(), Top(), 290, 146);
    SetResizable(false);
    SetMinWidth(64);
    SetMinHeight(64);
    SetMaxWidth(32000);
    SetMaxHeight(32000);
    SetTitle(QStringLiteral("Skin information"));
    SetBackColor(QColor(221, 221, 221));
    SetHasBackColor(true);
}

void skininfo::CreateControls()
{
    Rectangle1 = new RectangleControl(this, 14, 13, 263, 121);
    Rectangle1->SetBorderWidth(2);
    Rectangle1->SetTopLeftColor(QColor(127, 127, 127));
    Rectangle1->SetBottomRightColor(QColor(255, 255, 255));
    Rectangle1->SetFillColor(QColor(255, 255, 255));
    // Fits inside the 2-pixel border on each side: 14 + 2 = 16, 13 + 2 = 15, 263 - 4 = 259 and 121
    // - 4 = 117.
    SkinPict = new Canvas(this, 16, 15, 259, 117, Rectangle1);
    SkinPict->SetEraseBackground(true);
}

void skininfo::Event_Open()
{
    // A skin without a splash picture shows the built-in one until the next skin load.
    if (!Globals::zSkinsplash)
        Globals::zSkinsplash = Builtin::noskin();
    SkinPict->SetBackdrop(Globals::zSkinsplash);
    // With the main window at top 100, left 200, the box is first put at 150, 235. Without one it
    // keeps its position.
    if (MainWin* main = MainWin::InstanceIfOpen()) {
        SetTop(main->Top() + 50);
        SetLeft(main->Left() + 35);
        KeepOnScreenOf(main);
    }
}

bool skininfo::Event_MouseDown(int, int)
{
    Close();
    return false;
}

void skininfo::Event_Deactivate()
{
    Close();
}

void ShowSkinInfo()
{
    Theskininfo.Get()->Show();
}
