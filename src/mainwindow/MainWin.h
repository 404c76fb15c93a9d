#pragma once

#include "framework/Window.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class Canvas;
class FolderItem;
class Graphics;
class ListBox;
class ListBoxObserver;
class ListBoxView;
class Control;
class MenuItem;
class MoviePlayerControl;
class PrefsMenuItem;
class QuitMenuItem;
class ScrollBar;
class Timer;
class VUCanvas;
class MainWinCalls;
struct OutputChange;

// The program's main window and its hub: one instance for the whole run, reached through
// MainWin::Instance(). It owns the 55 controls and timers (two audio players, the hidden
// playlist and queue lists among them), holds the window-level state that the playback engine,
// the displays, the playlist and the menu commands share, and carries their methods. The method
// bodies live with the part of the program they belong to:
//
//   mainwindow/MainWin.cpp           construction, controls and timers, accessor
//   mainwindow/MainWinKeys.cpp       Event_KeyDown
//   mainwindow/MainWinMouse.cpp      Event_MouseDown
//   mainwindow/MainWinDocking.cpp    collapse triangle, mixer strip, docking, companion notices
//   mainwindow/MainWinEvents.cpp     paint, pointer leaving, close
//   mainwindow/MainWinButtons.cpp    skinned buttons and the drawn playlist
//   mainwindow/MainWinMenus.cpp      menu enabling and menu commands
//   display/MainWinDisplay.cpp       counter, name line, LED, help line, volume picture, bar
//   app/MainWinStartup.cpp           Event_Open (start-up), AddMenuHandlers, menu accessors
//   playlist/MainWinPlaylist.cpp     the playlist model, queue and files
//   playlist/MainWinPlaylistTools.cpp  move up/down buttons and sorting
//   playback/MainWinPlayback.cpp     playing, stopping, the playback tick and its timers
//   prefs/MainWinPrefs.cpp           LoadSettings, Event_CancelClose
//   video/MainWinVideo.cpp           full screen, movie controller, video window checks
//   skins/MainWinSkins.cpp           getAllSkins, SkinLoader
class MainWin : public Window {
public:
    MainWin();
    ~MainWin() override;

    // The one main window, created (and opened) on first use.
    static MainWin& Instance();
    // The window when it exists, else nullptr; never creates.
    static MainWin* InstanceIfOpen();

    // ---- Construction -------------------------------------------------------------------------
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();

    // ---- Controls (owned by the window; timers owned by m_timers) -----------------------------
    Canvas* Dropper { nullptr };
    Canvas* BgCanvas { nullptr };
    Canvas* KnappNer { nullptr };
    Canvas* KnappUpp { nullptr };
    Canvas* KnappSave { nullptr };
    Canvas* KnappLoad { nullptr };
    Canvas* KnappPrefs { nullptr };
    Canvas* KnappPrev { nullptr };
    Canvas* KnappNext { nullptr };
    Canvas* KnappStop { nullptr };
    Canvas* KnappPlay { nullptr };
    Timer* Timer1 { nullptr };
    Timer* CounterTimer { nullptr };
    Canvas* VolPict { nullptr };
    Timer* ErrTimer { nullptr };
    Canvas* Newbar { nullptr };
    Timer* PauseTimer { nullptr };
    Canvas* UpVol { nullptr };
    Canvas* DownVol { nullptr };
    Canvas* KnappPause { nullptr };
    Canvas* KnappRemove { nullptr };
    Canvas* Triangle { nullptr };
    Canvas* Helparea { nullptr };
    Canvas* Count { nullptr };
    Canvas* NameField { nullptr };
    Canvas* GreenLED { nullptr };
    Canvas* Canvas1 { nullptr };
    Timer* WaitTimer { nullptr };
    Timer* DCTimer { nullptr };
    ScrollBar* Scroller { nullptr };
    std::array<Canvas*, 12> PLRad {};
    Canvas* Plarea { nullptr };
    Timer* Smoothplaystart { nullptr };
    Timer* WndTimer { nullptr };
    Timer* imgfix { nullptr };
    Timer* VUTimer { nullptr };
    VUCanvas* VULft { nullptr };
    VUCanvas* VURgt { nullptr };
    Timer* colltimer { nullptr };
    Timer* imgfixfade { nullptr };
    MoviePlayerControl* mp3Player2 { nullptr };
    MoviePlayerControl* mp3Player1 { nullptr };
    // The playlist rows (7 columns; row r is song entry r + 1) and the queue of files waiting to
    // be added (1 column). Both are data lists; the controls named "PlayListBox" and "zorter"
    // (outside the visible area) show them, PlayListBoxView in the plain-list view.
    ListBox* PlayListBox { nullptr };
    ListBox* zorter { nullptr };
    ListBoxView* PlayListBoxView { nullptr };
    ListBoxView* zorterView { nullptr };

