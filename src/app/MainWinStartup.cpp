// The main window's start-up sequence (its open event), the registration of its menu handlers
// and its menu item accessors.
#include "mainwindow/MainWin.h"

#include "app/App.h"
#include "app/AppMenuBar.h"
#include "app/StartupMenus.h"
#include "app/StartupRules.h"
#include "display/CounterText.h"
#include "framework/Exceptions.h"
#include "framework/FolderItem.h"
#include "framework/ListBox.h"
#include "framework/MenuItem.h"
#include "framework/MoviePlayerControl.h"
#include "framework/Timer.h"
#include "media/SystemVolume.h"
#include "skins/LoadSkin.h"
#include "state/Globals.h"
#include "state/MpegAudio.h"
#include "state/SystemChecks.h"

#include <QMenuBar>

#include <utility>

namespace {

// Finds a menu item by name and hands it out as the subclass T, for the two accessors whose items
// are more than plain MenuItems. A wrong class ends in an exception carrying the item's name, so
// callers get a usable reference or none at all.
template <typename T>
T& ItemOf(const char* name)
{
    // The cast is done on the address because a failed pointer cast gives nullptr, which can be
    // tested, whereas a failed reference cast would throw std::bad_cast without naming the item.
    auto* item = dynamic_cast<T*>(&AppMenuBar().Item(QString::fromLatin1(name)));
    if (!item)
        throw NilObjectException(QStringLiteral("menu item of another class: ") + QString::fromLatin1(name));
    return *item;
}

} // namespace

// The list that ties menu item names to the window's methods. Each row fills exactly one of its
// two method slots: the first for a single item, the second for a menu array, where one method
// serves all the elements and receives the index of the chosen one. AddMenuHandlers relies on
// this, so a new row must leave the other slot null.
const std::vector<MenuHandlerEntry>& MainWinMenuHandlers()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The rows hold pointers to member functions and no window, which is why
    // AddMenuHandlers has to supply the object.
    static const std::vector<MenuHandlerEntry> table = {
        { "AppleAboutORVEL", &MainWin::_AppleAboutORVEL_Action, nullptr },
        { "FileNewplaylist", &MainWin::_FileNewplaylist_Action, nullptr },
        { "FileOpenplaylist", &MainWin::_FileOpenplaylist_Action, nullptr },
        { "FileSaveplaylist", &MainWin::_FileSaveplaylist_Action, nullptr },
        { "FilePreferences", &MainWin::_FilePreferences_Action, nullptr },
        { "WindowsMix", &MainWin::_WindowsMix_Action, nullptr },
        { "WindowsFullscreenmode", &MainWin::_WindowsFullscreenmode_Action, nullptr },
        { "ResetWindow", &MainWin::_ResetWindow_Action, nullptr },
        { "WindowsSort", &MainWin::_WindowsSort_Action, nullptr },
        { "FSFont", nullptr, &MainWin::_FSFont_Action },
        { "SaveAs", &MainWin::_SaveAs_Action, nullptr },
        { "Functionsvolup", &MainWin::_Functionsvolup_Action, nullptr },
        { "FunctionsVolDown", &MainWin::_FunctionsVolDown_Action, nullptr },
        { "SetTC", &MainWin::_SetTC_Action, nullptr },
        { "ID3tageditor", &MainWin::_ID3tageditor_Action, nullptr },
        { "FileEjectCD", &MainWin::_FileEjectCD_Action, nullptr },
        { "FileAddVCD", &MainWin::_FileAddVCD_Action, nullptr },
        { "Toolmenuitem", nullptr, &MainWin::_Toolmenuitem_Action },
        { "Randomplayback", &MainWin::_Randomplayback_Action, nullptr },
        { "Loopedplayback", &MainWin::_Loopedplayback_Action, nullptr },
        { "EditClear", &MainWin::_EditClear_Action, nullptr },
        { "EditCut", &MainWin::_EditCut_Action, nullptr },
        { "EditCopy", &MainWin::_EditCopy_Action, nullptr },
        { "EditPaste", &MainWin::_EditPaste_Action, nullptr },
        { "Reveal", &MainWin::_Reveal_Action, nullptr },
        { "AskinsItem", nullptr, &MainWin::_AskinsItem_Action },
        { "Bskinsitem", nullptr, &MainWin::_Bskinsitem_Action },
        { "CskinsItem", nullptr, &MainWin::_CskinsItem_Action },
        { "DskinsItem", nullptr, &MainWin::_DskinsItem_Action },
        { "EskinsItem", nullptr, &MainWin::_EskinsItem_Action },
        { "FskinsItem", nullptr, &MainWin::_FskinsItem_Action },
        { "GskinsItem", nullptr, &MainWin::_GskinsItem_Action },
        { "HskinsItem", nullptr, &MainWin::_HskinsItem_Action },
        { "IskinsItem", nullptr, &MainWin::_IskinsItem_Action },
        { "JskinsItem", nullptr, &MainWin::_JskinsItem_Action },
        { "KskinsItem", nullptr, &MainWin::_KskinsItem_Action },
        { "LskinsItem", nullptr, &MainWin::_LskinsItem_Action },
        { "MskinsItem", nullptr, &MainWin::_MskinsItem_Action },
        { "NskinsItem", nullptr, &MainWin::_NskinsItem_Action },
        { "OskinsItem", nullptr, &MainWin::_OskinsItem_Action },
        { "PskinsItem", nullptr, &MainWin::_PskinsItem_Action },
        { "QskinsItem", nullptr, &MainWin::_QskinsItem_Action },
        { "RskinsItem", nullptr, &MainWin::_RskinsItem_Action },
        { "SskinsItem", nullptr, &MainWin::_SskinsItem_Action },
        { "TskinsItem", nullptr, &MainWin::_TskinsItem_Action },
        { "UskinsItem", nullptr, &MainWin::_UskinsItem_Action },
        { "VskinsItem", nullptr, &MainWin::_VskinsItem_Action },
        { "WskinsItem", nullptr, &MainWin::_WskinsItem_Action },
        { "XskinsItem", nullptr, &MainWin::_XskinsItem_Action },
        { "YskinsItem", nullptr, &MainWin::_YskinsItem_Action },
        { "ZskinsItem", nullptr, &MainWin::_ZskinsItem_Action },
        { "xxskinsItem", nullptr, &MainWin::_xxskinsItem_Action },
        { "currskin", &MainWin::_currskin_Action, nullptr },
    };
    return table;
}

