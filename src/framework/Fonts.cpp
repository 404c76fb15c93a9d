/*
 * Turns a program font name into a family and a ready QFont. A name is looked up in the classic
 * table first and among the installed families second, so a classic name keeps its mapping even
 * where a family of that name is installed. The family list is read once, on first use, and serves
 * the lookups, the count and the access by index.
 */
#include "framework/Fonts.h"

#include <QFontDatabase>

namespace {

struct ClassicFont {
    const char* name;
    const char* family;
    bool bold;
};

constexpr ClassicFont kClassicFonts[] = {
    { "Geneva", "DejaVu Sans", false },
    { "Verdana", "DejaVu Sans", false },
    { "Monaco", "DejaVu Sans Mono", false },
    { "Chicago", "DejaVu Sans", true },
    { "System", "DejaVu Sans", true },
};

const QString kFallbackFamily = QStringLiteral("DejaVu Sans");

const ClassicFont* FindClassic(const QString& name)
{
    const QString trimmed = name.trimmed();
    for (const ClassicFont& font : kClassicFonts) {
        if (trimmed.compare(QLatin1String(font.name), Qt::CaseInsensitive) == 0)
            return &font;
    }
    return nullptr;
}

// The installed family spelled as the font database spells it, or "".
QString InstalledFamily(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    for (const QString& family : Fonts::Families()) {
        if (family.compare(trimmed, Qt::CaseInsensitive) == 0)
            return family;
    }
    return {};
}

} // namespace

const QStringList& Fonts::Families()
{
    // The first call must come after the QGuiApplication exists, as QFontDatabase needs it;
    // families added later stay unseen.
    static const QStringList families = [] {
        QStringList list = QFontDatabase::families();
        list.removeDuplicates();
        std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        return list;
    }();
    return families;
}

QString Fonts::Family(const QString& name, bool* forcedBold)
{
    if (forcedBold)
        *forcedBold = false;
    if (const ClassicFont* classic = FindClassic(name)) {
        if (forcedBold)
            *forcedBold = classic->bold;
        return QLatin1String(classic->family);
    }
    const QString installed = InstalledFamily(name);
    return installed.isEmpty() ? kFallbackFamily : installed;
}

QFont Fonts::Make(const QString& name, int pixelSize, bool bold, bool italic, bool underline)
{
    bool forcedBold = false;
    QFont font(Family(name, &forcedBold));
    font.setPixelSize(pixelSize > 0 ? pixelSize : 12);
    // Chicago and System stay bold even when the caller passes bold as false.
    font.setBold(bold || forcedBold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setKerning(false);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QString Fonts::FaceName(const QString& name)
{
    if (const ClassicFont* classic = FindClassic(name))
        return QLatin1String(classic->family) + (classic->bold ? QStringLiteral(" Bold") : QString());
    // The installed list is not consulted here: an unknown name comes back trimmed, although
    // Family() would draw it with DejaVu Sans.
    return name.trimmed();
}

bool Fonts::FontAvailable(const QString& name)
{
    // For a classic name the mapped face decides: Chicago counts as available when DejaVu Sans is
    // installed, whatever the list says about Chicago.
    if (const ClassicFont* classic = FindClassic(name))
        return !InstalledFamily(QLatin1String(classic->family)).isEmpty();
    return !InstalledFamily(name).isEmpty();
}

int Fonts::FontCount()
{
    return int(Families().size());
}

QString Fonts::FontName(int index)
{
    const QStringList& families = Families();
    if (index < 0 || index >= families.size())
        return {};
    return families.at(index);
}
