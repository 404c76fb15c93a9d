// Loading skins from skin files: colours, lamp place, frame, pictures with their fallbacks,
// sounds, the name kept and shown, and switching skins from the menu.
#include "app/AppMenuBar.h"
#include "display/VUCanvas.h"
#include "framework/Canvas.h"
#include "framework/Dialogs.h"
#include "framework/Picture.h"
#include "media/Sound.h"
#include "mainwindow/MainWinTestFixture.h"
#include "skins/LoadSkin.h"
#include "skins/SkinsMenu.h"
#include "skins/SkinZip.h"
#include "support/PngBytes.h"
#include "support/TempFiles.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

namespace {


const QString kBuiltin = QString::fromLatin1(Globals::kBuiltinSkinName);

class LoadSkinTest : public MainWinTest {
protected:
    void SetUp() override
    {
        MainWinTest::SetUp();
        SkinsMenu::SetSkinsFolder(dir.path());
    }
    void TearDown() override
    {
        SkinsMenu::SetSkinsFolder(QString());
        MainWinTest::TearDown();
        ReleaseAppMenuBar();
    }

    // A skin file in the Skins folder.
    void Add(const QString& name, const SkinZip::Entries& entries)
    {
        ASSERT_TRUE(SkinZip::Write(dir.filePath(name), entries));
    }
    void Load(const QString& name)
    {
        Globals::CurrentSkin = name;
        Globals::LoadSkin();
    }

