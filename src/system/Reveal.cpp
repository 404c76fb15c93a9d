/*
 * Asks a file manager over D-Bus to show files, and runs a callback when nobody answers. The
 * shorter overloads lead to the last ShowItems, which turns the paths into URIs and sends one call
 * for all of them. The callback may run before ShowItems returns, when the bus is not connected,
 * or later from the event loop, when the reply fails.
 */
#include "system/Reveal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUrl>

QStringList Reveal::UrisFor(const QStringList& paths)
{
    QStringList uris;
    uris.reserve(paths.size());
    for (const QString& path : paths) {
        // Empty paths are skipped, so the result can be shorter than the input; order and
        // duplicates are kept.
        if (!path.isEmpty())
            uris << QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    }
    return uris;
}

void Reveal::ShowItem(const QString& path, std::function<void()> noAnswer)
{
    ShowItems(QStringList { path }, std::move(noAnswer));
}

void Reveal::ShowItems(const QStringList& paths, std::function<void()> noAnswer)
{
    ShowItems(paths, QDBusConnection::sessionBus(), std::move(noAnswer));
}

bool Reveal::IsNoAnswer(const QString& errorName)
{
    // Errors outside this list, such as a refusal by the file manager itself, count as an answer
    // and do not trigger the callback.
    static const QStringList names {
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.NoReply"),
        QStringLiteral("org.freedesktop.DBus.Error.Timeout"),
        QStringLiteral("org.freedesktop.DBus.Error.TimedOut"),
        QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
        QStringLiteral("org.freedesktop.DBus.Error.NoServer"),
        // Something else holds the name: it is no file manager.
        QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
    };
    // A file manager that could not be started.
    return names.contains(errorName) || errorName.startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn."));
}

void Reveal::ShowItems(const QStringList& paths, const QDBusConnection& connection, std::function<void()> noAnswer)
{
    const QStringList uris = UrisFor(paths);
    // With nothing to show, no message is sent and noAnswer is not called either.
    if (uris.isEmpty())
        return;
    if (!connection.isConnected()) {
        if (noAnswer)
            noAnswer();
        return;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(kService),
        QString::fromLatin1(kObjectPath), QString::fromLatin1(kInterface),
        QString::fromLatin1(kMethod));
    // File managers are usually started by the bus on demand.
    message.setAutoStartService(true);
    message << uris << QString();
    // Without a callback the outcome interests nobody, so no reply is waited for.
    if (!noAnswer) {
        connection.send(message);
        return;
    }
    // The reply tells whether anyone answered; it is waited for off the caller's path.
    auto* watcher = new QDBusPendingCallWatcher(connection.asyncCall(message, kAnswerTimeoutMs));
    // The watcher is allocated on the heap because it must outlive this function, and the lambda
    // owns the callback for the same reason.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [noAnswer = std::move(noAnswer)](QDBusPendingCallWatcher* call) {
            // The watcher is still emitting its signal here, so its deletion is left to the event
            // loop; the error can still be read below.
            call->deleteLater();
            if (call->isError() && IsNoAnswer(call->error().name()))
                noAnswer();
        });
}
