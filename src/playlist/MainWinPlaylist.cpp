// The main window's playlist model, queue and playlist files: removing entries and keeping the
// current entry, adding files, the drop queue, saving and loading playlists, re-inspection, the
// Remove button and the playlist list box's events.
#include "mainwindow/MainWin.h"

#include "app/AppMenuBar.h"
#include "dialogs/NixWin.h"
#include "dialogs/SaveFirst.h"
#include "framework/Canvas.h"
#include "framework/Dialogs.h"
#include "framework/EventLoop.h"
#include "framework/FolderItem.h"
#include "framework/Keyboard.h"
#include "framework/MoviePlayerControl.h"
#include "framework/ListBox.h"
#include "framework/Picture.h"
#include "framework/ProgressBar.h"
#include "framework/ScrollBar.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "media/Sound.h"
#include "mainwindow/MainWinCalls.h"
#include "mixer/XfadeWin.h"
#include "playlist/DropQueue.h"
#include "playlist/FileIntake.h"
#include "playlist/FolderAdder.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistLoad.h"
#include "playlist/PlaylistRows.h"
#include "playlist/SearchWin.h"
#include "playlist/TypeUpdateWin.h"
#include "state/Globals.h"
#include "state/MpegAudio.h"
#include "state/SongRanges.h"
#include "state/Id3Reader.h"
#include "state/InspectedFile.h"
#include "state/SongInspection.h"
#include "tags/ID3Win.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QString kNoName = QStringLiteral("Playlist: <no name>");
const QString kLockedMessage =
    QStringLiteral("This file is locked or resides on a locked volume. It cannot be changed.");
// Shown when a file arrives for a playlist that holds the 9999 entries it can.
const QString kFullMessage = QStringLiteral(">> The playlist is full (9999 items)");
// Shown when a loaded playlist file holds more entries than fit.
const QString kLeftOutMessage = QStringLiteral(">> Only the first 9999 items loaded!");
// Shown when a drop added nothing and left folders unsearched for the depth setting; it stays
// long enough to be read.
QString TooDeepMessage(int depth)
{
    return QStringLiteral(">> No files within Folder scan-depth %1").arg(depth);
}
constexpr int kTooDeepMs = 4000;

QString PlaylistLine(const QString& name)
{
    return name.isEmpty() ? kNoName : QStringLiteral("Playlist: ") + name;
}

bool StartsWith(const QString& text, const QString& start)
{
    return StrEqual(Left(text, Len(start)), start);
}

void RefreshMenus()
{
    if (AppMenuBarExists())
        AppMenuBar().RunEnablingPass();
}

// The open mixer shows the selected row again, timeline included; the repaint the reload causes
// leaves the timeline alone.
void ReloadOpenMixer()
{
    if (!Globals::xWinUp)
        return;
    XfadeWin* mixer = TheXfadeWin.Get();
    mixer->NoVisUpdt = true;
    mixer->UpdateXWin();
    mixer->VisualizerUpdate();
}

// What a drop or a timer run remembers before it drains the queue.
struct DrainStart {
    QString playListName;
    int songs { 0 };
    int referenceRow { -1 };
};

DrainStart Remember(const MainWin& w)
{
    DrainStart start;
    start.playListName = w.PlayListName;
    start.songs = Globals::NrOfSongs;
    const int selected = w.PlayListBox->ListIndex();
    if (selected >= 0)
        start.referenceRow = selected;
    else if (Globals::NrOfSongs > 0)
        start.referenceRow = Globals::NrOfSongs - 1;
    return start;
}

// What a completed run of the queue leaves: the queue emptied and the selection on the
// first added entry (or the timer armed to play it).
void FinishDrain(MainWin& w, bool completed, const DrainStart& start)
{
    if (!completed)
        return;
    w.zorter->DeleteAllRows();
    if (w.Playing)
        return;
    const int added = Globals::NrOfSongs - start.songs;
    if (start.referenceRow >= 0
        && (StrEqual(w.PlayListName, start.playListName) || w.PlayListName.isEmpty())
        && start.referenceRow + 1 < Globals::NrOfSongs && added > 0)
        Globals::CurrentSong = start.referenceRow + 1;
    PlaylistRows::KeepCurrentValid();
    if (!Globals::AutoPlay) {
        if (!Globals::NoSelAtDrop && Globals::CurrentSong < w.PlayListBox->ListCount())
            w.PlayListBox->SetListIndex(Globals::CurrentSong);
    } else if (Globals::NrOfSongs > start.songs) {
        w.DCTimer->SetPeriod(550);
        w.DCTimer->SetMode(1);
    }
}

