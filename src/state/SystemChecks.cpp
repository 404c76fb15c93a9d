/*
 * Answers questions about the system, fonts and windows, mostly by passing them on; only the
 * version text is worked out here, from a number queried separately.
 */
#include "state/SystemChecks.h"

#include "framework/Exceptions.h"
#include "framework/Fonts.h"
#include "framework/Window.h"
#include "media/VideoDecoder.h"
#include "system/SystemVersion.h"

#include <QWidget>

namespace Globals {

QString GetSysVersion()
{
    quint32 value = 0;
    const bool ok = SystemVersion::Query(value);
    return SystemVersionText(ok, value);
}

QString SystemVersionText(bool ok, quint32 value)
{
    QString major;
    QString minor;
    QString fix;
    if (ok) {
        // Leading zeros are not printed, so the digits are taken from the right: 0x0761 gives
        // "761", hence fix 1, minor 6, major 7.
        const QString digits = QString::number(value, 16).toUpper();
        const qsizetype n = digits.size();
        fix = digits.right(1);
        if (n >= 2)
            minor = digits.mid(n - 2, 1);
        if (n > 2)
            major = digits.left(n - 2);
    }
    // After a failed query fix is empty, not "0", so its dot is still added and the text is "..".
    fix = fix == QLatin1String("0") ? QString() : QLatin1Char('.') + fix;
    return major + QLatin1Char('.') + minor + fix;
}

bool QTInstalled()
{
    return VideoDecoder::DecodersAvailable();
}

bool FontAvailable(const QString& name)
{
    return !name.isEmpty() && Fonts::FontAvailable(name);
}

bool IsWindowCollapsed(const Window* window)
{
    if (!window || !window->Widget())
        throw NilObjectException(QStringLiteral("IsWindowCollapsed: no window"));
    return window->Widget()->isMinimized();
}

} // namespace Globals
