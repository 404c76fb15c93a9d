#include "display/NameLineText.h"

#include "framework/Graphics.h"

#include <algorithm>

namespace NameLineText {

namespace {

// A long text is judged by its beginnings first: one whose beginning is already more than
// twice the line's width is too wide as a whole (a text only grows wider as characters are
// added, give or take a pixel of kerning). Measuring costs time in proportion to the text, so
// a name of millions of characters is never measured whole when a beginning tells.
constexpr qsizetype kFirstLook = 256;

bool TooWide(const QString& text, const Graphics& g)
{
    for (qsizetype length = kFirstLook; length < text.size(); length *= 2) {
        if (g.StringWidth(text.left(length)) > 2 * kWidest)
            return true;
    }
    return g.StringWidth(text) > kWidest;
}

bool PrefixFits(const QString& text, qsizetype length, const Graphics& g)
{
    return g.StringWidth(text.left(length)) <= kWidest;
}

// The longest beginning of a too-wide text that fits, as removing the last character until
// it fits would leave it, found by doubling and then halving the length: the work grows with
// the length that fits, not with the text.
qsizetype FittingLength(const QString& text, const Graphics& g)
{
    qsizetype fits = 0;
    qsizetype tooWide = 1;
    while (tooWide < text.size() && PrefixFits(text, tooWide, g)) {
        fits = tooWide;
        tooWide *= 2;
    }
    tooWide = std::min(tooWide, text.size());
    if (tooWide == text.size() && PrefixFits(text, tooWide, g))
        return tooWide;
    while (tooWide - fits > 1) {
        const qsizetype middle = fits + (tooWide - fits) / 2;
        if (PrefixFits(text, middle, g))
            fits = middle;
        else
            tooWide = middle;
    }
    return fits;
}

// Replaces every occurrence of `from` in one left-to-right pass, building the result in one
// pass over the text (QString::replace slows down on a long name with hundreds of thousands
// of matches). The texts replaced here are blanks and punctuation, which have no letter case
// to ignore.
QString ReplaceAll(const QString& text, QStringView from, QStringView to)
{
    qsizetype at = text.indexOf(from);
    if (at < 0)
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype done = 0;
    while (at >= 0) {
        result.append(QStringView(text).sliced(done, at - done));
        result.append(to);
        done = at + from.size();
        at = text.indexOf(from, done);
    }
    result.append(QStringView(text).sliced(done));
    return result;
}

// Replaces the first occurrence of `from`.
QString ReplaceFirst(QString text, const QString& from, const QString& to)
{
    const qsizetype at = text.indexOf(from, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, from.length(), to);
    return text;
}

} // namespace

bool IsBold(const QString& text)
{
    bool bold = text.startsWith(QLatin1String("Playlist: "), Qt::CaseInsensitive)
        || (!text.contains(QLatin1Char(':')) && !text.contains(QLatin1String(">>")));
    if (text.compare(QLatin1String("No ID3 tags available in this song!"), Qt::CaseInsensitive) == 0)
        bold = false;
    return bold;
}

QString Fit(const QString& text, const Graphics& g)
{
    QString work = text;
    while (!work.isEmpty() && work.back().isSpace())
        work.chop(1);
    if (!TooWide(work, g))
        return work;
    work = ReplaceAll(work, u"  ", u" ");
    if (!TooWide(work, g))
        return work;
    work = ReplaceAll(work, u" .", u".");
    if (!TooWide(work, g))
        return work;
    work = ReplaceAll(work, u" - ", u"-");
    if (!TooWide(work, g))
        return work;

    // An extension of up to three letters goes with its dot.
    const qsizetype tail = std::max<qsizetype>(0, work.length() - 4);
    const qsizetype dot = work.indexOf(QLatin1Char('.'), tail);
    if (dot >= 0)
        work.truncate(dot);
    if (TooWide(work, g))
        work.remove(QLatin1Char(' '));
    if (TooWide(work, g))
        work.truncate(FittingLength(work, g));
    if (work.startsWith(QLatin1String("ID3"), Qt::CaseInsensitive)) {
        work = ReplaceFirst(work, QStringLiteral("ID3"), QStringLiteral("ID3 "));
        work = ReplaceFirst(work, QStringLiteral("ID3  "), QStringLiteral("ID3 "));
    }
    if (work.startsWith(QLatin1String("Nextsong"), Qt::CaseInsensitive))
        work = ReplaceFirst(work, QStringLiteral("Nextsong"), QStringLiteral("Next song"));
    return work;
}

} // namespace NameLineText
