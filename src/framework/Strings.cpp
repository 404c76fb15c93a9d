/*
 * Searches, cuts and converts text by whole characters counted from 1, where QString counts UTF-16
 * units from 0. OffsetOf turns a character count into a unit offset and CharsBefore turns it back;
 * the functions that take or return positions pass through them. Searching, comparing, splitting
 * and replacing ignore case. Val and Str convert numbers without the user's locale, and Val reads
 * back what Str writes for finite numbers.
 */
#include "framework/Strings.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

// UTF-16 offset of the character (code point) at 0-based character index chars; the length
// of s when chars reaches past the end.
qsizetype OffsetOf(const QString& s, qsizetype chars)
{
    qsizetype offset = 0;
    const qsizetype size = s.size();
    while (chars > 0 && offset < size) {
        // A surrogate pair is one character of two units; a lone surrogate counts as one
        // character. In a string of a, a pair and b, character index 2 is at offset 3.
        if (s.at(offset).isHighSurrogate() && offset + 1 < size && s.at(offset + 1).isLowSurrogate())
            offset += 2;
        else
            offset += 1;
        --chars;
    }
    return offset;
}

// 0-based character index of UTF-16 offset.
qsizetype CharsBefore(const QString& s, qsizetype offset)
{
    qsizetype chars = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        // Leaves out only the second half of a pair, matching how OffsetOf steps.
        if (!(s.at(i).isLowSurrogate() && i > 0 && s.at(i - 1).isHighSurrogate()))
            ++chars;
    }
    return chars;
}

} // namespace

bool StrEqual(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int StrCompare(const QString& a, const QString& b)
{
    const int result = a.compare(b, Qt::CaseInsensitive);
    // Callers get exactly -1, 0 or 1, as Qt promises only the sign.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int Len(const QString& s)
{
    return static_cast<int>(CharsBefore(s, s.size()));
}

int InStr(const QString& s, const QString& find)
{
    return InStr(1, s, find);
}

int InStr(int start, const QString& s, const QString& find)
{
    if (find.isEmpty() || s.isEmpty())
        return 0;
    // A start below 1 counts as 1. The result is still counted from the beginning of s: InStr(2,
    // "abcABC", "a") gives 4.
    const qsizetype from = OffsetOf(s, std::max(start, 1) - 1);
    if (from >= s.size())
        return 0;
    const qsizetype at = s.indexOf(find, from, Qt::CaseInsensitive);
    return at < 0 ? 0 : static_cast<int>(CharsBefore(s, at) + 1);
}

QString Left(const QString& s, int count)
{
    if (count <= 0)
        return {};
    return s.left(OffsetOf(s, count));
}

QString Right(const QString& s, int count)
{
    if (count <= 0)
        return {};
    const int length = Len(s);
    if (count >= length)
        return s;
    // Skips the leading characters: with 5 characters and a count of 2, the cut comes after the
    // first 3.
    return s.mid(OffsetOf(s, length - count));
}

QString Mid(const QString& s, int start)
{
    // A start past the end gives the offset s.size(), and so an empty result.
    const qsizetype from = OffsetOf(s, std::max(start, 1) - 1);
    return s.mid(from);
}

QString Mid(const QString& s, int start, int count)
{
    if (count <= 0)
        return {};
    const qsizetype from = OffsetOf(s, std::max(start, 1) - 1);
    const QString rest = s.mid(from);
    // The count is measured on the rest, not on s: Mid("hello", 2, 3) takes "ello" and then "ell".
    return rest.left(OffsetOf(rest, count));
}

int CountFields(const QString& s, const QString& separator)
{
    if (s.isEmpty())
        return 0;
    if (separator.isEmpty())
        return 1;
    int count = 1;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = s.indexOf(separator, from, Qt::CaseInsensitive);
        if (at < 0)
            return count;
        // Each separator adds a field, even an empty one: "a,,b" has 3 fields and "a," has 2.
        ++count;
        from = at + separator.size();
    }
}

QString NthField(const QString& s, const QString& separator, int index)
{
    if (index < 1 || s.isEmpty())
        return {};
    if (separator.isEmpty())
        return index == 1 ? s : QString();
    qsizetype from = 0;
    for (int field = 1;; ++field) {
        const qsizetype at = s.indexOf(separator, from, Qt::CaseInsensitive);
        // The last field has no separator after it and runs to the end of s; an index beyond
        // CountFields reaches the empty return below.
        if (field == index)
            return at < 0 ? s.mid(from) : s.mid(from, at - from);
        if (at < 0)
            return {};
        from = at + separator.size();
    }
}

QString Replace(const QString& s, const QString& find, const QString& with)
{
    if (find.isEmpty())
        return s;
    const qsizetype at = s.indexOf(find, 0, Qt::CaseInsensitive);
    if (at < 0)
        return s;
    QString result = s;
    // Only the first match is exchanged; ReplaceAll handles the rest.
    result.replace(at, find.size(), with);
    return result;
}

QString ReplaceAll(const QString& s, const QString& find, const QString& with)
{
    if (find.isEmpty())
        return s;
    QString result = s;
    result.replace(find, with, Qt::CaseInsensitive);
    return result;
}

bool HoldsLineBreak(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u == u'\n' || u == u'\r' || u == 0x85 || u == 0x2028 || u == 0x2029;
    });
}

