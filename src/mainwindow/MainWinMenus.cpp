// The main window's menu enabling and menu commands: which items are usable in which state of
// the program, and what each command does.
#include "mainwindow/MainWin.h"

#include "app/AppMenuBar.h"
#include "app/StartupMenus.h"
#include "dialogs/AboutWin.h"
#include "dialogs/Mappinfo.h"
#include "dialogs/WarningWin.h"
#include "framework/Dialogs.h"
#include "framework/FolderItem.h"
#include "framework/Fonts.h"
#include "framework/ListBox.h"
#include "framework/MenuBar.h"
#include "framework/MenuItem.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "mainwindow/Docking.h"
#include "mainwindow/MainWinCalls.h"
#include "mainwindow/ToolCommand.h"
#include "media/SystemVolume.h"
#include "playlist/SortWin.h"
#include "skins/SkinInfoWin.h"
#include "state/Globals.h"
#include "state/SongArrays.h"
#include "system/Reveal.h"
#include "video/VideoCDWindows.h"

#include <cmath>

namespace {

// An item the menu bar does not hold is passed over, so a rule naming it has no effect and raises
// no error.
void Enable(MenuBar& bar, const char* name, bool on)
{
    if (MenuItem* item = bar.Find(QLatin1String(name)))
        item->SetEnabled(on);
}

// The type of an entry by its 0-based row; element 0 (always empty) for no row.
QString TypeOfRow(int row)
{
    // The song arrays count from 1 and list rows from 0: row -1 gives element 0, row 0 gives
    // element 1. Anything outside 0 to MaxSongs yields an empty type instead of reading past the
    // array.
    const int element = row + 1;
    return element >= 0 && element <= Globals::MaxSongs ? Globals::SongType[element] : QString();
}

// The selected entry's file, or empty when no row is selected.
QString SelectedPath(const ListBox& list)
{
    // Row MaxSongs - 1 is the last one accepted, since it reads element MaxSongs.
    const int row = list.ListIndex();
    return row >= 0 && row < Globals::MaxSongs ? Globals::SongPath[row + 1] : QString();
}

} // namespace