    // ---- Table 2: playback state --------------------------------------------------------------
    bool Playing { false };
    bool PauseMode { false };
    bool UserStop { false };
    bool Stopped { false };
    bool Mixing { false };
    bool TheLastsong { false };
    bool BypassRandom { false };
    int Wait { 0 };
    int LastCS { 0 };
    int LastCP { 0 };
    double xcount { 0.0 };
    int justclicked { 0 };
    int tset { 0 };
    bool AddVCDflag { false };
    bool VideoWinUp { false };
    bool PauseOverRide { false };
    // The song that sounds (in its stop fade) is no entry of the list: the list was emptied or
    // replaced under it. CurrentSong then names a row of the new list, or none.
    bool SongLeftList { false };

    // ---- Table 3: stop fade and per-song fades ------------------------------------------------
    int Fading { 0 };
    int FadeVolume { 0 };
    int FadePlayer { 0 };
    int FadeInEngine { 0 };
    int FadeOutEngine { 0 };
    double FadeInVolume { 0.0 };
    double FadeOutVolume { 0.0 };
    // The song that started last may still begin its fade-in (once: a slow rate keeps it in
    // its first seconds longer than the fade lasts).
    bool FadeInDue { false };

    // ---- Table 4: master volume (start values: Curvolume 200.0) -------------------------------
    double Curvolume { 0.0 };
    QString ChangedVol;
    int MemVol { 0 };
    // The system's output volume in tenths when the preferences window was opened; -1 when no
    // sound server answered, and unticking the volume setting then leaves the volume alone.
    int SavedVolume { 0 };

    // ---- Table 5: counter, name line, LED, help line, position bar ----------------------------
    // Start values: counter CounterText::kIdle (a no-break space, then "--:--:--"), CurName "Playlist: <no name>".
    QString counter;
    QString memcount;
    bool ReverseCounter { false };
    QString CurName;
    QString iCurName;
    QString Mcurrent;
    bool LEDstatus { false };
    bool MDual { false };
    QString Lasthelp;
    bool dragHandle { false };
    int Percentage { 0 };
    int ButtExec { 0 };

    // ---- Table 6: pointer-over flags (start value: OverLine -1) -------------------------------
    bool OverTitle { false };
    bool OverCounter { false };
    bool OverLED { false };
    int OverLine { 0 };
    int lastoverLine { 0 };

    // ---- Table 7: playlist, playlist view and adding files (MaxDepth: -1, then 1) -------------
    QString PlayListName;
    std::shared_ptr<FolderItem> PlayListPath;
    int Offset { 0 };
    // The next selection change is the program's own edit: PlayListBox_Change leaves the mixer,
    // the scrolling and the redraw to the edit, and clears it. Set only for the length of the
    // edit (OwnSelectionEdit), so that it never swallows a later change, such as the user's click.
    bool NoUpdate { false };
    int buttdwn { 0 };
    QString CutPasteItem;
    bool Pasting { false };
    int memzorter { 0 };
    int Depth { 0 };
    int MaxDepth { 0 };
    // A folder queued since the last drain held folders deeper than MaxDepth, left unsearched:
    // a drain that adds nothing says so.
    bool FoldersLeftDeeper { false };
    std::vector<std::shared_ptr<FolderItem>> HeldDocuments;
    // Files refused for their names or for what they are (pictures too large, unreadable,
    // unusable skins), told in one message when the drain that met them ends.
    QStringList NameRefusals;
    QStringList SizeRefusals;
    // Paths of files handed over or dropped that were not there, and of folders whose contents
    // could not be listed (with errno), told in the name line.
    QStringList MissingArrivals;
    std::vector<std::pair<QString, int>> UnreadableFolders;
    // True while a drain adds the queued files. Items dropped or handed over meanwhile wait in
    // ArrivedWhileDraining and are queued once it ends, so that the running drain's queue and
    // count stay as they were when it began.
    bool Draining { false };
    std::vector<std::shared_ptr<FolderItem>> ArrivedWhileDraining;
    bool TypeUpdateFlag { false };
    // The list came from a file whose reading lost or garbled entries: it is bound to no file
    // (Save as is offered all the same), and the re-inspection does not offer to save over
    // that file. Cleared when the list is saved or emptied.
    bool LoadedListLossy { false };
    // The preferences file could not be written at quit, and the user was told.
    bool PrefsFailureTold { false };
    bool ExtOperation { false };
    bool ExtAll { false };