// Turns each row of the table into a callable bound to this window and registers it under the
// row's name. The callables capture this, so they may only run while the window exists. The method
// does not look for earlier registrations itself; Event_Open calls it only while the handler table
// is empty.
void MainWin::AddMenuHandlers()
{
    for (const MenuHandlerEntry& entry : MainWinMenuHandlers()) {
        const QString name = QString::fromLatin1(entry.name);
        // The indexed slot decides the form. It is tested first, so in a row with both slots
        // filled the plain method would be ignored.
        if (entry.indexed) {
            // The method pointer is copied into a local so that the lambda holds its own copy and
            // keeps no reference to the table row.
            auto handler = entry.indexed;
            // Naming the std::function type fixes the signature passed on: this form takes the
            // element's index, the one in the other branch takes nothing. The method's bool result
            // is handed back unchanged.
            AddMenuHandler(name, std::function<bool(int)>([this, handler](int index) { return (this->*handler)(index); }));
        } else {
            auto handler = entry.plain;
            AddMenuHandler(name, std::function<bool()>([this, handler] { return (this->*handler)(); }));
        }
    }
}

// Brings the window from construction to ready in a fixed order. Tables and menus come first, then
// start values, the preferences over them, and fallbacks for what is still open. Only then can the
// playlist and the skin be loaded, as both depend on settled values. The window is shown after
// that, and documents that arrived early are taken out of HeldDocuments and added last. When
// moving a step, check what it reads: many steps use values set by an earlier one.
void MainWin::Event_Open()
{
    // The menu handlers are connected once, before anything can choose an item.
    if (MenuHandlerTable().Count() == 0)
        AddMenuHandlers();

    // 1. Docking gaps of the track mixer and the preferences window.
    Globals::xwtop = Globals::OSX ? 18 : 22;
    Globals::pwleft = Globals::OSX ? 2 : 10;
    // 2. The codes of the reveal request.
    kFinderID = QStringLiteral("MACS");
    kAEMakeVisible = QStringLiteral("mvis");
    kAEMiscellaneousSuite = QStringLiteral("misc");
    keyDirectObject = QStringLiteral("----");
    // All five values are four-character codes, so the dashes in keyDirectObject are a code in
    // their own right and not a blank to be filled in later.
    kFinderItem = QStringLiteral("cobj");
    // 3. The bit-rate table exists before any file can be inspected.
    Globals::CreateBitsTable();
    // 4.
    Globals::vtop = -1;
    Globals::vleft = -1;
    memzorter = 0;
    // 5. Volume Up answers Command-= where the preferences folder's path ends "Preferences:".
    if (const auto prefs = FolderItem::PreferencesFolder();
        prefs && StartupMenus::VolumeUpKey(prefs->AbsolutePath()) == QLatin1String("="))
        Functionsvolup().SetCommandKey(QStringLiteral("="));
    // 6.
    Offset = 0;
    OverLine = -1;
    // 7 to 9. The menus built from the machine, once per run.
    getAllSkins();
    // The count includes separators, so it can exceed the number of tools: two ordinary tools and
    // one of the maker's give 2 + 2 = 4. It is 0 when the menu shows only the information text.
    Toolz = StartupMenus::FillTools(AppMenuBar(), StartupMenus::ToolsFolder());
    // Besides returning the number of fonts listed, the call writes Globals::Bigfont through its
    // last argument. It therefore has to stay ahead of LoadSettings, or it would overwrite a font
    // read from there.
    fonter = StartupMenus::FillScreenFonts(AppMenuBar(),
        [](const QString& name) { return Globals::FontAvailable(name); }, Globals::Bigfont);
    // 10. Window position.
    SetTop(StartupRules::StartTop(Globals::OSX));
    // The position is set while the window is still hidden, so it does not jump on screen, and
    // before LoadSettings, so a position applied there is not overwritten.
    SetLeft(StartupRules::StartLeft(Globals::OSX));
    // 11. Start values; the preferences may replace any of them.
    PlayListName.clear();
    // Has to precede LoadSettings, since run afterwards it would put the defaults back over the
    // stored choices. SettleOptionDefaults is its counterpart after the load.
    Globals::SetOptionDefaults();
    Curvolume = 200.0;
    CurName = QStringLiteral("Playlist: <no name>");
    // Here -1 means that no depth has been given. If LoadSettings leaves it alone it becomes 1
    // below, while a stored 3 stays 3. The mark must be replaced before the held documents'
    // folders are walked.
    MaxDepth = -1;
    // 12. The preferences file.
    LoadSettings();
    // 13 and 15. What the preferences did not give.
    Globals::SettleOptionDefaults();
    // A stored depth of -1 cannot be told from a missing one and also becomes 1. Other values, 0
    // included, pass through unchanged.
    if (MaxDepth == -1)
        MaxDepth = 1;
    // 14. The last playlist, unless documents were handed over before this event.
    QString loadMessage;
    // All three conditions must hold before the path is even turned into a file item. If one
    // fails, nothing is loaded here and loadMessage stays empty, which later skips the forced
    // drawing after Show.
    if (Globals::AutoLoadList && !Globals::PLPath.isEmpty() && !Globals::AddStart) {
        // The result can be null, and the file may have been moved or deleted since its path was
        // stored, so it is checked again before loading.
        const auto list = FolderItem::FromPath(Globals::PLPath);
        // The null test has to stand first because the others call through the pointer. A file of
        // zero length is passed over like a missing one, and no message is kept for either.
        if (list && list->Exists() && list->IsRegularFile() && list->Length() != 0) {
            // PlayListName is read straight after this call. If it is empty, CurName shows the
            // text for a nameless list; a name such as "Party" gives "Playlist: Party". The load
            // may also leave a text starting with ">>" in iCurName, which is copied because
            // drawing the window replaces it.
            LoadList(list);
            // A list read only in part is no longer named after its file.
            CurName = PlayListName.isEmpty() ? QStringLiteral("Playlist: <no name>") : QStringLiteral("Playlist: ") + PlayListName;
            // A message of the load (entries left out) outlives the first drawing of the window.
            if (iCurName.startsWith(QLatin1String(">>")))
                loadMessage = iCurName;
        }
    }
    // 16. The system output volume.
    if (Globals::SysVolSet)
        SystemVolume::SetVolume(Globals::SysVol / 10.0);
    // 17. The skin, after the preferences named it and before anything is drawn.
    Globals::LoadSkin();
    // 18. The first song opens on player 1 (opening switches the player first).
    Globals::CurrentPlayer = 2;
    // 19.
    if (mp3Player1)
        mp3Player1->SetPosition(0);
    // Either player may be absent, so each pointer is tested by itself and one missing player does
    // not keep the other from being set to its beginning.
    if (mp3Player2)
        mp3Player2->SetPosition(0);
    // 20. The full height, or the collapsed one for a stored height that would hide the
    // expand triangle.
    if (const int height = StartupRules::HeightBeforeShow(Height()); height != Height())
        StartupRules::SetWindowHeight(*this, height);
    // 21 to 23.
    Globals::VersionInfo.clear();
    // Copies the text cleared on the line before, so both start out empty. With the two lines
    // swapped, HelpText would keep whatever VersionInfo held earlier.
    Globals::HelpText = Globals::VersionInfo;
    VolPictShow();
    counter = CounterText::kIdle;
    // 24. The window appears; its first paint draws the skin.
    Show();
    // The text is filled only when the playlist load left a ">>" message. An ordinary start skips
    // this block and leaves the drawing to the normal paint.
    if (!loadMessage.isEmpty()) {
        // The skin is drawn now rather than by the first paint, which would put the list's name
        // over the message; the message's time counts from now, when it can be read.
        UpdateAll();
        // Writes the saved copy, since iCurName itself may have changed during the drawing just
        // forced.
        NameFieldUpdate(loadMessage);
        // Single mode lets the timer fire once. It is started after the text is in place, so the
        // drawing does not use up part of the display time.
        ErrTimer->SetMode(Timer::ModeSingle);
    }
    // 25. A loaded playlist that lacked its media information is read again.
    if (TypeUpdateFlag)
        TypeUpdateWithProgress();
    // 26. Documents handed over before this event are added once it has ended; their folders
    // are walked now, to the depth the preferences gave.
    for (const auto& item : std::exchange(HeldDocuments, {}))
        AddZorter(item);
    // The timer is started only if the walk left something to deal with. An empty list is still
    // enough when folders were left deeper or could not be read, so those cases are not dropped
    // silently. Testing zorter and DCTimer covers a window without either; zorter stands first
    // because its count is read next.
    if (zorter && (zorter->ListCount() >= 1 || FoldersLeftDeeper || !UnreadableFolders.empty()) && DCTimer)
        DCTimer->SetMode(Timer::ModeSingle);
    // 27, 28.
    if (const int height = StartupRules::HeightAfterShow(Height()); height != Height())
        StartupRules::SetWindowHeight(*this, height);
    // Switched on only here, after the skin, the playlist and both height corrections, so the flag
    // does not change while the window is being set up.
    Globals::vFades = true;
    // Must remain the last step. Moved further up, it would report the window as ready while the
    // list, the height or the held documents were still being worked on.
    App::SetMainWindowReady(true);
}