// A drop whose folders held files only deeper than the scan depth would add nothing and say
// nothing: once the whole drop is in without a file added, the name line names the setting.
// A full playlist has said why itself; a cancelled drop says nothing.
void TellFoldersLeftDeeper(MainWin& w, DropQueue::Outcome outcome, const DrainStart& start)
{
    if (Globals::NrOfSongs != start.songs)
        w.FoldersLeftDeeper = false;
    if (outcome == DropQueue::Outcome::Paused || !std::exchange(w.FoldersLeftDeeper, false))
        return;
    if (outcome != DropQueue::Outcome::Completed || w.iCurName == kFullMessage)
        return;
    w.NameFieldUpdate(TooDeepMessage(std::max(w.MaxDepth, 1)));
    w.ErrTimer->SetPeriod(kTooDeepMs);
    w.ErrTimer->SetMode(Timer::ModeSingle);
}

// Items dropped or handed over while a drain ran are queued now, as if they had just arrived,
// and the timer drains them. A paused drain resumes, with them, when its notice closes.
void QueueArrivals(MainWin& w)
{
    if (w.ArrivedWhileDraining.empty())
        return;
    Globals::NoSelAtDrop = w.PlayListBox->ListIndex() == -1;
    for (const auto& item : std::exchange(w.ArrivedWhileDraining, {}))
        w.AddZorter(item);
    if (!Globals::NixWinUp && (w.zorter->ListCount() >= 1 || w.FoldersLeftDeeper || !w.UnreadableFolders.empty()))
        w.DCTimer->SetMode(Timer::ModeSingle);
}

// Drains the add-files queue (drop and DCTimer alike), `offset` files having been taken
// before a pause.
void DrainQueue(MainWin& w, int offset, const DrainStart& start)
{
    if (Globals::AlphaAdd && w.zorter->ListCount() > 1) {
        w.zorter->SetColumnSortDirection(0, 1);
        w.zorter->SetSortedColumn(0);
        w.zorter->Sort();
    }
    const bool hadRows = w.zorter->ListCount() > 0;
    FolderAdder::Anchor = &w;
    DropQueue::Drain drain;
    drain.addFile = [&w](const std::shared_ptr<FolderItem>& file) { w.AddFiles(file); };
    drain.refused = [] { return Globals::NixWinUp; };
    w.Draining = true;
    const auto outcome = DropQueue::Run(*w.zorter, offset, w.memzorter, drain);
    w.Draining = false;
    FinishDrain(w, outcome == DropQueue::Outcome::Completed && hadRows, start);
    TellFoldersLeftDeeper(w, outcome, start);
    QueueArrivals(w);
    w.TellMissingArrivals();
    // Last: the message waits for the user in an event loop of its own, where another drop
    // drains the queue again, which must no longer hold this run's files.
    w.TellNameRefusals();
}

// Column 3 to 6 of a row from the file's tags, after a re-reading found MPEG audio.
void RereadTags(ListBox& box, int row, const InspectedFile& file)
{
    Globals::GetIDtags(file);
    PlaylistRows::SetTagCells(box, row);
}

// Reads entry `element` again from its file: type, length, bit rate and tags (re-inspection
// and the re-reading after a tool). A file that could not be measured keeps its duration.
void Reinspect(MainWin& w, int element)
{
    // Opened once for every check below.
    const auto file = InspectedFile::Open(Globals::SongPath[element]);
    const int row = element - 1;
    const QString type = Globals::InspectedType(*file);
    if (StrEqual(type, QStringLiteral("MP3"))) {
        const int bits = Globals::Bits;
        RereadTags(*w.PlayListBox, row, *file);
        Globals::Bits = bits;
    }
    Globals::getLength(*file);
    if (!StrEqual(Globals::SongLength, QStringLiteral("where?")) && !StrEqual(Globals::SongLength, QStringLiteral("????"))) {
        const double seconds = Globals::LengthOfSong;
        Globals::SongDuration[element] = seconds > 0.0 && std::isfinite(seconds) ? int(std::min(seconds, 2.0e9)) : 0;
        // An unset trim end (a list that had no length for the entry) is the length just found;
        // points that the length now shows to lie beyond it are unset.
        Globals::SongRanges::FitTrim(Globals::SongDuration[element], Globals::TrimStart[element], Globals::TrimEnd[element]);
        if (Globals::TrimEnd[element] == 0)
            Globals::TrimEnd[element] = Globals::SongDuration[element];
    }
    w.PlayListBox->SetCell(row, PlaylistRows::LengthColumn,
        w.TimeCnv(Globals::TrimEnd[element] - Globals::TrimStart[element]));
    const QString was = Globals::SongType[element];
    Globals::SongType[element] = Globals::TypeAfterInspection(type, was, *file);
    if (StrEqual(type, QStringLiteral("MP3")))
        Globals::bitrate[element] = Globals::Bits;
    else if (StrEqual(was, QStringLiteral("MP3")) && !StrEqual(Globals::SongType[element], QStringLiteral("MP3")))
        Globals::bitrate[element] = 0; // a bit rate belongs to MPEG audio only
}


} // namespace