    // ---- Table 8: menus and the reveal command ------------------------------------------------
    // Start values: kFinderID "MACS", kAEMiscellaneousSuite "misc", kAEMakeVisible "mvis",
    // keyDirectObject "----", kFinderItem "cobj".
    int Toolz { 0 };
    int fonter { 0 };
    int menusA { 0 }, menusB { 0 }, menusC { 0 }, menusD { 0 }, menusE { 0 }, menusF { 0 },
        menusG { 0 }, menusH { 0 }, menusI { 0 }, menusJ { 0 }, menusK { 0 }, menusL { 0 },
        menusM { 0 }, menusN { 0 }, menusO { 0 }, menusP { 0 }, menusQ { 0 }, menusR { 0 },
        menusS { 0 }, menusT { 0 }, menusU { 0 }, menusV { 0 }, menusW { 0 }, menusX { 0 },
        menusY { 0 }, menusZ { 0 }, menusxx { 0 };
    QString kFinderID;
    QString kAEMiscellaneousSuite;
    QString kAEMakeVisible;
    QString keyDirectObject;
    QString kFinderItem;

    // ---- Table 9: display sizes and a carried preferences value -------------------------------
    int VScale { 0 };
    int PScale { 0 };
    int Mheight { 0 };

    // ---- Control handlers ---------------------------------------------------------------------
    void Dropper_Open();
    void Dropper_DropObject(const QStringList& paths);
    bool BgCanvas_MouseDown(int x, int y);
    void KnappNer_MouseDrag(int x, int y);
    void KnappNer_MouseUp(int x, int y);
    bool KnappNer_MouseDown(int x, int y);
    void KnappNer_MouseExit();
    void KnappNer_MouseEnter();
    void KnappUpp_MouseDrag(int x, int y);
    void KnappUpp_MouseUp(int x, int y);
    bool KnappUpp_MouseDown(int x, int y);
    void KnappUpp_MouseExit();
    void KnappUpp_MouseEnter();
    void KnappSave_MouseUp(int x, int y);
    bool KnappSave_MouseDown(int x, int y);
    void KnappSave_MouseExit();
    void KnappSave_MouseEnter();
    void KnappLoad_MouseUp(int x, int y);
    bool KnappLoad_MouseDown(int x, int y);
    void KnappLoad_MouseExit();
    void KnappLoad_MouseEnter();
    void KnappPrefs_MouseUp(int x, int y);
    bool KnappPrefs_MouseDown(int x, int y);
    void KnappPrefs_MouseExit();
    void KnappPrefs_MouseEnter();
    bool KnappPrev_MouseDown(int x, int y);
    void KnappPrev_MouseUp(int x, int y);
    void KnappPrev_MouseEnter();
    void KnappPrev_MouseExit();
    void KnappNext_MouseUp(int x, int y);
    bool KnappNext_MouseDown(int x, int y);
    void KnappNext_MouseExit();
    void KnappNext_MouseEnter();
    void KnappStop_MouseDrag(int x, int y);
    void KnappStop_MouseUp(int x, int y);
    bool KnappStop_MouseDown(int x, int y);
    void KnappStop_MouseExit();
    void KnappStop_MouseEnter();
    void KnappPlay_MouseDrag(int x, int y);
    void KnappPlay_MouseExit();
    void KnappPlay_MouseEnter();
    void KnappPlay_MouseUp(int x, int y);
    bool KnappPlay_MouseDown(int x, int y);
    void Timer1_Action();
    void CounterTimer_Action();
    void VolPict_MouseExit();
    void VolPict_MouseEnter();
    void ErrTimer_Action();
    void Newbar_MouseExit();
    void Newbar_MouseEnter();
    void Newbar_MouseUp(int x, int y);
    void Newbar_MouseDrag(int x, int y);
    bool Newbar_MouseDown(int x, int y);
    void PauseTimer_Action();
    void UpVol_MouseDrag(int x, int y);
    void UpVol_MouseMove(int x, int y);
    void UpVol_MouseExit();
    void UpVol_MouseUp(int x, int y);
    bool UpVol_MouseDown(int x, int y);
    void DownVol_MouseMove(int x, int y);
    void DownVol_MouseDrag(int x, int y);
    void DownVol_MouseExit();
    void DownVol_MouseUp(int x, int y);
    bool DownVol_MouseDown(int x, int y);
    bool KnappPause_MouseDown(int x, int y);
    void KnappPause_MouseUp(int x, int y);
    void KnappPause_MouseExit();
    void KnappPause_MouseEnter();
    void KnappRemove_MouseDrag(int x, int y);
    void KnappRemove_MouseEnter();
    void KnappRemove_MouseExit();
    void KnappRemove_MouseUp(int x, int y);
    bool KnappRemove_MouseDown(int x, int y);
    void Triangle_MouseExit();
    void Triangle_MouseEnter();
    void Triangle_MouseUp(int x, int y);
    bool Triangle_MouseDown(int x, int y);
    void Count_MouseExit();
    void Count_MouseEnter();
    bool Count_MouseDown(int x, int y);
    void NameField_MouseExit();
    void NameField_MouseEnter();
    void GreenLED_MouseEnter();
    void GreenLED_MouseExit();
    void Canvas1_MouseExit();
    void Canvas1_MouseEnter();
    bool Canvas1_MouseDown(int x, int y);
    // Open/close of the mixer from the menu and the docking triangle: a mixer that is open but
    // hidden (after a full-screen presentation) counts as closed to the user.
    bool MixerShownToUser();
    void ToggleMixer();
    // Where the docked track mixer and preferences windows stand for the main window's present
    // place: docked, or on the side with room, on the main window's screen.
    QPoint DockedMixerPlace() const;
    QPoint DockedPrefsPlace() const;
    void WaitTimer_Action();
    void DCTimer_Action();
    void Scroller_ValueChanged();
    // The 12 rows share these two; index is the raising member's index (0..11).
    void PLRad_MouseExit(int index);
    void PLRad_MouseMove(int index, int x, int y);
    // The drawn playlist row (index into PLRad) under a point of the window, -1 for none.
    int DrawnRowAt(int x, int y) const;
    void Plarea_MouseExit();
    void Plarea_MouseEnter();
    void Smoothplaystart_Action();
    void WndTimer_Action();
    void imgfix_Action();
    void VUTimer_Action();
    void colltimer_Action();
    void imgfixfade_Action();
    void mp3Player2_Stop();
    void mp3Player2_Play();
    void mp3Player1_Play();
    void mp3Player1_Stop();
    void PlayListBox_MouseExit();
    void PlayListBox_Open();
    void PlayListBox_DoubleClick();
    void PlayListBox_Change();

