#include "tags/TitleFileName.h"

#include "framework/Strings.h"

#include <algorithm>

namespace TitleFileName {

QString Compose(const QString& number, const QString& title, const QString& extension)
{
    QString name = number.isEmpty() ? QString() : number + QLatin1Char('-');
    name += title;
    const int room = std::max(0, MaxLength - Len(extension));
    if (Len(name) > room)
        name = Left(name, room);
    return name + extension;
}

bool Refused(const QString& number, const QString& title, const QString& name)
{
    return (number.isEmpty() && title.isEmpty()) || HoldsControlCharacter(title) || HoldsControlCharacter(name);
}

} // namespace TitleFileName