    QTemporaryDir dir;
};

TEST_F(LoadSkinTest, SkinFileReplacesTheSkinSetWithFallbacksPictureByPicture)
{
    SkinZip::Entries skin = SkinZip::Builtin();
    skin["Textcolor-R.txt"] = "1";
    skin["Textcolor-G.txt"] = "2";
    skin["Textcolor-B.txt"] = "3";
    skin["Adjustments.txt"] = "LED-left 300";
    skin["Playlist Frame.txt"] = "NO";
    skin["129.png"] = PngBytes(359, 254, QColor(200, 10, 10));
    skin.erase("128.png"); // no splash: optional
    skin.erase("137.png"); // no bar: the built-in one
    skin.erase("135.png"); // no empty volume picture: required
    skin["131.png"] = "damaged";   // required, unreadable
    skin.erase("300.png"); // no pointer-over picture for Prev
    skin.erase("174.png"); // no player 2 lamp
    skin["131.wav"] = skin["128.wav"];
    Add(QStringLiteral("Rock & Roll"), skin);
    window->MDual = true;

    Load(QStringLiteral("Rock & Roll"));
    EXPECT_EQ(Globals::CurrentSkin, QStringLiteral("Rock & Roll"));
    EXPECT_EQ(currskin().Text(), QStringLiteral("Rock && Roll"));
    EXPECT_EQ(Globals::Textcol, QColor(1, 2, 3));
    EXPECT_EQ(Globals::HelpCol, QColor(168, 204, 176));
    EXPECT_EQ(window->GreenLED->Left(), 300);
    EXPECT_FALSE(Globals::PLFrame);
    ASSERT_NE(Globals::zBg, nullptr);
    EXPECT_EQ(Globals::zBg->Pixel(10, 10), QColor(200, 10, 10));
    EXPECT_EQ(Globals::zSkinsplash, nullptr);
    ASSERT_NE(Globals::zSlider, nullptr);
    EXPECT_EQ(Globals::zSlider->Width(), 311);
    EXPECT_FALSE(Globals::zSlider->Transparent());
    // Required pictures come from the built-in skin, drawn white-clear.
    ASSERT_NE(Globals::zVolEmpty, nullptr);
    EXPECT_TRUE(Globals::zVolEmpty->Transparent());
    ASSERT_NE(Globals::zArrowR1, nullptr);
    EXPECT_EQ(Globals::zArrowR1->Width(), 15);
    EXPECT_TRUE(Globals::zArrowR1->Transparent());
    EXPECT_EQ(Globals::zPrev3, Globals::zPrev1);
    EXPECT_NE(Globals::zNext3, Globals::zNext1);
    EXPECT_FALSE(Globals::zPlay1->Transparent());
    EXPECT_TRUE(Globals::zLED1->Transparent());
    EXPECT_EQ(Globals::zAct2off, nullptr);
    EXPECT_FALSE(Globals::ActUp); // the single lamp, whatever mode was chosen
    EXPECT_TRUE(window->MDual);
    EXPECT_NE(Globals::zClick1, nullptr);
    EXPECT_NE(Globals::zWelcome, nullptr);

    // The next skin with the player 2 lamp shows the dual lamps again; a lamp place it does
    // not give goes back to 331.
    SkinZip::Entries other = SkinZip::Builtin();
    other["Adjustments.txt"] = "nothing";
    Add(QStringLiteral("Dual"), other);
    Load(QStringLiteral("Dual"));
    EXPECT_TRUE(Globals::ActUp);
    EXPECT_EQ(window->GreenLED->Left(), 331);
    EXPECT_TRUE(Globals::PLFrame);
    EXPECT_NE(Globals::zSkinsplash, nullptr);
    EXPECT_EQ(Globals::zWelcome, nullptr);
}

// A skin whose welcome sound is a 4 MB WAV at 1 Hz (weeks of sound at the output rate) loads
// within a few frames and its welcome sound is played, as far as a one-shot sound goes.
TEST_F(LoadSkinTest, LongLowRateWelcomeSoundLoadsQuickly)
{
    constexpr int kBytes = 4 * 1024 * 1024;
    QByteArray wav("RIFF");
    const auto u32 = [&wav](quint32 v) { for (int i = 0; i < 4; ++i) wav.append(char((v >> (8 * i)) & 0xff)); };
    const auto u16 = [&wav](quint16 v) { wav.append(char(v & 0xff)); wav.append(char(v >> 8)); };
    u32(36 + kBytes);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(1); // frames per second
    u32(1);
    u16(1);
    u16(8);
    wav += "data";
    u32(kBytes);
    wav.append(QByteArray(kBytes, char(200)));
    SkinZip::Entries skin = SkinZip::Builtin();
    skin["131.wav"] = wav;
    Add(QStringLiteral("Slow hello"), skin);
    Globals::ClickSound = true;

    QElapsedTimer timer;
    timer.start();
    Load(QStringLiteral("Slow hello"));
    const qint64 elapsed = timer.elapsed();
    Globals::ClickSound = false;
    EXPECT_EQ(Globals::CurrentSkin, QStringLiteral("Slow hello"));
    ASSERT_NE(Globals::zWelcome, nullptr);
    EXPECT_TRUE(Globals::zWelcome->IsPlaying());
    EXPECT_NEAR(Globals::zWelcome->Duration(), 60.0, 0.001);
    EXPECT_LT(elapsed, 1500);
    Globals::zWelcome->Stop();
}

TEST_F(LoadSkinTest, ColourTextsAndTheirCarriedComponents)
{
    struct Case {
        const char* what;
        SkinZip::Entries texts;
        QColor text, help, shadow, shadowMix, textMix, helpMix;
        int ledLeft;
    };
    // Every colour comes from the skin's own texts, a missing component being 0; a mixer colour
    // without its blue text is its main colour, one with it takes the running red and green.
    const QColor black(0, 0, 0);
    const QColor text = black, help = black, shadow = black, shadowMix = black, textMix = black, helpMix = black;
    const Case cases[] = {
        { "no texts at all: black texts, help line and shadows", {}, text, help, shadow, shadowMix, textMix, helpMix, 331 },
        { "mixer background blue only: red and green of the shadow",
            { { "Textshadow-R.txt", "10" }, { "Textshadow-G.txt", "20" }, { "Textshadow-B.txt", "30" },
              { "MixerWin1-B.txt", "99" } },
            text, help, QColor(10, 20, 30), QColor(10, 20, 99), textMix, helpMix, 331 },
        { "red without blue: the shadow colour, and the red carries on",
            { { "Textcolor-R.txt", "5" }, { "Textcolor-G.txt", "6" }, { "Textcolor-B.txt", "7" },
              { "Textshadow-R.txt", "1" }, { "Textshadow-G.txt", "48" }, { "MixerWin1-R.txt", "200" },
              { "MixerText-B.txt", "77" } },
            QColor(5, 6, 7), help, QColor(1, 48, 0), QColor(1, 48, 0), QColor(200, 48, 77), helpMix, 331 },
        { "red without blue after a shadow of blue alone: that shadow colour",
            { { "Textshadow-B.txt", "3" }, { "MixerWin1-R.txt", "200" } },
            text, help, QColor(0, 0, 3), QColor(0, 0, 3), textMix, helpMix, 331 },
        { "a colour given in part: the components it leaves out are 0",
            { { "Textcolor-G.txt", "200" }, { "Textshadow-R.txt", "0" } },
            QColor(0, 200, 0), help, black, black, QColor(0, 200, 0), helpMix, 331 },
        { "title colours start the mixer colours; out of range clamps; signs and blanks read",
            { { "Titlecolor-R.txt", "300" }, { "Titlecolor-G.txt", " 40x" }, { "MixerWin2-B.txt", "-4" },
              { "Helptextcolor-R.txt", "9" } },
            text, QColor(9, 0, 0), shadow, shadowMix, textMix, QColor(255, 40, 0), 331 },
        { "lamp text without a space and without a number keeps the built-in place",
            { { "Adjustments.txt", "LED-left:300" } }, text, help, shadow, shadowMix, textMix, helpMix, 331 },
        { "lamp text in other letter case", { { "Adjustments.txt", "led-LEFT 12" } },
            text, help, shadow, shadowMix, textMix, helpMix, 12 },
        { "lamp at the window's left edge", { { "Adjustments.txt", "LED-left 0" } },
            text, help, shadow, shadowMix, textMix, helpMix, 0 },
        { "lamp at the window's right edge", { { "Adjustments.txt", "LED-left 332" } },
            text, help, shadow, shadowMix, textMix, helpMix, 332 },
        { "lamp text without a number keeps the built-in place", { { "Adjustments.txt", "LED-left" } },
            text, help, shadow, shadowMix, textMix, helpMix, 331 },
        { "lamp partly past the right edge", { { "Adjustments.txt", "LED-left 333" } },
            text, help, shadow, shadowMix, textMix, helpMix, 331 },
        { "lamp far outside", { { "Adjustments.txt", "LED-left 99999999999" } },
            text, help, shadow, shadowMix, textMix, helpMix, 331 },
        { "lamp left of the window", { { "Adjustments.txt", "LED-left -5" } },
            text, help, shadow, shadowMix, textMix, helpMix, 331 },
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("Colours %1").arg(++n);
        SkinZip::Entries entries = c.texts;
        entries["manifest.txt"] = "texts only"; // libzip writes no file for an empty archive
        Add(name, entries);
        Load(name);
        EXPECT_EQ(Globals::CurrentSkin, name) << c.what;
        EXPECT_EQ(Globals::Textcol, c.text) << c.what;
        EXPECT_EQ(Globals::HelpCol, c.help) << c.what;
        EXPECT_EQ(Globals::ShadowCol, c.shadow) << c.what;
        EXPECT_EQ(Globals::ShadowMix, c.shadowMix) << c.what;
        EXPECT_EQ(Globals::TextMix, c.textMix) << c.what;
        EXPECT_EQ(Globals::HelpMix, c.helpMix) << c.what;
        EXPECT_EQ(window->GreenLED->Left(), c.ledLeft) << c.what;
        EXPECT_TRUE(Globals::PLFrame) << c.what;
        // A skin without pictures still leaves every picture drawable.
        EXPECT_NE(Globals::zHandle1, nullptr) << c.what;
        EXPECT_NE(Globals::zBg, nullptr) << c.what;
    }
}

TEST_F(LoadSkinTest, NamesThatGiveNoSkinLoadTheBuiltInSkin)
{
    Add(QStringLiteral("Real"), { { "Textcolor-R.txt", "1" } });
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("Not a zip")), "Textcolor-R 1\n"));
    ASSERT_TRUE(SkinZip::Write(dir.filePath(QStringLiteral("ORVEL Original skin")), { { "Textcolor-R.txt", "1" } }));
    const QString kept = dir.filePath(QStringLiteral("Real"));

    struct Case {
        QString name;
        QString after;
    };
    const Case cases[] = {
        { QString(), kBuiltin },
        { kBuiltin, kBuiltin },
        { QStringLiteral("orvel original SKIN"), kBuiltin }, // never the file of that name
        { QStringLiteral("Missing"), kBuiltin },
        { kBuiltin + QChar(0x2022), kBuiltin },
        { QStringLiteral("Not a zip"), kBuiltin },
        { QStringLiteral(".."), kBuiltin },
        { kept, kept },                                     // a full path stays a full path
        { QStringLiteral("Real"), QStringLiteral("Real") },
    };
    for (const Case& c : cases) {
        Load(c.name);
        EXPECT_EQ(Globals::CurrentSkin, c.after) << c.name.toStdString();
        EXPECT_EQ(currskin().Text(), c.after) << c.name.toStdString();
        EXPECT_EQ(Globals::Textcol, c.after == kBuiltin ? QColor(96, 255, 128) : QColor(1, 0, 0)) << c.name.toStdString();
    }
    // The built-in skin's triangles are its pictures 185 to 188.
    Load(QString());
    ASSERT_NE(Globals::zArrowD1, nullptr);
    EXPECT_EQ(Globals::zArrowD1->Width(), 15);
}