// Menu item accessors: the item of that name (and index) in the window's menubar.

MenuItem& MainWin::UntitledMenu7()
{
    return AppMenuBar().Item(QStringLiteral("UntitledMenu7"));
}

MenuItem& MainWin::FileNewplaylist()
{
    return AppMenuBar().Item(QStringLiteral("FileNewplaylist"));
}

MenuItem& MainWin::FileOpenplaylist()
{
    return AppMenuBar().Item(QStringLiteral("FileOpenplaylist"));
}

MenuItem& MainWin::FileSaveplaylist()
{
    return AppMenuBar().Item(QStringLiteral("FileSaveplaylist"));
}

MenuItem& MainWin::SaveAs()
{
    return AppMenuBar().Item(QStringLiteral("SaveAs"));
}

MenuItem& MainWin::UntitledMenu9()
{
    return AppMenuBar().Item(QStringLiteral("UntitledMenu9"));
}

MenuItem& MainWin::Reveal()
{
    return AppMenuBar().Item(QStringLiteral("Reveal"));
}

MenuItem& MainWin::UntitledMenu8()
{
    return AppMenuBar().Item(QStringLiteral("UntitledMenu8"));
}

// Goes through ItemOf because callers need the quit item's own class. It throws NilObjectException
// if the menubar holds an item of another class under this name.
QuitMenuItem& MainWin::FileQuit()
{
    return ItemOf<QuitMenuItem>("FileQuit");
}