// ---- Playlist model -------------------------------------------------------------------------

void MainWin::SetCurrent()
{
    PlaylistRows::SetCurrent();
}

void MainWin::TraceCurrent()
{
    PlaylistRows::TraceCurrent();
}

// The song before, still sounding beside the current one (its overlap, a skip's fade), ends
// with its entry: it stops (ramped out, no click) and the current song plays on alone.
void MainWin::EndOutgoingSong()
{
    const int player = LastCP;
    (player == 1 ? Globals::p1Status : Globals::p2Status) = false;
    if (Fading > 0 && FadePlayer == player) {
        Fading = 0;
        FadePlayer = 0;
    }
    if (FadeOutEngine == player)
        FadeOutEngine = 0;
    Calls().PlayerStop(player);
    LastCP = Globals::CurrentPlayer;
    LastCS = Globals::CurrentSong;
}

void MainWin::RemoveSong()
{
    ListBox& box = *PlayListBox;
    const int v = box.ListIndex();
    if (v >= 0 && v < box.ListCount()) {
        SetCurrent();
        const bool wasLast = v == box.ListCount() - 1;
        bool removedPlaying = false;
        if (v == Globals::CurrentSong && Playing) {
            if (box.ListCount() >= 2)
                Globals::Direction = QStringLiteral("NEXT");
            else
                Fading = -1;
            Calls().StopPlaying();
            removedPlaying = true;
        } else if (Playing && v == LastCS && Globals::p1Status && Globals::p2Status
            && (LastCP == 1 || LastCP == 2) && LastCP != Globals::CurrentPlayer) {
            EndOutgoingSong();
        }
        PlaylistRows::RemoveEntry(box, v);
        NoUpdate = true;
        if (Globals::NrOfSongs > 0) {
            box.SetListIndex(wasLast ? Globals::NrOfSongs - 1 : v);
            TraceCurrent();
            if (removedPlaying && box.ListIndex() >= 0) {
                Globals::CurrentSong = box.ListIndex();
                // A random pick made before the removal may name a row that is gone.
                if (Globals::NextRandom >= Globals::NrOfSongs) {
                    RandomSelector();
                    if (Globals::NextRandom == -1 || Globals::NextRandom >= Globals::NrOfSongs)
                        RandomSelector2();
                    if (Globals::NextRandom >= Globals::NrOfSongs)
                        Globals::NextRandom = 0;
                }
                Calls().StartPlaying();
            }
        } else {
            // Nothing is left to play: the stop above was immediate.
            Globals::CurrentSong = 0;
            LoadedListLossy = false; // nothing is left of what was read
        }
        PlaylistRows::KeepCurrentValid();
        // The open mixer shows the row selected now, not the one removed (an emptied list is
        // the caller's to show).
        if (Globals::NrOfSongs > 0)
            ReloadOpenMixer();
    }

    CalcTotal();
    if (StartsWith(CurName, QStringLiteral("Nr of items in")))
        NameFieldUpdate(QStringLiteral("Nr of items in playlist: ") + Str(Globals::NrOfSongs));
    else if (StartsWith(CurName, QStringLiteral("Total playing")))
        NameFieldUpdate(QStringLiteral("Total playing time: ") + Globals::TotalLength);
    else
        NameFieldUpdate(PlaylistLine(PlayListName));
    RandomSelector();
    if (Globals::NextRandom == -1)
        RandomSelector2();
    UpdatePlaylist();
    UpdateSaveButt();
    if (Globals::NrOfSongs < 2) {
        SetDownKey(0);
        SetUpKey(0);
    }
    // The removal's own selection change is over (an emptied list makes none).
    NoUpdate = false;
}

void MainWin::UpdateLength()
{
    const int row = Globals::CurrentSong;
    if (row < 0 || row >= PlayListBox->ListCount())
        return;
    PlayListBox->SetCell(row, PlaylistRows::LengthColumn,
        TimeCnv(Globals::TrimEnd[row + 1] - Globals::TrimStart[row + 1]));
    UpdatePlaylist();
}

// ---- Adding a file ----------------------------------------------------------------------------

