#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Documents handed to the player: the paths on the command line at start, and the paths that
// a later start of the player forwards to the one already running.
//
// The first instance owns the well-known bus name `org.orvel.Player` on the session bus and
// serves the method `org.orvel.Player.OpenDocuments(as paths)` on the object `/Player`. A second
// start finds the name taken, calls that method with its own paths (made absolute against its
// own working folder) and then ends: StartOrForward returns true. The receiving instance keeps
// only the paths it accepts (Acceptable) and queues them; the program drains
// the queue when it is ready (TakeDocuments) and is told of new arrivals by DocumentsArrived.
//
// Without a session bus the instance runs alone: its own documents are queued all the same.
class DocumentHandoff : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.orvel.Player")

public:
    static constexpr const char* kService = "org.orvel.Player";
    static constexpr const char* kObjectPath = "/Player";
    static constexpr const char* kInterface = "org.orvel.Player";
    static constexpr const char* kMethod = "OpenDocuments";

    // On the session bus, under the name `org.orvel.Player`.
    explicit DocumentHandoff(QObject* parent = nullptr);
    DocumentHandoff(const QDBusConnection& connection, const QString& serviceName,
        QObject* parent = nullptr);
    ~DocumentHandoff() override;

    // The document paths of a command line (arguments without the program name in front):
    // arguments beginning with '-' are options and skipped, up to a "--" after which every
    // argument is a path; relative paths are made absolute against the working folder.
    static QStringList CommandLineDocuments(const QStringList& arguments,
        const QString& workingFolder);

    // The paths an instance accepts: absolute paths of existing regular files or folders
    // (symbolic links followed), and absolute paths that name nothing (missing, a loop of
    // links, a name that was not UTF-8 text; the program tells why they cannot be added),
    // cleaned of "." and doubled separators; the rest (FIFOs, devices, relative paths) are
    // dropped.
    static QStringList Acceptable(const QStringList& paths);

    // Claims the bus name and queues the documents; or, when another instance holds the name,
    // hands the documents to it and returns true, and the caller should end. Waits for the
    // running instance's answer in a local event loop, at most `timeoutMs`.
    bool StartOrForward(const QStringList& documents, int timeoutMs = 10000);

    // True while this instance owns the bus name and serves OpenDocuments.
    bool IsServing() const { return m_serving; }

    const QStringList& Documents() const { return m_documents; }
    QStringList TakeDocuments();

    // Raised after paths from another instance were queued (not for the command line's own).
    std::function<void()> DocumentsArrived;

public Q_SLOTS:
    // Called over the bus by a later start of the player.
    Q_SCRIPTABLE void OpenDocuments(const QStringList& paths);

private:
    enum class ForwardResult { Delivered, NoOwner, Failed };

    bool Serve();
    ForwardResult Forward(const QStringList& documents, int timeoutMs);
    void Queue(const QStringList& paths);

    QDBusConnection m_connection;
    QString m_serviceName;
    QStringList m_documents;
    bool m_serving { false };
    bool m_objectRegistered { false };
};
