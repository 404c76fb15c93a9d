#pragma once

#include "framework/MenuItem.h"

#include <QString>
#include <QStringList>

class MenuBar;

// An element of one of the menu lists known only at run time: the tools of the Tools menu,
// the screen fonts and the skins of the 27 letter submenus. The menubar holds each array's
// template element (index 0, empty text); creating a further element installs it in the
// application's menubar after the array's last element, with the next index. An element has
// no action of its own: choosing it runs the handler registered under the array's name, with
// the element's index.
class MenuArrayItem : public MenuItem {
public:
    // A new element of the array `arrayName` (one of MenuArrayNames()), installed in the
    // application's menubar, or in `bar`. Throws NilObjectException for an unknown array.
    static MenuItem* New(const QString& arrayName);
    static MenuItem* New(MenuBar& bar, const QString& arrayName);

    // Name := the array's name, AutoEnable off, Index 0, empty text and shortcut.
    explicit MenuArrayItem(const QString& arrayName);
};

// The filling protocol every list follows: the counter starts at 0; for each entry, in order,
// a new element is made when the counter is above 0, the text of element `counter` is set to
// the entry and the counter grows by one. The first entry reuses the template element; with
// no entry the template keeps its empty text and the counter stays 0.
void FillMenuArray(MenuBar& bar, const QString& arrayName, const QStringList& texts, int& counter);