// Works out the whole menu state afresh from the playlist, the selection and the playback flags.
// The named items are switched both on and off by the rules; the loops over font and skin items
// below only switch on, so they do not disable an item that has dropped out of range.
void MainWin::Event_EnableMenuItems()
{
    ::MenuBar& bar = AppMenuBar();
    const bool songs = Globals::NrOfSongs >= 1;
    const bool selection = PlayListBox->ListIndex() >= 0;
    const QString selectedType = TypeOfRow(PlayListBox->ListIndex());
    const QString currentType = TypeOfRow(Globals::CurrentSong);
    const bool mp3Stopped = !Playing && StrEqual(selectedType, "MP3");
    const bool pictureFull = Playing && StrEqual(selectedType, "PICT") && Globals::PictFull;

    // All conditions are evaluated while the table is built, before the first item changes, so
    // every rule sees the same state.
    const struct {
        const char* name;
        bool on;
    } rules[] = {
        { "FileNewplaylist", songs },
        { "FileOpenplaylist", true },
        { "FileSaveplaylist", songs && Globals::Changed },
        // A list read in part from a file is as much a list to name as a loaded one.
        { "SaveAs", songs && (!PlayListName.isEmpty() || LoadedListLossy) },
        { "Reveal", songs && selection },
        { "EditUndo", false },
        { "EditCut", songs && selection },
        { "EditCopy", songs && selection },
        { "EditPaste", !CutPasteItem.isEmpty() },
        { "EditClear", songs && selection },
        { "FilePreferences", !pictureFull },
        { "Screenfont", true },
        { "ResetWindow", Top() != 22 && Left() != 2 && !pictureFull },
        { "WindowsFullscreenmode",
            Playing && !StrEqual(currentType, "PICT") && !StrEqual(currentType, "FILM") && !pictureFull },
        { "WindowsMix", !pictureFull },
        { "WindowsSort", Globals::NrOfSongs >= 2 },
        { "Randomplayback", true },
        { "Loopedplayback", true },
        { "Functionsvolup", true },
        { "FunctionsVolDown", true },
        { "ID3tageditor", mp3Stopped },
        { "SetTC", mp3Stopped },
        { "FileEjectCD", false },
        { "FileAddVCD", !Playing },
        { "currskin", true },
        { "AppleAboutORVEL", true },
    };
    for (const auto& rule : rules)
        Enable(bar, rule.name, rule.on);
    // The wording uses the same test as ToggleMixer, so it names what the command will do: a mixer
    // that is open but still hidden after a presentation reads "Open Trackmixer".
    if (Globals::xWinUp) {
        bar.Item(QStringLiteral("WindowsMix"))
            .SetText(MixerShownToUser() ? QStringLiteral("Close Trackmixer") : QStringLiteral("Open Trackmixer"));
    }

    // Only the first fonter items are enabled, but the check mark is set or cleared on each one,
    // so an earlier choice loses its mark.
    const auto fonts = bar.Elements(QStringLiteral("FSfont"));
    for (int i = 0; i < int(fonts.size()); ++i) {
        MenuItem* font = fonts[std::size_t(i)];
        if (i < fonter)
            font->SetEnabled(true);
        // Items name the face (Monaco draws as DejaVu Sans Mono); the setting may hold either.
        font->SetChecked(StrEqual(Fonts::FaceName(font->Text()), Fonts::FaceName(Globals::Bigfont)));
    }

    // The two name lists run in parallel: the submenu and its elements share an index, so the
    // element list must be at least as long as the submenu list. The limit of 27 matches the skin
    // handlers below, A to Z and then xx.
    const QStringList& submenus = SkinSubmenuNames();
    const QStringList& elements = SkinElementNames();
    for (int letter = 0; letter < submenus.size() && letter < 27; ++letter) {
        const int count = MenuCount(letter);
        if (MenuItem* submenu = bar.Find(submenus[letter]))
            submenu->SetEnabled(count > 0);
        // A letter without skins has its submenu disabled above and its elements left as they are.
        if (count <= 0)
            continue;
        // Bounded by both the counted skins and the items present, since the two numbers may
        // differ: 5 skins with 3 items enables 3.
        const auto skins = bar.Elements(elements[letter]);
        for (int i = 0; i < count && i < int(skins.size()); ++i)
            skins[std::size_t(i)]->SetEnabled(true);
    }

    // Without tools the first item is the information entry, which stays usable during playback
    // too.
    const auto tools = bar.Elements(QStringLiteral("Toolmenuitem"));
    if (Toolz <= 0) {
        if (!tools.empty())
            tools.front()->SetEnabled(true); // "Information…"
    } else {
        for (int i = 0; i < Toolz && i < int(tools.size()); ++i) {
            MenuItem* tool = tools[std::size_t(i)];
            if (tool->IsSeparator())
                continue;
            // During playback a tool is usable only if its command key is H; when nothing plays,
            // all tools in range are.
            tool->SetEnabled(!Playing || StrEqual(tool->CommandKey(), QStringLiteral("H")));
        }
    }
}

// ---- File ------------------------------------------------------------------------------------

bool MainWin::_AppleAboutORVEL_Action()
{
    TheAboutWin.Get()->Show();
    return false;
}

// Does not empty the list itself: it shows the warning window, and does nothing when the list is
// already empty.
bool MainWin::_FileNewplaylist_Action()
{
    if (Globals::NrOfSongs > 0)
        TheWarningWin.Get()->Show();
    return false;
}

bool MainWin::_FileOpenplaylist_Action()
{
    // The button is drawn in state 2 before loading begins, as the Enter key does with
    // SetPlayKey(2) before StartPlaying.
    SetLoadKey(2);
    LoadPlaylistAndReinspect();
    return false;
}

bool MainWin::_FileSaveplaylist_Action()
{
    // A list without a name takes the same "ASK" path as Save As.
    SaveList(PlayListName.isEmpty() ? QStringLiteral("ASK") : QStringLiteral("DONTASK"));
    return false;
}

bool MainWin::_SaveAs_Action()
{
    SaveList(QStringLiteral("ASK"));
    return false;
}

// Works as a toggle: with the preferences already open it closes them and leaves SavedVolume and
// the button alone.
bool MainWin::_FilePreferences_Action()
{
    if (Globals::PrefsUp) {
        Calls().ClosePrefs();
        return false;
    }
    // Read before the window appears, so it holds the level from before anything is changed there.
    SavedVolume = SystemVolume::Tenths();
    ShowPrefsBeside();
    SetPrefsKey(2);
    Calls().PlayClick(2);
    return false;
}

