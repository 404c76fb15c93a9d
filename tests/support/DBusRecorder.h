#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QList>
#include <QString>
#include <QStringList>

class QEventLoop;

// A stand-in service on the session bus for tests: it owns a bus name on a connection of its
// own, records every message sent to one object path, and answers calls that want a reply
// with an empty reply. WaitForMessages runs the event loop until the messages are in.
//
// Tests that need the bus start with SKIP_WITHOUT_SERVICE(TestServices::MissingSessionBus())
// (the test command starts a private session bus and exports DBUS_SESSION_BUS_ADDRESS).
class DBusRecorder : public QDBusVirtualObject {
public:
    DBusRecorder(const QString& service, const QString& objectPath);
    ~DBusRecorder() override;

    static bool SessionBusAvailable();

    // True when the recorder owns its name and listens on its path.
    bool IsReady() const { return m_ready; }
    QDBusConnection Connection() const;

    // Runs the event loop until at least `count` messages have arrived or `timeoutMs` passed.
    bool WaitForMessages(int count, int timeoutMs = 5000);
    const QList<QDBusMessage>& Messages() const { return m_messages; }
    QStringList FirstArguments() const;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QString m_connectionName;
    QString m_service;
    QString m_objectPath;
    QList<QDBusMessage> m_messages;
    int m_waitingFor { 0 };
    QEventLoop* m_loop { nullptr };
    bool m_ready { false };
};