void MainWin::AddFiles(std::shared_ptr<FolderItem> file)
{
    const bool insertAt = Keyboard::AsyncShiftKey() || Pasting;
    Pasting = false;
    enum class Summary { Count, Total, Name } summary = Summary::Name;
    if (StartsWith(CurName, QStringLiteral("Nr of items")))
        summary = Summary::Count;
    else if (StartsWith(CurName, QStringLiteral("Total playing time: ")))
        summary = Summary::Total;
    Mcurrent = CurName;
    if (!file)
        return;

    auto refuse = [&file] {
        Globals::Fixfile = file;
        TheNixWin.Get()->Show();
    };

    ListBox& box = *PlayListBox;
    bool added = false;
    bool tailOnly = false;
    int selectedBefore = -1;
    const FileIntake::Route route = FileIntake::RouteOf(*file);
    switch (route) {
    case FileIntake::Route::BadName:
        // Nothing to re-type: the user is told what is wrong with the name, and a drain goes
        // on with the next file.
        NameRefusals << FileIntake::NameRefusal(*file, FileIntake::NameProblemOf(*file));
        if (!Draining)
            TellNameRefusals();
        return;
    case FileIntake::Route::Refuse:
        refuse();
        return;
    case FileIntake::Route::Unreadable:
    case FileIntake::Route::BadSkin:
        // Told with the other refusals of the drop, with the file's name and why.
        SizeRefusals << (route == FileIntake::Route::BadSkin ? FileIntake::SkinRefusal(*file)
                                                              : FileIntake::UnreadableRefusal(*file));
        if (!Draining)
            TellNameRefusals();
        return;
    case FileIntake::Route::Skin:
        Globals::OpenSkin = file->AbsolutePath();
        ErrTimer->SetPeriod(250);
        ErrTimer->SetMode(1);
        tailOnly = true;
        break;
    case FileIntake::Route::Playlist:
        LoadList(file);
        if (Keyboard::AsyncCommandKey() || TypeUpdateFlag) {
            TypeUpdateWithProgress();
            TypeUpdateFlag = false;
        }
        tailOnly = true;
        break;
    case FileIntake::Route::Missing:
        // Nothing is there (gone, or a loop of links): the name line says so once the drop
        // is in; the list is as it was.
        MissingArrivals << file->AbsolutePath();
        if (!Draining)
            TellMissingArrivals();
        return;
    case FileIntake::Route::Media: {
        if (Globals::NrOfSongs >= Globals::MaxSongs) {
            NameFieldUpdate(kFullMessage);
            ErrTimer->SetMode(1);
            tailOnly = true;
            break;
        }
        const auto inspection = FileIntake::Inspect(*file);
        if (inspection.outcome == FileIntake::Inspection::Outcome::TooLarge) {
            // Not a file type the program lacks: the user is told its pictures' size, with
            // the other refusals of the drop.
            NameFieldUpdate(Mcurrent);
            SizeRefusals << FileIntake::SizeRefusal(*file, inspection.oversize);
            if (!Draining)
                TellNameRefusals();
            return;
        }
        if (inspection.outcome == FileIntake::Inspection::Outcome::Unplayable) {
            NameFieldUpdate(Mcurrent);
            refuse();
            return;
        }
        if (inspection.outcome == FileIntake::Inspection::Outcome::Refused) {
            refuse();
            return;
        }
        selectedBefore = box.ListIndex();
        if (selectedBefore < 0) {
            PlaylistRows::InsertEntry(box, box.ListCount(), inspection.entry, inspection.cells);
        } else {
            const int r = insertAt ? selectedBefore : selectedBefore + 1;
            SetCurrent();
            PlaylistRows::InsertEntry(box, r, inspection.entry, inspection.cells);
        }
        added = true;
        break;
    }
    }

    if (!tailOnly) {
        Globals::NrOfSongs = box.ListCount();
        if (added && selectedBefore >= 0) {
            if (!Keyboard::AsyncShiftKey() && selectedBefore + 1 < box.ListCount())
                box.SetListIndex(selectedBefore + 1);
            TraceCurrent();
        }
        if (!Playing) {
            SetSaveKey(1);
            Globals::Changed = true;
            switch (summary) {
            case Summary::Count:
                NameFieldUpdate(QStringLiteral("Nr of items in playlist: ") + Str(Globals::NrOfSongs));
                break;
            case Summary::Total:
                CalcTotal();
                NameFieldUpdate(QStringLiteral("Total playing time: ") + Globals::TotalLength);
                break;
            case Summary::Name:
                NameFieldUpdate(PlaylistLine(PlayListName));
                break;
            }
            Globals::PlayStart = true;
        }
    }

    if (Playing) {
        RandomSelector();
        if (Globals::NextRandom == -1)
            RandomSelector2();
        if (StartsWith(CurName, QStringLiteral("Next song:")))
            NameFieldUpdate(QStringLiteral("Next song: ") + CheckNextSong());
        // A line that shows the list's count or total while a song plays follows the list too.
        if (!tailOnly && summary == Summary::Count)
            NameFieldUpdate(QStringLiteral("Nr of items in playlist: ") + Str(Globals::NrOfSongs));
        if (!tailOnly && summary == Summary::Total)
            CalcTotal();
    }
    if (Globals::NoSelAtDrop)
        box.SetListIndex(-1);
    UpdatePlaylist();
    Depth = 0;
}