    // ---- Menu item accessors (the item of that name in the window's menubar; throw
    // NilObjectException when missing). Array elements take their index. ---------------------
    MenuItem& UntitledMenu7();
    MenuItem& FileNewplaylist();
    MenuItem& FileOpenplaylist();
    MenuItem& FileSaveplaylist();
    MenuItem& SaveAs();
    MenuItem& UntitledMenu9();
    MenuItem& Reveal();
    MenuItem& UntitledMenu8();
    QuitMenuItem& FileQuit();
    MenuItem& EditMenu();
    MenuItem& EditUndo();
    MenuItem& UntitledMenu6();
    MenuItem& EditCut();
    MenuItem& EditCopy();
    MenuItem& EditPaste();
    MenuItem& EditClear();
    PrefsMenuItem& FilePreferences();
    MenuItem& UntitledMenu5();
    MenuItem& Screenfont();
    MenuItem& FSfont(int index);
    MenuItem& Functions();
    MenuItem& ResetWindow();
    MenuItem& WindowsFullscreenmode();
    MenuItem& UntitledMenu4();
    MenuItem& WindowsMix();
    MenuItem& UntitledMenu3();
    MenuItem& WindowsSort();
    MenuItem& UntitledMenu2();
    MenuItem& Randomplayback();
    MenuItem& Loopedplayback();
    MenuItem& UntitledMenu1();
    MenuItem& Functionsvolup();
    MenuItem& FunctionsVolDown();
    MenuItem& MP3();
    MenuItem& ID3tageditor();
    MenuItem& SetTC();
    MenuItem& VCDmenu();
    MenuItem& FileEjectCD();
    MenuItem& FileAddVCD();
    MenuItem& SkinsMenu();
    MenuItem& currskin();
    MenuItem& UntitledMenu0();
    MenuItem& Askins();
    MenuItem& Bskins();
    MenuItem& Cskins();
    MenuItem& Dskins();
    MenuItem& Eskins();
    MenuItem& Fskins();
    MenuItem& Gskins();
    MenuItem& Hskins();
    MenuItem& Iskins();
    MenuItem& Jskins();
    MenuItem& Kskins();
    MenuItem& Lskins();
    MenuItem& Mskins();
    MenuItem& Nskins();
    MenuItem& Oskins();
    MenuItem& Pskins();
    MenuItem& Qskins();
    MenuItem& Rskins();
    MenuItem& Sskins();
    MenuItem& Tskins();
    MenuItem& Uskins();
    MenuItem& Vskins();
    MenuItem& Wskins();
    MenuItem& Xskins();
    MenuItem& Yskins();
    MenuItem& Zskins();
    MenuItem& xxskins();
    MenuItem& AskinsItem(int index);
    MenuItem& Bskinsitem(int index);
    MenuItem& CskinsItem(int index);
    MenuItem& DskinsItem(int index);
    MenuItem& EskinsItem(int index);
    MenuItem& FskinsItem(int index);
    MenuItem& GskinsItem(int index);
    MenuItem& HskinsItem(int index);
    MenuItem& IskinsItem(int index);
    MenuItem& JskinsItem(int index);
    MenuItem& KskinsItem(int index);
    MenuItem& LskinsItem(int index);
    MenuItem& MskinsItem(int index);
    MenuItem& NskinsItem(int index);
    MenuItem& OskinsItem(int index);
    MenuItem& PskinsItem(int index);
    MenuItem& QskinsItem(int index);
    MenuItem& RskinsItem(int index);
    MenuItem& SskinsItem(int index);
    MenuItem& TskinsItem(int index);
    MenuItem& UskinsItem(int index);
    MenuItem& VskinsItem(int index);
    MenuItem& WskinsItem(int index);
    MenuItem& XskinsItem(int index);
    MenuItem& YskinsItem(int index);
    MenuItem& ZskinsItem(int index);
    MenuItem& xxskinsItem(int index);
    MenuItem& Toolsmenu();
    MenuItem& Toolmenuitem(int index);
    MenuItem& AppleAboutORVEL();
    // Connects each menu item name to its handler below.
    void AddMenuHandlers();