TEST_F(LoadSkinTest, SkinPathsOfNamesAndFullPaths)
{
    EXPECT_EQ(Globals::SkinPath(QStringLiteral("Blue")), dir.filePath(QStringLiteral("Blue")));
    EXPECT_EQ(Globals::SkinPath(QStringLiteral("/skins/Blue")), QStringLiteral("/skins/Blue"));
    EXPECT_EQ(Globals::SkinPath(QStringLiteral("ORVEL Zerezezoro Player/ORVEL Zerezezoro Player/Skins/Blue")),
        QStringLiteral("ORVEL Zerezezoro Player/Skins/Blue"));
    EXPECT_EQ(Globals::SkinPath(QStringLiteral("ORVEL Zerezezoro Player/Skins/Blue")),
        QStringLiteral("ORVEL Zerezezoro Player/Skins/Blue"));
    EXPECT_EQ(Globals::SkinPath(QStringLiteral("..")), QString());
}

TEST_F(LoadSkinTest, ChoosingASkinLoadsItsFileAndRedrawsTheMeters)
{
    SkinZip::Entries skin = SkinZip::Builtin();
    skin["129.png"] = PngBytes(359, 254, QColor(0, 0, 250));
    Add(QStringLiteral("Rock & Roll"), skin);

    Globals::NoVU = false;
    window->VULft->SetVisible(false);
    window->VURgt->SetVisible(false);
    Globals::CurrentSkin = QStringLiteral("Rock && Roll");
    window->SkinLoader();
    EXPECT_EQ(Globals::CurrentSkin, QStringLiteral("Rock & Roll"));
    EXPECT_EQ(currskin().Text(), QStringLiteral("Rock && Roll"));
    EXPECT_TRUE(window->VULft->Visible());
    EXPECT_TRUE(window->VURgt->Visible());
    ASSERT_NE(window->VULft->Image(), nullptr);
    EXPECT_EQ(window->VULft->Image()->Pixel(0, 0), QColor(0, 0, 250)); // empty over the new skin

    Globals::NoVU = true;
    Globals::CurrentSkin = kBuiltin + QChar(0x2022);
    window->SkinLoader();
    EXPECT_EQ(Globals::CurrentSkin, kBuiltin);
    EXPECT_FALSE(window->VULft->Visible());
    EXPECT_FALSE(window->VURgt->Visible());
}

