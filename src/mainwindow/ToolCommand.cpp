/*
 * Writes the playlist as a text file into the tools folder and then starts a tool, optionally with
 * a document. Run does the work in a fixed order: build and correct the paths, check the tool,
 * write the file, start. The starter is passed in, so Run itself does not depend on how a tool is
 * launched.
 */
#include "mainwindow/ToolCommand.h"

#include "framework/AtomicFile.h"
#include "state/Globals.h"
#include "state/SongArrays.h"
#include "system/ToolLauncher.h"

namespace ToolCommand {

namespace {

const QString kFolderTwice = QStringLiteral("/ORVEL Zerezezoro Player/ORVEL Zerezezoro Player/");
const int kFolderOnceLength = 25; // "/ORVEL Zerezezoro Player/"

} // namespace

QString InfoText()
{
    QString text;
    // Entries count from 1; the second bound keeps the index inside the song arrays.
    for (int i = 1; i <= Globals::NrOfSongs && i <= Globals::MaxSongs; ++i) {
        text += Globals::SongType[i];
        text += QChar(0x2022);
        text += Globals::SongPath[i];
        text += QLatin1Char('\n');
    }
    return text;
}

QString CorrectPath(const QString& path)
{
    // The doubled prefix is 49 characters: the first 25 are kept and the text from index 49 on is
    // appended.
    if (path.startsWith(kFolderTwice))
        return path.left(kFolderOnceLength) + path.mid(kFolderTwice.size());
    return path;
}

Starter DefaultStarter()
{
    return [](const QString& tool, const QString& document) {
        return document.isEmpty() ? ToolLauncher::Launch(tool) : ToolLauncher::OpenWith(tool, document);
    };
}

Result Run(const QString& toolsFolder, const QString& toolName, const QString& document,
    const Starter& start)
{
    const QString folder = toolsFolder.endsWith(QLatin1Char('/')) ? toolsFolder : toolsFolder + QLatin1Char('/');
    const QString infoPath = CorrectPath(folder + QLatin1String(kInfoFileName));
    const QString toolPath = CorrectPath(folder + toolName);
    // A tool removed since start-up (or a name that is no file of the folder) gets nothing.
    if (toolName.isEmpty() || toolName.contains(QLatin1Char('/')) || !ToolLauncher::IsTool(toolPath))
        return Result::Failed;
    // Written before the start so that the tool finds the current list; if the start then fails,
    // the file stays.
    if (!AtomicFile::WriteAll(infoPath, InfoText().toUtf8()))
        return Result::Failed;
    if (!start(toolPath, document))
        return Result::Failed;
    return document.isEmpty() ? Result::Launched : Result::OpenedWith;
}

} // namespace ToolCommand
