#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>

// Asks the desktop's file manager to show files ("Bring item to front…"): a call of
// `org.freedesktop.FileManager1.ShowItems(as uris, s startupId)` on the object
// `/org/freedesktop/FileManager1` of the bus name `org.freedesktop.FileManager1`, with one
// file:// URI per path and an empty startup id.
//
// The call may start a file manager that is not running yet, asks for no reply and returns at
// once; nothing is reported when there is no session bus, no file manager, or no such file.
class Reveal {
public:
    static constexpr const char* kService = "org.freedesktop.FileManager1";
    static constexpr const char* kObjectPath = "/org/freedesktop/FileManager1";
    static constexpr const char* kInterface = "org.freedesktop.FileManager1";
    static constexpr const char* kMethod = "ShowItems";

    // file:// URIs, percent-encoded, of the given paths; empty paths are left out.
    static QStringList UrisFor(const QStringList& paths);

    static void ShowItem(const QString& path);
    static void ShowItems(const QStringList& paths);
    static void ShowItems(const QStringList& paths, const QDBusConnection& connection);
};
