// The skinned buttons: their states drawn from the program state, the press protocol of the
// transport and file buttons against the calls they make, and the twelve-row playlist view.

#include "MainWinTestFixture.h"

#include "display/VUCanvas.h"
#include "framework/Canvas.h"
#include "framework/Dialogs.h"
#include "framework/Picture.h"
#include "framework/ScrollBar.h"
#include "framework/Timer.h"
#include "support/ToneFixtures.h"

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QWheelEvent>

#include <functional>

namespace {

using PicturePtr = std::shared_ptr<Picture>;

// Filled edge to edge with one colour, so a test can recognise the picture from a single sampled
// pixel wherever it is drawn. The default size serves the buttons; backgrounds are made at 359 by
// 254 and the triangle's arrows at 15 by 15.
PicturePtr Solid(const QColor& colour, int w = 80, int h = 30)
{
    auto picture = NewPicture(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture->SetPixel(x, y, colour);
    return picture;
}

// The state colours every button picture is given: state k is kState[k].
const QColor kState[4] = { QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200), QColor(200, 200, 0) };

// Puts a fresh solid picture into each listed global, coloured by its state number. Tests that
// call Globals::ResetAll() and then read button states call this again straight after the reset.
void GiveButtonsStatePictures()
{
    using namespace Globals;
    // The column index is the state number, so the order within a row matters. A nullptr marks a
    // state for which the button has no picture here, and the loop skips it. The table holds
    // addresses, so the assignment below replaces the global itself, and as no two slots share a
    // picture a test can reset one of them alone.
    PicturePtr* states[][4] = {
        { nullptr, &zPrev1, &zPrev2, &zPrev3 },
        { nullptr, &zNext1, &zNext2, &zNext3 },
        { nullptr, &zPlay1, &zPlay2, &zPlay3 },
        { nullptr, &zPause1, &zPause2, &zPause3 },
        { nullptr, &zStop1, &zStop2, &zStop3 },
        { &zRemove0, &zRemove1, &zRemove2, &zRemove3 },
        { &zMoveUp0, &zMoveUp1, &zMoveUp2, &zMoveUp3 },
        { &zMoveDown0, &zMoveDown1, &zMoveDown2, &zMoveDown3 },
        { &zSave0, &zSave1, &zSave2, &zSave3 },
        { nullptr, &zLoad1, &zLoad2, &zLoad3 },
        { nullptr, &zPrefs1, &zPrefs2, &zPrefs3 },
    };
    for (auto& row : states)
        for (int k = 0; k < 4; ++k)
            if (row[k])
                *row[k] = Solid(kState[k]);
}

// The state a canvas shows: 0..3 by its colour, -1 for blank (white), -2 for anything else.
int StateOf(const Canvas* canvas)
{
    // One pixel is enough because the state pictures are solid. The canvas must already have a
    // picture, as it is read without a null check.
    const QColor pixel = canvas->Image()->Pixel(5, 5);
    // None of the four state colours is white, so a blank canvas cannot be mistaken for a state.
    if (pixel == QColor(Qt::white))
        return -1;
    for (int k = 0; k < 4; ++k)
        if (pixel == kState[k])
            return k;
    return -2;
}

// Fixture for the button tests: it gives the buttons recognisable state pictures and turns the
// look of eleven of them into one line of text, so a whole row of states is checked by a single
// comparison.
class MainWinButtonsTest : public MainWinTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so nothing it does to the globals can replace the pictures
        // put in afterwards.
        MainWinTest::SetUp();
        GiveButtonsStatePictures();
    }

    // Prev Next Play Pause Stop Remove Up Down Save Load Prefs
    QString States()
    {
        MainWin& w = *window;
        // The order here is the order of the numbers in the expected strings of the tests below.
        // Moving an entry changes the meaning of each of those strings.
        const Canvas* canvases[] = { w.KnappPrev, w.KnappNext, w.KnappPlay, w.KnappPause,
            w.KnappStop, w.KnappRemove, w.KnappUpp, w.KnappNer, w.KnappSave, w.KnappLoad,
            w.KnappPrefs };
        QString text;
        for (const Canvas* c : canvases)
            text += QString::number(StateOf(c)) + QLatin1Char(' ');
        // The loop leaves a space after the last number, which would make the comparison with the
        // expected text fail.
        return text.trimmed();
    }
};

// Sets states directly through the key setters, so what is checked is the painting alone and not
// how the program chooses a state.
TEST_F(MainWinButtonsTest, PaintersDrawTheirStatePictureOrABlankForAStateTheyDoNotKnow)
{
    // PLAY has no state 0 picture in the table above, so 0 is an unknown state for it and gives a
    // blank, while SAVE below has one and shows it.
    window->SetPlayKey(0);
    EXPECT_EQ(StateOf(window->KnappPlay), -1);
    for (int state = 1; state <= 3; ++state) {
        window->SetPlayKey(state);
        EXPECT_EQ(StateOf(window->KnappPlay), state);
    }
    window->SetSaveKey(0);
    EXPECT_EQ(StateOf(window->KnappSave), 0);
    // A number beyond the last state, 3, has to give a blank too and must not pick some other
    // picture.
    window->SetStopKey(7);
    EXPECT_EQ(StateOf(window->KnappStop), -1);

    // A picture the skin lacks leaves the button blank instead of failing.
    Globals::zLoad2.reset();
    window->SetLoadKey(2);
    EXPECT_EQ(StateOf(window->KnappLoad), -1);
}

// Painting REMOVE has a side effect: it rebuilds the total playing time. Code that drops or delays
// such a paint would leave an old total on show.
TEST_F(MainWinButtonsTest, EveryRemovePaintRecomputesTheTotal)
{
    AddEntries(2);
    // A text that no calculation could produce, so the expected time can come only from a
    // recalculation during the paint. The two entries add up to 200 seconds, shown as 00:03:20.
    Globals::TotalLength = QStringLiteral("stale");
    window->SetRemoveKey(3);
    EXPECT_EQ(Globals::TotalLength, QStringLiteral("00:03:20"));
}

