/*
 * Builds a length-limited file name from a song number and title, and words the reason when such a
 * name is unacceptable.
 */
#include "tags/TitleFileName.h"

#include "framework/Strings.h"

#include <algorithm>

namespace TitleFileName {

QString Compose(const QString& number, const QString& title, const QString& extension)
{
    QString name = number.isEmpty() ? QString() : number + QLatin1Char('-');
    name += title;
    // The extension, which must bring its own dot, is never cut: ".mp3" leaves 27 characters, and
    // "07-" then 24 for the title.
    const int room = std::max(0, MaxLength - Len(extension));
    if (Len(name) > room)
        name = Left(name, room);
    return name + extension;
}

QString Refusal(const QString& number, const QString& title, const QString& name)
{
    if (number.isEmpty() && title.isEmpty())
        return QStringLiteral("the title is empty.");
    // The title is tested as well because the cut may have removed its control character from
    // `name`.
    if (HoldsControlCharacter(title) || HoldsControlCharacter(name))
        return QStringLiteral("a file name cannot hold a line break or another control character.");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char(':')))
        return QStringLiteral("a file name cannot hold \"/\" or \":\".");
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("a name that begins with \".\" would hide the file.");
    return {};
}

} // namespace TitleFileName
