#pragma once

#include <QString>

// The texts the track mixer shows for its values.
namespace MixerTexts {

// The overlap read-out for an overlap of `hundredths` of a second: " 2 sec.", " 0.25 s.",
// "10 sec.", "  -1 sec." (the leading spaces are no-break spaces: one below 10 seconds, one
// more before a pause).
QString OverlapText(int hundredths);
// The stored or temporary rate (hundredths of normal speed) as an offset from normal speed:
// "+/-0" at 100, else two decimals with a sign ("+0.10", "-0.25", "+7.00").
QString RateOffsetText(int rate);
// The pitch wheel's bend in steps as tenths: "+/-0", "+0.4", "-2.0".
QString BendText(int steps);

} // namespace MixerTexts
