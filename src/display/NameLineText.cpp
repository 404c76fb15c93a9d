#include "display/NameLineText.h"

#include "framework/Graphics.h"

namespace NameLineText {

namespace {

bool TooWide(const QString& text, const Graphics& g)
{
    return g.StringWidth(text) > kWidest;
}

// Replaces every occurrence of `from` in one left-to-right pass.
QString ReplaceAll(QString text, const QString& from, const QString& to)
{
    return text.replace(from, to, Qt::CaseInsensitive);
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
    work = ReplaceAll(work, QStringLiteral("  "), QStringLiteral(" "));
    if (!TooWide(work, g))
        return work;
    work = ReplaceAll(work, QStringLiteral(" ."), QStringLiteral("."));
    if (!TooWide(work, g))
        return work;
    work = ReplaceAll(work, QStringLiteral(" - "), QStringLiteral("-"));
    if (!TooWide(work, g))
        return work;

    // An extension of up to three letters goes with its dot.
    const qsizetype tail = std::max<qsizetype>(0, work.length() - 4);
    const qsizetype dot = work.indexOf(QLatin1Char('.'), tail);
    if (dot >= 0)
        work.truncate(dot);
    if (TooWide(work, g))
        work.remove(QLatin1Char(' '));
    while (!work.isEmpty() && TooWide(work, g))
        work.chop(1);
    if (work.startsWith(QLatin1String("ID3"), Qt::CaseInsensitive)) {
        work = ReplaceFirst(work, QStringLiteral("ID3"), QStringLiteral("ID3 "));
        work = ReplaceFirst(work, QStringLiteral("ID3  "), QStringLiteral("ID3 "));
    }
    if (work.startsWith(QLatin1String("Nextsong"), Qt::CaseInsensitive))
        work = ReplaceFirst(work, QStringLiteral("Nextsong"), QStringLiteral("Next song"));
    return work;
}

} // namespace NameLineText
