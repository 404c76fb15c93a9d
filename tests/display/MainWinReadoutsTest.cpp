// The name line, the help line, the status lamps and the playlist's total playing time.
#include "DisplayTestSkin.h"

#include "display/FullScreenTexts.h"
#include "display/NameLineText.h"
#include "mainwindow/MainWinTestFixture.h"

#include "framework/Canvas.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"

#include <QElapsedTimer>

#include <algorithm>

using namespace DisplayTestSkin;

namespace {

// Fixture for the main window's readouts. It rebuilds the expected pictures with the same drawing
// steps and measures texts in the name line's font, so the tests hold whatever the font's real
// widths are.
class ReadoutsTest : public MainWinTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the lines after it replace the skin pictures and
        // colours in Globals that the tests compare with.
        MainWinTest::SetUp();
        DisplayTestSkin::Load();
        Globals::Helptexts = true;
    }

    // What the name line shows for a text drawn as given (already fitted), bold or not.
    std::shared_ptr<Picture> ExpectedLine(const QString& shown, bool bold)
    {
        auto picture = NewPicture(202, 13);
        Graphics& g = picture->Graphics();
        // The line lies at (22,53) in the window, so the background is shifted back by that much
        // and pixel (0,0) shows skin pixel (22,53).
        g.DrawPicture(Globals::zBg, -22, -53);
        g.SetTextFont(QStringLiteral("Geneva"));
        g.SetTextSize(10);
        g.SetBold(bold);
        // The shadow is drawn first, one pixel right and down, so that the text drawn next covers
        // it where they overlap.
        g.SetForeColor(Globals::ShadowCol);
        g.DrawString(shown, 6, 11);
        g.SetForeColor(Globals::Textcol);
        g.DrawString(shown, 5, 10);
        return picture;
    }

    // A graphics in the name line's font for measuring.
    Graphics& Measure(bool bold)
    {
        // One small picture serves all measuring in a test. The returned reference is to its
        // single Graphics, so a later call with the other weight also changes the font behind
        // references handed out before.
        if (!measure)
            measure = NewPicture(10, 10);
        Graphics& g = measure->Graphics();
        g.SetTextFont(QStringLiteral("Geneva"));
        g.SetTextSize(10);
        g.SetBold(bold);
        return g;
    }
    // Measures in the normal weight unless told otherwise, and leaves the shared Graphics in that
    // weight. A test that holds a bold Graphics has to pass true here and to FirstTooWide().
    double Width(const QString& text, bool bold = false) { return Measure(bold).StringWidth(text); }

    // The smallest count n for which `make(n)` is wider than the line.
    template <typename Make>
    int FirstTooWide(Make make, bool bold = false)
    {
        // Counts up from 1, so the text for the count before the result still fits. The texts must
        // grow with the count, or the loop would not end. A width of exactly kWidest counts as
        // fitting.
        int n = 1;
        while (Width(make(n), bold) <= NameLineText::kWidest)
            ++n;
        return n;
    }

    std::shared_ptr<Picture> measure;
};

// ---- Name line -----------------------------------------------------------------------------------

TEST_F(ReadoutsTest, NameLineIsDrawnWithShadowOverTheBackgroundInItsStyle)
{
    const QString playlist = QStringLiteral("Playlist: <no name>");
    window->NameFieldUpdate(playlist);
    EXPECT_EQ(window->NameField->Image()->Image(), ExpectedLine(playlist, true)->Image());
    // Makes sure the two weights really look different in this font; otherwise the comparisons
    // above and below could not tell bold from normal.
    ASSERT_NE(ExpectedLine(playlist, true)->Image(), ExpectedLine(playlist, false)->Image());

    const QString message = QStringLiteral(">> Playback stopped");
    window->NameFieldUpdate(message);
    EXPECT_EQ(window->NameField->Image()->Image(), ExpectedLine(message, false)->Image());

    // An empty text must wipe the message drawn before it.
    window->NameFieldUpdate(QString());
    EXPECT_TRUE(ShowsBackgroundOnly(window->NameField));
}

