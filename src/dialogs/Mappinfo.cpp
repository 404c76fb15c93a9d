/*
 * Builds a small fixed-size information window with a picture at the left, a bold heading, a
 * wrapped instruction text and one default button that closes it. Positions are plain pixel
 * numbers inside 359 by 107, so a longer text needs the window and the button moved along with it.
 */
#include "dialogs/Mappinfo.h"

#include "app/BuiltinResources.h"
#include "framework/Canvas.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"

Mappinfo::Mappinfo()
    : Window(Frame::MovableModal)
{
    // The size is set before PlaceOverParent is called; 0, 0 is only a starting position.
    SetBounds(0, 0, 359, 107);
    PlaceOverParent();
    SetTitle(QStringLiteral(" Information "));
    SetResizable(false);
    SetBackColor(QColor(255, 255, 255));
    SetHasBackColor(true);

    Canvas1 = new Canvas(this, 17, 9, 49, 54);
    Canvas1->SetBackdrop(Builtin::mapp());
    StaticText1 = new StaticText(this, 73, 8, 171, 13, QStringLiteral("About the Tools-menu:"));
    StaticText1->SetTextFont(QStringLiteral("Geneva"));
    StaticText1->SetTextSize(10);
    StaticText1->SetBold(true);
    StaticText1->SetTextColor(QColor(0, 0, 0));
    // The text ends at 73 + 263 = 336, the same right edge as the button's 276 + 60.
    StaticText2 = new StaticText(this, 73, 26, 263, 43,
        QStringLiteral("Create a folder named 'Tools' inside ORVELs folder. Put applications (or links) "
                       "inside the Tools-folder to make them available in the Tools-menu."));
    StaticText2->SetMultiLine(true);
    StaticText2->SetTextFont(QStringLiteral("Geneva"));
    StaticText2->SetTextSize(10);
    StaticText2->SetTextColor(QColor(0, 0, 0));
    PushButton1 = new PushButton(this, 276, 73, 60, 20, QStringLiteral("OK"));
    PushButton1->SetTextFont(QStringLiteral("System"));
    PushButton1->SetTextSize(12);
    PushButton1->SetDefault(true);
    PushButton1->Action = [this] { PushButton1_Action(); };
}

void Mappinfo::PushButton1_Action()
{
    Close();
}