// The rows of the table together show the rules: REMOVE needs a selection, UP and DOWN need a
// selection and a second song, and SAVE needs a changed list that is not empty. PLAY is held down
// (2) while playing, PAUSE while paused and PREFS while its window is open.
TEST_F(MainWinButtonsTest, ButtonUpdateDerivesEveryStateFromTheProgram)
{
    struct Case {
        const char* name;
        int songs;
        int selected;
        bool changed, playing, paused, prefsUp;
        int buttdwn;
        const char* states; // Prev Next Play Pause Stop Remove Up Down Save Load Prefs
    } cases[] = {
        { "empty list", 0, -1, false, false, false, false, 0, "1 1 1 1 1 0 0 0 0 1 1" },
        { "empty list, changed, prefs open", 0, -1, true, false, false, true, 0, "1 1 1 1 1 0 0 0 0 1 2" },
        { "one song selected", 1, 0, false, false, false, false, 0, "1 1 1 1 1 1 0 0 0 1 1" },
        { "two songs, none selected", 2, -1, true, false, false, false, 0, "1 1 1 1 1 0 0 0 1 1 1" },
        { "two songs, one selected", 2, 1, true, false, false, false, 0, "1 1 1 1 1 1 1 1 1 1 1" },
        { "playing and paused", 2, 1, false, true, true, false, 0, "1 1 2 2 1 1 1 1 0 1 1" },
        { "playing", 2, 1, false, true, false, false, 0, "1 1 2 1 1 1 1 1 0 1 1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ResetAll() comes before the pictures and the entries, so that neither is lost to it and
        // no case inherits globals from the one before.
        Globals::ResetAll();
        GiveButtonsStatePictures();
        window->PlayListBox->DeleteAllRows();
        AddEntries(c.songs);
        window->PlayListBox->SetListIndex(c.selected);
        // The program state is set after the entries are added, so whatever adding them does to
        // these values is overwritten by the case.
        Globals::Changed = c.changed;
        window->Playing = c.playing;
        window->PauseMode = c.paused;
        Globals::PrefsUp = c.prefsUp;
        window->buttdwn = c.buttdwn;
        window->ButtonUpdate();
        EXPECT_EQ(States(), QLatin1String(c.states));
        // Updating the SAVE button alone must reach the same result as the full update and leave
        // the other ten buttons as they were.
        window->UpdateSaveButt();
        EXPECT_EQ(States(), QLatin1String(c.states));
    }
}

// A list just loaded cannot be saved; every edit that makes it savable shows the SAVE button
// enabled at once (the File menu's "Save playlist" and the button's press agree with it), and
// a save disables it again.
TEST_F(MainWinButtonsTest, SaveButtonFollowsEveryEditThatMakesTheListSavable)
{
    ToneFixtures tones;
    // The paste case needs the path of a real file. An empty result is taken as a failure to write
    // it and ends the test at once.
    const QString song = tones.Write(ToneFormat::Mp3, 440.0, 0.5);
    ASSERT_FALSE(song.isEmpty());
    struct Case {
        const char* what;
        std::function<void(MainWin&)> edit;
    };
    // Most of the edits go through the window's own actions. The paste lambda captures the path by
    // reference, which is sound because the table and the path live in the same test body. The
    // last case sets the flag and does nothing else.
    const Case cases[] = {
        { "sort ascending", [](MainWin& w) { w.SortAscending(); } },
        { "sort descending", [](MainWin& w) { w.SortDescending(); } },
        { "shuffle", [](MainWin& w) { w.SortScrambled(); } },
        { "move up", [](MainWin& w) { w.KnappUpp_MouseDown(1, 1); w.KnappUpp_MouseUp(1, 1); } },
        { "move down", [](MainWin& w) { w.KnappNer_MouseDown(1, 1); w.KnappNer_MouseUp(1, 1); } },
        { "remove", [](MainWin& w) { w.RemoveSong(); } },
        { "paste", [&](MainWin& w) { w.CutPasteItem = song; w._EditPaste_Action(); } },
        { "an edit elsewhere (mixer, Set All, relink, tags)", [](MainWin&) { Globals::Changed = true; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Globals::ResetAll();
        GiveButtonsStatePictures();
        window->PlayListBox->DeleteAllRows();
        AddEntries(4);
        // Row 1 of four has a neighbour on both sides, so moving up and moving down each have
        // somewhere to go and really change the list.
        window->PlayListBox->SetListIndex(1);
        window->ButtonUpdate();
        // The button has to start out disabled, otherwise the check after the edit would pass
        // without the edit having done anything.
        ASSERT_EQ(StateOf(window->KnappSave), 0);
        c.edit(*window);
        EXPECT_TRUE(Globals::Changed);
        // No ButtonUpdate() is called between the edit and this check, so the edit itself has to
        // bring the button up to date. In the last case that means the bare assignment to
        // Globals::Changed repaints it.
        EXPECT_EQ(StateOf(window->KnappSave), 1);
    }
    // Here too the assignment alone has to repaint the button, this time back to its disabled
    // look.
    Globals::Changed = false; // saved
    EXPECT_EQ(StateOf(window->KnappSave), 0);
}

// With three songs and the middle one selected, ButtonUpdate() would normally put REMOVE, UP and
// DOWN in state 1. While buttdwn is 3 it must leave them as they are, or an update during a press
// would wipe out the pressed look.
TEST_F(MainWinButtonsTest, AHeldEditButtonKeepsRemoveUpAndDown)
{
    AddEntries(3);
    window->PlayListBox->SetListIndex(1);
    // The three states differ from the 1 that an update would give, so an overwritten button shows
    // up in the result as 1 instead of 2, 3 or 2.
    window->SetRemoveKey(2);
    window->SetUpKey(3);
    window->SetDownKey(2);
    window->buttdwn = 3;
    window->ButtonUpdate();
    EXPECT_EQ(States(), QStringLiteral("1 1 1 1 1 2 3 2 0 1 1"));
}

// The limit is tested on both sides: 200 still gives the picture of zArrowR1 and 201 the first one
// of zArrowD1. The heights 72 and 254 stand for a small and a large window.
TEST_F(MainWinButtonsTest, TriangleShowsTheDownArrowAbove200Pixels)
{
    Globals::zArrowR1 = Solid(QColor(1, 2, 3), 15, 15);
    Globals::zArrowD1 = Solid(QColor(4, 5, 6), 15, 15);
    for (auto [height, colour] : { std::pair { 72, QColor(1, 2, 3) }, std::pair { 200, QColor(1, 2, 3) },
             std::pair { 201, QColor(4, 5, 6) }, std::pair { 254, QColor(4, 5, 6) } }) {
        // Changing the height is followed by an explicit TriangleUpdate(), so the test does not
        // depend on the resize repainting the arrow.
        window->SetHeight(height);
        window->TriangleUpdate();
        EXPECT_EQ(window->Triangle->Image()->Pixel(7, 7), colour) << height;
    }
}

// ---- Full repaint -----------------------------------------------------------------------------

TEST_F(MainWinButtonsTest, RepaintOfANineteenPixelWindowChangesNothing)
{
    Globals::zBg = Solid(QColor(10, 20, 30), 359, 254);
    window->SetHeight(19);
    // A position that a full repaint would correct to 9, as the next test shows. If it is still
    // 400 afterwards, the repaint really stopped before laying out the parts.
    window->Plarea->SetLeft(400);
    // The background canvas may have no picture yet. A null QImage then stands for it, and two
    // null images compare equal.
    auto shown = [&] { return window->BgCanvas->Image() ? window->BgCanvas->Image()->Image() : QImage(); };
    const QImage before = shown();
    window->UpdateAll();
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(window->Plarea->Left(), 400);
    EXPECT_EQ(recorder->Take(), QString());
}

// Moves the playlist parts out of place first, so that their final positions can come only from
// the repaint. The recorded calls are compared as one string, which makes their order part of the
// test.
TEST_F(MainWinButtonsTest, RepaintDrawsEverySkinnedPartAndPutsTheRowsBack)
{
    Globals::zBg = Solid(QColor(10, 20, 30), 359, 254);
    window->SetHeight(72);
    window->CurName = QStringLiteral("Playlist: <no name>");
    window->Plarea->SetLeft(400);
    window->Scroller->SetLeft(400);
    for (Canvas* row : window->PLRad)
        row->SetLeft(400);
    window->UpdateAll();
    EXPECT_EQ(recorder->Take(), QStringLiteral("VolPictShow QuickUpdateCounter TriangleUpdate HelpAreaUpdate "
                                               "NameFieldUpdate(Playlist: <no name>) LEDswitch(?)"));
    // The playlist area, the scroll bar and the twelve rows go back to fixed places: the rows
    // start one pixel inside the area and the scroll bar stands to their right.
    EXPECT_EQ(window->Plarea->Left(), 9);
    EXPECT_EQ(window->Scroller->Left(), 257);
    for (Canvas* row : window->PLRad)
        EXPECT_EQ(row->Left(), 10);
    EXPECT_EQ(States(), QStringLiteral("1 1 1 1 1 0 0 0 0 1 1"));
    // A point with no button or text over it, where the skin's background colour must show
    // through.
    EXPECT_EQ(window->BgCanvas->Image()->Pixel(300, 20), QColor(10, 20, 30));
}

// A full repaint shows the VU meters empty over the background it draws, not their last
// picture (the next VU tick draws them again).
TEST_F(MainWinButtonsTest, RepaintShowsTheMetersEmpty)
{
    Globals::zBg = Solid(QColor(10, 20, 30), 359, 254);
    Globals::Textcol = QColor(200, 0, 0);
    window->VULft->HandleOpen();
    window->VURgt->HandleOpen();
    // Full scale on both meters, so that their pictures are clearly lit before the repaint.
    window->VULft->VUScale2(255);
    window->VURgt->VUScale2(255);
    // Makes sure the meter was lit at a point that is checked again below. Without it the test
    // would also pass with meters that had never drawn anything.
    ASSERT_EQ(window->VULft->Image()->Pixel(5, 1), QColor(200, 0, 0));
    clock.Advance(2000); // past the peak hold
    // The colour differs from the first background, so a meter that merely went back to its old
    // empty picture would be caught as well.
    Globals::zBg = Solid(QColor(40, 50, 60), 359, 254); // another skin
    window->UpdateAll();
    for (VUCanvas* meter : { window->VULft, window->VURgt }) {
        for (int x : { 0, 1, 5, 29 })
            EXPECT_EQ(meter->Image()->Pixel(x, 1), QColor(40, 50, 60)) << x;
    }
}

// The frame depends on two settings: PLFrame asks for it, and WhiteBoxOn suppresses it. The test
// takes a picture without a frame, then one with both settings on, which must be identical, and
// then one with PLFrame alone, which must differ.
TEST_F(MainWinButtonsTest, PlaylistFrameOnlyOverTheSkinnedRows)
{
    Globals::zBg = Solid(QColor(10, 20, 30), 359, 254);
    Globals::PLFrame = false;
    window->UpdateAll();
    const QImage plain = window->BgCanvas->Image()->Image();
    Globals::WhiteBoxOn = true;
    Globals::PLFrame = true;
    window->UpdateAll();
    EXPECT_EQ(window->BgCanvas->Image()->Image(), plain);
    Globals::WhiteBoxOn = false;
    window->UpdateAll();
    const QImage framed = window->BgCanvas->Image()->Image();
    EXPECT_NE(framed, plain);
    // Outside the frame's place the background stays.
    EXPECT_EQ(framed.copy(0, 0, 359, 79), plain.copy(0, 0, 359, 79));
}

// With the preferences window open, a press on the button works as a toggle: it closes the window,
// puts the button back in its resting state and stores the help text. The handler returns false,
// as a disabled SAVE and the background do in later tests.
TEST_F(MainWinButtonsTest, PrefsButtonClosesAnOpenWindowAndLetsThePressGo)
{
    Globals::PrefsUp = true;
    Globals::Helptexts = true;
    EXPECT_FALSE(window->KnappPrefs_MouseDown(0, 0));
    EXPECT_EQ(recorder->Take(), QStringLiteral("ClosePrefs HelpAreaUpdate"));
    EXPECT_EQ(Globals::HelpText, QStringLiteral("This button brings up the Preferences-window"));
    EXPECT_EQ(StateOf(window->KnappPrefs), 1);
}

// ---- Press protocol ---------------------------------------------------------------------------

TEST_F(MainWinButtonsTest, TransportPressesMakeTheirCalls)
{
    // The table fixes the exact order of calls for each press. With an empty list PREV makes its
    // clicks but does not call GotoPrevious, while NEXT still calls GotoNext. PLAY on an empty
    // list shows the pressed look without starting, and while already playing it makes no click.
    // STOP also returns PLAY and PAUSE to state 1 before its own release.
    Globals::ClickSound = true;
    struct Case {
        const char* name;
        int songs;
        bool playing;
        std::function<void(MainWin&)> act;
        const char* calls;
    } cases[] = {
        { "prev, empty list", 0, false, [](MainWin& w) { w.KnappPrev_MouseDown(0, 0); w.KnappPrev_MouseUp(0, 0); },
            "PlayClick(2) PlayClick(1)" },
        { "prev", 2, false, [](MainWin& w) { w.KnappPrev_MouseDown(0, 0); }, "PlayClick(2) GotoPrevious" },
        { "next, empty list", 0, false, [](MainWin& w) { w.KnappNext_MouseDown(0, 0); w.KnappNext_MouseUp(0, 0); },
            "PlayClick(2) GotoNext PlayClick(1)" },
        { "play, stopped, no selection", 3, false, [](MainWin& w) { w.KnappPlay_MouseDown(0, 0); },
            "PlayClick(2) SetPlayKey(2) StartPlaying" },
        { "play while playing", 3, true, [](MainWin& w) { w.KnappPlay_MouseEnter(); w.KnappPlay_MouseDown(0, 0);
              w.KnappPlay_MouseUp(0, 0); w.KnappPlay_MouseExit(); },
            "SetPlayKey(2) HelpAreaUpdate" },
        { "play, empty list", 0, false, [](MainWin& w) { w.KnappPlay_MouseDown(0, 0); w.KnappPlay_MouseUp(0, 0); },
            "PlayClick(2) SetPlayKey(2) PlayClick(1) SetPlayKey(3)" },
        { "stop while playing", 2, true, [](MainWin& w) { w.KnappStop_MouseDown(0, 0); w.KnappStop_MouseUp(0, 0); },
            "SetStopKey(2) PlayClick(2) StopPlaying SetPlayKey(1) SetPauseKey(1) SetStopKey(3) PlayClick(1)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->PlayListBox->DeleteAllRows();
        Globals::ResetAll();
        // Set again after ResetAll(), so that the reset cannot undo it.
        Globals::ClickSound = true;
        AddEntries(c.songs);
        window->Playing = c.playing;
        // Drops the calls recorded while the case was being set up, so the comparison below sees
        // those of the press alone.
        recorder->Take();
        c.act(*window);
        EXPECT_EQ(recorder->Take(), QLatin1String(c.calls));
    }
}

// The period of DCTimer tells the PLAY handler whether a start is already on its way: with 550 a
// press must not start anything, with 500 it starts the selected row.
TEST_F(MainWinButtonsTest, PlayStartsTheSelectedRowUnlessAStartIsPending)
{
    AddEntries(5);
    window->PlayListBox->SetListIndex(3);
    window->DCTimer->SetPeriod(550);
    window->KnappPlay_MouseDown(0, 0);
    // The click and the pressed look are left open here; what matters is that no second start is
    // made.
    EXPECT_FALSE(recorder->calls.contains(QStringLiteral("StartPlaying")));

    window->DCTimer->SetPeriod(500);
    recorder->Take();
    window->KnappPlay_MouseDown(0, 0);
    EXPECT_EQ(recorder->Take(), QStringLiteral("PlayClick(2) SetPlayKey(2) StartPlaying"));
    // The selection, row 3, has become the current song, so the start is for that entry and not
    // for the first one.
    EXPECT_EQ(Globals::CurrentSong, 3);
}

// A stop asked for by the user is still fading out when PLAY is pressed. The press cuts the fade
// short, which sets Fading to -1, and stops playback. No StartPlaying call belongs to the same
// press.
TEST_F(MainWinButtonsTest, PlayDuringAUserStopFadeStopsAtOnceFirst)
{
    AddEntries(2);
    window->Playing = true;
    window->UserStop = true;
    window->Fading = 40;
    window->KnappPlay_MouseDown(0, 0);
    EXPECT_EQ(window->Fading, -1);
    EXPECT_EQ(recorder->Take(), QStringLiteral("SetPlayKey(2) StopPlaying"));
}

TEST_F(MainWinButtonsTest, ShiftPlayTogglesRandomOnlyWhileStopped)
{
    AddEntries(2);
    // Stands in for a held Shift key, as the handlers are called directly and no real keyboard
    // event takes place.
    Keyboard::SetModifiersOverride(Qt::ShiftModifier);
    // While playing, the same press must leave random play alone. It is tried first, so a wrong
    // toggle would show before the stopped case turns the setting on.
    window->Playing = true;
    window->KnappPlay_MouseDown(0, 0);
    EXPECT_FALSE(Globals::RandomPlay);
    window->Playing = false;
    window->KnappPlay_MouseDown(0, 0);
    EXPECT_TRUE(Globals::RandomPlay);
}

// Each player comes back with its own entry's settings (the engine's part; see the playback
// tests). A skip's stop fade that the pause held is not taken for a user stop fade.
TEST_F(MainWinButtonsTest, PlayWhilePausedResumesThePlayers)
{
    // UserStop and a running fade are both set, as in the user stop fade test above, but here the
    // window is paused as well. That must lead to a resume: Fading keeps its 6 instead of dropping
    // to -1, and UserStop is cleared so the fade that goes on is not treated as the user's stop.
    AddEntries(2);
    Globals::CurrentSong = 1;
    window->Playing = true;
    window->PauseMode = true;
    window->UserStop = true;
    window->Fading = 6;
    window->FadePlayer = 1;
    Globals::p1Status = true;
    Globals::p2Status = true;
    window->KnappPlay_MouseDown(0, 0);
    EXPECT_EQ(recorder->Take(), QStringLiteral("PlayClick(2) SetPlayKey(2) ResumeAudio LEDswitch(TRUE) SetPauseKey(1)"));
    EXPECT_EQ(window->Fading, 6);
    EXPECT_FALSE(window->PauseMode);
    EXPECT_FALSE(window->UserStop);
    // The counter has to run repeatedly again after the resume, or the time display would not go
    // on.
    EXPECT_EQ(window->CounterTimer->Mode(), Timer::ModeMultiple);
}

// A picture entry is shown in pause mode, so the paused state must not be ended by PLAY. The press
// still clicks and looks pressed, but ResumeAudio is missing from the calls and PauseMode stays
// set.
TEST_F(MainWinButtonsTest, PlayWhilePausedOnAPictureDoesNothingAndSaysSo)
{
    AddEntries(1, QStringLiteral("PICT"));
    Globals::Helptexts = true;
    window->Playing = true;
    window->PauseMode = true;
    window->KnappPlay_MouseEnter();
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Images are shown in Pausemode, so this key is currently disabled"));
    recorder->Take();
    window->KnappPlay_MouseDown(0, 0);
    EXPECT_EQ(recorder->Take(), QStringLiteral("PlayClick(2) SetPlayKey(2)"));
    EXPECT_TRUE(window->PauseMode);
}

// With nothing playing, STOP works as a clear button: the played marks in column 1 go, the
// selection goes, and the name line returns to the playlist's name.
TEST_F(MainWinButtonsTest, StopWhileStoppedClearsMarksAndSelection)
{
    AddEntries(3);
    for (int row = 0; row < 3; ++row)
        window->PlayListBox->SetCell(row, 1, QStringLiteral("\u25CA"));
    window->PlayListBox->SetListIndex(2);
    // Left at 1 as if an earlier STOP press were still in effect, so that the 0 below proves this
    // press cleared it.
    window->ButtExec = 1;
    recorder->Take();
    window->KnappStop_MouseDown(0, 0);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(window->PlayListBox->Cell(row, 1).isEmpty());
    EXPECT_EQ(window->PlayListBox->ListIndex(), -1);
    EXPECT_EQ(window->ButtExec, 0);
    // The press makes other calls as well, so the list is searched for this one instead of being
    // compared as a whole.
    EXPECT_TRUE(recorder->calls.contains(QStringLiteral("NameFieldUpdate(Playlist: <no name>)")));

    // With a name set, the second press shows that name; the first one had none and fell back to
    // the placeholder.
    window->PlayListName = QStringLiteral("Party");
    recorder->Take();
    window->KnappStop_MouseDown(0, 0);
    EXPECT_TRUE(recorder->calls.contains(QStringLiteral("NameFieldUpdate(Playlist: Party)")));
}

// ButtExec links the three handlers. A press that stops playback sets it to 1, dragging shows the
// stopped message while it is set, and leaving the button clears it and puts CurName back. After
// that a drag must do nothing, as the last check shows.
TEST_F(MainWinButtonsTest, StopDragShowsStoppedUntilThePointerLeaves)
{
    AddEntries(1);
    window->Playing = true;
    window->CurName = QStringLiteral("Song 1");
    window->Fading = 5; // a second press during the stop fade stops at once
    window->KnappStop_MouseDown(0, 0);
    EXPECT_EQ(window->Fading, -1);
    EXPECT_TRUE(window->UserStop);
    EXPECT_EQ(window->ButtExec, 1);
    recorder->Take();
    window->KnappStop_MouseDrag(0, 0);
    EXPECT_EQ(recorder->Take(), QStringLiteral("NameFieldUpdate(>> Playback stopped)"));
    window->KnappStop_MouseExit();
    EXPECT_EQ(recorder->Take(), QStringLiteral("SetStopKey(1) HelpAreaUpdate NameFieldUpdate(Song 1)"));
    EXPECT_EQ(window->ButtExec, 0);
    window->KnappStop_MouseDrag(0, 0);
    EXPECT_EQ(recorder->Take(), QString());
}

TEST_F(MainWinButtonsTest, ButtonStatesFollowEnterPressReleaseAndLeave)
{
    // Per button: the state after enter, press, release, leave (-9: not checked).
    AddEntries(2);
    // SAVE has to be enabled for its row of the table, because a disabled one ignores the pointer.
    Globals::Changed = true;
    // The canvas is a pointer to member, so one loop can serve the three buttons. LOAD and SAVE
    // get their pressed look from the key setter, because their real press handlers run a file
    // dialog; the next test covers that. SAVE goes to state 1 on release, where PREV and LOAD
    // return to the pointer-over state 3.
    struct Case {
        const char* name;
        Canvas* MainWin::*canvas;
        std::function<void(MainWin&)> enter, press, release, leave;
        int states[4];
    } cases[] = {
        { "prev", &MainWin::KnappPrev, [](MainWin& w) { w.KnappPrev_MouseEnter(); },
            [](MainWin& w) { w.KnappPrev_MouseDown(0, 0); }, [](MainWin& w) { w.KnappPrev_MouseUp(0, 0); },
            [](MainWin& w) { w.KnappPrev_MouseExit(); }, { 3, 2, 3, 1 } },
        { "load", &MainWin::KnappLoad, [](MainWin& w) { w.KnappLoad_MouseEnter(); },
            [](MainWin& w) { w.SetLoadKey(2); }, [](MainWin& w) { w.KnappLoad_MouseUp(0, 0); },
            [](MainWin& w) { w.KnappLoad_MouseExit(); }, { 3, 2, 3, 1 } },
        { "save", &MainWin::KnappSave, [](MainWin& w) { w.KnappSave_MouseEnter(); },
            [](MainWin& w) { w.SetSaveKey(2); }, [](MainWin& w) { w.KnappSave_MouseUp(0, 0); },
            [](MainWin& w) { w.KnappSave_MouseExit(); }, { 3, 2, 1, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = (*window).*c.canvas;
        c.enter(*window);
        EXPECT_EQ(StateOf(canvas), c.states[0]);
        c.press(*window);
        EXPECT_EQ(StateOf(canvas), c.states[1]);
        c.release(*window);
        EXPECT_EQ(StateOf(canvas), c.states[2]);
        c.leave(*window);
        EXPECT_EQ(StateOf(canvas), c.states[3]);
    }
}

// Goes through the window's mouse dispatch instead of calling the handlers, because the point is
// how the window follows the pointer when a dialog has swallowed the release.
TEST_F(MainWinButtonsTest, AButtonWhosePressRanAFileDialogShowsWhereThePointerIsAfterIt)
{
    // The release went to the dialog: the press ends as the handler returns, with the
    // pointer-over look when the pointer is still on the button and the resting look when not.
    struct Case {
        const char* name;
        Canvas* MainWin::*canvas;
        bool changed;
        bool pointerStays;
        int state;
        const char* dialog;
    } cases[] = {
        { "load, pointer still on it", &MainWin::KnappLoad, false, true, 3, "open" },
        { "load, pointer moved away", &MainWin::KnappLoad, false, false, 1, "open" },
        { "save, pointer still on it", &MainWin::KnappSave, true, true, 1, "save" },
        { "save, pointer moved away", &MainWin::KnappSave, true, false, 1, "save" },
    };
    AddEntries(2);
    auto centre = [](const Canvas* c) { return QPoint(c->Left() + c->Width() / 2, c->Top() + c->Height() / 2); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the pointer moves: SAVE must be enabled by then, or it would not light up and
        // the check for state 3 would fail.
        Globals::Changed = c.changed;
        Canvas* button = (*window).*c.canvas;
        const QPoint on = centre(button);
        window->DispatchMouseMove(on.x(), on.y(), false);
        ASSERT_EQ(StateOf(button), 3);
        // The cursor is placed before the press, since the dialog opens and closes inside that one
        // call and the button's final look depends on where the cursor is when it ends. The point
        // 150, 150 lies away from the button.
        QCursor::setPos(window->ContentArea()->mapToGlobal(c.pointerStays ? on : QPoint(150, 150)));
        window->DispatchMouseDown(on.x(), on.y(), false);
        EXPECT_EQ(Dialogs::LastFileDialog().value(0), QString::fromLatin1(c.dialog));
        // LOAD shows the difference between staying and leaving, 3 against 1. SAVE rests at 1 in
        // both cases, the same state its release gives in the test above.
        EXPECT_EQ(StateOf(button), c.state);

        // Nothing holds the pointer any more: the next move lights the button under it.
        const QPoint prev = centre(window->KnappPrev);
        window->DispatchMouseMove(prev.x(), prev.y(), false);
        EXPECT_EQ(StateOf(window->KnappPrev), 3);
        // Leaves PREV again, so the next case starts with no button lit.
        window->DispatchMouseMove(150, 150, false);
        EXPECT_EQ(StateOf(window->KnappPrev), 1);
    }
}

// A disabled SAVE still explains itself: entering it stores the help text while its picture stays
// at 0. The press returns false, records no calls and does not change the look either.
TEST_F(MainWinButtonsTest, DisabledSaveIgnoresPointerAndPressButShowsHelp)
{
    Globals::Helptexts = true;
    window->SetSaveKey(0);
    window->KnappSave_MouseEnter();
    EXPECT_EQ(StateOf(window->KnappSave), 0);
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Click this button to save the items in the playlistbox as a playlist"));
    recorder->Take();
    EXPECT_FALSE(window->KnappSave_MouseDown(0, 0));
    EXPECT_EQ(StateOf(window->KnappSave), 0);
    EXPECT_EQ(recorder->Take(), QString());
}

// The setting for help texts does not keep PREFS from storing its text. The second half checks
// that leaving and releasing the button do not undo its pressed look while PrefsUp is set.
TEST_F(MainWinButtonsTest, PrefsHelpIsStoredEvenWithHelpTextsOff)
{
    Globals::Helptexts = false;
    window->KnappPrefs_MouseEnter();
    EXPECT_EQ(Globals::HelpText, QStringLiteral("This button brings up the Preferences-window"));
    EXPECT_EQ(StateOf(window->KnappPrefs), 3);
    Globals::PrefsUp = true;
    window->SetPrefsKey(2);
    window->KnappPrefs_MouseExit();
    window->KnappPrefs_MouseUp(0, 0);
    EXPECT_EQ(StateOf(window->KnappPrefs), 2); // a toggle kept down while the window is open
}

// HelpText decides whether a press on the background clears the selection. A single space already
// counts as a text, so the selection stays; once the string is really empty the same press removes
// it. The handler returns false both times.
TEST_F(MainWinButtonsTest, BackgroundPressClearsSelectionOnlyWithAnEmptyHelpText)
{
    AddEntries(2);
    window->PlayListBox->SetListIndex(1);
    Globals::HelpText = QStringLiteral(" ");
    EXPECT_FALSE(window->BgCanvas_MouseDown(5, 5));
    EXPECT_EQ(window->PlayListBox->ListIndex(), 1);
    Globals::HelpText.clear();
    EXPECT_FALSE(window->BgCanvas_MouseDown(5, 5));
    EXPECT_EQ(window->PlayListBox->ListIndex(), -1);
}

// ---- Playlist view ----------------------------------------------------------------------------

class PlaylistViewTest : public MainWinTest {
protected:
    void SetUp() override
    {
        MainWinTest::SetUp();
        // Background, selection fill and text get three clearly different colours, so a pixel
        // tells which of them was drawn there.
        Globals::zBg = Solid(QColor(10, 20, 30), 359, 254);
        Globals::ShadowCol = QColor(250, 250, 0);
        Globals::Textcol = QColor(0, 0, 0);
    }

    // Gives the row's current picture without a null check, so the view must have been drawn
    // before. Fetch it anew after each UpdatePlaylist(), as the row may have been given another
    // picture.
    const Picture& Row(int i) { return *window->PLRad[std::size_t(i)]->Image(); }
    // Looks for a pixel of exactly the text colour in columns x0 up to but not including x1, over
    // the twelve pixel rows. Blended edge pixels of letters do not count. By the ranges used
    // below, the arrow is in columns 0 to 7, the name from 9, the mark between 180 and 196 and the
    // length from 198.
    bool HasText(int i, int x0, int x1)
    {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < 12; ++y)
                if (Row(i).Pixel(x, y) == QColor(0, 0, 0))
                    return true;
        return false;
    }
    // Samples near the right end of the row, so the selection fill has to reach across the whole
    // width and not just lie behind the name.
    bool Filled(int i) { return Row(i).Pixel(246, 1) == QColor(250, 250, 0); }
    // Needs both the background colour at that point and no text in any of the columns, so a row
    // with leftover letters does not pass as empty.
    bool Background(int i) { return Row(i).Pixel(246, 1) == QColor(10, 20, 30) && !HasText(i, 0, 247); }
};

// The scroll bar is enabled beforehand on purpose: updating an empty list clears the twelve rows
// but must not touch that setting.
TEST_F(PlaylistViewTest, EmptyListShowsBackgroundAndLeavesTheScrollBar)
{
    window->Scroller->SetEnabled(true);
    window->UpdatePlaylist();
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(Background(i)) << i;
    EXPECT_TRUE(window->Scroller->Enabled());
}

// Twelve songs fit the view, so scrolling begins with the thirteenth. From there the maximum is
// the number of songs less 12: 13 gives 1 and 40 gives 28. Lists that fit have a disabled bar
// whose maximum is 1, not 0.
TEST_F(PlaylistViewTest, ScrollBarFollowsTheNumberOfSongs)
{
    struct Case { int songs; bool enabled; int maximum; } cases[] = {
        { 5, false, 1 }, { 12, false, 1 }, { 13, true, 1 }, { 40, true, 28 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.songs);
        window->PlayListBox->DeleteAllRows();
        Globals::ResetAll();
        AddEntries(c.songs);
        window->UpdatePlaylist();
        EXPECT_EQ(window->Scroller->Enabled(), c.enabled);
        EXPECT_EQ(window->Scroller->Maximum(), c.maximum);
    }
}

// A list that shrinks while scrolled shows its last rows, and the scroll bar stands where the
// view does.
TEST_F(PlaylistViewTest, ScrollBarFollowsTheClampedOffset)
{
    AddEntries(40);
    window->UpdatePlaylist();
    // Moves the view through the scroll bar, and the check after it makes sure that Offset
    // followed.
    window->Scroller->SetValue(28);
    ASSERT_EQ(window->Offset, 28);
    for (int songs : { 20, 12, 5 }) {
        SCOPED_TRACE(songs);
        // Rows are taken from the end directly in the list box, which is why NrOfSongs has to be
        // set by hand before the view is updated.
        while (window->PlayListBox->ListCount() > songs)
            window->PlayListBox->RemoveRow(window->PlayListBox->ListCount() - 1);
        Globals::NrOfSongs = songs;
        window->UpdatePlaylist();
        // With 20 songs the offset falls from 28 to 8, and with 12 or 5 to 0. The last song must
        // then have text in its row: row 11 for 20 and 12 songs, row 4 for 5.
        EXPECT_EQ(window->Offset, std::max(0, songs - 12));
        EXPECT_EQ(window->Scroller->Value(), window->Offset);
        EXPECT_TRUE(HasText(std::min(songs, 12) - 1, 9, 100));
    }
}

// The last song, in row 2, must show both its name and its length, and the nine rows after it must
// be bare background.
TEST_F(PlaylistViewTest, RowsBelowTheLastSongAreBackground)
{
    AddEntries(3);
    window->UpdatePlaylist();
    EXPECT_TRUE(HasText(2, 9, 100));
    EXPECT_TRUE(HasText(2, 198, 247));
    for (int i = 3; i < 12; ++i)
        EXPECT_TRUE(Background(i)) << i;
}

TEST_F(PlaylistViewTest, SelectionFillAndArrowFollowTheOffset)
{
    AddEntries(20);
    window->PlayListBox->SetListIndex(5);
    // Entry 5 less an offset of 3 is view row 2, which must carry the fill and the arrow while its
    // neighbour has neither.
    window->Offset = 3;
    window->UpdatePlaylist();
    EXPECT_TRUE(Filled(2));
    EXPECT_TRUE(HasText(2, 0, 8)); // ">"
    EXPECT_FALSE(Filled(1));
    EXPECT_FALSE(HasText(1, 0, 8));

    window->Offset = 6; // the selected row scrolled out of view
    window->UpdatePlaylist();
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(Filled(i)) << i;
        EXPECT_FALSE(HasText(i, 0, 8)) << i;
    }
}

// The wheel over the rows scrolls them by rows as the scroll bar's arrows do, as many per notch
// as the desktop scrolls, and never past either end; elsewhere it scrolls nothing.
TEST_F(PlaylistViewTest, WheelOverTheRowsScrollsThem)
{
    AddEntries(40);
    window->PlayListBox->SetListIndex(6);
    window->UpdatePlaylist();
    // The step per notch is a desktop setting, so the expected offsets are built from it instead
    // of being fixed numbers.
    const int lines = QApplication::wheelScrollLines();
    ASSERT_GT(lines, 0);
    // Sends a wheel event to the content area at column 100 and the given height. In Qt an angle
    // of 120 is one notch of a common wheel, and a negative angle turns it towards the user.
    const auto turn = [this](int y, int angle) {
        const QPointF at(100, y);
        QWheelEvent wheel(at, window->ContentArea()->mapToGlobal(at), QPoint(), QPoint(0, angle),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window->ContentArea(), &wheel);
    };
    struct Case {
        const char* what;
        int y, angle, offset;
    };
    // The cases run in order and each starts from the offset the last one left. With 3 lines per
    // notch the offsets are 3, 6 and 3; a half notch then gives 4 and the second one 6, so the
    // fraction of a row has to be carried over between events. The large turns end at 28, which is
    // 40 songs less 12 rows, and at 0.
    const Case cases[] = {
        { "a notch towards the user", 120, -120, lines },
        { "another notch", 90, -120, 2 * lines },
        { "a notch away from the user", 220, 120, lines },
        { "two half notches of a fine wheel", 120, -60, lines + lines / 2 },
        { "", 120, -60, 2 * lines },
        { "over the name line", 60, -120, 2 * lines },
        { "past the end", 120, -120 * 40, 28 },
        { "past the top", 120, 120 * 40, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        turn(c.y, c.angle);
        EXPECT_EQ(window->Offset, c.offset);
        EXPECT_EQ(window->Scroller->Value(), c.offset);
        // The selected entry is drawn where the scrolled view puts it.
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(Filled(i), i == 6 - c.offset) << i;
    }

    // A list that fits the view does not move.
    window->PlayListBox->DeleteAllRows();
    Globals::ResetAll();
    AddEntries(12);
    window->UpdatePlaylist();
    turn(120, -120);
    EXPECT_EQ(window->Offset, 0);
}

// Sets offsets that are too large for the list and expects the update to pull them back: 12 songs
// allow only 0, and 30 songs allow 18. At 18 the last row of the view holds the last song, so it
// must show a name.
TEST_F(PlaylistViewTest, OffsetStaysWithinTheList)
{
    AddEntries(12);
    window->Offset = 4;
    window->UpdatePlaylist();
    EXPECT_EQ(window->Offset, 0);

    window->PlayListBox->DeleteAllRows();
    Globals::ResetAll();
    AddEntries(30);
    window->Offset = 25; // the list had been longer
    window->UpdatePlaylist();
    EXPECT_EQ(window->Offset, 18);
    EXPECT_TRUE(HasText(11, 9, 100));
}

// Rows 0 and 1 have the same mark, but only row 1 is the song playing, so a difference between
// their pictures can come only from the bullet. Once playback stops, row 1 must look like row 0
// again.
TEST_F(PlaylistViewTest, PlayedMarkIsABulletOnTheEntryThatPlays)
{
    AddEntries(3);
    for (int row : { 0, 1 })
        window->PlayListBox->SetCell(row, 1, QStringLiteral("\u25CA"));
    Globals::CurrentSong = 1;
    window->Playing = true;
    window->UpdatePlaylist();
    // QImage::copy() makes an image of its own, so these pieces stay as they are when the rows are
    // drawn again further down.
    const QImage bullet = Row(1).Image().copy(180, 0, 17, 12);
    const QImage mark = Row(0).Image().copy(180, 0, 17, 12);
    EXPECT_TRUE(HasText(0, 180, 197));
    EXPECT_TRUE(HasText(1, 180, 197));
    EXPECT_NE(bullet, mark);
    EXPECT_FALSE(HasText(2, 180, 197)); // no mark, no bullet

    window->Playing = false;
    window->UpdatePlaylist();
    EXPECT_EQ(Row(1).Image().copy(180, 0, 17, 12), mark);
}

// A paste inserts the entry at the selected row and selects it: the view draws that row
// selected, and the row it pushed down plain.
TEST_F(PlaylistViewTest, PasteDrawsThePastedEntrySelected)
{
    ToneFixtures tones;
    const QString path = tones.Write(ToneFormat::Mp3, 440.0, 0.5);
    AddEntries(6);
    window->UpdatePlaylist();
    window->PlayListBox->SetListIndex(0);
    window->CutPasteItem = path;
    window->PlayListBox->SetListIndex(3);
    window->_EditPaste_Action();
    // SongPath counts its entries from 1 while the list box counts rows from 0, so the entry
    // pasted at row 3 is found at 4.
    ASSERT_EQ(Globals::SongPath[4], path);
    ASSERT_EQ(window->PlayListBox->ListIndex(), 3);
    // Six entries and the pasted one make seven rows. Row 4, the entry that was pushed down, must
    // have lost its fill.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Filled(i), i == 3) << i;
}

// A name too wide for its row (read from a playlist file, kept whole by a relink, or of wide
// letters) is cut with an ellipsis before the played-mark and length columns; names that fit
// are drawn as they are.
TEST_F(PlaylistViewTest, LongNamesAreCutBeforeTheMarkAndTheLength)
{
    const QString names[] = {
        QString(40, QLatin1Char('W')),
        QStringLiteral("A very long name read from a playlist file written elsewhere - take 1.mp3"),
        QString(31, QChar(0x6F22)), // CJK letters, each as wide as the type size
        QStringLiteral("e\u0301").repeated(60), // letters with combining accents
    };
    // One entry more than there are long names; the extra one keeps the name it was given and
    // serves as the short example at the end.
    AddEntries(int(std::size(names)) + 1);
    for (int row = 0; row < int(std::size(names)); ++row)
        window->PlayListBox->SetCell(row, 0, names[row]);
    // One long name also gets a played mark, to show that the name stops short of it.
    window->PlayListBox->SetCell(1, 1, QStringLiteral("\u25CA"));
    window->UpdatePlaylist();
    for (int row = 0; row < int(std::size(names)); ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(HasText(row, 120, 182));  // the name runs on nearly to the mark
        // The gap is checked up to where the next column begins: the mark at 185 in row 1, and the
        // length at 198 in the rows without a mark.
        EXPECT_FALSE(HasText(row, 183, row == 1 ? 185 : 198)); // and stops before it
        EXPECT_TRUE(HasText(row, 198, 247));  // the length is there
    }
    EXPECT_TRUE(HasText(1, 185, 197)); // the played mark

    // A short name stays as short as it is.
    const int shortRow = int(std::size(names));
    // A short name must have nothing between column 100 and the length, neither an ellipsis nor
    // padding.
    EXPECT_FALSE(HasText(shortRow, 100, 198));
}

TEST_F(PlaylistViewTest, PlainListPreferenceDrawsNothing)
{
    AddEntries(3);
    Globals::WhiteBoxOn = true;
    window->UpdatePlaylist();
    // With WhiteBoxOn set the row may have no picture at all, and HasText() would then read
    // through a null pointer, so the picture is tested first.
    EXPECT_FALSE(window->PLRad[0]->Image() && HasText(0, 9, 100));
}

// OverLine holds the row under the pointer and goes back to -1 when the pointer leaves it. The
// area around the rows stores its help text on entry and empties it on leaving.
TEST_F(PlaylistViewTest, PointerOverRowsAndArea)
{
    window->PLRad_MouseMove(4, 1, 1);
    EXPECT_EQ(window->OverLine, 4);
    window->PLRad_MouseExit(4);
    EXPECT_EQ(window->OverLine, -1);
    window->Plarea_MouseEnter();
    EXPECT_EQ(Globals::HelpText, QStringLiteral("This is the playlistbox. Drag songs to be played here..."));
    window->Plarea_MouseExit();
    EXPECT_TRUE(Globals::HelpText.isEmpty());
}

} // namespace
