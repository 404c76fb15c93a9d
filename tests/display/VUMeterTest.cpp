// The VU meters: bar and peak pixels for levels, peak hold on the ManualClock, the colour
// tables, and the VU timer's live metering and run-down.
#include "mainwindow/MainWinTestFixture.h"

#include "display/MeterPanels.h"
#include "display/VUCanvas.h"
#include "display/VULevelSource.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Canvas.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/Timer.h"
#include "media/AudioEngine.h"
#include "media/Movie.h"
#include "support/ToneFixtures.h"

#include <utility>

namespace {

const QColor kBg(0, 0, 200);
const QColor kText(10, 20, 30);
const QColor kShadow(200, 200, 200);
const QColor kHelp(250, 120, 0);
const QColor kGrey(60, 60, 60);
const QColor kFill(0, 15, 0);

class VUMeter : public MainWinTest {
protected:
    void SetUp() override
    {
        MainWinTest::SetUp();
        auto bg = NewPicture(359, 254);
        bg->Graphics().SetForeColor(kBg);
        bg->Graphics().FillRect(0, 0, 359, 254);
        Globals::zBg = bg;
        Globals::Textcol = kText;
        Globals::ShadowCol = kShadow;
        Globals::HelpCol = kHelp;
        window->VULft->HandleOpen();
        window->VURgt->HandleOpen();
    }

    void TearDown() override
    {
        MeterPanels::ClearMixer();
        MeterPanels::ClearFullScreen();
        MainWinTest::TearDown();
    }

    // A plain meter placed in the main window (as the mixer and full-screen windows have them).
    VUCanvas* PlainMeter(int width, int height)
    {
        auto* meter = new VUCanvas(window.get(), 0, 100, width, height);
        meter->HandleOpen();
        return meter;
    }

    static QColor At(VUCanvas* meter, int x, int y) { return meter->Image()->Pixel(x, y); }

