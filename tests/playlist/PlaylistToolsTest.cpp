// The move-up and move-down buttons, the three sort orders and the sort dialog, on a main
// window with a hidden playlist: every reorder keeps rows and the fifteen arrays aligned and
// the current song on its entry.
#include "mainwindow/MainWinTestFixture.h"

#include "dialogs/Mappinfo.h"
#include "framework/RadioButton.h"
#include "framework/Screen.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "playlist/PlaylistRows.h"
#include "playlist/SortOrders.h"
#include "playlist/SortWin.h"
#include "playlist/TypeUpdateWin.h"
#include "support/CaptionFit.h"

#include <QElapsedTimer>

#include <functional>

#include <random>

namespace {

// Runs the reorder tools on the main window's own list box. AddNamed builds entries whose values
// all derive from one number, the test reorders them, and ExpectAligned recovers that number from
// each element to prove that nothing was left behind. The dialog and the random source outlive a
// single test, so TearDown puts both back.
class PlaylistToolsTest : public MainWinTest {
protected:
    void TearDown() override
    {
        // Instance only looks for an open dialog, while Get would open one just to close it again.
        if (SortWin* dialog = TheSortWin.Instance())
            dialog->Close();
        // The sources set by the tests capture local variables by reference, so none may stay
        // installed once its test has returned.
        SortOrders::RandomSource() = m_savedSource;
        MainWinTest::TearDown();
    }

    // Entries named by `names`, each with settings that tell it apart and cells in all columns.
    void AddNamed(const QStringList& names)
    {
        for (const QString& name : names) {
            // The element that the append below will fill. The fourth entry, for example, gets
            // duration 104, xfade 4.25, pitch 94 and balance -4.
            const int element = Globals::NrOfSongs + 1;
            Globals::SongEntry e = Globals::NewSongEntry(name, QStringLiteral("/music/") + name, QStringLiteral("MP3"), 100 + element, 128);
            e.xfade = element + 0.25;
            e.fadeIn = element;
            e.pitch = 90 + element;
            e.bal = -element;
            e.trimStart = element;
            ASSERT_TRUE(Globals::AppendSongEntry(e));
            // AppendSongEntry fills only the arrays, so the row has to be added here, in the same
            // order, to keep the two aligned. Odd entries carry the diamond and each third one
            // "v2".
            window->PlayListBox->AddRow(QStringList { name, element % 2 ? QStringLiteral("◊") : QString(),
                QStringLiteral("len ") + name, QStringLiteral("artist ") + name, QStringLiteral("title ") + name,
                QStringLiteral("album ") + name, element % 3 ? QString() : QStringLiteral("v2") });
        }
    }

    ListBox& Box() { return *window->PlayListBox; }

    QStringList Names()
    {
        QStringList names;
        for (int row = 0; row < Box().ListCount(); ++row)
            names << Box().Cell(row, 0);
        return names;
    }

    // Every row still carries its own entry's cells and values (made by AddNamed).
    void ExpectAligned()
    {
        ASSERT_TRUE(PlaylistRows::Aligned(Box()));
        for (int row = 0; row < Box().ListCount(); ++row) {
            const QString name = Box().Cell(row, 0);
            const int element = row + 1;
            EXPECT_EQ(Globals::SongPath[element], QStringLiteral("/music/") + name);
            EXPECT_EQ(Box().Cell(row, 2), QStringLiteral("len ") + name);
            EXPECT_EQ(Box().Cell(row, 4), QStringLiteral("title ") + name);
            // The entry's number travels with it while its element changes. If "b", added second,
            // now stands in element 3, this reads 2, and the checks expect xfade 2.25, pitch 92
            // and an empty diamond cell.
            const int original = Globals::FadeIn[element]; // AddNamed's number of the entry
            EXPECT_DOUBLE_EQ(Globals::Xfade[element], original + 0.25) << name.toStdString();
            EXPECT_EQ(Globals::xPitch[element], 90 + original);
            EXPECT_EQ(Globals::xBal[element], -original);
            EXPECT_EQ(Globals::TrimStart[element], original);
            EXPECT_EQ(Globals::SongDuration[element], 100 + original);
            EXPECT_EQ(Box().Cell(row, 1), original % 2 ? QStringLiteral("◊") : QString());
            EXPECT_EQ(Box().Cell(row, 6), original % 3 ? QString() : QStringLiteral("v2"));
        }
    }