// A skin file that holds no picture at all (only its description) draws as the built-in skin
// does, lamps included; only the pictures whose absence means something stay empty.
TEST_F(LoadSkinTest, APictureTheSkinLacksComesFromTheBuiltInSkin)
{
    Globals::CurrentSkin.clear();
    Globals::LoadSkin();
    window->UpdateAll();
    const QImage builtinPlay = window->KnappPlay->Image()->Image();
    const QImage builtinBackground = window->BgCanvas->Image()->Image();
    const QImage builtinRemove = window->KnappRemove->Image()->Image();
    const std::shared_ptr<Picture> builtinLit = Globals::zLED;

    Add(QStringLiteral("Bare"), { { QStringLiteral("manifest.txt"), "A skin without pictures" } });
    window->MDual = true;
    Load(QStringLiteral("Bare"));
    EXPECT_EQ(Globals::CurrentSkin, QStringLiteral("Bare"));
    for (const std::shared_ptr<Picture>* picture : { &Globals::zBg, &Globals::zSlider, &Globals::zLED,
             &Globals::zLED2, &Globals::zAct1off, &Globals::zAct1on, &Globals::zAct2on, &Globals::zPrev1,
             &Globals::zPrev2, &Globals::zPrev3, &Globals::zPlay1, &Globals::zStop2, &Globals::zRemove0,
             &Globals::zSave0, &Globals::zLoad1, &Globals::zPrefs2, &Globals::zPrefs3 })
        EXPECT_NE(*picture, nullptr);
    // The pointer-over pictures go with the built-in normal ones they stand beside.
    EXPECT_NE(Globals::zPlay3->Image(), Globals::zPlay1->Image());
    EXPECT_EQ(Globals::zSkinsplash, nullptr);
    EXPECT_EQ(Globals::zLED1, nullptr); // the single lamp 130 instead
    EXPECT_EQ(Globals::zAct2off, nullptr);
    EXPECT_FALSE(Globals::ActUp);
    EXPECT_EQ(Globals::zLED->Image(), builtinLit->Image());

    window->UpdateAll();
    EXPECT_EQ(window->BgCanvas->Image()->Image(), builtinBackground);
    EXPECT_EQ(window->KnappPlay->Image()->Image(), builtinPlay);
    EXPECT_EQ(window->KnappRemove->Image()->Image(), builtinRemove);
}

