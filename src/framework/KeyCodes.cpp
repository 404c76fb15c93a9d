#include "framework/KeyCodes.h"

#include <QKeyEvent>

namespace KeyCodes {

QString FromQt(int qtKey, const QString& text)
{
    struct Special {
        int qtKey;
        QChar code;
    };
    static constexpr Special specials[] = {
        { Qt::Key_Home, Home },
        { Qt::Key_Enter, Enter },
        { Qt::Key_End, End },
        { Qt::Key_Help, Help },
        { Qt::Key_Backspace, Backspace },
        { Qt::Key_Tab, Tab },
        { Qt::Key_Backtab, Tab },
        { Qt::Key_PageUp, PageUp },
        { Qt::Key_PageDown, PageDown },
        { Qt::Key_Return, Return },
        { Qt::Key_Escape, Escape },
        { Qt::Key_Left, Left },
        { Qt::Key_Right, Right },
        { Qt::Key_Up, Up },
        { Qt::Key_Down, Down },
        { Qt::Key_Space, Space },
        { Qt::Key_Delete, Delete },
    };
    for (const Special& special : specials) {
        if (special.qtKey == qtKey)
            return QString(special.code);
    }
    // Printable keys: their first character (a dead key or an input method may give none).
    if (!text.isEmpty() && text.at(0).isPrint())
        return text.left(1);
    // With Ctrl held Qt gives a control character or nothing: fall back on the key itself.
    if (qtKey >= 0x20 && qtKey < 0x7f)
        return QString(QChar(qtKey)).toLower();
    return {};
}

QString FromEvent(const QKeyEvent& event)
{
    return FromQt(event.key(), event.text());
}

} // namespace KeyCodes
