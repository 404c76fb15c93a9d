#pragma once

#include <QString>

// The main counter's texts. While nothing plays the counter reads the idle text, a no-break
// space followed by "--:--:--"; an elapsed time is shown after that no-break space, a remaining
// time after "-". The idle text is compared as a whole.
namespace CounterText {

inline const QString kElapsedPrefix = QString(QChar(0x00A0));
inline const QString kIdle = kElapsedPrefix + QStringLiteral("--:--:--");

inline bool IsIdle(const QString& counter)
{
    return counter == kIdle;
}

} // namespace CounterText
