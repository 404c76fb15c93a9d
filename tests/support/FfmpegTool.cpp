/*
 * Runs the tool as a child process and accepts only a normal exit with code 0 within the time
 * limit.
 */
#include "support/FfmpegTool.h"

#include <QProcess>

bool RunFfmpeg(const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"),
        QStringList { "-nostdin", "-hide_banner", "-loglevel", "error", "-y" } + arguments);
    return process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}