    // The columns x = 1..31 of a main-window meter's row 1 that show the text colour.
    static QString LitColumns(VUCanvas* meter, const QColor& color = kText)
    {
        QString lit;
        for (int x = 1; x < 32; ++x) {
            if (At(meter, x, 1) == color)
                lit += QString::number(x) + QLatin1Char(' ');
        }
        return lit.trimmed();
    }
};

TEST_F(VUMeter, OpenSetsOrientationAndHold)
{
    EXPECT_EQ(window->VULft->Orientation(), 0);
    EXPECT_EQ(window->VULft->PeakDuration(), 50);
    EXPECT_FALSE(PlainMeter(12, 12)->Orientation() == 0); // square counts as vertical
    EXPECT_EQ(PlainMeter(8, 64)->Orientation(), 1);
}

TEST_F(VUMeter, MainMeterBarsForLevels)
{
    struct Case {
        int level;
        const char* lit; // text-coloured columns (the top one is the peak's while it is new)
    };
    const Case cases[] = {
        { 0, "" }, { 7, "" }, { 8, "" }, { 16, "" }, { 24, "1" }, { 32, "1" }, { 48, "1 3" },
        { 255, "1 3 5 7 9 11 13 15 17 19 21 23 25 27 29" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        auto* meter = PlainMeter(32, 6); // a fresh meter: no peak held yet
        meter->VUScale2(c.level);
        EXPECT_TRUE(meter->PeakHold());
        EXPECT_EQ(LitColumns(meter), QString::fromLatin1(c.lit));
        const int top = std::max(-1, (c.level / 8) % 2 == 0 ? c.level / 8 - 1 : c.level / 8);
        if (top > 0) {
            // The new peak replaces the top bar: help colour with its shadow one right, one lower.
            EXPECT_EQ(At(meter, top, 1), kHelp);
            EXPECT_EQ(At(meter, top, 4), kHelp);
            if (top < 31) {
                EXPECT_EQ(At(meter, top + 1, 5), kShadow);
            }
            EXPECT_EQ(At(meter, top, 5), kBg);
            EXPECT_EQ(At(meter, top, 0), kBg);
        } else {
            for (int x = 0; x < 32; ++x)
                EXPECT_EQ(At(meter, x, 1), kBg) << x;
        }
        EXPECT_EQ(At(meter, 0, 0), kBg); // the skin background behind the meter
    }
}

TEST_F(VUMeter, MainMeterPeakHoldsFiftyTicks)
{
    VUCanvas* meter = window->VULft;
    meter->VUScale2(80); // n = 9
    EXPECT_EQ(meter->PeakLevel(), 9);
    clock.Advance(500);
    meter->VUScale2(16); // bar 1 lit, peak still at 9
    EXPECT_EQ(LitColumns(meter), "1");
    EXPECT_EQ(At(meter, 9, 2), kHelp);
    meter->VUScale2(80); // equal level: the hold is not extended
    clock.Advance(400);  // 900 ms = 54 ticks > 50
    meter->VUScale2(0);
    EXPECT_EQ(meter->PeakLevel(), -1);
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(At(meter, x, 2), kBg) << x;
}

TEST_F(VUMeter, SamePictureIsNotDrawnAgain)
{
    VUCanvas* meter = window->VULft;
    EXPECT_TRUE(meter->VUScale2(80)); // n = 9
    const qint64 drawn = std::as_const(*meter->Image()).Image().cacheKey();
    EXPECT_FALSE(meter->VUScale2(80));
    EXPECT_FALSE(meter->VUScale2(87)); // still n = 9
    EXPECT_EQ(std::as_const(*meter->Image()).Image().cacheKey(), drawn);

    // Whatever the picture depends on draws it again: the level, the held peak running out,
    // the skin's colours and background, and anything drawn over the meter meanwhile.
    EXPECT_TRUE(meter->VUScale2(16));
    EXPECT_EQ(LitColumns(meter), "1");
    clock.Advance(1000);
    EXPECT_TRUE(meter->VUScale2(16)); // the mark at 9 falls to the level
    EXPECT_EQ(At(meter, 9, 2), kBg);
    Globals::Textcol = QColor(1, 2, 3);
    EXPECT_TRUE(meter->VUScale2(48));
    EXPECT_EQ(LitColumns(meter, QColor(1, 2, 3)), "1 3"); // 5 is the new peak's
    Globals::zBg->Graphics().SetForeColor(QColor(9, 9, 9));
    Globals::zBg->Graphics().FillRect(0, 0, 359, 254);
    EXPECT_TRUE(meter->VUScale2(48));
    EXPECT_EQ(At(meter, 20, 2), QColor(9, 9, 9));
    meter->Graphics().SetForeColor(QColor(255, 0, 255));
    meter->Graphics().FillRect(0, 0, 32, 6);
    EXPECT_TRUE(meter->VUScale2(48));
    EXPECT_EQ(At(meter, 20, 2), QColor(9, 9, 9));

    VUCanvas* plain = PlainMeter(8, 64);
    plain->SetPeakHold(true);
    EXPECT_TRUE(plain->VUScale(255));
    EXPECT_FALSE(plain->VUScale(255));
    window->SetFullScreen(true); // full screen scales and colours differently
    EXPECT_TRUE(plain->VUScale(255));
    window->SetFullScreen(false);
}

TEST_F(VUMeter, ColourTables)
{
    struct Case {
        int position;
        QColor small, large;
    };
    const Case cases[] = {
        { -1, QColor(0, 0, 0), QColor(0, 0, 0) },
        { 0, kGrey, kGrey },
        { 1, QColor(0, 255, 0), QColor(0, 255, 0) },
        { 6, QColor(0, 255, 0), QColor(0, 255, 0) },
        { 7, QColor(63, 255, 0), QColor(0, 255, 0) },
        { 36, QColor(191, 255, 0), QColor(95, 255, 0) },
        { 37, QColor(255, 200, 0), QColor(95, 255, 0) },
        { 55, QColor(255, 150, 0), QColor(111, 255, 0) },
        { 61, QColor(255, 0, 0), QColor(111, 255, 0) },
        { 64, QColor(255, 0, 0), QColor(127, 255, 0) },
        { 65, QColor(0, 0, 0), QColor(127, 255, 0) },
        { 111, QColor(0, 0, 0), QColor(255, 200, 0) },
        { 123, QColor(0, 0, 0), QColor(255, 150, 0) },
        { 127, QColor(0, 0, 0), QColor(255, 0, 0) },
        { 128, QColor(0, 0, 0), QColor(0, 0, 0) },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VUCanvas::ColorTable(c.position), c.small) << c.position;
        EXPECT_EQ(VUCanvas::ColorTableFS(c.position), c.large) << c.position;
    }
}

TEST_F(VUMeter, MixerMeterStaysGreenWithColouredPeak)
{
    VUCanvas* meter = PlainMeter(8, 64);
    EXPECT_EQ(At(meter, 1, 63), kGrey); // opened empty
    meter->SetPeakHold(true);
    meter->VUScale(255); // n = 63
    EXPECT_EQ(At(meter, 0, 10), QColor(0, 0, 0)); // outline
    EXPECT_EQ(At(meter, 1, 63), QColor(0, 255, 0)); // position 1
    EXPECT_EQ(At(meter, 6, 64 - 59), QColor(111, 255, 0)); // position 59: bars stay green
    EXPECT_EQ(At(meter, 1, 64 - 63), QColor(255, 0, 0));  // peak marker from ColorTable
    EXPECT_EQ(At(meter, 1, 64 - 61), QColor(255, 0, 0));
    EXPECT_EQ(At(meter, 1, 64 - 2), kFill); // even rows show the fill

    VUCanvas* quiet = PlainMeter(8, 64);
    quiet->SetPeakHold(true);
    quiet->VUScale(3); // n = -1: nothing lit, marker outside
    for (int y = 1; y < 64; y += 2)
        EXPECT_EQ(At(quiet, 3, y), kGrey) << y;
    quiet->VUScale(4); // n = 1: the lowest bar
    EXPECT_EQ(At(quiet, 3, 63), QColor(0, 255, 0));
    EXPECT_EQ(At(quiet, 3, 61), kGrey);
}

TEST_F(VUMeter, FullScreenMeterUsesAllPositions)
{
    VUCanvas* meter = PlainMeter(12, 128);
    meter->SetPeakHold(true);
    window->SetFullScreen(true);
    meter->VUScale(255); // n = 127
    window->SetFullScreen(false);
    EXPECT_EQ(At(meter, 1, 128 - 127), QColor(255, 0, 0));
    EXPECT_EQ(At(meter, 1, 128 - 125), QColor(255, 0, 0));
    EXPECT_EQ(At(meter, 5, 128 - 97), QColor(255, 200, 0));
    EXPECT_EQ(At(meter, 10, 128 - 1), QColor(0, 255, 0));
    meter->VUScale(2); // outside full screen: 2 / 4 lights nothing
    EXPECT_EQ(At(meter, 1, 127), kGrey);
}

TEST_F(VUMeter, RunDownDrawsFiftyEmptyFramesThenStops)
{
    VUCanvas* left1 = PlainMeter(8, 64);
    left1->SetPeakHold(true);
    MeterPanels::MixerMeters().VULeft1 = left1;
    Globals::xWinUp = true;
    window->VULft->VUScale2(255);
    left1->VUScale(255);

    window->VUTimer->SetPeriod(25);
    window->VUTimer->SetMode(Timer::ModeMultiple);
    window->VUTimer->SetPeriod(50); // a run-down request while it runs
    int ticks = 0;
    window->VUTimer->Action = [&](Timer&) { ++ticks; window->VUTimer_Action(); };
    clock.Advance(50);
    EXPECT_EQ(window->VUTimer->Period(), 25);
    EXPECT_EQ(Globals::VUTimerCntDwn, 49);
    clock.Advance(5000);
    EXPECT_EQ(ticks, 50);
    EXPECT_EQ(window->VUTimer->Mode(), Timer::ModeOff);
    EXPECT_EQ(LitColumns(window->VULft), "");
    EXPECT_EQ(At(left1, 3, 63), kGrey);
}

TEST_F(VUMeter, LiveTickReadsThePlayingMovie)
{
    OfflineAudioScope audio { clock };
    ToneFixtures tones;
    ToneSpec spec;
    spec.seconds = 3;
    spec.amplitude = 1.0;
    spec.rightFrequency = 0; // silent right channel
    auto movie = Movie::Open(tones.Write(ToneFormat::Wav, spec));
    ASSERT_TRUE(movie);
    AddEntries(1);
    window->mp3Player1->SetMovie(movie);
    movie->SetVolume(256);
    window->mp3Player1->Play();
    VUandEQ::EnableVU(movie);
    Globals::CurrentPlayer = 1;
    Globals::p1Status = true;
    window->Playing = true;
    VUCanvas* right2 = PlainMeter(8, 64);
    MeterPanels::MixerMeters().VURight2 = right2;
    Globals::xWinUp = true;
    window->VUTimer->SetPeriod(25);
    window->VUTimer->SetMode(Timer::ModeMultiple);
    clock.Advance(100);

    EXPECT_EQ(window->VUTimer->Mode(), Timer::ModeMultiple);
    EXPECT_EQ(Globals::VUTimerCntDwn, 0);
    EXPECT_GE(VUandEQ::GetVULeft(movie), 240);
    // Bars from x = 1 up, the top one (29 or 31) the new peak's.
    EXPECT_TRUE(LitColumns(window->VULft).startsWith(QLatin1String("1 3 5 7 9 11 13 15 17 19 21 23 25 27")));
    EXPECT_GE(window->VULft->PeakLevel(), 29);
    EXPECT_EQ(At(window->VULft, window->VULft->PeakLevel(), 1), kHelp);
    EXPECT_EQ(LitColumns(window->VURgt), "");
    EXPECT_EQ(At(right2, 3, 63), kGrey); // player 2 idle: its mixer meters show 0

    // Full screen: live ticks feed the full-screen pair and leave the main meters alone; a
    // run-down empties both.
    VUCanvas* fullLeft = PlainMeter(12, 128);
    MeterPanels::FullScreenMeters().VUL = fullLeft;
    window->VULft->VUScale2(0);
    window->SetFullScreen(true);
    clock.Advance(25);
    EXPECT_EQ(LitColumns(window->VULft), "");
    EXPECT_EQ(At(fullLeft, 1, 127), QColor(0, 255, 0));
    EXPECT_EQ(At(right2, 3, 63), kGrey);
    window->VULft->VUScale2(255);
    window->VUTimer->SetPeriod(0);
    clock.Advance(25);
    EXPECT_EQ(LitColumns(window->VULft), "");
    EXPECT_EQ(At(fullLeft, 1, 127), kGrey);
    window->SetFullScreen(false);
    window->VUTimer->SetPeriod(25);
    Globals::VUTimerCntDwn = 0;

    // NoVU: the main meters are left as they are.
    Globals::NoVU = true;
    window->VULft->VUScale2(0);
    clock.Advance(100);
    EXPECT_EQ(LitColumns(window->VULft), "");

    // The song ends: the next tick runs the meters down.
    window->Playing = false;
    clock.Advance(25);
    EXPECT_EQ(Globals::VUTimerCntDwn, 49);
    window->mp3Player1->Stop();
}

} // namespace
