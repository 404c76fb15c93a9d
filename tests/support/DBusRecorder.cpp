/*
 * Registers one object on a bus connection of its own and keeps the method calls that reach it, in
 * order of arrival. Qt passes each message to handleMessage, which stores it, replies if asked and
 * ends a running WaitForMessages once enough have come. The two work together through m_loop and
 * m_waitingFor, which are set only during a wait.
 */
#include "DBusRecorder.h"

#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QTimer>
#include <QUuid>

DBusRecorder::DBusRecorder(const QString& service, const QString& objectPath)
    : m_connectionName(QStringLiteral("recorder-") + QUuid::createUuid().toString(QUuid::Id128))
    , m_service(service)
    , m_objectPath(objectPath)
{
    if (!SessionBusAvailable())
        return;
    QDBusConnection connection =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
    if (!connection.isConnected())
        return;
    // The object goes in before the name is claimed, so a caller that sees the name appear already
    // finds the path served.
    m_ready = connection.registerVirtualObject(m_objectPath, this)
        && connection.registerService(m_service);
}

DBusRecorder::~DBusRecorder()
{
    QDBusConnection connection(m_connectionName);
    if (connection.isConnected()) {
        connection.unregisterService(m_service);
        connection.unregisterObject(m_objectPath);
    }
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool DBusRecorder::SessionBusAvailable()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

QDBusConnection DBusRecorder::Connection() const
{
    return QDBusConnection(m_connectionName);
}

bool DBusRecorder::WaitForMessages(int count, int timeoutMs)
{
    // The count is a total since construction: after two messages, a wait for 2 returns at once,
    // and a wait for one more has to ask for 3.
    if (m_messages.size() >= count)
        return true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    m_waitingFor = count;
    m_loop = &loop;
    loop.exec();
    // The loop lives on this stack frame, so the pointer must be cleared before returning, or a
    // later message would call quit on a dead object.
    m_loop = nullptr;
    m_waitingFor = 0;
    return m_messages.size() >= count;
}

QStringList DBusRecorder::FirstArguments() const
{
    QStringList texts;
    for (const QDBusMessage& message : m_messages) {
        const QList<QVariant> arguments = message.arguments();
        // A message without arguments adds an empty string, which keeps the indexes equal to those
        // of Messages().
        texts << (arguments.isEmpty() ? QString() : arguments.first().toString());
    }
    return texts;
}

QString DBusRecorder::introspect(const QString&) const
{
    return {};
}

bool DBusRecorder::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    // Returning false tells Qt that the message was not handled here.
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    m_messages << message;
    if (message.isReplyRequired())
        connection.send(message.createReply());
    if (m_loop && m_messages.size() >= m_waitingFor)
        m_loop->quit();
    return true;
}