MenuItem& MainWin::EditMenu()
{
    return AppMenuBar().Item(QStringLiteral("EditMenu"));
}

MenuItem& MainWin::EditUndo()
{
    return AppMenuBar().Item(QStringLiteral("EditUndo"));
}

MenuItem& MainWin::UntitledMenu6()
{
    return AppMenuBar().Item(QStringLiteral("UntitledMenu6"));
}

MenuItem& MainWin::EditCut()
{
    return AppMenuBar().Item(QStringLiteral("EditCut"));
}

MenuItem& MainWin::EditCopy()
{
    return AppMenuBar().Item(QStringLiteral("EditCopy"));
}

MenuItem& MainWin::EditPaste()
{
    return AppMenuBar().Item(QStringLiteral("EditPaste"));
}

MenuItem& MainWin::EditClear()
{
    return AppMenuBar().Item(QStringLiteral("EditClear"));
}

// Typed in the same way as FileQuit, so the menubar must hold a PrefsMenuItem under this name.
PrefsMenuItem& MainWin::FilePreferences()
{
    return ItemOf<PrefsMenuItem>("FilePreferences");
}

MenuItem& MainWin::UntitledMenu5()
{
    return AppMenuBar().Item(QStringLiteral("UntitledMenu5"));
}

MenuItem& MainWin::Screenfont()
{
    return AppMenuBar().Item(QStringLiteral("Screenfont"));
}