TEST_F(ReadoutsTest, NameLineKeepsTheRestingTextAndTheLastText)
{
    struct Case {
        QString text;
        QString curName;
    };
    // The rows run one after the other on the same window. The first replaces this value, and the
    // second expects the first row's text to be still there.
    window->CurName = QStringLiteral("before");
    // iCurName takes each text as given, even an empty one. CurName skips a text that begins with
    // ">>", while ">>" further inside does not count. Trailing blanks are kept in both, although
    // they are not drawn.
    const Case cases[] = {
        { QStringLiteral("Playlist: <no name>"), QStringLiteral("Playlist: <no name>") },
        { QStringLiteral(">> Playback stopped"), QStringLiteral("Playlist: <no name>") },
        { QStringLiteral("a song >> remixed"), QStringLiteral("a song >> remixed") },
        { QStringLiteral("Song with blanks   "), QStringLiteral("Song with blanks   ") },
        { QStringLiteral("No ID3 tags available in this song!"), QStringLiteral("No ID3 tags available in this song!") },
        { QString(), QString() },
    };
    for (const Case& c : cases) {
        window->NameFieldUpdate(c.text);
        EXPECT_EQ(window->iCurName, c.text);
        EXPECT_EQ(window->CurName, c.curName);
    }
}

TEST_F(ReadoutsTest, BoldRule)
{
    // Unlike the rule for the resting text, ">>" anywhere takes the bold away, so "a song >>
    // remixed" rests on the line in normal weight. The playlist prefix is found in either letter
    // case.
    const struct {
        const char* text;
        bool bold;
    } cases[] = {
        { "Playlist: <no name>", true },
        { "playlist: mixed", true },
        { "My Song.mp3", true },
        { "Next song: Other", false },
        { "Total playing time: 00:01:00", false },
        { ">> Playback stopped", false },
        { "a song >> remixed", false },
        { "No ID3 tags available in this song!", false },
        { "", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameLineText::IsBold(QString::fromUtf8(c.text)), c.bold) << c.text;
}

TEST_F(ReadoutsTest, TrailingBlanksAreNeitherMeasuredNorDrawn)
{
    // Compared with the picture of "Song" alone: the blanks go before drawing, while the stored
    // texts keep them.
    window->NameFieldUpdate(QStringLiteral("Song   "));
    EXPECT_EQ(window->NameField->Image()->Image(), ExpectedLine(QStringLiteral("Song"), true)->Image());
}

TEST_F(ReadoutsTest, FittingStopsAtTheFirstShorteningThatFits)
{
    Graphics& g = Measure(true);
    // Too wide only because of double blanks: loses just those.
    const int n = FirstTooWide([](int k) { return QStringList(k, QStringLiteral("Ab")).join(QStringLiteral(" ")); }, true) - 1;
    const QString single = QStringList(n, QStringLiteral("Ab")).join(QStringLiteral(" "));
    const QString doubled = QStringList(n, QStringLiteral("Ab")).join(QStringLiteral("  "));
    ASSERT_GT(g.StringWidth(doubled), NameLineText::kWidest);
    EXPECT_EQ(NameLineText::Fit(doubled, g), single);
    // Blanks before a dot, then around a dash, go next; the chain stops at the first that fits,
    // and the other blanks stay.
    const auto make = [](int k) { return QStringLiteral("Ab Ab ") + QString(k, QLatin1Char('i')) + QStringLiteral(" - Ab .Ab"); };
    const int k = FirstTooWide(make, true);
    const QString dotFixed = QStringLiteral("Ab Ab ") + QString(k, QLatin1Char('i')) + QStringLiteral(" - Ab.Ab");
    const QString dashFixed = QStringLiteral("Ab Ab ") + QString(k, QLatin1Char('i')) + QStringLiteral("-Ab.Ab");
    // Without this the chain could run on into dropping the extension and blanks, and neither
    // expected text would be right.
    ASSERT_LE(g.StringWidth(dashFixed), NameLineText::kWidest);
    // Which of the two is right depends on the font: removing the one blank before the dot may or
    // may not be enough.
    EXPECT_EQ(NameLineText::Fit(make(k), g), g.StringWidth(dotFixed) <= NameLineText::kWidest ? dotFixed : dashFixed);
    // Has no blank before a dot, so only the dash step shortens it. That step replaces both dashes
    // at once, even if one would do.
    const auto makeDash = [](int n) { return QStringLiteral("Ab Ab ") + QString(n, QLatin1Char('i')) + QStringLiteral(" - Ab - Ab"); };
    const int d = FirstTooWide(makeDash, true);
    EXPECT_EQ(NameLineText::Fit(makeDash(d), g), QStringLiteral("Ab Ab ") + QString(d, QLatin1Char('i')) + QStringLiteral("-Ab-Ab"));
    // Exactly at the limit or below: unchanged.
    EXPECT_EQ(NameLineText::Fit(single, g), single);
}

TEST_F(ReadoutsTest, FittingDropsShortExtensionsThenBlanksThenCharacters)
{
    Graphics& g = Measure(true);
    // Words that fit, plus ".mp3" that makes them too wide: the extension goes with its dot.
    const int n = FirstTooWide([](int k) { return QStringList(k, QStringLiteral("Ab")).join(QStringLiteral(" ")) + QStringLiteral(".mp3"); }, true);
    const QString words = QStringList(n, QStringLiteral("Ab")).join(QStringLiteral(" "));
    ASSERT_LE(g.StringWidth(words), NameLineText::kWidest);
    EXPECT_EQ(NameLineText::Fit(words + QStringLiteral(".mp3"), g), words);

    // ".aiff" stays: the name loses its blanks instead.
    const int m = FirstTooWide([](int k) { return QStringList(k, QStringLiteral("Ab")).join(QStringLiteral(" ")) + QStringLiteral(".aiff"); }, true);
    const QString joined = QStringList(m, QStringLiteral("Ab")).join(QString()) + QStringLiteral(".aiff");
    ASSERT_LE(g.StringWidth(joined), NameLineText::kWidest);
    EXPECT_EQ(NameLineText::Fit(QStringList(m, QStringLiteral("Ab")).join(QStringLiteral(" ")) + QStringLiteral(".aiff"), g), joined);

    // Far too wide: characters go from the end until it fits.
    const QString fitted = NameLineText::Fit(QString(200, QLatin1Char('W')) + QStringLiteral(".au"), g);
    // Builds a run of "W" as long as the result, which proves that nothing of ".au" is left.
    EXPECT_EQ(fitted, QString(fitted.length(), QLatin1Char('W')));
    EXPECT_LE(g.StringWidth(fitted), NameLineText::kWidest);
    // One more character would be too wide, so no more was cut than needed.
    EXPECT_GT(g.StringWidth(fitted + QLatin1Char('W')), NameLineText::kWidest);
}

TEST_F(ReadoutsTest, FittingGivesBackTheBlankAfterId3AndInNextSong)
{
    Graphics& g = Measure(false);
    // 60 words are far wider than the line, so the chain goes through all its steps, including the
    // one that removes every blank.
    const QString long_ = QStringList(60, QStringLiteral("Word")).join(QStringLiteral(" "));
    const QString id3 = NameLineText::Fit(QStringLiteral("ID3 SONG: ") + long_, g);
    EXPECT_TRUE(id3.startsWith(QStringLiteral("ID3 SONG:Word"))) << id3.toStdString();
    // The one blank is that after "ID3"; the one after the colon stays lost.
    EXPECT_EQ(id3.count(QLatin1Char(' ')), 1);
    const QString next = NameLineText::Fit(QStringLiteral("Next song: ") + long_, g);
    EXPECT_TRUE(next.startsWith(QStringLiteral("Next song:Word"))) << next.toStdString();
    EXPECT_EQ(next.count(QLatin1Char(' ')), 1);
}

// The fitting chain as it reads, one step after the other, taking characters from the end one
// at a time and measuring the whole text each time: the result the line must keep giving.
QString FitOneCharacterAtATime(const QString& text, const Graphics& g)
{
    // Strictly greater, so a text of exactly kWidest is left alone.
    const auto tooWide = [&g](const QString& t) { return g.StringWidth(t) > NameLineText::kWidest; };
    QString work = text;
    // Only the end is stripped; blanks in front count towards the width.
    while (!work.isEmpty() && work.back().isSpace())
        work.chop(1);
    // The order matters: each pair is tried only if the text is still too wide after the ones
    // before it.
    const char* const shortenings[][2] = { { "  ", " " }, { " .", "." }, { " - ", "-" } };
    for (const auto& shortening : shortenings) {
        // Measured before each replacement, so a text that fits, from the start or after a
        // shortening, leaves here and never reaches the steps for extension, blanks and prefixes.
        if (!tooWide(work))
            return work;
        work.replace(QLatin1String(shortening[0]), QLatin1String(shortening[1]));
    }
    if (!tooWide(work))
        return work;
    // Looks at the last four characters only. "song.mp3" has 8, the search starts at 4 and finds
    // the dot; "song.aiff" has 9, the search starts at 5 and misses the dot at 4. The lower bound
    // of 0 is for texts under four characters, since indexOf() takes a negative start as counted
    // from the end.
    const qsizetype dot = work.indexOf(QLatin1Char('.'), std::max<qsizetype>(0, work.length() - 4));
    if (dot >= 0)
        work.truncate(dot);
    // Measured again, because losing the extension may be enough, and the blanks then stay.
    if (tooWide(work))
        work.remove(QLatin1Char(' '));
    // The test for empty ends the loop even if no character fits.
    while (!work.isEmpty() && tooWide(work))
        work.chop(1);
    // By now the blank after "ID3" may be gone or still there; trimmed() drops it if present, so
    // exactly one is put back. This comes after the last measurement, so the added blank is not
    // counted in the width.
    if (work.startsWith(QLatin1String("ID3"), Qt::CaseInsensitive))
        work = QStringLiteral("ID3 ") + work.mid(3).trimmed();
    // "Nextsong" appears once the blanks have been removed. mid(8) skips those eight letters, and
    // the prefix is written anew with its blank.
    if (work.startsWith(QLatin1String("Nextsong"), Qt::CaseInsensitive))
        work = QStringLiteral("Next song") + work.mid(8);
    return work;
}

TEST_F(ReadoutsTest, FittingGivesWhatTakingOneCharacterAtATimeGives)
{
    // Chosen to reach the different steps and to make measuring hard: kerning makes a text's width
    // differ from the sum of its letters, and an emoji takes two QChars, so a cut can fall inside
    // one. "Short.mp3" covers a text that comes back unchanged.
    const char* const names[] = {
        "Playlist: My Favourite Songs of the Summer 1999 - Part Two (Beach Edition)",
        "01 - The Artist - A Rather Long Title (Extended Remix Version).mp3",
        "Next song: Another Artist - Yet Another Long Title That Goes On and On.mp3",
        "ID3 SONG: The Longest Title Anyone Ever Gave a Song in the Whole World",
        "ID3 ARTIST: Orchestra and Choir of the Very Long Name Philharmonic Society",
        "AVAVAV Wavy Typography: LTA To Yo VA AV Ty Te Tr Wa We Yo Kerning Pairs.aiff",
        "Ça n'a pas d'importance — Éléonore Größe, Ærø Øster & Straße Ünd Söhne.flac",
        "Песня о далёкой Родине и длинном названии файла — Ансамбль.mp3",
        "東京事変 - 群青日和 (Live at Budokan 2005) 完全版 ボーナストラック付き.mp3",
        "🎵🎶 A song with emoji 🎸🥁🎹🎺🎻 and more of them 🎤🎧🎼🎷🪕.ogg",
        "A  B  C  D  E  F  G  H  I  J  K  L  M  N  O  P  Q  R  S  T  U  V  W  X  Y  Z",
        "Word .Word .Word .Word .Word .Word .Word .Word .Word .Word .Word .Word .Word",
        "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
        "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW.au",
        "Total playing time: 12:34:56",
        ">> The playlist is full: 9999 items is the maximum!",
        "Short.mp3",
        "Trailing blanks and a long name that needs cutting at its end anyway     ",
    };
    // The widths differ between the weights, so the same name can be cut at another place.
    for (const bool bold : { false, true }) {
        Graphics& g = Measure(bold);
        for (const char* name : names) {
            const QString text = QString::fromUtf8(name);
            EXPECT_EQ(NameLineText::Fit(text, g), FitOneCharacterAtATime(text, g)) << name << (bold ? " bold" : "");
        }
    }
}

TEST_F(ReadoutsTest, AnyNameFitsWithinAFrame)
{
    Graphics& g = Measure(true);
    const auto words = [](int count) {
        return QStringList(count, QStringLiteral("Word")).join(QStringLiteral(" - ")) + QStringLiteral(".mp3");
    };
    struct Case {
        QString name;
        // The one-at-a-time version would take too long on the huge names. Once the line is full,
        // what follows no longer matters, so a shorter name of the same pattern gives the same
        // result.
        QString sameFitAs; // a short name that fits the same way
    };
    // In the third row the run of blanks is first halved by the double-blank step and then removed
    // altogether, which leaves just "x".
    const Case cases[] = {
        { words(2000), words(40) },                              // 16,000 characters
        { words(150000), words(40) },                            // 1 MB
        { QString(1 << 20, QLatin1Char(' ')) + QStringLiteral("x"), QString(200, QLatin1Char(' ')) + QStringLiteral("x") },
        { QString(1 << 20, QLatin1Char('W')), QString(100, QLatin1Char('W')) },
    };
    for (const Case& c : cases) {
        // Only Fit() runs while the clock is read; the slow comparison comes after the time check.
        QElapsedTimer timer;
        timer.start();
        const QString fitted = NameLineText::Fit(c.name, g);
        // Taking a character at a time needs seconds for 16,000 characters; the cut is
        // searched, which takes milliseconds (the bound leaves room for a loaded machine).
        EXPECT_LT(timer.elapsed(), 1000) << c.name.size();
        EXPECT_EQ(fitted, FitOneCharacterAtATime(c.sameFitAs, g)) << c.name.size();
    }
}

TEST_F(ReadoutsTest, FullScreenRefreshesTheDisplayTextsAndLeavesTheLineAlone)
{
    // CurrentSong counts from 0 and bitrate from 1, so song 1 goes with bitrate[2] and playlist
    // row 1. The "v2" put in that row's column 6 is what turns up in the ID3 labels.
    AddEntries(3);
    Globals::CurrentSong = 1;
    Globals::bitrate[2] = -192;
    Globals::AntPlayed = 2;
    window->PlayListBox->SetCell(1, 6, QStringLiteral("v2"));
    Globals::IDsong = QStringLiteral("Title");
    Globals::IDartist = QStringLiteral("Artist");
    Globals::IDAlbum = QStringLiteral("Album");
    window->Playing = true;
    // Marker values: in full-screen mode the call below must leave both alone.
    window->CurName = QStringLiteral("resting");
    window->iCurName = QStringLiteral("last");
    recorder->nextSong = QStringLiteral("Song 3");
    window->SetFullScreen(true);
    // Throws away what was recorded while setting up, so that the next Take() begins with what the
    // name update causes.
    recorder->Take();

    window->NameFieldUpdate(QStringLiteral("anything"));
    // A reference to the shared object, so the checks further down see the texts of each new
    // update without fetching it again.
    const FullScreenTexts& fs = FullScreenTexts::Shared();
    EXPECT_EQ(window->CurName, QStringLiteral("resting"));
    EXPECT_EQ(window->iCurName, QStringLiteral("last"));
    EXPECT_EQ(fs.CurPlay, QStringLiteral("CURRENTLY PLAYING:  MPEG-1 Layer III - 192 kbps (Joint stereo)"));
    EXPECT_EQ(fs.SongInfo, QStringLiteral("ID3(v2) SONGNAME:"));
    EXPECT_EQ(fs.AlbumInfo, QStringLiteral("ID3(v2) ALBUM:"));
    EXPECT_EQ(fs.AntSongs1, QStringLiteral("Song 2 (of 3)"));
    EXPECT_EQ(fs.AntSongs2, fs.AntSongs1);
    EXPECT_EQ(fs.CurSong, QStringLiteral("Song 2"));
    EXPECT_EQ(fs.Name, QStringLiteral("Title"));
    EXPECT_EQ(fs.Artist, QStringLiteral("Artist"));
    EXPECT_EQ(fs.NextSongName, QStringLiteral("Song 3"));
    EXPECT_TRUE(recorder->Take().startsWith(QStringLiteral("CheckAntPlayed")));

    // -1 is a mark and not a rate: the text names the layer and gives no kbps. At -192 the sign
    // stood for joint stereo and the rest for the rate.
    Globals::bitrate[2] = -1; // an MPEG-1 Layer II file is not called Layer III
    window->NameFieldUpdate(QString());
    EXPECT_EQ(fs.CurPlay, QStringLiteral("CURRENTLY PLAYING:  MPEG I Layer II"));

    // With a bit rate of 0 nothing follows the colon, an empty cell gives "v1", and the text
    // saying there are no tags is shown as "...". The entry's own name does not come from the tags
    // and stays.
    Globals::bitrate[2] = 0;
    window->PlayListBox->SetCell(1, 6, QString());
    Globals::IDsong = QStringLiteral("No ID3 tags available in this song!");
    window->NameFieldUpdate(QString());
    EXPECT_EQ(fs.CurPlay, QStringLiteral("CURRENTLY PLAYING:"));
    EXPECT_EQ(fs.ArtInfo, QStringLiteral("ID3(v1) ARTIST:"));
    EXPECT_EQ(fs.Name, QStringLiteral("..."));
    EXPECT_EQ(fs.CurSong, QStringLiteral("Song 2"));

    // When nothing plays, the song texts turn to "..." although the Globals behind them are still
    // filled.
    window->Playing = false;
    window->NameFieldUpdate(QString());
    EXPECT_EQ(fs.CurSong, QStringLiteral("..."));
    EXPECT_EQ(fs.Album, QStringLiteral("..."));
    window->SetFullScreen(false);
}

// ---- Help line -----------------------------------------------------------------------------------

TEST_F(ReadoutsTest, HelpLineIsCentredWithShadowAndRedrawnOnlyOnChange)
{
    Globals::HelpText = QStringLiteral("Hello there");
    window->HelpAreaUpdate();
    auto expected = NewPicture(341, 12);
    Graphics& g = expected->Graphics();
    // The help line lies at (9,240) in the window.
    g.DrawPicture(Globals::zBg, -9, -240);
    g.SetTextFont(QStringLiteral("Geneva"));
    g.SetTextSize(9);
    // The width is cut to a whole number before halving. At a width of 60.7 that gives (341 - 60)
    // / 2 = 140, and rounding in another way could shift the text by a pixel.
    const int x = (341 - int(g.StringWidth(Globals::HelpText))) / 2;
    g.SetForeColor(Globals::ShadowCol);
    g.DrawString(Globals::HelpText, x + 1, 11);
    g.SetForeColor(Globals::HelpCol);
    g.DrawString(Globals::HelpText, x, 10);
    EXPECT_EQ(window->Helparea->Image()->Image(), expected->Image());
    EXPECT_EQ(window->Lasthelp, QStringLiteral("Hello there"));

    // The same text, or one differing only in letter case, draws nothing.
    const QColor mark(255, 0, 255);
    // The background's blue is 77 throughout, so this colour cannot come from it. If the mark is
    // still there after the call, nothing was drawn.
    window->Helparea->Graphics().SetPixel(0, 0, mark);
    Globals::HelpText = QStringLiteral("HELLO THERE");
    window->HelpAreaUpdate();
    EXPECT_EQ(At(window->Helparea, 0, 0), mark);

    // An empty text draws the background alone and is then held as " ".
    Globals::HelpText.clear();
    window->HelpAreaUpdate();
    EXPECT_TRUE(ShowsBackgroundOnly(window->Helparea));
    // The global becomes a blank while Lasthelp stays empty. That difference is why the next call
    // draws once more, after which both hold " " and agree.
    EXPECT_EQ(Globals::HelpText, QStringLiteral(" "));
    EXPECT_TRUE(window->Lasthelp.isEmpty());
    window->Helparea->Graphics().SetPixel(0, 0, mark);
    window->HelpAreaUpdate(); // " " differs from the empty text last drawn: drawn once more
    EXPECT_TRUE(ShowsBackgroundOnly(window->Helparea));
    EXPECT_EQ(window->Lasthelp, QStringLiteral(" "));
}

TEST_F(ReadoutsTest, WithHelpTextsOffOnlyTrackmixerTextsShow)
{
    Globals::Helptexts = false;
    // "Trackmixer" counts both inside a text and at its start. A text held back is treated like an
    // empty one: the line is wiped, Lasthelp is empty and HelpText turns into a blank.
    const struct {
        const char* text;
        bool shown;
    } cases[] = {
        { "Click to close the Trackmixer window", true },
        { "Trackmixer closed...", true },
        { "Changed the LED mode to DUAL", false },
        { "ORVEL 1.0", false },
    };
    for (const auto& c : cases) {
        Globals::HelpText = QString::fromUtf8(c.text);
        window->HelpAreaUpdate();
        EXPECT_EQ(window->Lasthelp, c.shown ? QString::fromUtf8(c.text) : QString()) << c.text;
        EXPECT_EQ(Globals::HelpText, c.shown ? QString::fromUtf8(c.text) : QStringLiteral(" ")) << c.text;
        EXPECT_EQ(ShowsBackgroundOnly(window->Helparea), !c.shown) << c.text;
    }
}

TEST_F(ReadoutsTest, TooWideHelpTextStaysCentredAndIsCutAtBothEnds)
{
    Globals::HelpText = QString(120, QLatin1Char('M'));
    window->HelpAreaUpdate();
    // Once the text is wider than 341, the centring gives a negative x, so letters run over both
    // edges. These two pixels are the first and last of row 5, at (9,245) and (349,245) in the
    // window.
    EXPECT_NE(At(window->Helparea, 0, 5), BackgroundAt(9, 245));
    EXPECT_NE(At(window->Helparea, 340, 5), BackgroundAt(349, 245));
}

// ---- Status lamps --------------------------------------------------------------------------------

TEST_F(ReadoutsTest, NormalLampFollowsPlayersAndExplicitStates)
{
    // With "?" the lamp is lit if at least one player is on, and LEDstatus keeps its value, even
    // one that disagrees with the lamp. "TRUE" lights the lamp whatever the players do; "FALSE"
    // and unknown words put it out. Both also set LEDstatus.
    const struct {
        const char* state;
        bool p1, p2;
        bool statusBefore;
        QColor shown;
        bool statusAfter;
    } cases[] = {
        { "?", false, false, true, kLED1, true },
        { "?", true, false, false, kLED2, false },
        { "?", true, true, false, kLED2, false },
        { "TRUE", false, false, false, kLED2, true },
        { "True", false, false, false, kLED2, true }, // the lamp texts ignore letter case
        { "FALSE", true, false, true, kLED1, false },
        { "maybe", true, true, true, kLED1, false },
    };
    for (const auto& c : cases) {
        Globals::p1Status = c.p1;
        Globals::p2Status = c.p2;
        window->LEDstatus = c.statusBefore;
        window->LEDswitch(QString::fromUtf8(c.state));
        // Near the middle of the 27 by 22 lamp picture.
        EXPECT_EQ(At(window->GreenLED, 13, 11), c.shown) << c.state;
        EXPECT_EQ(window->LEDstatus, c.statusAfter) << c.state;
    }
}

TEST_F(ReadoutsTest, NormalLampWithoutOffPictureShowsTheBareBackground)
{
    Globals::zLED1.reset();
    window->LEDswitch(QStringLiteral("FALSE"));
    EXPECT_TRUE(ShowsBackgroundOnly(window->GreenLED));
    // The lit lamp now uses the small zLED picture, although zLED2 is still loaded. It covers 8 *
    // 8 = 64 pixels, and its left edge is at x = 9, so x = 8 still shows background.
    window->LEDswitch(QStringLiteral("TRUE"));
    EXPECT_EQ(Count(window->GreenLED, kLED), 64);
    EXPECT_EQ(At(window->GreenLED, 9, 5), kLED);
    EXPECT_EQ(At(window->GreenLED, 8, 5), BackgroundAt(window->GreenLED->Left() + 8, window->GreenLED->Top() + 5));
    // A skin without any lamp picture still draws.
    Globals::zLED.reset();
    window->LEDswitch(QStringLiteral("TRUE"));
    EXPECT_TRUE(ShowsBackgroundOnly(window->GreenLED));
}

TEST_F(ReadoutsTest, DualLampsShowEachPlayer)
{
    // Switches to one lamp per player.
    Globals::ActUp = true;
    // The lamps follow the players alone, whatever the state text says. The text only affects
    // LEDstatus, and only while a player is on: "TRUE" with both off leaves false, and "FALSE"
    // with both off leaves true.
    const struct {
        const char* state;
        bool p1, p2;
        bool statusBefore;
        QColor lamp1, lamp2;
        bool statusAfter;
    } cases[] = {
        { "?", true, true, false, kAct1on, kAct2on, false },
        { "?", false, true, false, kAct1off, kAct2on, false },
        { "TRUE", true, false, false, kAct1on, kAct2off, true },
        { "TRUE", false, false, false, kAct1off, kAct2off, false },
        { "FALSE", false, false, true, kAct1off, kAct2off, true },
        { "FALSE", false, true, true, kAct1off, kAct2off, false },
    };
    for (const auto& c : cases) {
        Globals::p1Status = c.p1;
        Globals::p2Status = c.p2;
        window->LEDstatus = c.statusBefore;
        window->LEDswitch(QString::fromUtf8(c.state));
        EXPECT_EQ(At(window->GreenLED, 5, 7), c.lamp1) << c.state;
        EXPECT_EQ(At(window->GreenLED, 15, 7), c.lamp2) << c.state;
        EXPECT_EQ(window->LEDstatus, c.statusAfter) << c.state;
    }
    // A moved lamp takes the background from its new place.
    Globals::zAct2off.reset();
    Globals::p1Status = Globals::p2Status = false;
    window->GreenLED->SetLeft(300);
    window->LEDswitch(QStringLiteral("?"));
    // 300 + 20 = 320, where the background's red is 320 % 256 = 64.
    EXPECT_EQ(At(window->GreenLED, 20, 2), BackgroundAt(320, window->GreenLED->Top() + 2));
    EXPECT_EQ(At(window->GreenLED, 15, 7), BackgroundAt(315, window->GreenLED->Top() + 7));
}

// ---- Total playing time --------------------------------------------------------------------------

TEST_F(ReadoutsTest, TotalPlayingTimeSubtractsOverlapsEntryByEntry)
{
    struct Song {
        int length, trimStart, trimEnd;
        double xfade;
    };
    const struct {
        std::vector<Song> songs;
        const char* total;
    } cases[] = {
        { {}, "00:00:00" },
        { { { 300, 0, 300, 0.25 }, { 300, 0, 300, 0 } }, "00:09:59" },
        { { { 300, 0, 300, 0.25 }, { 300, 0, 300, 0.25 } }, "00:09:58" },
        { { { 300, 10, 250, 5 }, { 180, 0, 180, -3 } }, "00:06:58" },
        { { { 3, 0, 3, 4 } }, "-01:59:59" },
        { { { 100, 0, 100, 0 }, { 40, 0, 40, 0 } }, "00:02:20" },
    };
    for (const auto& c : cases) {
        // Each case starts from an empty list; entries left from the case before would be added to
        // its total.
        Globals::ResetAll();
        window->PlayListBox->DeleteAllRows();
        for (const Song& s : c.songs) {
            AddEntries(1, QStringLiteral("MP3"), s.length);
            // AddEntries() has already raised NrOfSongs, so it is now the index of the new entry,
            // counted from 1. These lines must therefore follow it.
            Globals::TrimStart[Globals::NrOfSongs] = s.trimStart;
            Globals::TrimEnd[Globals::NrOfSongs] = s.trimEnd;
            Globals::Xfade[Globals::NrOfSongs] = s.xfade;
        }
        // An ordinary song name, so CalcTotal() only updates TotalLength and does not write to the
        // name line.
        window->CurName = QStringLiteral("Song 1");
        window->iCurName = QStringLiteral("Song 1");
        window->CalcTotal();
        EXPECT_EQ(Globals::TotalLength, QString::fromUtf8(c.total));
        EXPECT_EQ(window->iCurName, QStringLiteral("Song 1")); // the line is left alone
    }
}

TEST_F(ReadoutsTest, TotalFollowsOnTheNameLineWhenItShowsTheTotal)
{
    // The prefix is recognised in any letter case and rewritten in the usual one. The playlist is
    // empty, so the old hour gives way to zero.
    window->CurName = QStringLiteral("TOTAL PLAYING time: 01:00:00");
    window->CalcTotal();
    EXPECT_EQ(window->CurName, QStringLiteral("Total playing time: 00:00:00"));
    EXPECT_EQ(window->iCurName, QStringLiteral("Total playing time: 00:00:00"));
}

TEST_F(ReadoutsTest, TimeAndBitRateTexts)
{
    // Hours may take more than two digits: 360000 / 3600 = 100.
    EXPECT_EQ(window->TimeCnv(360000), QStringLiteral("100:00:00"));
    // Rounding down gives -2 hours, and -3601 + 7200 = 3599 seconds are left, shown as 59:59.
    EXPECT_EQ(window->TimeCnv(-3601), QStringLiteral("-02:59:59"));
    // The sign only marks joint stereo, and the rate is shown without it; 0 stands for a rate that
    // could not be recognised.
    EXPECT_EQ(window->getBitrate(-2), QStringLiteral("2 kbps (Joint stereo)"));
    EXPECT_EQ(window->getBitrate(0), QStringLiteral("<unrecognized>"));
}

} // namespace