// ---- Drop queue -------------------------------------------------------------------------------

void MainWin::Dropper_Open()
{
    // Any file, folder or volume may be dropped anywhere on the window; the folder walk and
    // AddFiles do all the filtering.
    if (Dropper)
        Dropper->AcceptFileDrop(true);
    PlaylistFile::RegisterSniffer();
}

void MainWin::AddZorter(std::shared_ptr<FolderItem> item)
{
    if (!item)
        return;
    if (DropQueue::Queue(*zorter, *item, MaxDepth < 1 ? 1 : MaxDepth, Depth, &UnreadableFolders))
        FoldersLeftDeeper = true;
}

void MainWin::TellMissingArrivals()
{
    if (MissingArrivals.isEmpty() && UnreadableFolders.empty())
        return;
    const int others = int(MissingArrivals.size() + UnreadableFolders.size()) - 1;
    if (!MissingArrivals.isEmpty()) {
        NameFieldUpdate(FileIntake::MissingMessage(MissingArrivals, others));
    } else {
        const auto& [path, error] = UnreadableFolders.front();
        NameFieldUpdate(FileIntake::UnreadableFolderMessage(path, error, others));
    }
    MissingArrivals.clear();
    UnreadableFolders.clear();
    ErrTimer->SetPeriod(kTooDeepMs);
    ErrTimer->SetMode(Timer::ModeSingle);
}

void MainWin::TellNameRefusals()
{
    if (NameRefusals.isEmpty() && SizeRefusals.isEmpty())
        return;
    const QString message = FileIntake::RefusalsMessage(std::exchange(NameRefusals, {}), std::exchange(SizeRefusals, {}));
    Dialogs::Beep();
    Dialogs::MsgBox(message);
}

void MainWin::HoldDocument(std::shared_ptr<FolderItem> item)
{
    if (item)
        HeldDocuments.push_back(std::move(item));
}

void MainWin::QueueArrival(std::shared_ptr<FolderItem> item)
{
    if (!item)
        return;
    if (Draining)
        ArrivedWhileDraining.push_back(std::move(item));
    else
        AddZorter(std::move(item));
}

void MainWin::Dropper_DropObject(const QStringList& paths)
{
    // A drop that reaches the window while a drain runs waits for its end: draining at once
    // would run a second drain over the queue the first is still taking rows from.
    if (Draining) {
        for (const QString& path : paths)
            QueueArrival(FolderItem::FromPath(path));
        return;
    }
    Globals::NoSelAtDrop = PlayListBox->ListIndex() == -1;
    const DrainStart start = Remember(*this);
    for (const QString& path : paths)
        AddZorter(FolderItem::FromPath(path));
    DrainQueue(*this, 0, start);
    RefreshMenus();
}

void MainWin::DCTimer_Action()
{
    // The running drain turned the event loop (a notice it opened, a loaded list being read
    // again): this action, auto-start and drain alike, runs once that drain is over.
    if (Draining) {
        DCTimer->SetMode(Timer::ModeSingle);
        return;
    }
    const int offset = memzorter;
    const DrainStart start = Remember(*this);
    DCTimer->SetMode(0);
    if (DCTimer->Period() == 550) {
        DCTimer->SetPeriod(500);
        if (!Playing && Globals::AnyWinUp == 0 && Globals::NrOfSongs >= 1) {
            PlaylistRows::KeepCurrentValid();
            SetPlayKey(2);
            BypassRandom = true;
            Playing = true;
            Calls().StartPlaying();
        }
    }
    // A handed-over folder with nothing to queue still comes here, to say why.
    if (zorter->ListCount() > 0 || FoldersLeftDeeper || !UnreadableFolders.empty())
        DrainQueue(*this, offset, start);
    RefreshMenus();
}

// ---- Playlist file ----------------------------------------------------------------------------