    // ---- Window events ------------------------------------------------------------------------
    void Event_MouseExit() override;
    void Event_Paint(Graphics& g) override;
    void Event_Activate() override;
    void Event_Moved() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;
    bool Event_KeyDown(const QString& key) override;
    void Event_EnableMenuItems() override;
    bool Event_MouseDown(int x, int y) override;
    // The wheel over the skinned playlist scrolls it as the scroll bar's arrows do, by rows.
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) override;
    void Event_Open() override;

    // ---- Menu handlers (each returns false) ---------------------------------------------------
    bool _AppleAboutORVEL_Action();
    bool _FileNewplaylist_Action();
    bool _FileOpenplaylist_Action();
    bool _FileSaveplaylist_Action();
    bool _FilePreferences_Action();
    bool _WindowsMix_Action();
    bool _WindowsFullscreenmode_Action();
    bool _ResetWindow_Action();
    bool _WindowsSort_Action();
    bool _FSFont_Action(int index);
    bool _SaveAs_Action();
    bool _Functionsvolup_Action();
    bool _FunctionsVolDown_Action();
    bool _SetTC_Action();
    bool _ID3tageditor_Action();
    bool _FileEjectCD_Action();
    bool _FileAddVCD_Action();
    bool _Toolmenuitem_Action(int index);
    bool _Randomplayback_Action();
    bool _Loopedplayback_Action();
    bool _EditClear_Action();
    bool _EditCut_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();
    bool _Reveal_Action();
    bool _AskinsItem_Action(int index);
    bool _Bskinsitem_Action(int index);
    bool _CskinsItem_Action(int index);
    bool _DskinsItem_Action(int index);
    bool _EskinsItem_Action(int index);
    bool _FskinsItem_Action(int index);
    bool _GskinsItem_Action(int index);
    bool _HskinsItem_Action(int index);
    bool _IskinsItem_Action(int index);
    bool _JskinsItem_Action(int index);
    bool _KskinsItem_Action(int index);
    bool _LskinsItem_Action(int index);
    bool _MskinsItem_Action(int index);
    bool _NskinsItem_Action(int index);
    bool _OskinsItem_Action(int index);
    bool _PskinsItem_Action(int index);
    bool _QskinsItem_Action(int index);
    bool _RskinsItem_Action(int index);
    bool _SskinsItem_Action(int index);
    bool _TskinsItem_Action(int index);
    bool _UskinsItem_Action(int index);
    bool _VskinsItem_Action(int index);
    bool _WskinsItem_Action(int index);
    bool _XskinsItem_Action(int index);
    bool _YskinsItem_Action(int index);
    bool _ZskinsItem_Action(int index);
    bool _xxskinsItem_Action(int index);
    bool _currskin_Action();

    // ---- Plain methods ------------------------------------------------------------------------
    void StartPlaying();
    void StopPlaying();
    // Resumes the paused audio players, each with its own entry's settings.
    void ResumeAudio();
    // Stops playback for the user as the Stop button does: with a stop fade when one is due.
    void UserStopPlaying();
    // The user's stop fade is under way (the song still sounds, fading).
    bool InUserStopFade() const;
    // The Pause command (button, Space, full-screen Space) during the user's stop fade: the
    // stop completes at once, nothing is left to pause and nothing starts. False, doing
    // nothing, outside such a fade.
    bool CompleteUserStopFade();
    // The list is emptied or replaced: the song that plays stops as at the user's stop (with
    // its stop fade when one is due) and, while it fades, belongs to no entry.
    void StopSongOfOldList();
    void RemoveSong();
    void EndOutgoingSong();
    // nullptr: asks for the file with the open dialog.
    void LoadList(std::shared_ptr<FolderItem> file = nullptr);
    void VolPictShow();
    void QuickUpdateCounter();
    void LoadSettings();
    void SetCurrent();
    void TraceCurrent();
    // mode "ASK" (always asks for the file) or "DONTASK". True when the list was written; false
    // when the save dialog was cancelled or the save failed (reported), nothing changed then.
    bool SaveList(const QString& mode);
    void SliderFunction(int x);
    void SliderUpdate();
    void SetPlayKey(int state);
    void SetPauseKey(int state);
    void SetStopKey(int state);
    void SetNextKey(int state);
    void SetPrevKey(int state);
    void ButtonUpdate();
    void SetRemoveKey(int state);
    void SetPrefsKey(int state);
    void SetLoadKey(int state);
    void SetSaveKey(int state);
    void SetUpKey(int state);
    void SetDownKey(int state);
    void TriangleUpdate();
    void NameFieldUpdate(const QString& text);
    // The sound server went away or came back: the name line says so for a while.
    void SoundOutputChanged(const OutputChange& change);
    // A song started or resumed while the sound server is still away: the name line says again
    // why nothing is heard.
    void SoundServerStillAway();
    // While the sound server is away: the name line's word on it, and whether a song was meant to
    // sound meanwhile (only then is sound told lost at its return).
    QString SoundServerAwayText;
    bool SoundLostWhileAway { false };
    void LEDswitch(const QString& state);
    void HelpAreaUpdate();
    void UpdateAll();
    void InitFullscreen();
    // Recomputes Globals::TotalLength and shows it when the name line shows the total.
    void CalcTotal();
    // Recomputes Globals::TotalLength alone: what shows the total computes it as it shows it,
    // since not every change of the list recomputes it.
    void RecountTotalLength();
    void RandomSelector();
    void RandomPicker();
    void RandomSelector2();
    void SetType();
    void AddFiles(std::shared_ptr<FolderItem> file);
    void ShowVideoBar();
    QString TimeCnv(int seconds);
    void TypeUpdate();
    // The re-inspection with its progress window shown and painted first.
    void TypeUpdateWithProgress();
    // Load playlist (the Load button and the File menu): the user picks the file; entries
    // whose file lacked their media information are re-inspected at once.
    void LoadPlaylistAndReinspect();
    void VideoWinCheck();
    void GotoNext();
    void GotoPrevious();
    QString CheckNextSong();
    void CheckAntPlayed();
    void UpdatePlaylist();
    void AddZorter(std::shared_ptr<FolderItem> item);
    // A document handed over before the open event has read the preferences waits here, so
    // that its folders are walked to the stored depth; the open event queues it (AddZorter).
    void HoldDocument(std::shared_ptr<FolderItem> item);
    // Queues a dropped or handed-over item: at once, or after the running drain.
    void QueueArrival(std::shared_ptr<FolderItem> item);
    // Shows the files refused for their names or their pictures' size, if any, in one
    // message, and forgets them.
    void TellNameRefusals();
    void TellMissingArrivals();
    void SortAscending();
    void SortDescending();
    void SortScrambled();
    void UpdateSaveButt();
    void ReportPlaymode();
    // Random play on or off, with the check mark of Functions > "Random playback": whatever
    // turns it (the menu, a Shift-press on Play) keeps the two the same.
    void SetRandomPlay(bool on);
    void UpdateTrimMarkers(int row);
    void UpdateLength();
    // The text of a bit-rate code; given an entry's file (`path`), it names the channel mode
    // the file has ("Mono", "Dual channel", ...) rather than the one the code implies.
    QString getBitrate(int code, const QString& path = QString());
    void getAllSkins();
    void SkinLoader();
    // Draws the whole window in the skin just loaded: every skinned part, the playlist rows
    // and the empty meters (or hides them when they are switched off).
    void ShowSkin();

    // ---- mainwindow --------------------------------------------------------------------------
    // The skin-submenu counters by letter: 0..25 are menusA..menusZ, 26 is menusxx.
    int& MenuCount(int letter);
    // The window heights of the collapse triangle.
    static constexpr int kExpandedHeight = 254;
    static constexpr int kCollapsedHeight = 72;
    // The calls the key and press handlers make into other parts of the program go through
    // this table, so that tests can record them (see MainWinCalls.h).
    MainWinCalls& Calls() { return *m_calls; }
    void SetCalls(std::unique_ptr<MainWinCalls> calls);
    // The program's own height changes (collapsing to 72, a stored height) may go below the
    // minimum size, which keeps the user from resizing the window.
    void SetHeight(int height);
    // A canvas drawn outside a repaint is shown at once (inside a repaint, with it).
    void ShowDrawn(Control* control);
    // Several canvases drawn together are shown with one repaint of the area they cover
    // (null entries are skipped).
    void ShowDrawn(std::initializer_list<Control*> controls);
    // The current entry (element CurrentSong + 1): its type, or empty when no entry is there.
    QString CurrentType() const;
    // Every timer of the window, in creation order.
    const std::vector<std::unique_ptr<Timer>>& Timers() const { return m_timers; }

