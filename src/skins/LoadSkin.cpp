// Loading a skin into the skin set of Globals, from a skin file or the built-in skin.
#include "skins/LoadSkin.h"

#include "app/AppMenuBar.h"
#include "app/BuiltinResources.h"
#include "framework/Canvas.h"
#include "framework/Color.h"
#include "framework/FolderItem.h"
#include "framework/ListBoxView.h"
#include "framework/Picture.h"
#include "framework/ScrollBar.h"
#include "framework/Strings.h"
#include "mainwindow/MainWin.h"
#include "media/Sound.h"
#include "mixer/XfadeWin.h"
#include "prefs/PrefsWin.h"
#include "skins/SkinFile.h"
#include "skins/SkinsMenu.h"
#include "state/Globals.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

SkinSource::SkinSource(const QString& folder)
    : m_folder(folder)
{
}

SkinSource::SkinSource(std::shared_ptr<SkinFile> file)
    : m_file(std::move(file))
{
}

SkinSource SkinSource::Builtin()
{
    return SkinSource(QStringLiteral(":/skins/original"));
}

bool SkinSource::Exists() const
{
    return m_file || QFileInfo(m_folder).isDir();
}

QString SkinSource::Text(const QString& name) const
{
    if (m_file)
        return m_file->Text(name);
    QFile file(m_folder + QLatin1Char('/') + name + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(SkinFile::MaxTextBytes));
}

std::shared_ptr<Picture> SkinSource::GetPicture(int id) const
{
    if (m_file)
        return m_file->GetPicture(id);
    const QString path = m_folder + QStringLiteral("/%1.png").arg(id);
    return QFileInfo::exists(path) ? Picture::FromFile(path) : nullptr;
}

std::shared_ptr<Sound> SkinSource::GetSound(int id) const
{
    if (m_file) {
        const QByteArray data = m_file->SoundData(id);
        return data.isEmpty() ? nullptr : Sound::FromData(data);
    }
    const QString path = m_folder + QStringLiteral("/%1.wav").arg(id);
    return QFileInfo::exists(path) ? Sound::FromResource(path) : nullptr;
}