bool MainWin::SaveList(const QString& mode)
{
    std::shared_ptr<FolderItem> file = PlayListPath;
    if (StrEqual(mode, QStringLiteral("ASK")) || !file) {
        file = Dialogs::GetSaveFolderItem(QStringLiteral("TEXT"),
            PlayListName.isEmpty() ? QStringLiteral("New Playlist") : PlayListName);
        if (!file)
            return false;
    }
    QString unstorable;
    switch (PlaylistFile::Write(file->AbsolutePath(), &unstorable)) {
    case PlaylistFile::WriteResult::Locked:
        Dialogs::Beep();
        Dialogs::MsgBox(kLockedMessage);
        return false;
    case PlaylistFile::WriteResult::CannotCreate:
        Dialogs::Beep();
        Dialogs::MsgBox(QStringLiteral("Error! The file could not be created (Volume full?)"));
        return false;
    case PlaylistFile::WriteResult::NotOneLine:
        Dialogs::Beep();
        Dialogs::MsgBox(QStringLiteral("Error! The playlist could not be saved: the name or path of \"")
            + unstorable + QStringLiteral("\" holds a line break."));
        return false;
    case PlaylistFile::WriteResult::Written:
        break;
    }
    PlayListPath = file;
    PlayListName = file->Name();
    Globals::PLPath = file->AbsolutePath();
    LoadedListLossy = false; // the file now holds the whole list
    NameFieldUpdate(QStringLiteral("Playlist: ") + file->Name());
    if (Playing)
        ErrTimer->SetMode(1);
    Globals::Changed = false;
    UpdateSaveButt();
    return true;
}

void MainWin::LoadList(std::shared_ptr<FolderItem> file)
{
    Globals::LoadAction = 2;
    // Rebuilding the rows may take the selection away; a list loaded without one changes none.
    const OwnSelectionEdit edit(*this);
    TypeUpdateFlag = false;
    bool append = false;
    if ((Globals::Changed && Globals::NrOfSongs > 0) || !PlayListName.isEmpty()) {
        if (PlayListName.isEmpty())
            PlayListPath.reset();
        SaveFirst::Ask();
        if (Globals::LoadAction == 1) {
            Dialogs::Beep();
            // The current list is kept when it could not be saved (cancelled or failed).
            if (!SaveList(QStringLiteral("DONTASK")))
                Globals::LoadAction = 0;
        }
        append = Globals::LoadAction == 3;
    }
    if (!file && Globals::LoadAction >= 1)
        file = Dialogs::GetOpenFolderItem(QStringLiteral("TEXT"));

    bool refused = false;
    if (file && file->Exists() && file->IsRegularFile() && file->Length() > 0 && Globals::LoadAction >= 1) {
        const PlaylistFile::Contents contents = PlaylistFile::Read(file->AbsolutePath());
        if (contents.refusedAsPreferences) {
            NameFieldUpdate(QStringLiteral(">> Error! Leave the prefsfile alone!"));
            ErrTimer->SetMode(1);
            refused = true;
        } else if (!contents.IsPlaylist()) {
            // Any file can be chosen: one that is not a playlist changes nothing.
            Dialogs::Beep();
            const auto parent = file->Parent();
            Dialogs::MsgBox(QStringLiteral("This file cannot be loaded as a playlist:\n\n\"") + file->Name()
                + QStringLiteral("\" (in ") + (parent ? parent->AbsolutePath() : QString()) + QStringLiteral("): ")
                + contents.RefusalReason() + QStringLiteral(".\n\nNothing was loaded."));
            refused = true;
        } else {
            ListBox& box = *PlayListBox;
            PlayListPath = file;
            LoadedListLossy = contents.Lossy();
            const int n0 = box.ListCount();
            // The song that plays fades out as at a stop (when the preferences ask for it);
            // nothing plays after it.
            if (!append)
                StopSongOfOldList();
            if (contents.typeUpdate)
                TypeUpdateFlag = true;
            Globals::PLimagePath = contents.hasImage ? contents.imagePath : QString();
            Globals::Changed = append;
            PlayListName = file->Name();
            Globals::PLPath = file->AbsolutePath();
            if (!Globals::PLimagePath.isEmpty())
                Globals::PLimage = Picture::FromFile(Globals::PLimagePath);
            const bool leftOut = PlaylistLoad::Store(box, contents, append, TypeUpdateFlag).leftOut;
            PlaylistRows::KeepCurrentValid();
            ReloadOpenMixer(); // the selection is gone with the old rows
            UpdateSaveButt();
            if (append && n0 > 0) {
                PlayListName.clear();
                if (!Playing) {
                    NameFieldUpdate(QStringLiteral("Playlist '") + file->Name() + QStringLiteral("' appended..."));
                    ErrTimer->SetMode(1);
                }
            } else {
                NameFieldUpdate(QStringLiteral("Playlist: ") + PlayListName);
            }
            // A list read only in part is no longer what its file holds: saving it there would
            // cut the file down to what was read. It is an unsaved list, bound to no file: Save
            // and Save as ask for a name, and quitting or a new list asks about it.
            if (LoadedListLossy) {
                PlayListPath.reset();
                PlayListName.clear();
                Globals::Changed = true;
                UpdateSaveButt();
            }
            if (leftOut) {
                // Long enough to be read: what was left out is not in the list.
                NameFieldUpdate(kLeftOutMessage);
                ErrTimer->SetPeriod(kTooDeepMs);
                ErrTimer->SetMode(1);
            } else if (LoadedListLossy) {
                NameFieldUpdate(QStringLiteral(">> Playlist read only in part!"));
                ErrTimer->SetMode(1);
            }
        }
    }
    if (!refused && Keyboard::AsyncCommandKey())
        TypeUpdateFlag = true;
    SetLoadKey(1);
}

