// Loading the selected entry, storing edited values, Revert and Set All, the trim buttons and
// the hot spots, on a stopped player.
#include "mixer/MixerFixture.h"

#include "dialogs/WarningWin.h"
#include "framework/BevelButton.h"
#include "framework/FolderItem.h"
#include "framework/RectangleControl.h"
#include "framework/ScrollBar.h"
#include "framework/Slider.h"
#include "framework/StaticText.h"
#include "framework/Keyboard.h"
#include "playlist/PlaylistFile.h"

#include <functional>
#include <vector>

namespace {

const QChar kNbsp(0x00A0);

using XfadeWinValues = MixerTest;

TEST_F(XfadeWinValues, SelectingEntriesShowsEachEntrysOwnValues)
{
    EntryValues a;
    a.xfade = 2.25;
    a.fadeIn = 3;
    a.fadeOut = 7;
    a.vol = 150;
    a.pitch = 150;
    a.bal = -32;
    a.bass = 128;
    a.treble = -64;
    a.trimStart = 2;
    a.trimEnd = 0; // none: becomes the length
    AddTone(440.0, 5, a);
    EntryValues b;
    b.xfade = -2.0;
    b.trimEnd = 4;
    AddTone(880.0, 5, b);
    XfadeWin* mixer = Open();
    Globals::Changed = false;

    Select(0);
    EXPECT_EQ(mixer->CurItem, 0);
    EXPECT_EQ(mixer->Title(), QStringLiteral(" Tone 1 "));
    EXPECT_EQ(mixer->xfadeBar->Value(), 225);
    EXPECT_EQ(mixer->xfine->Value(), 225);
    EXPECT_EQ(mixer->sec->Text(), kNbsp + QStringLiteral("2.25 s."));
    EXPECT_EQ(mixer->overtext->Text(), QStringLiteral("Overlap"));
    EXPECT_EQ(mixer->FadeInBar->Value(), 3);
    EXPECT_EQ(mixer->fOut->Text(), QStringLiteral("7"));
    EXPECT_EQ(mixer->VolBar->Value(), 150);
    EXPECT_EQ(mixer->PitchBar->Value(), 150);
    EXPECT_EQ(mixer->StepPitch->Value(), 150);
    EXPECT_EQ(mixer->PitchVal->Text(), QStringLiteral("+0.50"));
    EXPECT_EQ(mixer->BalanceSlider->Value(), -32);
    EXPECT_EQ(mixer->BassSlider->Value(), 128);
    EXPECT_EQ(mixer->TrebleSlider->Value(), -64);
    EXPECT_TRUE(mixer->ts->Visible());
    EXPECT_EQ(mixer->ts->Text(), QStringLiteral("00:00:02"));
    EXPECT_FALSE(mixer->te->Visible());
    EXPECT_EQ(Globals::TrimEnd[1], 5);
    EXPECT_TRUE(mixer->tsbutt->Visible()); // nothing plays: beside a point that is set
    EXPECT_FALSE(mixer->tebutt->Visible());
    EXPECT_TRUE(mixer->CenterButton->Enabled());
    EXPECT_FALSE(mixer->ScrollPitch->Enabled());

    Select(1);
    EXPECT_EQ(mixer->Title(), QStringLiteral(" Tone 2 "));
    EXPECT_EQ(mixer->xfadeBar->Value(), -200);
    EXPECT_EQ(mixer->overtext->Text(), QStringLiteral("Pause"));
    EXPECT_EQ(mixer->sec->Text(), QString(2, kNbsp) + QStringLiteral("-2 sec."));
    EXPECT_EQ(mixer->xfine->LineStep(), 100);
    EXPECT_EQ(mixer->VolBar->Value(), 100);
    EXPECT_EQ(mixer->PitchVal->Text(), QStringLiteral("+/-0"));
    EXPECT_FALSE(mixer->ts->Visible());
    EXPECT_TRUE(mixer->te->Visible());
    EXPECT_EQ(mixer->te->Text(), QStringLiteral("00:00:04"));

    // Loading never marks the playlist changed nor alters what the entries hold.
    EXPECT_FALSE(Globals::Changed);
    EXPECT_EQ(Globals::Xfade[1], 2.25);
    EXPECT_EQ(Globals::xBal[1], -32);

    Select(-1);
    EXPECT_EQ(mixer->CurItem, -1);
    EXPECT_EQ(mixer->Title(), QStringLiteral(" ORVEL Audio TrackMixer "));
    EXPECT_FALSE(mixer->VolBar->Enabled());
    EXPECT_FALSE(mixer->Apply2AllButton->Enabled());
    EXPECT_EQ(mixer->VolBar->Value(), 100);
    EXPECT_EQ(mixer->xfadeBar->Value(), 0);
    EXPECT_EQ(mixer->fIn->Text(), QStringLiteral("0"));
    EXPECT_FALSE(mixer->ts->Visible() || mixer->te->Visible() || mixer->tsbutt->Visible());
}

// A video or picture row shows no overlap, and selecting it leaves the entry without one: what
// the mixer shows is what plays. The playlist is not marked changed by a load.
TEST_F(XfadeWinValues, VideoAndPictureRowsLookUnselectedAndLoseTheirOverlap)
{
    AddTone(440.0, 3);
    const struct {
        const char* type;
        double xfade;
    } cases[] = { { "FILM", 3.0 }, { "PICT", -2.0 }, { "film", 1.25 } };
    for (const auto& c : cases) {
        EntryValues visual;
        visual.type = QString::fromLatin1(c.type);
        visual.xfade = c.xfade;
        AddEntry(visual.type, QStringLiteral("/nowhere/clip.mpg"), 10, visual);
    }
    XfadeWin* mixer = Open();
    Globals::Changed = false;
    for (int row : { 1, 2, 3 }) {
        SCOPED_TRACE(row);
        Select(row);
        EXPECT_EQ(mixer->Title(), QStringLiteral(" ORVEL Audio TrackMixer "));
        EXPECT_FALSE(mixer->BalanceSlider->Enabled());
        EXPECT_EQ(mixer->xfadeBar->Value(), 0);
        EXPECT_EQ(mixer->overtext->Text(), QStringLiteral("Overlap"));
        EXPECT_EQ(Globals::Xfade[row + 1], 0.0);
    }
    EXPECT_FALSE(Globals::Changed);
    Select(0); // the tone keeps its own
    EXPECT_EQ(Globals::Xfade[1], 0.0);
    EXPECT_TRUE(mixer->BalanceSlider->Enabled());
}

// A playlist file may spell the types in any letter case; a video or picture stays one for the
// mixer as it does for playback.
TEST_F(XfadeWinValues, VideoAndPictureTypesInAnyLetterCaseAreNotEdited)
{
    AddTone(440.0, 3);
    for (const char* type : { "film", "Pict" }) {
        EntryValues visual;
        visual.type = QString::fromLatin1(type);
        visual.vol = 60;
        AddEntry(visual.type, QStringLiteral("/nowhere/clip.mpg"), 10, visual);
    }
    XfadeWin* mixer = Open();
    for (int row : { 1, 2 }) {
        SCOPED_TRACE(row);
        Select(row);
        EXPECT_EQ(mixer->Title(), QStringLiteral(" ORVEL Audio TrackMixer "));
        EXPECT_FALSE(mixer->BalanceSlider->Enabled());
        EXPECT_FALSE(mixer->Apply2AllButton->Enabled());
    }
    Select(0);
    mixer->VolBar->SetValue(80);
    mixer->Apply2AllButton->Push();
    EXPECT_EQ(Globals::xVol[1], 80);
    EXPECT_EQ(Globals::xVol[2], 60);
    EXPECT_EQ(Globals::xVol[3], 60);
}

// After a removal the mixer shows, and edits, the row that is selected then.
TEST_F(XfadeWinValues, RemovingTheShownRowShowsTheNextSelection)
{
    EntryValues a;
    a.vol = 150;
    a.trimStart = 1;
    AddTone(440.0, 3, a);
    EntryValues b;
    b.vol = 80;
    b.bal = 64;
    AddTone(550.0, 3, b);
    EntryValues c;
    c.pitch = 120;
    AddTone(660.0, 3, c);
    XfadeWin* mixer = Open();

    Select(0);
    window->NoUpdate = true; // as the Remove button and the Backspace key do
    window->RemoveSong();
    ASSERT_EQ(window->PlayListBox->ListIndex(), 0);
    EXPECT_EQ(mixer->Title(), QStringLiteral(" Tone 2 "));
    EXPECT_EQ(mixer->VolBar->Value(), 80);
    EXPECT_EQ(mixer->BalanceSlider->Value(), 64);
    EXPECT_FALSE(mixer->ts->Visible());
    mixer->BassSlider->SetValue(64);
    EXPECT_EQ(Globals::xVol[1], 80); // the entry keeps what it had besides the edit
    EXPECT_EQ(Globals::xBass[1], 64);

    Select(1); // the last row: the selection moves up to the new last one
    window->RemoveSong();
    ASSERT_EQ(window->PlayListBox->ListIndex(), 0);
    EXPECT_EQ(mixer->Title(), QStringLiteral(" Tone 2 "));
    EXPECT_EQ(mixer->PitchBar->Value(), 100);
}

// A loaded playlist leaves no row selected; the mixer shows none rather than a song of the
// list it replaced, so Set All cannot copy that song's values into the new list.
TEST_F(XfadeWinValues, LoadingAPlaylistLeavesTheMixerWithoutAnEntry)
{
    AddTone(440.0, 3);
    AddTone(550.0, 3);
    const QString path = tones.Folder() + QStringLiteral("/loaded.txt");
    ASSERT_EQ(PlaylistFile::Write(path), PlaylistFile::WriteResult::Written);
    EntryValues loud;
    loud.vol = 150;
    AddTone(660.0, 3, loud);
    XfadeWin* mixer = Open();
    Select(2);
    ASSERT_EQ(mixer->VolBar->Value(), 150);

    Globals::Changed = false;
    window->LoadList(FolderItem::FromPath(path));
    ASSERT_EQ(Globals::NrOfSongs, 2);
    ASSERT_EQ(window->PlayListBox->ListIndex(), -1);
    EXPECT_EQ(mixer->CurItem, -1);
    EXPECT_EQ(mixer->Title(), QStringLiteral(" ORVEL Audio TrackMixer "));
    EXPECT_FALSE(mixer->Apply2AllButton->Enabled());
    EXPECT_FALSE(mixer->VolBar->Enabled());
}

// A playlist edit that in the end changes no selection (a move refused at the top or the
// bottom, a held move button between its steps, a list loaded after New playlist) leaves the
// user's next click as any other: the mixer loads the clicked row, and its edits go there.
TEST_F(XfadeWinValues, AnEditThatChangedNoSelectionLeavesTheNextClickToTheMixer)
{
    const QString list = tones.Folder() + QStringLiteral("/four.txt");
    struct Case {
        const char* what;
        int selected;
        std::function<void(MainWin&)> edit;
    } cases[] = {
        { "move up at the top", 0, [](MainWin& w) { EXPECT_FALSE(w.KnappUpp_MouseDown(0, 0)); } },
        { "move down at the bottom", 3, [](MainWin& w) { EXPECT_FALSE(w.KnappNer_MouseDown(0, 0)); } },
        { "a held move button between its steps", 1,
            [](MainWin& w) {
                EXPECT_TRUE(w.KnappNer_MouseDown(0, 0)); // one row down at once
                w.KnappNer_MouseDrag(0, 0);              // the repeat waits for its timer
                w.KnappNer_MouseUp(0, 0);
            } },
        { "New playlist, then loading a list", 0,
            [&list](MainWin& w) {
                WarningWin::EraseAll();
                w.LoadList(FolderItem::FromPath(list));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WarningWin::EraseAll();
        for (int vol : { 110, 120, 130, 140 }) {
            EntryValues v;
            v.vol = vol;
            AddTone(440.0, 3, v);
        }
        ASSERT_EQ(PlaylistFile::Write(list), PlaylistFile::WriteResult::Written);
        XfadeWin* mixer = Globals::xWinUp ? TheXfadeWin.Instance() : Open();
        Select(c.selected);
        c.edit(*window);
        ASSERT_EQ(Globals::NrOfSongs, 4);
        std::vector<int> volumes;
        for (int n = 1; n <= 4; ++n)
            volumes.push_back(Globals::xVol[n]);

        const int row = (window->PlayListBox->ListIndex() + 2) % 4; // another row than now
        Select(row);
        EXPECT_EQ(mixer->Title(), QLatin1Char(' ') + Globals::SongName[row + 1] + QLatin1Char(' '));
        EXPECT_EQ(mixer->VolBar->Value(), volumes[row]);
        EXPECT_TRUE(mixer->VolBar->Enabled());
        mixer->VolBar->SetValue(mixer->VolBar->Value() + 1); // one notch of the wheel
        ++volumes[row];
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(Globals::xVol[n], volumes[n - 1]) << n;
    }
}

// The mixer's edits go to the entry it loaded and shows, not to whatever row is selected now:
// a selection the program changed without a load, a repaint, and rows inserted above the entry
// change nothing about where they go.
TEST_F(XfadeWinValues, EditsGoToTheEntryTheMixerShows)
{
    for (int vol : { 110, 120, 130 }) {
        EntryValues v;
        v.vol = vol;
        AddTone(440.0, 3, v);
    }
    XfadeWin* mixer = Open();
    Select(0);
    window->NoUpdate = true; // an edit's own selection change: the edit reloads the mixer
    Select(2);
    ASSERT_EQ(mixer->Title(), QStringLiteral(" Tone 1 "));
    mixer->ContentImage(); // a repaint
    mixer->VolBar->SetValue(111);
    mixer->BassSlider->SetValue(64);
    EXPECT_EQ(Globals::xVol[1], 111);
    EXPECT_EQ(Globals::xBass[1], 64);
    EXPECT_EQ(Globals::xVol[3], 130);
    EXPECT_EQ(Globals::xBass[3], 0);

    // Shift-adding a file inserts it at the selected row: the shown entry moves down a row.
    Select(1);
    ASSERT_EQ(mixer->Title(), QStringLiteral(" Tone 2 "));
    ToneSpec spec;
    spec.frequency = 330.0;
    spec.seconds = 2;
    Keyboard::SetModifiersOverride(Qt::ShiftModifier);
    window->AddFiles(FolderItem::FromPath(tones.Write(ToneFormat::Wav, spec)));
    Keyboard::ClearOverrides();
    ASSERT_EQ(Globals::NrOfSongs, 4);
    ASSERT_EQ(Globals::SongName[3], QStringLiteral("Tone 2"));
    mixer->VolBar->SetValue(121);
    EXPECT_EQ(Globals::xVol[3], 121);
    EXPECT_EQ(Globals::xVol[2], 100);
}

TEST_F(XfadeWinValues, SelectingWhileTheMixerIsClosedDoesNothing)
{
    EntryValues v;
    v.xfade = 2.33;
    v.trimEnd = 0;
    AddTone(440.0, 3, v);
    Select(0);
    EXPECT_FALSE(TheXfadeWin.IsOpen());
    EXPECT_FALSE(Globals::xWinUp);
    EXPECT_EQ(Globals::Xfade[1], 2.33);
    EXPECT_EQ(Globals::TrimEnd[1], 0);
}

TEST_F(XfadeWinValues, OverlapDragsToWholeSecondsAndStepsInQuarters)
{
    AddTone(440.0, 20);
    AddTone(440.0, 20);
    XfadeWin* mixer = Open();
    Select(0);
    Globals::Changed = false;
    mixer->xfadeBar->SetValue(260);
    EXPECT_EQ(mixer->xfadeBar->Value(), 300);
    EXPECT_EQ(mixer->xfine->Value(), 300);
    EXPECT_EQ(Globals::Xfade[1], 3.0);
    EXPECT_EQ(mixer->sec->Text(), kNbsp + QStringLiteral("3 sec."));
    EXPECT_TRUE(Globals::Changed);
    EXPECT_FALSE(mixer->Userset);
    EXPECT_EQ(Globals::TotalLength, QStringLiteral("00:00:37"));

    // The overlap "+" and "-" act through the caption under the pointer.
    const auto press = [&](StaticText* caption) {
        mixer->DispatchMouseMove(caption->Left() + 2, caption->Top() + 2, false);
        mixer->DispatchMouseDown(caption->Left() + 2, caption->Top() + 2);
        mixer->DispatchMouseUp(caption->Left() + 2, caption->Top() + 2);
    };
    press(mixer->oltext2);
    EXPECT_EQ(mixer->xfadeBar->Value(), 325);
    EXPECT_EQ(Globals::Xfade[1], 3.25);
    EXPECT_EQ(mixer->sec->Text(), kNbsp + QStringLiteral("3.25 s."));
    press(mixer->oltext1);
    press(mixer->oltext1);
    EXPECT_EQ(Globals::Xfade[1], 2.75);

    mixer->xfadeBar->SetValue(-300); // a pause: the "+" does nothing
    press(mixer->oltext2);
    EXPECT_EQ(Globals::Xfade[1], -3.0);
    EXPECT_EQ(mixer->overtext->Text(), QStringLiteral("Pause"));
    EXPECT_EQ(Globals::TotalLength, QStringLiteral("00:00:43"));

    press(mixer->overtext); // "Pause" reverts to no overlap
    EXPECT_EQ(Globals::Xfade[1], 0.0);
    EXPECT_EQ(mixer->overtext->Text(), QStringLiteral("Overlap"));
}

TEST_F(XfadeWinValues, HotSpotLooksHelpAndPressesFollowTheGate)
{
    AddTone(440.0, 3);
    XfadeWin* mixer = Open();
    const QPoint volume(mixer->voltext->Left() + 3, mixer->voltext->Top() + 3);

    // No entry loaded: no look, no help, no value; the code is still kept.
    mixer->DispatchMouseMove(volume.x(), volume.y(), false);
    EXPECT_EQ(mixer->Overwhat, QStringLiteral("VOL"));
    EXPECT_EQ(mixer->volrect->TopLeftColor(), QColor(153, 153, 153));
    mixer->DispatchMouseLeave();
    EXPECT_TRUE(mixer->Overwhat.isEmpty());

    Select(0);
    Globals::Helptexts = true;
    mixer->VolBar->SetValue(40);
    mixer->DispatchMouseMove(volume.x(), volume.y(), false);
    EXPECT_EQ(mixer->volrect->TopLeftColor(), QColor(253, 253, 253));
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Click to revert to default value"));
    mixer->DispatchMouseDown(volume.x(), volume.y());
    EXPECT_EQ(mixer->volrect->TopLeftColor(), QColor(59, 59, 59));
    EXPECT_EQ(mixer->voltext->Left(), 20);
    EXPECT_EQ(mixer->VolBar->Value(), 100); // at the press
    EXPECT_EQ(Globals::xVol[1], 100);
    // Sliding off the caption before the release still puts the caption back.
    mixer->DispatchMouseMove(150, 10, true);
    mixer->DispatchMouseUp(150, 10);
    EXPECT_EQ(mixer->voltext->Left(), 19);
    EXPECT_EQ(mixer->voltext->Top(), 187);

    // The rate "+" steps once per drag event while held; a click alone steps nothing.
    const QPoint plus(mixer->pbtext2->Left() + 3, mixer->pbtext2->Top() + 3);
    mixer->DispatchMouseMove(plus.x(), plus.y(), false);
    mixer->DispatchMouseDown(plus.x(), plus.y());
    EXPECT_EQ(mixer->PitchBar->Value(), 100);
    for (int i = 0; i < 3; ++i)
        mixer->Event_MouseDrag(plus.x(), plus.y());
    mixer->DispatchMouseUp(plus.x(), plus.y());
    EXPECT_EQ(mixer->PitchBar->Value(), 103);
    EXPECT_EQ(Globals::xPitch[1], 103);
    EXPECT_EQ(mixer->PitchVal->Text(), QStringLiteral("+0.03"));

    // The temporary rate keeps its flat look and steps nothing unless the shown entry plays;
    // its help is shown all the same.
    mixer->DispatchMouseMove(mixer->sprect2->Left() + 1, mixer->sprect2->Top() + 1, false);
    EXPECT_EQ(mixer->sprect2->TopLeftColor(), QColor(153, 153, 153));
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Temporarily fine-adjust playback rate (during playback)"));
    mixer->Overwhat = QStringLiteral("SP2");
    mixer->Event_MouseDrag(0, 0);
    EXPECT_EQ(mixer->ScrollPitch->Value(), 100);
}

TEST_F(XfadeWinValues, RevertAndSetAllReachTheSavedPlaylist)
{
    EntryValues a;
    a.xfade = 2.5;
    a.fadeIn = 3;
    a.vol = 150;
    a.pitch = 110;
    a.bal = -32;
    a.bass = 128;
    a.treble = -64;
    a.trimStart = 1;
    a.trimEnd = 2;
    AddTone(440.0, 3, a);
    EntryValues picture;
    picture.type = QStringLiteral("PICT");
    picture.vol = 60;
    AddEntry(QStringLiteral("Picture"), QStringLiteral("/nowhere/p.png"), 5, picture);
    AddTone(880.0, 3);
    XfadeWin* mixer = Open();

    Select(0);
    Globals::Changed = false;
    mixer->CenterButton->Push();
    EXPECT_TRUE(Globals::Changed);
    EXPECT_EQ(Globals::Xfade[1], 0.0);
    EXPECT_EQ(Globals::FadeIn[1], 0);
    EXPECT_EQ(Globals::xVol[1], 100);
    EXPECT_EQ(Globals::xPitch[1], 100);
    EXPECT_EQ(Globals::xBal[1], 0);
    EXPECT_EQ(Globals::xBass[1], 0);
    EXPECT_EQ(Globals::xTreble[1], 0);
    EXPECT_EQ(Globals::TrimStart[1], 1); // trims stay
    EXPECT_EQ(Globals::TrimEnd[1], 2);

    Select(2);
    mixer->xfadeBar->SetValue(-200);
    mixer->FadeInBar->SetValue(4);
    mixer->FadeOutBar->SetValue(6);
    mixer->VolBar->SetValue(80);
    mixer->PitchBar->SetValue(90);
    mixer->BalanceSlider->SetValue(16);
    mixer->BassSlider->SetValue(-64);
    mixer->TrebleSlider->SetValue(64);
    mixer->Apply2AllButton->Push();

    const QString path = tones.Folder() + QStringLiteral("/mixed.txt");
    ASSERT_EQ(PlaylistFile::Write(path), PlaylistFile::WriteResult::Written);
    const PlaylistFile::Contents saved = PlaylistFile::Read(path);
    ASSERT_EQ(saved.entries.size(), 3u);
    for (int i : { 0, 2 }) {
        const Globals::SongEntry& e = saved.entries[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.xfade, -2.0);
        EXPECT_EQ(e.fadeIn, 4);
        EXPECT_EQ(e.fadeOut, 6);
        EXPECT_EQ(e.vol, 80);
        EXPECT_EQ(e.pitch, 90);
        EXPECT_EQ(e.bal, 16);
        EXPECT_EQ(e.bass, -64);
        EXPECT_EQ(e.treble, 64);
    }
    EXPECT_EQ(saved.entries[0].trimStart, 1);
    EXPECT_EQ(saved.entries[1].vol, 60); // the picture keeps its own
    EXPECT_EQ(saved.entries[1].xfade, 0.0);
}

TEST_F(XfadeWinValues, StoredValuesStayInRangeWhateverAPlaylistHeld)
{
    EntryValues wild;
    wild.xfade = 50.0;
    wild.vol = 500;
    wild.pitch = 9000;
    wild.bal = 999;
    wild.bass = -4000;
    wild.treble = 4000;
    wild.fadeIn = 99;
    wild.trimStart = 900;
    wild.trimEnd = 700;
    AddTone(440.0, 4, wild);
    AddTone(440.0, 4);
    XfadeWin* mixer = Open();
    Select(0);
    EXPECT_EQ(Globals::Xfade[1], 19.0);
    EXPECT_EQ(Globals::TrimEnd[1], 4);
    EXPECT_EQ(Globals::TrimStart[1], 0);
    EXPECT_EQ(mixer->PitchVal->Text(), QStringLiteral("+7.00"));
    mixer->Apply2AllButton->Push();
    for (int n : { 1, 2 }) {
        EXPECT_EQ(Globals::xVol[n], 200);
        EXPECT_EQ(Globals::xPitch[n], 800);
        EXPECT_EQ(Globals::xBal[n], 128);
        EXPECT_EQ(Globals::xBass[n], -256);
        EXPECT_EQ(Globals::xTreble[n], 256);
        EXPECT_EQ(Globals::FadeIn[n], 19);
        EXPECT_EQ(Globals::Xfade[n], 19.0);
    }
}

TEST_F(XfadeWinValues, TrimButtonsRemovePointsWhileStopped)
{
    EntryValues v;
    v.trimStart = 1;
    v.trimEnd = 3;
    AddTone(440.0, 4, v);
    XfadeWin* mixer = Open();
    Select(0);
    Globals::Changed = false;
    Globals::Helptexts = true;
    ASSERT_TRUE(mixer->tsbutt->Visible() && mixer->tebutt->Visible());
    mixer->tsbutt->Push();
    EXPECT_EQ(Globals::TrimStart[1], 0);
    EXPECT_FALSE(mixer->ts->Visible());
    EXPECT_FALSE(mixer->tsbutt->Visible());
    EXPECT_EQ(Globals::HelpText, QStringLiteral("Click to set the Trim Start point"));
    mixer->tebutt->Push();
    EXPECT_EQ(Globals::TrimEnd[1], 4);
    EXPECT_FALSE(mixer->tebutt->Visible());
    EXPECT_EQ(window->PlayListBox->Cell(0, 2), QStringLiteral("00:00:04"));
    EXPECT_FALSE(Globals::Changed); // a trim alone does not mark the playlist
}

} // namespace
