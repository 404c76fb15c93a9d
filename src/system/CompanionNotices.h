#pragma once

#include <QDBusConnection>
#include <QString>

// Notices to the companion application: a separate program that wants to know where the main
// window is and when the player quits.
//
// The companion is found on the session bus by its creator code. The creator code `Qzvm`
// gives the well-known bus name `org.orvel.Companion.Qzvm`; each notice is one call of the
// method `Notice(string)` of the interface `org.orvel.Companion` on the object `/`. The string
// is the whole notice text ("WndLeft:4 WndTop:317", "Quit!").
//
// A notice is a method call that asks for no reply and never starts a companion that is not
// running: the call is queued on the bus connection and Send returns at once. When there is no
// session bus, or nobody owns the companion's name, the notice is dropped without a word.
class CompanionNotices {
public:
    static constexpr const char* kCreator = "Qzvm";
    static constexpr const char* kInterface = "org.orvel.Companion";
    static constexpr const char* kObjectPath = "/";
    static constexpr const char* kMethod = "Notice";

    // The bus name of the companion with the given creator code. Letters and digits are kept
    // (a leading digit is not allowed in a bus name); any other character, and a leading
    // digit, is written as '_' and two hex digits per UTF-8 byte.
    static QString BusNameFor(const QString& creator);

    // "WndLeft:" + (left + 3) + " WndTop:" + (top + height + 18).
    static QString PositionNotice(int left, int top, int height);
    static QString QuitNotice();

    // Sends on the session bus to the companion with the creator `Qzvm`.
    static void Send(const QString& text);
    static void SendPosition(int left, int top, int height);
    static void SendQuit();

    // Sends on the given connection to the companion with the given creator code.
    static void Send(const QString& text, const QDBusConnection& connection,
        const QString& creator = QString::fromLatin1(kCreator));
};
