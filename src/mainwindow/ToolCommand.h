#pragma once

#include <QString>

#include <functional>

// Handing the playlist to a tool of the Tools folder: the playlist information file
// "playlist.info" is written into the folder (one line per entry: type, "•", absolute path),
// then the tool is started on its own, or with the selected entry's file. The tool is never
// started through a shell.
namespace ToolCommand {

inline constexpr const char* kInfoFileName = "playlist.info";

// The information file's text: one line per entry 1..NrOfSongs, "<type>•<path>" and a line
// feed; empty for an empty playlist.
QString InfoText();

// One copy of a doubled program folder name at the start of a path is removed:
// "/ORVEL Zerezezoro Player/ORVEL Zerezezoro Player/x" becomes "/ORVEL Zerezezoro Player/x".
QString CorrectPath(const QString& path);

// Starts the tool: with an empty document on its own, else with the document. False when
// nothing was started.
using Starter = std::function<bool(const QString& tool, const QString& document)>;
// The real starter (ToolLauncher).
Starter DefaultStarter();

enum class Result { Failed, Launched, OpenedWith };

// Checks that the tool is still there, writes the information file into the Tools folder and
// starts the tool: on its own when `document` is empty, else with that file. Failed (and
// nothing written or started) when the tool has gone or the file cannot be written.
Result Run(const QString& toolsFolder, const QString& toolName, const QString& document,
    const Starter& start);

} // namespace ToolCommand
