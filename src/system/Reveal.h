#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>

#include <functional>

// Asks the desktop's file manager to show files ("Bring item to front…"): a call of
// `org.freedesktop.FileManager1.ShowItems(as uris, s startupId)` on the object
// `/org/freedesktop/FileManager1` of the bus name `org.freedesktop.FileManager1`, with one
// file:// URI per path and an empty startup id.
//
// The call may start a file manager that is not running yet and returns at once. When no file
// manager answers (no session bus, none on the bus nor startable, none replying in time),
// `noAnswer` runs, from the event loop once the bus has told; a file manager's own answer,
// whatever it says of the file, is not reported.
class Reveal {
public:
    static constexpr const char* kService = "org.freedesktop.FileManager1";
    static constexpr const char* kObjectPath = "/org/freedesktop/FileManager1";
    static constexpr const char* kInterface = "org.freedesktop.FileManager1";
    static constexpr const char* kMethod = "ShowItems";

    // file:// URIs, percent-encoded, of the given paths; empty paths are left out.
    static QStringList UrisFor(const QStringList& paths);

    // How long a file manager (started by the bus if need be) may take to answer.
    static constexpr int kAnswerTimeoutMs = 15000;

    static void ShowItem(const QString& path, std::function<void()> noAnswer = {});
    static void ShowItems(const QStringList& paths, std::function<void()> noAnswer = {});
    static void ShowItems(const QStringList& paths, const QDBusConnection& connection,
        std::function<void()> noAnswer = {});

    // True for the bus's errors that mean no file manager took the call.
    static bool IsNoAnswer(const QString& errorName);
};
