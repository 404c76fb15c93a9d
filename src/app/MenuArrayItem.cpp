/*
 * Creates the elements of menu lists whose length is known only at run time, and fills such a list
 * from texts by reusing its first element and installing one more for each further text.
 */
#include "app/MenuArrayItem.h"

#include "app/AppMenuBar.h"
#include "framework/Exceptions.h"
#include "framework/MenuBar.h"

#include <QMenuBar>

#include <memory>

MenuArrayItem::MenuArrayItem(const QString& arrayName)
    : MenuItem(arrayName, QString(), QString())
{
    SetAutoEnable(false);
    SetIndex(0);
}

MenuItem* MenuArrayItem::New(const QString& arrayName)
{
    return New(AppMenuBar(), arrayName);
}

MenuItem* MenuArrayItem::New(MenuBar& bar, const QString& arrayName)
{
    // An unknown name is refused before anything is created, so the menubar stays unchanged.
    if (!MenuArrayNames().contains(arrayName, Qt::CaseInsensitive))
        throw NilObjectException(QStringLiteral("no menu list named ") + arrayName);
    return bar.InstallClone(std::make_unique<MenuArrayItem>(arrayName));
}

void FillMenuArray(MenuBar& bar, const QString& arrayName, const QStringList& texts, int& counter)
{
    // Whatever the caller's counter held is discarded.
    counter = 0;
    for (const QString& text : texts) {
        // Three texts need only two new elements, since the first text goes into element 0.
        if (counter > 0)
            MenuArrayItem::New(bar, arrayName);
        bar.Item(arrayName, counter).SetText(text);
        ++counter;
    }
}