    // Initialised when the fixture is constructed, before a test body can replace the source.
    std::function<double()> m_savedSource = SortOrders::RandomSource();
};

} // namespace

// ---- Moving entries ---------------------------------------------------------------------------

TEST_F(PlaylistToolsTest, MovesTrackTheEntryAndTheCurrentSong)
{
    // Rows in selected, current and currentAfter count from 0, with -1 for none; taken is the
    // value the mouse-down handler should return.
    struct Case {
        const char* what;
        bool up;
        int selected;
        int current;
        bool taken;
        QStringList after;
        int currentAfter;
    };
    const QStringList start { "a", "b", "c", "d" };
    // A move swaps two neighbours, so the current song shifts only if it is one of them: moving
    // row 1 down turns current 1 into 2 and current 2 into 1, while 0 and 3 stay.
    const Case cases[] = {
        { "down from the middle", false, 1, 3, true, { "a", "c", "b", "d" }, 3 },
        { "up from the middle", true, 2, 0, true, { "a", "c", "b", "d" }, 0 },
        { "down the current song", false, 1, 1, true, { "a", "c", "b", "d" }, 2 },
        { "down past the current song", false, 1, 2, true, { "a", "c", "b", "d" }, 1 },
        { "up past the current song", true, 2, 1, true, { "a", "c", "b", "d" }, 2 },
        { "no current song", false, 0, -1, true, { "b", "a", "c", "d" }, -1 },
        { "up from the first row", true, 0, 0, false, start, 0 },
        { "down from the last row", false, 3, 0, false, start, 0 },
        { "no selection", false, -1, 0, false, start, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaylistRows::Clear(Box());
        AddNamed(start);
        Box().SetListIndex(c.selected);
        Globals::CurrentSong = c.current;
        Globals::Changed = false;
        // A taken press leaves the button code and the armed timer behind, so each case has to
        // start from a released state.
        window->NoUpdate = false;
        window->buttdwn = 0;
        window->DCTimer->SetMode(0);
        const bool taken = c.up ? window->KnappUpp_MouseDown(5, 5) : window->KnappNer_MouseDown(5, 5);
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(Names(), c.after);
        EXPECT_EQ(Globals::CurrentSong, c.currentAfter);
        EXPECT_EQ(Globals::Changed, c.taken);
        // Mode 1 is the single shot that holds back repeats; a refused press must not arm it.
        EXPECT_EQ(window->DCTimer->Mode(), c.taken ? 1 : 0);
        // The code tells which button is held: 2 for up, 3 for down, 0 for neither.
        EXPECT_EQ(window->buttdwn, c.taken ? (c.up ? 2 : 3) : 0);
        ExpectAligned();
        // A taken move keeps the selection on the moved entry, one row further on.
        if (c.taken)
            EXPECT_EQ(Box().ListIndex(), c.selected + (c.up ? -1 : 1));
        EXPECT_FALSE(window->NoUpdate); // taken or refused, no mark is left for a later selection
    }
}

TEST_F(PlaylistToolsTest, HoldingRepeatsAfterTheTimerPeriodUntilTheLastRow)
{
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names << QStringLiteral("s%1").arg(i);
    AddNamed(names);
    Box().SetListIndex(2);
    Globals::CurrentSong = 5;
    ASSERT_TRUE(window->KnappNer_MouseDown(1, 1));
    EXPECT_EQ(Box().ListIndex(), 3);
    // Until the single shot has run, drag calls do nothing, and leave no mark for a later
    // selection change.
    for (int i = 0; i < 5; ++i) {
        window->KnappNer_MouseDrag(1, 1);
        EXPECT_FALSE(window->NoUpdate);
    }
    EXPECT_EQ(Box().ListIndex(), 3);
    // The gate lasts 500 ms: at 499 a drag is still ignored, and the one millisecond below lets
    // the timer fire and fall back to mode 0.
    clock.Advance(499);
    window->KnappNer_MouseDrag(1, 1);
    EXPECT_EQ(Box().ListIndex(), 3);
    clock.Advance(1);
    EXPECT_EQ(window->DCTimer->Mode(), 0);
    // From row 3 six calls reach row 9; the other four must change nothing.
    for (int i = 0; i < 10; ++i)
        window->KnappNer_MouseDrag(1, 1); // one row per call, then nothing at the edge
    EXPECT_EQ(Box().ListIndex(), 9);
    EXPECT_EQ(Box().Cell(9, 0), QStringLiteral("s2"));
    EXPECT_EQ(Globals::CurrentSong, 4); // s5 moved up one as s2 passed it
    EXPECT_EQ(Box().Cell(4, 0), QStringLiteral("s5"));
    EXPECT_EQ(window->DCTimer->Mode(), 0); // repeats never arm the gate again
    window->KnappNer_MouseUp(1, 1);
    EXPECT_EQ(window->buttdwn, 0);
    ExpectAligned();
}

TEST_F(PlaylistToolsTest, PressRefreshesANextSongNameLineAndHelpTexts)
{
    AddNamed({ "a", "b", "c" });
    Box().SetListIndex(1);
    // A name line that announces the next song goes stale when the order changes, so the press has
    // to write it anew with the name the recorder supplies.
    window->CurName = QStringLiteral("NEXT SONG: b");
    recorder->nextSong = QStringLiteral("c");
    // Empties the record, so that what is taken below stems from the press alone.
    recorder->Take();
    ASSERT_TRUE(window->KnappNer_MouseDown(0, 0));
    EXPECT_TRUE(recorder->Take().contains(QStringLiteral("NameFieldUpdate(Next song: c)")));

    // On the last row: the move-down button shows no help, the move-up button does.
    Globals::Helptexts = true;
    Globals::HelpText.clear();
    // The press above moved "b" to row 2, the last one, so there is nowhere further down to go.
    window->KnappNer_MouseEnter();
    EXPECT_TRUE(Globals::HelpText.isEmpty());
    window->KnappUpp_MouseEnter();
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Click this button to move a selected item upwards in the playlist"));
    window->KnappUpp_MouseExit();
    EXPECT_TRUE(Globals::HelpText.isEmpty());
    Box().SetListIndex(0);
    window->KnappNer_MouseEnter();
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Click this button to move a selected item downwards in the playlist"));
}

// ---- Sort orders ------------------------------------------------------------------------------

TEST_F(PlaylistToolsTest, SortsKeepEntriesWholeAndFindSelectionAndCurrentByName)
{
    struct Case {
        const char* what;
        int kind; // 1 ascending, 2 descending
        QStringList after;
    };
    // "B" and "b" compare equal and keep their relative order in both directions.
    const QStringList start { "c", "B", "a", "b", "d" };
    const Case cases[] = {
        { "ascending", 1, { "a", "B", "b", "c", "d" } },
        { "descending", 2, { "d", "c", "B", "b", "a" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaylistRows::Clear(Box());
        AddNamed(start);
        Box().SetListIndex(0);       // "c"
        Globals::CurrentSong = 3;    // "b": found again as the upper of "B" and "b"
        Globals::Changed = false;
        if (c.kind == 1)
            window->SortAscending();
        else
            window->SortDescending();
        EXPECT_EQ(Names(), c.after);
        EXPECT_TRUE(Globals::Changed);
        EXPECT_EQ(Box().Cell(Box().ListIndex(), 0), QStringLiteral("c"));
        // The current song is looked up by name without regard to case, so it lands on the first
        // of the two equals: row 1 ascending, row 2 descending. indexOf itself does regard case
        // and finds "B".
        EXPECT_EQ(Globals::CurrentSong, c.after.indexOf(QStringLiteral("B")));
        ExpectAligned();
    }
}

TEST_F(PlaylistToolsTest, ShortListsAreOnlyRedrawn)
{
    AddNamed({ "z" });
    Globals::Changed = false;
    recorder->Take();
    window->SortDescending();
    window->SortScrambled();
    EXPECT_FALSE(Globals::Changed);
    // One redraw for each of the two calls, and nothing else.
    EXPECT_EQ(recorder->Take(), QStringLiteral("UpdatePlaylist UpdatePlaylist"));
}

TEST_F(PlaylistToolsTest, ScrambleDrawsOncePerEntryAndSwapsWithTheNearestPartner)
{
    AddNamed({ "a", "b", "c", "d", "e" });
    int draws = 0;
    // A draw of 0.0 picks position 0 as the partner each time. The list runs through "bacde",
    // "cabde" and "dabce" to "eabcd"; the first of the five draws swaps "a" with itself.
    SortOrders::RandomSource() = [&draws] { ++draws; return 0.0; };
    // With neither a selection nor a current song, the sort must not invent one.
    Box().SetListIndex(-1);
    Globals::CurrentSong = -1;
    window->SortScrambled();
    EXPECT_EQ(draws, 5);
    // Every position exchanged with the first in turn: the last entry on top.
    EXPECT_EQ(Names(), (QStringList { "e", "a", "b", "c", "d" }));
    EXPECT_EQ(Box().ListIndex(), -1);
    EXPECT_EQ(Globals::CurrentSong, -1);
    ExpectAligned();

    // A seeded source: a permutation of the same entries, still aligned; out-of-range draws are
    // held inside the list.
    std::mt19937 engine(7);
    // The engine is captured by reference, so its state moves on from draw to draw; a copy inside
    // the const call operator could not advance.
    SortOrders::RandomSource() = [&engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(engine); };
    window->SortScrambled();
    // Sorting a copy of the names shows that none was lost or doubled, whatever order the scramble
    // produced.
    QStringList sorted = Names();
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList { "a", "b", "c", "d", "e" }));
    ExpectAligned();
    // 1.0 lies just outside the usual half-open range; scaled by 3 entries it would point at index
    // 3, one past the last.
    EXPECT_EQ(SortOrders::Scrambled(3, [] { return 1.0; }).size(), 3u);
}

TEST_F(PlaylistToolsTest, SortingNineThousandNineHundredNinetyNineEntriesIsQuick)
{
    std::mt19937 engine(3);
    for (int i = 0; i < Globals::MaxSongs; ++i) {
        // Zero padding to six digits gives names of equal length such as "n004217". With 9999
        // draws from 100000 values, repeated names are to be expected.
        const QString name = QStringLiteral("n%1").arg(engine() % 100000, 6, 10, QLatin1Char('0'));
        ASSERT_TRUE(Globals::AppendSongEntry(Globals::NewSongEntry(name, QStringLiteral("/m/") + name, QStringLiteral("MP3"), 1, 0)));
        Box().AddRow(QStringList { name, QString(), QString(), QString(), QString(), QString(), QString() });
    }
    QElapsedTimer timer;
    timer.start();
    // The four runs start from random order, ascending order, descending order and a scramble. The
    // last has to be ascending, because the order check below relies on it.
    window->SortAscending();
    window->SortDescending();
    window->SortScrambled();
    window->SortAscending();
    // A generous limit in milliseconds for all four sorts together, meant to catch runaway growth
    // rather than to measure speed.
    EXPECT_LT(timer.elapsed(), 20000);
    ASSERT_TRUE(PlaylistRows::Aligned(Box()));
    // Comparing neighbours is enough to prove the whole order; equal names are allowed, hence LE
    // and not LT.
    for (int row = 1; row < Box().ListCount(); ++row)
        ASSERT_LE(StrCompare(Box().Cell(row - 1, 0), Box().Cell(row, 0)), 0);
}

// ---- The sort dialog ----------------------------------------------------------------------

TEST_F(PlaylistToolsTest, DialogShowsItsSortOrdersWhole)
{
    // Comparing with an empty list makes a failure print the captions that do not fit.
    EXPECT_EQ(CutOffCaptions(*TheSortWin.Get()), QStringList());
}

TEST_F(PlaylistToolsTest, DialogPreselectsTheLastChoiceAndRunsOneSort)
{
    AddNamed({ "b", "c", "a" });
    SortWin* dialog = TheSortWin.Get();
    EXPECT_TRUE(dialog->Ascend->Value()); // first opening
    dialog->Descend->SetValue(true);
    dialog->PushButton2_Action();
    EXPECT_FALSE(TheSortWin.IsOpen());
    // SortMeth holds 1 for ascending, 2 for descending and 3 for scrambled; it is stored on OK and
    // read when the dialog opens.
    EXPECT_EQ(Globals::SortMeth, 2);
    EXPECT_EQ(Names(), (QStringList { "c", "b", "a" }));

    // The first dialog has closed, so its pointer must not be used again; Get opens a new one,
    // preselected from SortMeth.
    dialog = TheSortWin.Get();
    EXPECT_TRUE(dialog->Descend->Value());
    EXPECT_FALSE(dialog->Ascend->Value());
    dialog->Scramble->SetValue(true);
    dialog->PushButton1_Action(); // Cancel: nothing sorted, nothing remembered
    EXPECT_FALSE(TheSortWin.IsOpen());
    EXPECT_EQ(Globals::SortMeth, 2);
    EXPECT_EQ(Names(), (QStringList { "c", "b", "a" }));

    Globals::SortMeth = 3;
    EXPECT_TRUE(TheSortWin.Get()->Scramble->Value());
    // Closed before SortMeth changes, as the choice is preselected on opening and an open dialog
    // would be handed back as it is.
    TheSortWin.Get()->Close();
    Globals::SortMeth = 1;
    dialog = TheSortWin.Get();
    EXPECT_TRUE(dialog->Ascend->Value());
    dialog->PushButton2_Action();
    EXPECT_EQ(Names(), (QStringList { "a", "b", "c" }));
}

// The sort dialog, the re-inspection windows and the Tools information open over the main
// window wherever it stands, each moved on by its own offset, not at a fixed spot of the screen.
TEST_F(PlaylistToolsTest, DialogsOpenOverTheMainWindowWhereverItStands)
{
    // A made-up screen keeps the expected positions independent of the machine that runs the test.
    Screen::SetOverride({ Screen(QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024), 24) });
    window->SetBounds(600, 500, 359, 254);
    // Integer division gives (779, 627), the point around which each dialog is centred before its
    // offset is added.
    const QPoint middle(600 + 359 / 2, 500 + 254 / 2);
    struct Case {
        const char* what;
        // Wrapped in functions because each window has its own type and holder; all are handled as
        // plain Window pointers below.
        std::function<Window*()> open;
        std::function<void()> close;
        QPoint offset;
    };
    const Case cases[] = {
        { "sort", [] { return TheSortWin.Get(); }, [] { TheSortWin.Get()->Close(); }, { 220, 96 } },
        { "re-inspection progress", [] { return TheTypeUpdateWin.Get(); }, [] { TheTypeUpdateWin.Get()->Close(); }, { 0, 75 } },
        { "re-inspection notice", [] { return TheTypesUpdated.Get(); }, [] { TheTypesUpdated.Get()->Close(); }, { 0, 75 } },
        { "Tools information", [] { return TheMappinfo.Get(); }, [] { TheMappinfo.Get()->Close(); }, { 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window* dialog = c.open();
        const QPoint centred(middle.x() - dialog->Width() / 2, middle.y() - dialog->Height() / 2);
        // Subtracting the centred position leaves only the dialog's own shift, so the check holds
        // for dialogs of different sizes.
        EXPECT_EQ(QPoint(dialog->Left(), dialog->Top()) - centred, c.offset);
        c.close();
        // Disposes of the closed dialog before the next case opens its own.
        Window::DeleteClosedWindows();
    }
    // The override is shared state, so it is lifted for the tests that follow.
    Screen::SetOverride({});
}

TEST_F(PlaylistToolsTest, SortWithFewerThanTwoEntriesStillRemembersTheChoice)
{
    AddNamed({ "x" });
    SortWin* dialog = TheSortWin.Get();
    dialog->Scramble->SetValue(true);
    dialog->PushButton2_Action();
    // The choice is stored even though a single entry leaves nothing to sort, and the playlist
    // does not count as changed.
    EXPECT_EQ(Globals::SortMeth, 3);
    EXPECT_FALSE(Globals::Changed);
}
