#include "system/Reveal.h"

#include <QDBusMessage>
#include <QUrl>

QStringList Reveal::UrisFor(const QStringList& paths)
{
    QStringList uris;
    uris.reserve(paths.size());
    for (const QString& path : paths) {
        if (!path.isEmpty())
            uris << QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    }
    return uris;
}

void Reveal::ShowItem(const QString& path)
{
    ShowItems(QStringList { path });
}

void Reveal::ShowItems(const QStringList& paths)
{
    ShowItems(paths, QDBusConnection::sessionBus());
}

void Reveal::ShowItems(const QStringList& paths, const QDBusConnection& connection)
{
    const QStringList uris = UrisFor(paths);
    if (uris.isEmpty() || !connection.isConnected())
        return;
    QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(kService),
        QString::fromLatin1(kObjectPath), QString::fromLatin1(kInterface),
        QString::fromLatin1(kMethod));
    // File managers are usually started by the bus on demand.
    message.setAutoStartService(true);
    message << uris << QString();
    connection.send(message);
}