private:
    // Builds the rows of the control table numbered first..last and connects their events.
    void BuildControls(int first, int last);
    void ConnectEvents(const QString& control);
    Control* FindControl(const QString& name) const;
    Timer* FindTimer(const QString& name);
    // Opens the preferences window beside the main window.
    void ShowPrefsBeside();
    // One VU tick's drawing of the main window's two meters (right first), shown at once.
    void ShowMainMeters(int right, int left);

    std::unique_ptr<ListBox> m_playListRows;
    std::unique_ptr<ListBoxObserver> m_mixerRows; // keeps the open mixer on its entry
    std::unique_ptr<ListBox> m_queueRows;
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::unique_ptr<MainWinCalls> m_calls;
    bool m_painting { false };   // inside Event_Paint's redraw
    bool m_refreshing { false }; // showing a control drawn by ShowDrawn
    bool m_skinDrawn { false };  // the skin has been drawn once (see Event_Paint)
};

// One edit of the program that changes the playlist's selection itself: while it lives, the
// selection changes are the edit's own (MainWin::NoUpdate); when it ends, so does the mark,
// whether or not the edit changed the selection at all.
class OwnSelectionEdit {
public:
    explicit OwnSelectionEdit(MainWin& window)
        : m_window(window)
    {
        m_window.NoUpdate = true;
    }
    ~OwnSelectionEdit() { m_window.NoUpdate = false; }
    OwnSelectionEdit(const OwnSelectionEdit&) = delete;
    OwnSelectionEdit& operator=(const OwnSelectionEdit&) = delete;

private:
    MainWin& m_window;
};