// Elements count from 0 and only installed fonts take a place. With all four candidates present,
// Monaco is element 2; without Textile it is element 1. An index therefore does not identify a
// font across machines.
MenuItem& MainWin::FSfont(int index)
{
    return AppMenuBar().Item(QStringLiteral("FSfont"), index);
}

MenuItem& MainWin::Functions()
{
    return AppMenuBar().Item(QStringLiteral("Functions"));
}

MenuItem& MainWin::ResetWindow()
{
    return AppMenuBar().Item(QStringLiteral("ResetWindow"));
}

MenuItem& MainWin::WindowsFullscreenmode()
{
    return AppMenuBar().Item(QStringLiteral("WindowsFullscreenmode"));
}

MenuItem& MainWin::UntitledMenu4()
{
    return AppMenuBar().Item(QStringLiteral("UntitledMenu4"));
}

MenuItem& MainWin::WindowsMix()
{
    return AppMenuBar().Item(QStringLiteral("WindowsMix"));
}

MenuItem& MainWin::UntitledMenu3()
{
    return AppMenuBar().Item(QStringLiteral("UntitledMenu3"));
}

MenuItem& MainWin::WindowsSort()
{
    return AppMenuBar().Item(QStringLiteral("WindowsSort"));
}

MenuItem& MainWin::UntitledMenu2()
{
    return AppMenuBar().Item(QStringLiteral("UntitledMenu2"));
}

MenuItem& MainWin::Randomplayback()
{
    return AppMenuBar().Item(QStringLiteral("Randomplayback"));
}

MenuItem& MainWin::Loopedplayback()
{
    return AppMenuBar().Item(QStringLiteral("Loopedplayback"));
}

MenuItem& MainWin::UntitledMenu1()
{
    return AppMenuBar().Item(QStringLiteral("UntitledMenu1"));
}

