// The main window's menu enabling and menu commands. This is the least the program needs
// until the menu commands are built: the enabling protocol, and each command doing the plain
// thing its name says through the parts of the program that do the work.
#include "mainwindow/MainWin.h"

#include "app/AppMenuBar.h"
#include "framework/FolderItem.h"
#include "framework/ListBox.h"
#include "framework/MenuBar.h"
#include "framework/MenuItem.h"
#include "framework/Timer.h"
#include "mainwindow/Docking.h"
#include "mainwindow/MainWinCalls.h"
#include "state/Globals.h"
#include "system/Reveal.h"

namespace {

// Plain items the main window enables whenever its menus are used.
const char* const kAlwaysEnabled[] = { "FileNewplaylist", "FileOpenplaylist", "FileSaveplaylist",
    "SaveAs", "Reveal", "EditCut", "EditCopy", "EditClear", "FilePreferences", "ResetWindow",
    "WindowsFullscreenmode", "WindowsMix", "WindowsSort", "Randomplayback", "Loopedplayback",
    "Functionsvolup", "FunctionsVolDown", "ID3tageditor", "SetTC", "FileAddVCD", "currskin" };

void EnableItem(MenuBar& bar, const QString& name, bool on = true)
{
    if (MenuItem* item = bar.Find(name))
        item->SetEnabled(on);
}

// The selected entry's file, or empty when no row is selected.
QString SelectedPath(const ListBox& list)
{
    const int row = list.ListIndex();
    return row >= 0 && row < Globals::MaxSongs ? Globals::SongPath[row + 1] : QString();
}

} // namespace

void MainWin::Event_EnableMenuItems()
{
    ::MenuBar& bar = AppMenuBar();
    for (const char* name : kAlwaysEnabled)
        EnableItem(bar, QLatin1String(name));
    EnableItem(bar, QStringLiteral("EditPaste"), !CutPasteItem.isEmpty());

    EnableItem(bar, QStringLiteral("Screenfont"));
    const auto fonts = bar.Elements(QStringLiteral("FSfont"));
    for (int i = 0; i < int(fonts.size()); ++i) {
        if (i < fonter)
            fonts[std::size_t(i)]->SetEnabled(true);
        fonts[std::size_t(i)]->SetChecked(fonts[std::size_t(i)]->Text() == Globals::Bigfont);
    }

    const QStringList& submenus = SkinSubmenuNames();
    const QStringList& elements = SkinElementNames();
    for (int letter = 0; letter < submenus.size() && letter < 27; ++letter) {
        const int count = MenuCount(letter);
        if (count <= 0)
            continue;
        EnableItem(bar, submenus[letter]);
        const auto skins = bar.Elements(elements[letter]);
        for (int i = 0; i < count && i < int(skins.size()); ++i)
            skins[std::size_t(i)]->SetEnabled(true);
    }

    const auto tools = bar.Elements(QStringLiteral("Toolmenuitem"));
    const int enabledTools = Toolz < 1 ? 1 : Toolz;
    for (int i = 0; i < enabledTools && i < int(tools.size()); ++i) {
        MenuItem* tool = tools[std::size_t(i)];
        tool->SetEnabled(!Playing || tool->CommandKey() == QLatin1String("H"));
    }
}

bool MainWin::_AppleAboutORVEL_Action() { return false; }
bool MainWin::_FileNewplaylist_Action() { return false; }
bool MainWin::_WindowsSort_Action() { return false; }
bool MainWin::_FileEjectCD_Action() { return false; }
bool MainWin::_currskin_Action() { return false; }

bool MainWin::_FileOpenplaylist_Action()
{
    LoadList(nullptr);
    return false;
}

bool MainWin::_FileSaveplaylist_Action()
{
    SaveList(QStringLiteral("DONTASK"));
    return false;
}

bool MainWin::_SaveAs_Action()
{
    SaveList(QStringLiteral("ASK"));
    return false;
}