namespace Globals {

namespace {

using PicturePtr = std::shared_ptr<Picture>;

const QString& BuiltinName()
{
    static const QString name = QString::fromLatin1(kBuiltinSkinName);
    return name;
}

// The whole number a text begins with (blanks and a sign allowed); 0 when it begins with none.
int Num(const QString& text)
{
    const double value = Val(text);
    if (!std::isfinite(value))
        return 0;
    return int(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// Where the activity lamp stands: the number after the "LED-left" text's first space (the whole
// text when it has none), as long as the whole lamp then lies inside the main window; without
// a number, or with one that would put the lamp outside, the built-in place.
int LampLeft(const QString& adjustments, int lampWidth)
{
    constexpr int kBuiltIn = 331;
    constexpr int kWindowWidth = 359;
    if (InStr(adjustments, QStringLiteral("LED-left")) == 0)
        return kBuiltIn;
    const qsizetype space = adjustments.indexOf(QLatin1Char(' '));
    const QString number = (space < 0 ? adjustments : adjustments.mid(space + 1)).trimmed();
    static const QRegularExpression leadingNumber(QStringLiteral("^[+-]?[0-9]"));
    if (!leadingNumber.match(number).hasMatch())
        return kBuiltIn;
    const int left = Num(number);
    return left >= 0 && left <= kWindowWidth - lampWidth ? left : kBuiltIn;
}

// The three colour components one load shares between its colour steps. Every colour comes
// from the skin's own texts, a missing component being 0: a skin without colour texts draws in
// black, and skins made for that rule rely on it.
struct ColourSteps {
    const SkinSource& source;
    int r { 0 }, g { 0 }, b { 0 };

    // A main colour from its stem's three texts; it becomes the running value.
    QColor Full(const QString& stem)
    {
        r = Num(source.Text(stem + QStringLiteral("-R")));
        g = Num(source.Text(stem + QStringLiteral("-G")));
        b = Num(source.Text(stem + QStringLiteral("-B")));
        return RGB(r, g, b);
    }
    // A component whose text is given replaces the running value; an empty one keeps it.
    void Carry(const QString& name, int& component)
    {
        const QString text = source.Text(name);
        if (!text.isEmpty())
            component = Num(text);
    }
    void Title()
    {
        Carry(QStringLiteral("Titlecolor-R"), r);
        Carry(QStringLiteral("Titlecolor-G"), g);
        Carry(QStringLiteral("Titlecolor-B"), b);
    }
    // A mixer colour: without its blue text it is the main colour `fallback`.
    QColor Mixer(const QString& stem, const QColor& fallback)
    {
        Carry(stem + QStringLiteral("-R"), r);
        Carry(stem + QStringLiteral("-G"), g);
        const QString blue = source.Text(stem + QStringLiteral("-B"));
        if (blue.isEmpty())
            return fallback;
        b = Num(blue);
        return RGB(r, g, b);
    }
};

// A picture global, its number in a skin file and in the built-in skin, whether a skin file
// that lacks it gets the built-in skin's picture, and whether it is drawn white-clear.
struct PictureSlot {
    PicturePtr* global;
    int id;
    int builtinId;
    bool fallback;
    bool transparent;
};

// Every picture a skin file lacks comes from the built-in skin, except the three whose absence
// means something: the preview (the information window then says there is none), the lamp
// pair 170 (the single lamp 130 is used instead) and the player 2 lamp (no dual lamps).
constexpr bool kBuiltinFallback = true;
constexpr bool kOwnMeaning = false;

// Reads a picture of the skin file, or of the built-in skin where it has none; `builtin` is
// nullptr while the built-in skin itself is read.
PicturePtr ReadPicture(const SkinSource& source, const SkinSource* builtin, int id, int builtinId, bool fallback)
{
    PicturePtr picture = source.GetPicture(builtin ? id : builtinId);
    if (!picture && fallback && builtin)
        picture = builtin->GetPicture(builtinId);
    return picture;
}

void ReadPicture(const SkinSource& source, const SkinSource* builtin, const PictureSlot& slot)
{
    PicturePtr picture = ReadPicture(source, builtin, slot.id, slot.builtinId, slot.fallback);
    if (picture && slot.transparent)
        picture->SetTransparent(true);
    *slot.global = picture;
}

// `builtin` is the built-in skin while a skin file is read, nullptr while the built-in skin
// itself is read.
void ReadPictures(const SkinSource& source, const SkinSource* builtin)
{
    constexpr bool kB = kBuiltinFallback;
    const PictureSlot first[] = {
        { &zSkinsplash, 128, 128, kOwnMeaning, false }, { &zBg1, 129, 129, kB, false }, { &zLED, 130, 130, kB, false },
        { &zArrowR1, 131, 185, kB, true }, { &zArrowR2, 132, 186, kB, true },
        { &zArrowD1, 133, 187, kB, true }, { &zArrowD2, 134, 188, kB, true },
        { &zVolEmpty, 135, 135, kB, true }, { &zVolFull, 136, 136, kB, true }, { &zSlider, 137, 137, kB, false },
        { &zHandle1, 138, 138, kB, true }, { &zHandle2, 139, 139, kB, true },
        { &zVolUp1, 166, 166, kB, true }, { &zVolUp2, 167, 167, kB, true },
        { &zVolDown1, 168, 168, kB, true }, { &zVolDown2, 169, 169, kB, true },
    };
    for (const PictureSlot& slot : first)
        ReadPicture(source, builtin, slot);

    // Buttons: states 0 (where there is one), 1, 2, 3. A missing state 3 shows the skin's
    // state 1; where state 1 too is the built-in one, the built-in state 3 goes with it.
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
            *button.s0 = ReadPicture(source, builtin, button.id0, button.id0, kB);
        *button.s1 = source.GetPicture(button.id1);
        const bool ownNormal = bool(*button.s1);
        if (!ownNormal && builtin)
            *button.s1 = builtin->GetPicture(button.id1);
        *button.s2 = ReadPicture(source, builtin, button.id2, button.id2, kB);
        *button.s3 = ReadPicture(source, builtin, button.id3, button.id3, !ownNormal);
        if (!*button.s3)
            *button.s3 = *button.s1;
    }

    const PictureSlot lamps[] = {
        { &zLED1, 170, 170, kOwnMeaning, true }, { &zLED2, 171, 171, kB, true }, { &zAct1off, 172, 172, kB, true },
        { &zAct1on, 173, 173, kB, true }, { &zAct2off, 174, 174, kOwnMeaning, true }, { &zAct2on, 175, 175, kB, true },
    };
    for (const PictureSlot& slot : lamps)
        ReadPicture(source, builtin, slot);
    // The dual lamp mode needs the player 2 lamp; the mode the user chose stays stored.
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

// The open skin file CurrentSkin names, or nullptr for the built-in skin (also when the file
// cannot be opened; CurrentSkin then names the built-in skin).
std::shared_ptr<SkinFile> OpenCurrentSkin()
{
    std::shared_ptr<SkinFile> file;
    if (!CurrentSkin.isEmpty() && !StrEqual(CurrentSkin, BuiltinName())) {
        const QString path = SkinPath(CurrentSkin);
        if (!path.isEmpty())
            file = SkinFile::Open(path);
    }
    if (!file)
        CurrentSkin = BuiltinName();
    return file;
}

} // namespace

QString SkinPath(const QString& name)
{
    if (name.contains(QLatin1Char('/'))) {
        static const QString twice = QStringLiteral("ORVEL Zerezezoro Player/ORVEL Zerezezoro Player/");
        if (name.startsWith(twice))
            return name.mid(twice.size() / 2);
        return name;
    }
    const auto folder = SkinsMenu::SkinsFolder();
    if (!folder || !FolderItem::IsValidName(name))
        return {};
    const auto file = folder->Child(name);
    return file ? file->AbsolutePath() : QString();
}

void LoadSkin()
{
    const std::shared_ptr<SkinFile> file = OpenCurrentSkin();
    const SkinSource builtin = SkinSource::Builtin();
    const SkinSource source = file ? SkinSource(file) : builtin;

    ColourSteps colours { source };
    Textcol = colours.Full(QStringLiteral("Textcolor"));
    HelpCol = colours.Full(QStringLiteral("Helptextcolor"));
    ShadowCol = colours.Full(QStringLiteral("Textshadow"));
    colours.Title();
    ShadowMix = colours.Mixer(QStringLiteral("MixerWin1"), ShadowCol);
    TextMix = colours.Mixer(QStringLiteral("MixerText"), Textcol);

    MainWin* main = MainWin::InstanceIfOpen();
    if (main && main->GreenLED)
        main->GreenLED->SetLeft(LampLeft(source.Text(QStringLiteral("Adjustments")), main->GreenLED->Width()));

    HelpMix = colours.Mixer(QStringLiteral("MixerWin2"), HelpCol);
    PLFrame = !StrEqual(source.Text(QStringLiteral("Playlist Frame")).trimmed(), QStringLiteral("NO"));

    ReadPictures(source, file ? &builtin : nullptr);
    ReadSounds(source);

    // The open mixer and preferences windows take the new colours; neither is opened here.
    if (xWinUp && TheXfadeWin.IsOpen()) {
        XfadeWin* mixer = TheXfadeWin.Instance();
        mixer->XWinApplyColors();
        mixer->VisualizerUpdate();
        mixer->RefreshRect(13, 7, 328, 11);
    }
    if (PrefsUp && ThePrefsWin.IsOpen())
        ThePrefsWin.Instance()->PrefsWinApplyColors();
    if (main) {
        if (main->Scroller) {
            main->Scroller->SetVisible(false);
            main->Scroller->SetVisible(true);
        }
        if (WhiteBoxOn && main->PlayListBoxView) {
            main->PlayListBoxView->SetVisible(false);
            main->PlayListBoxView->SetVisible(true);
        }
    }

    QString shown = CurrentSkin;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    currskin().SetText(shown);
}

} // namespace Globals