bool MainWin::_FSFont_Action(int index)
{
    // The check mark is not moved here; Event_EnableMenuItems sets it from Bigfont when it next
    // runs.
    Globals::Bigfont = StartupMenus::ScreenFontFor(FSfont(index).Text());
    return false;
}

// ---- Functions -------------------------------------------------------------------------------

bool MainWin::_ResetWindow_Action()
{
    SetTop(Globals::OSX ? 45 : 43);
    SetLeft(Globals::OSX ? 1 : 7);
    return false;
}

bool MainWin::_WindowsFullscreenmode_Action()
{
    // Tests the playing state and type again instead of relying on the item being disabled, so a
    // command that arrives for a film or picture does nothing.
    const QString type = CurrentType();
    if (Playing && !StrEqual(type, "FILM") && !StrEqual(type, "PICT"))
        InitFullscreen();
    return false;
}

bool MainWin::_WindowsMix_Action()
{
    // Takes the same path as a press on Canvas1, so menu and click cannot disagree about opening
    // or closing.
    ToggleMixer();
    return false;
}

bool MainWin::_WindowsSort_Action()
{
    TheSortWin.Get()->Show();
    return false;
}

namespace {

// After the play order changed: a name line naming the next song names the new one, any other
// shows the play mode for a moment.
void RefreshAfterPlayModeChange(MainWin& window)
{
    // "Next song:" is exactly 10 characters, so the prefix matches whatever title follows it.
    if (StrEqual(window.CurName.left(10), QStringLiteral("Next song:")))
        window.Calls().NameFieldUpdate(QStringLiteral("Next song: ") + window.Calls().CheckNextSong());
    else
        window.ReportPlaymode();
}

} // namespace

// Sets the flag and the menu's check mark together; changing Globals::RandomPlay directly would
// leave the mark behind.
void MainWin::SetRandomPlay(bool on)
{
    Globals::RandomPlay = on;
    Randomplayback().SetChecked(on);
}

bool MainWin::_Randomplayback_Action()
{
    // The mode changes before the refresh, so CheckNextSong is asked under the new play order.
    SetRandomPlay(!Globals::RandomPlay);
    RefreshAfterPlayModeChange(*this);
    return false;
}

bool MainWin::_Loopedplayback_Action()
{
    Globals::LoopPlay = !Globals::LoopPlay;
    Loopedplayback().SetChecked(Globals::LoopPlay);
    RefreshAfterPlayModeChange(*this);
    return false;
}

// Takes the same step as the "+" key. From 0 the volume goes 36.5, 73, 109.5, 146, 182.5, 219 and
// then 255.5, which the limit turns into 255. At 255 nothing is redrawn.
bool MainWin::_Functionsvolup_Action()
{
    if (Curvolume < 255) {
        Curvolume += 36.5;
        if (Curvolume > 250)
            Curvolume = 255;
        ChangedVol = QStringLiteral("UP");
        Calls().VolPictShow();
    }
    return false;
}

bool MainWin::_FunctionsVolDown_Action()
{
    // From 255 seven steps reach the bottom: 218.5, 182, 145.5, 109, 72.5, 36, and then -0.5,
    // which is raised to 0. ChangedVol is set before VolPictShow in both directions.
    if (Curvolume > 0) {
        ChangedVol = QStringLiteral("DOWN");
        Curvolume -= 36.5;
        if (Curvolume < 0)
            Curvolume = 0;
        Calls().VolPictShow();
    }
    return false;
}

// ---- MP3 and VCD -----------------------------------------------------------------------------

bool MainWin::_ID3tageditor_Action()
{
    // The type is checked again here; with no row selected it is empty, so the command beeps.
    if (StrEqual(TypeOfRow(PlayListBox->ListIndex()), "MP3"))
        Calls().ShowTagEditor();
    else
        Calls().Beep();
    return false;
}

bool MainWin::_SetTC_Action()
{
    SetType();
    return false;
}

bool MainWin::_FileEjectCD_Action() { return false; }

