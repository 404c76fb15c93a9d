#pragma once

#include <QString>

// The texts the displays make from numbers: a count of seconds as "hh:mm:ss" and a
// playlist entry's bit-rate code as a readable rate. Both keep no state and cannot fail.
namespace Globals {

// Hours, minutes and seconds of at least two digits each, joined by ":". Hours are taken by
// floor division, so minutes and seconds are always 00..59; 100 hours give "100:00:00" and
// -1 gives "-01:59:59".
QString TimeCnv(int seconds);

// Text for a bit-rate code as the per-song array `bitrate` holds it: above 0 "<n> kbps (Stereo)",
// below -1 "<|n|> kbps (Joint stereo)", -1 "MPEG I Layer II", 0 "<unrecognized>".
QString getBitrate(int code);
// The same, naming the channel mode the file has ("Mono", "Dual channel", "Stereo", "Joint
// stereo") in place of the one the code implies; an empty mode changes nothing.
QString getBitrate(int code, const QString& channelMode);

} // namespace Globals
