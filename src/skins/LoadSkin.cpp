// Loading a skin. The least the program needs until the skins part is built: the built-in
// skin is read in full; a named skin falls back to it.
#include "skins/LoadSkin.h"

#include "app/AppMenuBar.h"
#include "app/BuiltinResources.h"
#include "framework/Canvas.h"
#include "framework/Picture.h"
#include "mainwindow/MainWin.h"
#include "media/Sound.h"
#include "state/Globals.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

SkinSource::SkinSource(const QString& folder)
    : m_folder(folder)
{
}

SkinSource SkinSource::Builtin()
{
    return SkinSource(QStringLiteral(":/skins/original"));
}

bool SkinSource::Exists() const
{
    return QFileInfo(m_folder).isDir();
}

QString SkinSource::Text(const QString& name) const
{
    QFile file(m_folder + QLatin1Char('/') + name + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

std::shared_ptr<Picture> SkinSource::GetPicture(int id) const
{
    const QString path = m_folder + QStringLiteral("/%1.png").arg(id);
    return QFileInfo::exists(path) ? Picture::FromFile(path) : nullptr;
}

std::shared_ptr<Sound> SkinSource::GetSound(int id) const
{
    const QString path = m_folder + QStringLiteral("/%1.wav").arg(id);
    return QFileInfo::exists(path) ? Sound::FromResource(path) : nullptr;
}

namespace Globals {

namespace {

using PicturePtr = std::shared_ptr<Picture>;

// The number a text begins with; 0 when it begins with none.
int Num(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+"));
    return digits.match(text).captured(0).toInt();
}

struct ColourSteps {
    const SkinSource& source;
    int r { 0 }, g { 0 }, b { 0 };

    QColor Full(const char* stem)
    {
        const QString s = QString::fromLatin1(stem);
        r = Num(source.Text(s + QStringLiteral("-R")));
        g = Num(source.Text(s + QStringLiteral("-G")));
        b = Num(source.Text(s + QStringLiteral("-B")));
        return QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
    }
    // A component whose text is given replaces the running value; an empty one keeps it.
    void Carry(const QString& name, int& component)
    {
        const QString text = source.Text(name);
        if (!text.isEmpty())
            component = Num(text);
    }
    QColor Mixer(const char* stem, const QColor& fallback)
    {
        const QString s = QString::fromLatin1(stem);
        Carry(s + QStringLiteral("-R"), r);
        Carry(s + QStringLiteral("-G"), g);
        const QString blue = source.Text(s + QStringLiteral("-B"));
        if (blue.isEmpty())
            return fallback;
        b = Num(blue);
        return QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
    }
};

struct PictureSlot {
    PicturePtr* global;
    int id;
    bool transparent;
};

void ReadPictures(const SkinSource& source, bool builtin)
{
    const int arrows = builtin ? 185 : 131;
    const PictureSlot plain[] = {
        { &zSkinsplash, 128, false }, { &zBg1, 129, false }, { &zLED, 130, false },
        { &zArrowR1, arrows, true }, { &zArrowR2, arrows + 1, true },
        { &zArrowD1, arrows + 2, true }, { &zArrowD2, arrows + 3, true },
        { &zVolEmpty, 135, true }, { &zVolFull, 136, true }, { &zSlider, 137, false },
        { &zHandle1, 138, true }, { &zHandle2, 139, true },
        { &zVolUp1, 166, true }, { &zVolUp2, 167, true }, { &zVolDown1, 168, true }, { &zVolDown2, 169, true },
    };
    for (const PictureSlot& slot : plain) {
        *slot.global = source.GetPicture(slot.id);
        if (*slot.global && slot.transparent)
            (*slot.global)->SetTransparent(true);
    }

    // Buttons: states 0 (where there is one), 1, 2, 3; a missing state 3 shows state 1.
    struct Button {
        PicturePtr *s0, *s1, *s2, *s3;
        int id0, id1, id2, id3;
    };
    const Button buttons[] = {
        { nullptr, &zPrev1, &zPrev2, &zPrev3, 0, 140, 141, 300 },
        { nullptr, &zNext1, &zNext2, &zNext3, 0, 142, 143, 301 },
        { nullptr, &zPlay1, &zPlay2, &zPlay3, 0, 144, 145, 302 },
        { nullptr, &zPause1, &zPause2, &zPause3, 0, 146, 147, 303 },
        { nullptr, &zStop1, &zStop2, &zStop3, 0, 148, 149, 304 },
        { &zRemove0, &zRemove1, &zRemove2, &zRemove3, 150, 151, 152, 305 },
        { &zMoveUp0, &zMoveUp1, &zMoveUp2, &zMoveUp3, 153, 154, 155, 306 },
        { &zMoveDown0, &zMoveDown1, &zMoveDown2, &zMoveDown3, 156, 157, 158, 307 },
        { &zSave0, &zSave1, &zSave2, &zSave3, 159, 160, 161, 308 },
        { nullptr, &zLoad1, &zLoad2, &zLoad3, 0, 162, 163, 309 },
        { nullptr, &zPrefs1, &zPrefs2, &zPrefs3, 0, 164, 165, 310 },
    };
    for (const Button& button : buttons) {
        if (button.s0)
            *button.s0 = source.GetPicture(button.id0);
        *button.s1 = source.GetPicture(button.id1);
        *button.s2 = source.GetPicture(button.id2);
        *button.s3 = source.GetPicture(button.id3);
        if (!*button.s3)
            *button.s3 = *button.s1;
    }

    const PictureSlot lamps[] = {
        { &zLED1, 170, true }, { &zLED2, 171, true }, { &zAct1off, 172, true },
        { &zAct1on, 173, true }, { &zAct2off, 174, true }, { &zAct2on, 175, true },
    };
    for (const PictureSlot& slot : lamps) {
        *slot.global = source.GetPicture(slot.id);
        if (*slot.global)
            (*slot.global)->SetTransparent(true);
    }
    MainWin* main = MainWin::InstanceIfOpen();
    ActUp = zAct2off ? (main && main->MDual) : false;
    zBg = zBg1;

    // The window-frame pictures come from the built-in set (the skin files' own are unused).
    zTopAct = Builtin::Active();
    zTopInact = Builtin::Inactive();
    zTopInact2 = Builtin::Inactive();
    zCloserBox1 = Builtin::CloserBox1();
    zCloserBox2 = Builtin::CloserBox2();
    zMaximizer1 = Builtin::Maximize1();
    zMaximizer2 = Builtin::Maximize2();
    zMaximizer3 = Builtin::Maximize3();
    zMinimizer1 = Builtin::Minimize1();
    zMinimizer2 = Builtin::Minimize2();
}

void ReadSounds(const SkinSource& source)
{
    zClick1 = source.GetSound(128);
    if (!zClick1)
        zClick1 = Builtin::click1();
    zClick2 = source.GetSound(129);
    if (!zClick2)
        zClick2 = Builtin::click2();
    zAlert = source.GetSound(130);
    if (!zAlert)
        zAlert = Builtin::Alert();
    zWelcome = source.GetSound(131);
    if (zWelcome && ClickSound)
        zWelcome->Play();
}

} // namespace

void LoadSkin()
{
    // Only the built-in skin can be read for now; every other name gives way to it, as an
    // unreadable skin does.
    CurrentSkin = QString::fromLatin1(kBuiltinSkinName);
    const SkinSource source = SkinSource::Builtin();

    ColourSteps colours { source };
    Textcol = colours.Full("Textcolor");
    HelpCol = colours.Full("Helptextcolor");
    ShadowCol = colours.Full("Textshadow");
    colours.Carry(QStringLiteral("Titlecolor-R"), colours.r);
    colours.Carry(QStringLiteral("Titlecolor-G"), colours.g);
    colours.Carry(QStringLiteral("Titlecolor-B"), colours.b);
    ShadowMix = colours.Mixer("MixerWin1", ShadowCol);
    TextMix = colours.Mixer("MixerText", Textcol);

    const QString adjustments = source.Text(QStringLiteral("Adjustments"));
    int ledLeft = 331;
    if (adjustments.contains(QLatin1String("LED-left"))) {
        const qsizetype space = adjustments.indexOf(QLatin1Char(' '));
        ledLeft = Num(space < 0 ? adjustments : adjustments.mid(space + 1));
    }
    if (MainWin* main = MainWin::InstanceIfOpen(); main && main->GreenLED)
        main->GreenLED->SetLeft(ledLeft);

    HelpMix = colours.Mixer("MixerWin2", HelpCol);
    PLFrame = source.Text(QStringLiteral("Playlist Frame")).trimmed() != QLatin1String("NO");

    ReadPictures(source, true);
    ReadSounds(source);

    QString shown = CurrentSkin;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    currskin().SetText(shown);
}

} // namespace Globals