// ---- Re-inspection ----------------------------------------------------------------------------

void MainWin::LoadPlaylistAndReinspect()
{
    LoadList(nullptr);
    Calls().UpdatePlaylist();
    if (TypeUpdateFlag) {
        TypeUpdateWithProgress();
        TypeUpdateFlag = false;
    }
}

void MainWin::TypeUpdateWithProgress()
{
    TypeUpdateWin* progress = TheTypeUpdateWin.Get();
    progress->Show();
    progress->RefreshRect(1, 1, progress->Width() - 2, progress->Height() - 2);
    TypeUpdate();
}

void MainWin::TypeUpdate()
{
    TheTypeUpdateWin.Get()->ProgressBar1->SetMaximum(Globals::NrOfSongs);
    // The event loop turns after each entry: playback goes on and the progress shows. The
    // count is read again each time, and the progress window taken again (it may have been
    // closed meanwhile).
    for (int element = 1; element <= Globals::NrOfSongs && element <= PlayListBox->ListCount(); ++element) {
        TheTypeUpdateWin.Get()->ProgressBar1->SetValue(element);
        if (!StrEqual(PlayListBox->Cell(element - 1, PlaylistRows::LengthColumn), QStringLiteral("????"))) {
            Reinspect(*this, element);
            Globals::CorrectSongLevels(element);
        }
        EventLoop::Yield();
    }
    TypeUpdateFlag = false;
    // The view shows what the run found (the rows were drawn before it, lengths still blank),
    // and so does a name line that shows the total.
    Calls().UpdatePlaylist();
    CalcTotal();
    if (TypeUpdateWin* progress = TheTypeUpdateWin.Instance())
        progress->Close();
    // Saving over a file that was read with entries lost or garbled would make the loss final.
    if (!LoadedListLossy)
        TheTypesUpdated.Get()->Show();
}

void MainWin::Event_Activate()
{
    if (ExtOperation) {
        int first = 1;
        int last = Globals::NrOfSongs;
        if (!ExtAll) {
            const int selected = PlayListBox->ListIndex();
            first = selected + 1;
            last = selected >= 0 ? selected + 1 : 0;
        }
        ExtOperation = false;
        for (int element = first; element >= 1 && element <= last; ++element)
            Reinspect(*this, element);
        CalcTotal(); // the tool may have changed the lengths
    }
    ExtAll = false;
}

// ---- Marking a file with the program's type ---------------------------------------------------

void MainWin::SetType()
{
    const int element = PlayListBox->ListIndex() + 1;
    if (element < 1 || element > Globals::NrOfSongs || !StrEqual(Globals::SongType[element], QStringLiteral("MP3"))) {
        Dialogs::Beep();
        return;
    }
    const auto file = FolderItem::FromPath(Globals::SongPath[element]);
    if (file->Exists() && file->Locked()) {
        Dialogs::Beep();
        Dialogs::MsgBox(kLockedMessage);
        return;
    }
    if (file->Exists() && file->IsRegularFile() && file->Length() != 0) {
        file->SetMacCreator(QStringLiteral("Qzvt"));
        file->SetMacType(QStringLiteral("MPEG"));
        return;
    }
    Globals::CurrentSong = element - 1;
    TheSearchWin.Get()->Show();
}

// ---- Remove button ----------------------------------------------------------------------------

bool MainWin::KnappRemove_MouseDown(int x, int y)
{
    (void)x;
    (void)y;
    if (Globals::NrOfSongs == 0 || PlayListBox->ListIndex() < 0)
        return false;
    SetRemoveKey(2);
    buttdwn = 1;
    if (Globals::ClickSound && Globals::zClick2)
        Globals::zClick2->Play();
    if (Keyboard::AsyncCommandKey() || Globals::NrOfSongs == 1) {
        // The song that plays fades out as at a stop (when the preferences ask for it);
        // nothing plays after it.
        StopSongOfOldList();
        PlayListBox->SetListIndex(-1);
        PlaylistRows::Clear(*PlayListBox);
        PlayListName.clear();
        LoadedListLossy = false;
        NameFieldUpdate(kNoName);
        SetRemoveKey(0);
        SetDownKey(0);
        SetUpKey(0);
        SetSaveKey(0);
        Globals::Changed = true;
        if (Scroller)
            Scroller->SetEnabled(false);
        UpdatePlaylist();
    } else {
        const OwnSelectionEdit edit(*this);
        RemoveSong();
        if (Globals::NrOfSongs == 0 && Globals::xWinUp)
            TheXfadeWin.Get()->UpdateXWin();
        DCTimer->SetPeriod(1000);
        DCTimer->SetMode(1);
    }
    return true;
}

