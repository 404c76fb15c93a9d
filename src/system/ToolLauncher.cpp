/*
 * Checks a tool path, then starts the file as a detached process; both public starters go through
 * Start, which makes the check.
 */
#include "system/ToolLauncher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

bool ToolLauncher::IsTool(const QString& toolPath)
{
    if (toolPath.isEmpty())
        return false;
    const QFileInfo info(toolPath);
    return info.isFile() && info.isExecutable();
}

bool ToolLauncher::Launch(const QString& toolPath)
{
    return Start(toolPath, {});
}

bool ToolLauncher::OpenWith(const QString& toolPath, const QString& documentPath)
{
    if (documentPath.isEmpty())
        return false;
    // With /music as current folder, "-x.mp3" is passed as "/music/-x.mp3"; whether the document
    // exists is not checked here.
    return Start(toolPath, { QFileInfo(documentPath).absoluteFilePath() });
}

bool ToolLauncher::Start(const QString& toolPath, const QStringList& arguments)
{
    if (!IsTool(toolPath))
        return false;
    const QFileInfo info(toolPath);
    // An absolute program path: QProcess never searches PATH for it.
    return QProcess::startDetached(info.absoluteFilePath(), arguments, info.absolutePath());
}
