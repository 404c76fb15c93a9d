#include "system/DocumentHandoff.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

DocumentHandoff::DocumentHandoff(QObject* parent)
    : DocumentHandoff(QDBusConnection::sessionBus(), QString::fromLatin1(kService), parent)
{
}

DocumentHandoff::DocumentHandoff(const QDBusConnection& connection, const QString& serviceName,
    QObject* parent)
    : QObject(parent)
    , m_connection(connection)
    , m_serviceName(serviceName)
{
}

DocumentHandoff::~DocumentHandoff()
{
    if (m_serving)
        m_connection.unregisterService(m_serviceName);
    if (m_objectRegistered)
        m_connection.unregisterObject(QString::fromLatin1(kObjectPath));
}

QStringList DocumentHandoff::CommandLineDocuments(const QStringList& arguments,
    const QString& workingFolder)
{
    const QDir folder(workingFolder);
    QStringList documents;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (argument.isEmpty() || (!optionsEnded && argument.startsWith(QLatin1Char('-'))))
            continue;
        documents << QDir::cleanPath(folder.absoluteFilePath(argument));
    }
    return documents;
}

QStringList DocumentHandoff::Acceptable(const QStringList& paths)
{
    QStringList accepted;
    for (const QString& path : paths) {
        if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QChar(0)))
            continue;
        const QString clean = QDir::cleanPath(path);
        const QFileInfo info(clean);
        // A path that names nothing (a missing file, a loop of symbolic links, a name that was
        // not UTF-8 text, which arrives with U+FFFD in it) is kept too: adding it tells the
        // user why it cannot be added.
        if (info.isFile() || info.isDir() || !info.exists())
            accepted << clean;
    }
    return accepted;
}

bool DocumentHandoff::StartOrForward(const QStringList& documents, int timeoutMs)
{
    if (!m_connection.isConnected()) {
        Queue(documents);
        return false;
    }
    // Two tries: the running instance may end between our claim and our call.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (Serve()) {
            Queue(documents);
            return false;
        }
        const ForwardResult result = Forward(documents, timeoutMs);
        if (result == ForwardResult::Delivered)
            return true;
        if (result == ForwardResult::Failed)
            break;
    }
    // Someone holds the name but does not take documents: run alone.
    Queue(documents);
    return false;
}

QStringList DocumentHandoff::TakeDocuments()
{
    QStringList taken;
    taken.swap(m_documents);
    return taken;
}

void DocumentHandoff::OpenDocuments(const QStringList& paths)
{
    const qsizetype before = m_documents.size();
    Queue(paths);
    if (m_documents.size() > before && DocumentsArrived)
        DocumentsArrived();
}

bool DocumentHandoff::Serve()
{
    if (m_serving)
        return true;
    if (!m_objectRegistered) {
        m_objectRegistered = m_connection.registerObject(QString::fromLatin1(kObjectPath), this,
            QDBusConnection::ExportScriptableSlots);
        if (!m_objectRegistered)
            return false;
    }
    // registerService asks for the name without queueing and without replacing an owner.
    m_serving = m_connection.registerService(m_serviceName);
    return m_serving;
}

DocumentHandoff::ForwardResult DocumentHandoff::Forward(const QStringList& documents,
    int timeoutMs)
{
    QDBusMessage message = QDBusMessage::createMethodCall(m_serviceName,
        QString::fromLatin1(kObjectPath), QString::fromLatin1(kInterface),
        QString::fromLatin1(kMethod));
    message.setAutoStartService(false);
    message << documents;

    // The answer is awaited in a local loop, so that an instance in this very process (or
    // anything else on this thread) can still answer.
    QDBusPendingCallWatcher watcher(m_connection.asyncCall(message, timeoutMs));
    if (!watcher.isFinished()) {
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!watcher.isError())
        return ForwardResult::Delivered;
    const QDBusError error = watcher.error();
    if (error.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return ForwardResult::NoOwner;
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
        return ForwardResult::NoOwner;
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        // The running instance holds the name but is busy; the call waits in its queue and
        // it takes the documents when it gets to them.
        return ForwardResult::Delivered;
    default:
        return ForwardResult::Failed;
    }
}

void DocumentHandoff::Queue(const QStringList& paths)
{
    m_documents << Acceptable(paths);
}