void MainWin::KnappRemove_MouseDrag(int x, int y)
{
    (void)x;
    (void)y;
    if (DCTimer->Mode() != 0)
        return;
    const OwnSelectionEdit edit(*this);
    buttdwn = 1;
    if (PlayListBox->ListIndex() < 0 && PlayListBox->ListCount() > 0)
        PlayListBox->SetListIndex(0);
    RemoveSong();
    if (Globals::NrOfSongs == 0 && Globals::xWinUp)
        TheXfadeWin.Get()->UpdateXWin();
    DCTimer->SetPeriod(200);
    DCTimer->SetMode(1);
}

void MainWin::KnappRemove_MouseUp(int x, int y)
{
    (void)x;
    (void)y;
    DCTimer->SetPeriod(500);
    buttdwn = 0;
    if (Globals::NrOfSongs > 0) {
        SetRemoveKey(3);
    } else {
        SetRemoveKey(0);
        Globals::PLimagePath.clear();
        Globals::PLimage.reset();
    }
}

void MainWin::KnappRemove_MouseEnter()
{
    if (Globals::NrOfSongs > 0 && PlayListBox->ListIndex() >= 0)
        SetRemoveKey(3);
    if (Globals::Helptexts) {
        Globals::HelpText = QStringLiteral("Click this button to remove a selected item in the playlist");
        HelpAreaUpdate();
    }
}

void MainWin::KnappRemove_MouseExit()
{
    SetRemoveKey(Globals::NrOfSongs > 0 ? 1 : 0);
    Globals::HelpText.clear();
    HelpAreaUpdate();
}

// ---- Playlist list box events -----------------------------------------------------------------

void MainWin::PlayListBox_Open()
{
    // Every file may be dropped on the visible list box; the drop reaches the window's drop
    // target (Dropper), which queues and filters it.
}

void MainWin::PlayListBox_Change()
{
    RefreshMenus();
    const int row = PlayListBox->ListIndex();
    if (!NoUpdate) {
        ReloadOpenMixer();
        if (row > Offset + 11) {
            Offset = row - 11;
            if (Scroller)
                Scroller->SetValue(Offset);
        }
        if (row < Offset && Offset > 0) {
            Offset = std::max(row, 0);
            if (Scroller)
                Scroller->SetValue(Offset);
        }
        UpdatePlaylist();
    }
    if (!Playing)
        UpdateTrimMarkers(row);
    NoUpdate = false;
    if (buttdwn == 0) {
        if (row < 0) {
            SetUpKey(0);
            SetDownKey(0);
            SetRemoveKey(0);
        } else {
            if (Globals::NrOfSongs >= 1)
                SetRemoveKey(1);
            if (Globals::NrOfSongs >= 2) {
                SetUpKey(1);
                SetDownKey(1);
            }
        }
    }
}

void MainWin::PlayListBox_DoubleClick()
{
    if (Globals::NrOfSongs == 0)
        return;
    const bool command = Keyboard::AsyncCommandKey();
    const bool shift = Keyboard::AsyncShiftKey();
    if (command && shift) {
        const int element = Globals::CurrentSong + 1;
        if (Playing || element < 1 || element > Globals::NrOfSongs
            || !StrEqual(Globals::SongType[element], QStringLiteral("MP3"))) {
            Dialogs::Beep();
            return;
        }
        TheID3Win.Get()->Show();
        return;
    }
    if (command) {
        const QPoint place = DockedMixerPlace();
        Calls().ShowMixerAt(place.x(), place.y());
        return;
    }
    Calls().StopPlaying();
    const int selected = PlayListBox->ListIndex();
    Globals::CurrentSong = selected >= 0 ? selected : PlayListBox->ListCount() - 1;
    SetPlayKey(2);
    BypassRandom = true;
    if (Timer1->Mode() != 1) {
        Calls().StopPlaying();
    } else if (!Mixing) {
        Globals::p1Status = false;
        Globals::p2Status = false;
        if (mp3Player1)
            mp3Player1->Stop();
        if (mp3Player2)
            mp3Player2->Stop();
        // The stop fade just armed for the song that played ends with it: left under way, it
        // would hold back the fades of the song that starts now.
        if (Fading > 0) {
            Fading = 0;
            FadePlayer = 0;
        }
    }
    Calls().StartPlaying();
}

void MainWin::PlayListBox_MouseExit()
{
    Globals::HelpText.clear();
    HelpAreaUpdate();
}
