#pragma once

#include <QString>
#include <QStringList>

// Starts the tool programs of the Tools folder. A tool is an executable regular file (a
// symbolic link to one counts). It is started detached, with an argument list and never
// through a shell, in its own folder as working directory; the player does not wait for it and
// hears nothing back from it.
class ToolLauncher {
public:
    // True when the path names an executable regular file.
    static bool IsTool(const QString& toolPath);

    // Starts the tool without arguments. False when it is not a tool or could not be started.
    static bool Launch(const QString& toolPath);

    // Starts the tool with the document's absolute path as its one argument (the document is
    // opened with the tool). A relative document path is made absolute against the current
    // folder first, so that it can never read as an option. False when it is not a tool, the
    // document path is empty, or the tool could not be started.
    static bool OpenWith(const QString& toolPath, const QString& documentPath);

private:
    static bool Start(const QString& toolPath, const QStringList& arguments);
};