// A skin file dropped on the window (or handed over) is loaded by the message timer, which
// draws everything in it, the playlist rows as well: none keeps the old skin's colours.
TEST_F(LoadSkinTest, ADroppedSkinRedrawsThePlaylistRowsToo)
{
    AddEntries(3);
    Globals::CurrentSkin.clear();
    Globals::LoadSkin();
    window->PlayListBox->SetListIndex(1);
    window->UpdateAll();
    window->UpdatePlaylist();

    SkinZip::Entries skin = SkinZip::Builtin();
    skin["129.png"] = PngBytes(359, 254, QColor(0, 0, 250));
    skin["Textshadow-R.txt"] = "250";
    skin["Textshadow-G.txt"] = "250";
    skin["Textshadow-B.txt"] = "0";
    Add(QStringLiteral("Dropped"), skin);
    Globals::OpenSkin = dir.filePath(QStringLiteral("Dropped"));
    window->ErrTimer_Action();

    EXPECT_EQ(Globals::CurrentSkin, dir.filePath(QStringLiteral("Dropped")));
    const auto pixel = [&](int row, int x, int y) { return window->PLRad[std::size_t(row)]->Image()->Pixel(x, y); };
    EXPECT_EQ(pixel(1, 240, 1), QColor(250, 250, 0)); // the selected row's fill
    for (int row : { 0, 2, 11 }) {
        SCOPED_TRACE(row);
        EXPECT_EQ(pixel(row, 240, 1), QColor(0, 0, 250)); // the new background
    }
}

// A skin file that was overwritten with other bytes since it was applied, chosen again: the
// built-in skin is shown in its place, and a message says which file could not be used and why.
// The built-in skin's own item and a usable skin say nothing.
TEST_F(LoadSkinTest, ChoosingASkinThatCannotBeUsedSaysWhy)
{
    Add(QStringLiteral("Rock"), SkinZip::Builtin());
    struct Case {
        QString item;
        QByteArray overwrite; // the file's bytes from now on; empty: left as it is
        QString told;         // the message, empty for none
    };
    const QString folder = QDir(dir.path()).absolutePath();
    const Case cases[] = {
        { QStringLiteral("Rock"), {}, {} },
        { QStringLiteral("Rock"), QByteArray(4000, '\x5a'),
            QStringLiteral("The built-in skin is shown in place of this skin:\n\n\"Rock\" (in ") + folder
                + QStringLiteral("): it cannot be used as a skin: it is not a complete, readable zip archive.") },
        { kBuiltin + QChar(0x2022), {}, {} },
        { kBuiltin, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        if (!c.overwrite.isEmpty())
            ASSERT_TRUE(WriteBytes(dir.filePath(c.item), c.overwrite));
        Dialogs::ResetRecords();
        Globals::CurrentSkin = c.item;
        window->SkinLoader();
        EXPECT_EQ(Globals::CurrentSkin, c.told.isEmpty() && c.item == QLatin1String("Rock") ? c.item : kBuiltin);
        EXPECT_EQ(Dialogs::MessagesShown(), c.told.isEmpty() ? QStringList() : QStringList { c.told });
        EXPECT_EQ(Dialogs::BeepCount(), c.told.isEmpty() ? 0 : 1);
    }
}

} // namespace