// Event_Open uses this to set the command key to "=" when VolumeUpKey asks for it. For the answer
// "+" it leaves the item's key as it is.
MenuItem& MainWin::Functionsvolup()
{
    return AppMenuBar().Item(QStringLiteral("Functionsvolup"));
}

MenuItem& MainWin::FunctionsVolDown()
{
    return AppMenuBar().Item(QStringLiteral("FunctionsVolDown"));
}

MenuItem& MainWin::MP3()
{
    return AppMenuBar().Item(QStringLiteral("MP3"));
}

MenuItem& MainWin::ID3tageditor()
{
    return AppMenuBar().Item(QStringLiteral("ID3tageditor"));
}

MenuItem& MainWin::SetTC()
{
    return AppMenuBar().Item(QStringLiteral("SetTC"));
}

MenuItem& MainWin::VCDmenu()
{
    return AppMenuBar().Item(QStringLiteral("VCDmenu"));
}

MenuItem& MainWin::FileEjectCD()
{
    return AppMenuBar().Item(QStringLiteral("FileEjectCD"));
}

MenuItem& MainWin::FileAddVCD()
{
    return AppMenuBar().Item(QStringLiteral("FileAddVCD"));
}

MenuItem& MainWin::SkinsMenu()
{
    return AppMenuBar().Item(QStringLiteral("SkinsMenu"));
}

// A single item with a plain handler, unlike the skin arrays around it, whose handlers receive an
// index.
MenuItem& MainWin::currskin()
{
    return AppMenuBar().Item(QStringLiteral("currskin"));
}

MenuItem& MainWin::UntitledMenu0()
{
    return AppMenuBar().Item(QStringLiteral("UntitledMenu0"));
}

// Each letter has two accessors: this form without an index, and the Item form further down, which
// takes the index of an element in that letter's array.
MenuItem& MainWin::Askins()
{
    return AppMenuBar().Item(QStringLiteral("Askins"));
}

MenuItem& MainWin::Bskins()
{
    return AppMenuBar().Item(QStringLiteral("Bskins"));
}

MenuItem& MainWin::Cskins()
{
    return AppMenuBar().Item(QStringLiteral("Cskins"));
}

MenuItem& MainWin::Dskins()
{
    return AppMenuBar().Item(QStringLiteral("Dskins"));
}

MenuItem& MainWin::Eskins()
{
    return AppMenuBar().Item(QStringLiteral("Eskins"));
}

MenuItem& MainWin::Fskins()
{
    return AppMenuBar().Item(QStringLiteral("Fskins"));
}

MenuItem& MainWin::Gskins()
{
    return AppMenuBar().Item(QStringLiteral("Gskins"));
}

MenuItem& MainWin::Hskins()
{
    return AppMenuBar().Item(QStringLiteral("Hskins"));
}

MenuItem& MainWin::Iskins()
{
    return AppMenuBar().Item(QStringLiteral("Iskins"));
}

MenuItem& MainWin::Jskins()
{
    return AppMenuBar().Item(QStringLiteral("Jskins"));
}

MenuItem& MainWin::Kskins()
{
    return AppMenuBar().Item(QStringLiteral("Kskins"));
}

MenuItem& MainWin::Lskins()
{
    return AppMenuBar().Item(QStringLiteral("Lskins"));
}

MenuItem& MainWin::Mskins()
{
    return AppMenuBar().Item(QStringLiteral("Mskins"));
}

MenuItem& MainWin::Nskins()
{
    return AppMenuBar().Item(QStringLiteral("Nskins"));
}

MenuItem& MainWin::Oskins()
{
    return AppMenuBar().Item(QStringLiteral("Oskins"));
}

MenuItem& MainWin::Pskins()
{
    return AppMenuBar().Item(QStringLiteral("Pskins"));
}

MenuItem& MainWin::Qskins()
{
    return AppMenuBar().Item(QStringLiteral("Qskins"));
}

MenuItem& MainWin::Rskins()
{
    return AppMenuBar().Item(QStringLiteral("Rskins"));
}

MenuItem& MainWin::Sskins()
{
    return AppMenuBar().Item(QStringLiteral("Sskins"));
}

MenuItem& MainWin::Tskins()
{
    return AppMenuBar().Item(QStringLiteral("Tskins"));
}

