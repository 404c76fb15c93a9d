/*
 * Turns second counts and bit-rate codes into display text. Both work in 64 bits, so that negating
 * the smallest int cannot overflow.
 */
#include "state/TimeText.h"

#include <cstdint>

namespace {

// Integer division rounded toward minus infinity.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    // C++ division rounds toward zero: -1 / 3600 gives 0 with a remainder, which is then lowered
    // to -1.
    std::int64_t quotient = value / divisor;
    if (value % divisor != 0 && value < 0)
        --quotient;
    return quotient;
}

// At least two digits, zero padded, the minus sign before the digits.
QString TwoDigits(std::int64_t value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    if (digits.size() < 2)
        digits.prepend(QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

namespace Globals {

QString TimeCnv(int seconds)
{
    const std::int64_t total = seconds;
    const std::int64_t hours = FloorDiv(total, 3600);
    // For -1 second, hours is -1, minutes is -1 + 60 = 59 and rest is -1 + 3600 - 3540 = 59,
    // giving "-01:59:59".
    const std::int64_t minutes = FloorDiv(total, 60) - 60 * hours;
    const std::int64_t rest = total - 3600 * hours - 60 * minutes;
    return TwoDigits(hours) + QLatin1Char(':') + TwoDigits(minutes) + QLatin1Char(':') + TwoDigits(rest);
}

QString getBitrate(int code)
{
    const std::int64_t value = code;
    if (value > 0)
        return QString::number(value) + QStringLiteral(" kbps (Stereo)");
    if (value < -1)
        return QString::number(-value) + QStringLiteral(" kbps (Joint stereo)");
    if (value == -1)
        return QStringLiteral("MPEG I Layer II");
    return QStringLiteral("<unrecognized>");
}

QString getBitrate(int code, const QString& channelMode)
{
    const std::int64_t value = code;
    // Codes -1 and 0 carry no rate to print, so they keep their fixed texts even when a channel
    // mode is given.
    if (channelMode.isEmpty() || (value >= -1 && value <= 0))
        return getBitrate(code);
    return QString::number(value < 0 ? -value : value) + QStringLiteral(" kbps (") + channelMode
        + QLatin1Char(')');
}

} // namespace Globals