bool MainWin::_FilePreferences_Action()
{
    if (Globals::PrefsUp) {
        Calls().ClosePrefs();
        return false;
    }
    ShowPrefsBeside();
    return false;
}

bool MainWin::_WindowsMix_Action()
{
    if (Globals::xWinUp)
        Calls().CloseMixer();
    else
        Calls().ShowMixerAt(Left(), Docking::MixerTop(Top(), Height(), Globals::xwtop));
    return false;
}

bool MainWin::_WindowsFullscreenmode_Action()
{
    InitFullscreen();
    return false;
}

bool MainWin::_ResetWindow_Action()
{
    SetTop(Globals::OSX ? 45 : 43);
    SetLeft(Globals::OSX ? 1 : 7);
    return false;
}

bool MainWin::_FSFont_Action(int index)
{
    Globals::Bigfont = FSfont(index).Text();
    return false;
}

bool MainWin::_Functionsvolup_Action()
{
    if (Curvolume < 255) {
        Curvolume += 36.5;
        if (Curvolume > 250)
            Curvolume = 255;
        ChangedVol = QStringLiteral("UP");
        VolPictShow();
    }
    return false;
}

bool MainWin::_FunctionsVolDown_Action()
{
    if (Curvolume > 0) {
        ChangedVol = QStringLiteral("DOWN");
        Curvolume -= 36.5;
        if (Curvolume < 0)
            Curvolume = 0;
        VolPictShow();
    }
    return false;
}

bool MainWin::_SetTC_Action()
{
    SetType();
    return false;
}

bool MainWin::_ID3tageditor_Action()
{
    const int row = PlayListBox->ListIndex();
    if (row >= 0 && Globals::SongType[row + 1].compare(QLatin1String("MP3"), Qt::CaseInsensitive) == 0)
        Calls().ShowTagEditor();
    else
        Calls().Beep();
    return false;
}

bool MainWin::_FileAddVCD_Action()
{
    AddVCDflag = true;
    Timer1->SetMode(Timer::ModeSingle);
    return false;
}

bool MainWin::_Toolmenuitem_Action(int index)
{
    (void)index;
    return false;
}

bool MainWin::_Randomplayback_Action()
{
    Globals::RandomPlay = !Globals::RandomPlay;
    Randomplayback().SetChecked(Globals::RandomPlay);
    ReportPlaymode();
    return false;
}

bool MainWin::_Loopedplayback_Action()
{
    Globals::LoopPlay = !Globals::LoopPlay;
    Loopedplayback().SetChecked(Globals::LoopPlay);
    ReportPlaymode();
    return false;
}

bool MainWin::_EditClear_Action()
{
    if (PlayListBox->ListIndex() >= 0)
        RemoveSong();
    return false;
}

bool MainWin::_EditCut_Action()
{
    if (PlayListBox->ListIndex() >= 0) {
        CutPasteItem = SelectedPath(*PlayListBox);
        RemoveSong();
    }
    return false;
}

bool MainWin::_EditCopy_Action()
{
    if (PlayListBox->ListIndex() >= 0)
        CutPasteItem = SelectedPath(*PlayListBox);
    return false;
}

bool MainWin::_EditPaste_Action()
{
    if (!CutPasteItem.isEmpty()) {
        Pasting = true;
        AddFiles(FolderItem::FromPath(CutPasteItem));
    }
    return false;
}

bool MainWin::_Reveal_Action()
{
    const QString path = SelectedPath(*PlayListBox);
    if (!path.isEmpty())
        Reveal::ShowItem(path);
    return false;
}

namespace {

// The skin menus' elements: the chosen element's text (with "&&" for each "&") names the skin.
bool ChooseSkinItem(MainWin& window, MenuItem& item)
{
    Globals::CurrentSkin = item.Text();
    window.SkinLoader();
    return false;
}

} // namespace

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
bool MainWin::_xxskinsItem_Action(int index) { return ChooseSkinItem(*this, xxskinsItem(index)); }

