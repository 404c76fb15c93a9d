#pragma once

#include <QStringList>

// Runs the ffmpeg command-line tool quietly (no banner, no reading of standard input, errors
// only, overwriting) with `arguments`; false when the tool is missing, fails or takes longer
// than `timeoutMs`.
bool RunFfmpeg(const QStringList& arguments, int timeoutMs = 60'000);