bool MainWin::_FileAddVCD_Action()
{
    // Set before Timer1 is armed, so the flag is in place when the timer fires. The Left and Right
    // keys use the same timer, but in its repeating mode.
    AddVCDflag = true;
    // The progress window is on screen before the search starts, half a second later.
    TheAddingVCD.Get()->Show();
    Timer1->SetMode(Timer::ModeSingle);
    return false;
}

// ---- Skins -----------------------------------------------------------------------------------

bool MainWin::_currskin_Action()
{
    ShowSkinInfo();
    return false;
}

namespace {

// The skin menus' elements: the chosen element's text (with "&&" for each "&") names the skin.
bool ChooseSkinItem(MainWin& window, MenuItem& item)
{
    // SkinLoader takes no argument, so the name has to be stored in Globals::CurrentSkin before
    // the call.
    Globals::CurrentSkin = item.Text();
    window.SkinLoader();
    return false;
}

} // namespace

// One handler for each skin submenu; index is the element's place within that submenu, not among
// all skins.
bool MainWin::_AskinsItem_Action(int index) { return ChooseSkinItem(*this, AskinsItem(index)); }
bool MainWin::_Bskinsitem_Action(int index) { return ChooseSkinItem(*this, Bskinsitem(index)); }
bool MainWin::_CskinsItem_Action(int index) { return ChooseSkinItem(*this, CskinsItem(index)); }
bool MainWin::_DskinsItem_Action(int index) { return ChooseSkinItem(*this, DskinsItem(index)); }
bool MainWin::_EskinsItem_Action(int index) { return ChooseSkinItem(*this, EskinsItem(index)); }
bool MainWin::_FskinsItem_Action(int index) { return ChooseSkinItem(*this, FskinsItem(index)); }
bool MainWin::_GskinsItem_Action(int index) { return ChooseSkinItem(*this, GskinsItem(index)); }
bool MainWin::_HskinsItem_Action(int index) { return ChooseSkinItem(*this, HskinsItem(index)); }
bool MainWin::_IskinsItem_Action(int index) { return ChooseSkinItem(*this, IskinsItem(index)); }
bool MainWin::_JskinsItem_Action(int index) { return ChooseSkinItem(*this, JskinsItem(index)); }
bool MainWin::_KskinsItem_Action(int index) { return ChooseSkinItem(*this, KskinsItem(index)); }
bool MainWin::_LskinsItem_Action(int index) { return ChooseSkinItem(*this, LskinsItem(index)); }
bool MainWin::_MskinsItem_Action(int index) { return ChooseSkinItem(*this, MskinsItem(index)); }
bool MainWin::_NskinsItem_Action(int index) { return ChooseSkinItem(*this, NskinsItem(index)); }
bool MainWin::_OskinsItem_Action(int index) { return ChooseSkinItem(*this, OskinsItem(index)); }
bool MainWin::_PskinsItem_Action(int index) { return ChooseSkinItem(*this, PskinsItem(index)); }
bool MainWin::_QskinsItem_Action(int index) { return ChooseSkinItem(*this, QskinsItem(index)); }
bool MainWin::_RskinsItem_Action(int index) { return ChooseSkinItem(*this, RskinsItem(index)); }
bool MainWin::_SskinsItem_Action(int index) { return ChooseSkinItem(*this, SskinsItem(index)); }
bool MainWin::_TskinsItem_Action(int index) { return ChooseSkinItem(*this, TskinsItem(index)); }
bool MainWin::_UskinsItem_Action(int index) { return ChooseSkinItem(*this, UskinsItem(index)); }
bool MainWin::_VskinsItem_Action(int index) { return ChooseSkinItem(*this, VskinsItem(index)); }
bool MainWin::_WskinsItem_Action(int index) { return ChooseSkinItem(*this, WskinsItem(index)); }
bool MainWin::_XskinsItem_Action(int index) { return ChooseSkinItem(*this, XskinsItem(index)); }
bool MainWin::_YskinsItem_Action(int index) { return ChooseSkinItem(*this, YskinsItem(index)); }
bool MainWin::_ZskinsItem_Action(int index) { return ChooseSkinItem(*this, ZskinsItem(index)); }
// The 27th and last group, after the 26 letters.
bool MainWin::_xxskinsItem_Action(int index) { return ChooseSkinItem(*this, xxskinsItem(index)); }

// ---- Tools -----------------------------------------------------------------------------------

