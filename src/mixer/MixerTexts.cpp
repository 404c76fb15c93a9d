/*
 * Turns integer mixer values into display texts: the rate and bend share one signed fixed-point
 * formatter, while the overlap text is built by suffix rules whose order matters.
 */
#include "mixer/MixerTexts.h"

#include <cstdlib>

namespace MixerTexts {

namespace {

const QChar kNoBreakSpace(0x00A0);

// A signed number of hundredths (or tenths) as "<sign><whole>.<fraction>".
QString Fixed(int value, int scale, int digits)
{
    // The sign is dropped before dividing, since -25 / 100 is 0 and would lose it; -25 at scale
    // 100 gives "-0.25".
    const int magnitude = std::abs(value);
    QString text = QString::number(magnitude / scale) + QLatin1Char('.')
        + QStringLiteral("%1").arg(magnitude % scale, digits, 10, QLatin1Char('0'));
    // Zero would get a minus here, so both callers handle it beforehand.
    return (value > 0 ? QStringLiteral("+") : QStringLiteral("-")) + text;
}

} // namespace

QString OverlapText(int hundredths)
{
    const double seconds = hundredths / 100.0;
    QString text = QString::number(seconds);
    if (seconds < 10)
        text.prepend(kNoBreakSpace);
    if (hundredths < 0)
        return kNoBreakSpace + text + QStringLiteral(" sec.");
    // The full stop in " sec." also keeps the later " s." from being added: 200 ends as "2 sec.",
    // while 250 becomes "2.5", "2.50", then "2.50 s.".
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(" sec.");
    if (text.endsWith(QStringLiteral(".5")))
        text += QLatin1Char('0');
    if (!text.endsWith(QLatin1Char('.')))
        text += QStringLiteral(" s.");
    return text;
}

QString RateOffsetText(int rate)
{
    return rate == 100 ? QStringLiteral("+/-0") : Fixed(rate - 100, 100, 2);
}

QString BendText(int steps)
{
    return steps == 0 ? QStringLiteral("+/-0") : Fixed(steps, 10, 1);
}

} // namespace MixerTexts