MenuItem& MainWin::Uskins()
{
    return AppMenuBar().Item(QStringLiteral("Uskins"));
}

MenuItem& MainWin::Vskins()
{
    return AppMenuBar().Item(QStringLiteral("Vskins"));
}

MenuItem& MainWin::Wskins()
{
    return AppMenuBar().Item(QStringLiteral("Wskins"));
}

MenuItem& MainWin::Xskins()
{
    return AppMenuBar().Item(QStringLiteral("Xskins"));
}

MenuItem& MainWin::Yskins()
{
    return AppMenuBar().Item(QStringLiteral("Yskins"));
}

MenuItem& MainWin::Zskins()
{
    return AppMenuBar().Item(QStringLiteral("Zskins"));
}

// Completes the set after the 26 letters, so code that goes through all the skin menus has 27 to
// cover.
MenuItem& MainWin::xxskins()
{
    return AppMenuBar().Item(QStringLiteral("xxskins"));
}

// The index counts within this one letter, from 0. Element 0 is the template and exists even when
// no skin was filed here, so finding it does not prove that the menu has a skin.
MenuItem& MainWin::AskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("AskinsItem"), index);
}

// This name is written with a small "i" in "item", unlike its neighbours. The handler table uses
// the same spelling, and the two must stay alike.
MenuItem& MainWin::Bskinsitem(int index)
{
    return AppMenuBar().Item(QStringLiteral("Bskinsitem"), index);
}

MenuItem& MainWin::CskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("CskinsItem"), index);
}

MenuItem& MainWin::DskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("DskinsItem"), index);
}

MenuItem& MainWin::EskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("EskinsItem"), index);
}

MenuItem& MainWin::FskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("FskinsItem"), index);
}

MenuItem& MainWin::GskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("GskinsItem"), index);
}

MenuItem& MainWin::HskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("HskinsItem"), index);
}

MenuItem& MainWin::IskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("IskinsItem"), index);
}

MenuItem& MainWin::JskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("JskinsItem"), index);
}

MenuItem& MainWin::KskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("KskinsItem"), index);
}

MenuItem& MainWin::LskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("LskinsItem"), index);
}

MenuItem& MainWin::MskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("MskinsItem"), index);
}

MenuItem& MainWin::NskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("NskinsItem"), index);
}

MenuItem& MainWin::OskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("OskinsItem"), index);
}

MenuItem& MainWin::PskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("PskinsItem"), index);
}

MenuItem& MainWin::QskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("QskinsItem"), index);
}

MenuItem& MainWin::RskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("RskinsItem"), index);
}

MenuItem& MainWin::SskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("SskinsItem"), index);
}

MenuItem& MainWin::TskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("TskinsItem"), index);
}

MenuItem& MainWin::UskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("UskinsItem"), index);
}

MenuItem& MainWin::VskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("VskinsItem"), index);
}

MenuItem& MainWin::WskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("WskinsItem"), index);
}

MenuItem& MainWin::XskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("XskinsItem"), index);
}

MenuItem& MainWin::YskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("YskinsItem"), index);
}

MenuItem& MainWin::ZskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("ZskinsItem"), index);
}

// Indexed within its own array like the letter arrays above; the handler registered under the same
// name receives this index.
MenuItem& MainWin::xxskinsItem(int index)
{
    return AppMenuBar().Item(QStringLiteral("xxskinsItem"), index);
}

MenuItem& MainWin::Toolsmenu()
{
    return AppMenuBar().Item(QStringLiteral("Toolsmenu"));
}

// The index counts separators too. With two ordinary tools and one of the maker's, elements 0 and
// 1 are tools, 2 is the separator and 3 the maker's tool. With no tools, element 0 holds the
// information text.
MenuItem& MainWin::Toolmenuitem(int index)
{
    return AppMenuBar().Item(QStringLiteral("Toolmenuitem"), index);
}

MenuItem& MainWin::AppleAboutORVEL()
{
    return AppMenuBar().Item(QStringLiteral("AppleAboutORVEL"));
}