bool MainWin::_Toolmenuitem_Action(int index)
{
    const QString text = Toolmenuitem(index).Text();
    // Both tests are needed: index 0 is an ordinary tool when tools were found, and then its text
    // differs.
    if (index == 0 && text == StartupMenus::InformationText()) {
        TheMappinfo.Get()->Show();
        return false;
    }
    const std::shared_ptr<FolderItem> folder = StartupMenus::ToolsFolder();
    // The folder is looked up at each command, so one that is absent by now gives a beep instead
    // of a launch.
    if (!folder || !folder->Directory()) {
        Calls().Beep();
        return false;
    }
    const int row = PlayListBox->ListIndex();
    // With no selection the tool is run with an empty document path.
    const QString document = row >= 0 ? SelectedPath(*PlayListBox) : QString();
    const ToolCommand::Result result = ToolCommand::Run(folder->AbsolutePath(), text, document,
        ToolCommand::DefaultStarter());
    if (result == ToolCommand::Result::Failed) {
        Calls().Beep();
        return false;
    }
    // Reached for any result but Failed, so a failed start leaves both flags as they were. ExtAll
    // is true for Launched alone.
    ExtOperation = true;
    ExtAll = result == ToolCommand::Result::Launched;
    return false;
}

// ---- Edit ------------------------------------------------------------------------------------

namespace {

// Unlike RefreshAfterPlayModeChange, it leaves any other name line untouched.
void RefreshNextSong(MainWin& window)
{
    if (StrEqual(window.CurName.left(10), QStringLiteral("Next song:")))
        window.Calls().NameFieldUpdate(QStringLiteral("Next song: ") + window.Calls().CheckNextSong());
}

} // namespace

bool MainWin::_EditClear_Action()
{
    // Enabled only with a selection; a shortcut that slipped past the enabling removes nothing.
    if (PlayListBox->ListIndex() < 0)
        return false;
    // Lives until the method returns, so it spans the removal, the mixer update and the name line
    // refresh.
    const OwnSelectionEdit edit(*this);
    Calls().RemoveSong();
    if (Globals::NrOfSongs == 0 && Globals::xWinUp)
        Calls().UpdateMixer();
    RefreshNextSong(*this);
    return false;
}

bool MainWin::_EditCut_Action()
{
    if (PlayListBox->ListIndex() < 0)
        return false;
    // The path must be read before the removal, after which the row holds another entry or none.
    // What is kept is one path, not the file.
    CutPasteItem = SelectedPath(*PlayListBox);
    return _EditClear_Action();
}

bool MainWin::_EditCopy_Action()
{
    // Without a selection the previously cut or copied path is kept.
    if (PlayListBox->ListIndex() >= 0)
        CutPasteItem = SelectedPath(*PlayListBox);
    return false;
}

// CutPasteItem is not cleared, so the same entry can be pasted repeatedly.
bool MainWin::_EditPaste_Action()
{
    if (CutPasteItem.isEmpty())
        return false;
    // Taken before AddFiles, which may change the selection.
    const int selected = PlayListBox->ListIndex();
    DCTimer->SetPeriod(500); // a paste never starts playback
    const std::shared_ptr<FolderItem> file = FolderItem::FromPath(CutPasteItem);
    Pasting = true;
    {
        // The inner block ends this guard right after AddFiles, so the SetListIndex below runs
        // outside it.
        const OwnSelectionEdit edit(*this);
        AddFiles(file);
    }
    Pasting = false;
    TraceCurrent();
    // Selecting the pasted entry is a change of its own: the view draws it selected and the
    // mixer shows it.
    const int row = selected >= 0 ? selected : PlayListBox->ListCount() - 1;
    // With row 3 selected, row 3 is chosen again; with none selected and 10 entries, row 9. An
    // empty list gives -1 and is skipped.
    if (row >= 0 && row < PlayListBox->ListCount())
        PlayListBox->SetListIndex(row);
    return false;
}

bool MainWin::_Reveal_Action()
{
    // An empty path, as when no row is selected, ends the command without a message.
    const QString path = SelectedPath(*PlayListBox);
    if (!path.isEmpty()) {
        Reveal::ShowItem(path, [] {
            Dialogs::MsgBox(QStringLiteral("No file manager answered, so the item cannot be brought to front."));
        });
    }
    return false;
}