bool HoldsControlCharacter(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) {
        const char16_t u = c.unicode();
        // Covers all that HoldsLineBreak reports: \n and \r lie below 0x20, and 0x85 lies in the
        // middle range. A tab counts too.
        return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
    });
}

double Val(const QString& s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && (s.at(i) == u' ' || s.at(i) == u'\t'))
        ++i;

    // Reads a number with a base prefix: "&hFF" gives 255, and "&b102" stops at the 2 and gives 2.
    // Any other letter falls through to the decimal part, which finds no digit at the & and gives
    // 0.
    if (i + 1 < n && s.at(i) == u'&') {
        const QChar kind = s.at(i + 1).toLower();
        const int base = kind == u'h' ? 16 : kind == u'o' ? 8 : kind == u'b' ? 2 : 0;
        if (base != 0) {
            // Being a double, a long run of digits loses precision instead of wrapping round.
            double value = 0;
            for (i += 2; i < n; ++i) {
                // The 99 is above every base, so a character that is no digit ends the loop.
                const int digit = s.at(i).isDigit() && s.at(i).unicode() < 128
                    ? s.at(i).unicode() - '0'
                    : (s.at(i).toLower() >= u'a' && s.at(i).toLower() <= u'f'
                           ? s.at(i).toLower().unicode() - 'a' + 10
                           : 99);
                if (digit >= base)
                    break;
                value = value * base + digit;
            }
            return value;
        }
    }

    // Take the longest prefix that has the shape of a number, then convert it without the
    // locale.
    std::string text;
    // Yields '\0' past the end and for non-ASCII characters, so the scans below stop without
    // bounds checks of their own.
    auto ascii = [&](qsizetype at) -> char {
        return at < n && s.at(at).unicode() < 128 ? static_cast<char>(s.at(at).unicode()) : '\0';
    };
    // A plus sign is skipped and not copied, because from_chars does not accept one before the
    // number.
    if (ascii(i) == '+' || ascii(i) == '-') {
        if (ascii(i) == '-')
            text += '-';
        ++i;
    }
    bool digits = false;
    while (ascii(i) >= '0' && ascii(i) <= '9') {
        text += ascii(i++);
        digits = true;
    }
    if (ascii(i) == '.') {
        text += '.';
        ++i;
        while (ascii(i) >= '0' && ascii(i) <= '9') {
            text += ascii(i++);
            digits = true;
        }
    }
    // A sign or a point alone is no number.
    if (!digits)
        return 0;
    if (ascii(i) == 'e' || ascii(i) == 'E') {
        // The scan runs ahead on j so that an e without digits is left out: "2em" gives 2, while
        // "2e3x" gives 2000.
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (ascii(j) == '+' || ascii(j) == '-')
            exponent += ascii(j++);
        bool expDigits = false;
        while (ascii(j) >= '0' && ascii(j) <= '9') {
            exponent += ascii(j++);
            expDigits = true;
        }
        if (expDigits)
            text += exponent;
    }
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Overflow or underflow: strtod gives the right infinity or zero; the C locale keeps
        // '.' as the decimal point.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        return strtod_l(text.c_str(), nullptr, c);
    }
    return result.ec == std::errc() ? value : 0;
}

QString Str(double value)
{
    if (value == 0)
        return QStringLiteral("0");   // also for -0
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so 0.1 gives "0.1"; 64 characters are ample for that.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString Str(int value)
{
    return QString::number(value);
}

// An overload of its own keeps large values exact; a double cannot hold every whole number above
// 2^53.
QString Str(qint64 value)
{
    return QString::number(value);
}
