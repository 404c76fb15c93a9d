/*
 * Builds the Preferences window and ties its controls to the program's settings, which live in
 * Globals and in the main window. The constructor lays out the window and creates the controls.
 * Their Open handlers copy the settings into the controls, and the Action, Change and ValueChanged
 * handlers write a user's change straight back, so there is no confirm or cancel step. Some of
 * them also act at once on the system volume, the VU meters or the help line. The main window may
 * be closed, so handlers ask for it anew each time and do without it.
 */
#include "prefs/PrefsWin.h"

#include "app/AppMenuBar.h"
#include "display/VULevelSource.h"
#include "framework/BevelButton.h"
#include "framework/CheckBox.h"
#include "framework/EditField.h"
#include "framework/MenuItem.h"
#include "framework/MoviePlayerControl.h"
#include "framework/PopupMenu.h"
#include "framework/RadioButton.h"
#include "framework/RectangleControl.h"
#include "framework/Separator.h"
#include "framework/Slider.h"
#include "framework/StaticText.h"
#include "framework/TabPanel.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "mainwindow/MainWinCalls.h"
#include "media/SystemVolume.h"
#include "state/Globals.h"

namespace {

const QString kSmallSystem = QStringLiteral("smallsystem");
const QString kPrefsButtonHelp = QStringLiteral("This button brings up the Preferences-window");

// The help line of the main window, when it is open.
void UpdateHelpLine()
{
    if (MainWin* main = MainWin::InstanceIfOpen())
        main->Calls().HelpAreaUpdate();
}

// A level of -1 is one no sound server gave: the volume is left alone.
void SetSystemTenths(int tenths)
{
    // The range test drops the -1 of PresentTenths() as well as a stored level outside the scale.
    // Dividing by 10.0 keeps the fraction: 7 becomes 0.7, where an integer division would give 0.
    if (tenths >= 0 && tenths <= 10)
        SystemVolume::SetVolume(tenths / 10.0);
}

// The system's output volume now, to the nearest tenth; -1 when no sound server answers.
int PresentTenths()
{
    return SystemVolume::Tenths();
}

// Whether the output level setting holds a level of the user's. A level of 0 while the setting
// is off is the start value (the preferences file writes it back at every quit), not a choice.
bool LevelStored()
{
    return Globals::SysVolSet || Globals::SysVol != 0;
}

// The captions are set in the bundled DejaVu Sans, wider than the small system font this
// layout was drawn for: at 11 pixels several outgrow their boxes or run into the control beside
// them. Every caption of the window takes 10, the size of the older systems' layout, so that
// each one shows whole, clear of its neighbour, and a tab never mixes sizes.
constexpr int kCaptionSize = 10;

// Hands back the same pointer with its own type, so a call can be wrapped around a `new` and the
// result still goes into a CheckBox, PopupMenu or RadioButton variable without a cast.
template <typename T>
T* Small(T* control, int size = kCaptionSize)
{
    control->SetTextFont(kSmallSystem);
    control->SetTextSize(size);
    return control;
}

} // namespace

// Only builds and wires. No setting is read into a control here; that waits for the Open handlers
// and Event_Open(), which work on the controls made by CreateControls().
PrefsWin::PrefsWin()
    : Window(Frame::Floating)
{
    Layout();
    CreateControls();
}

void PrefsWin::Layout()
{
    SetTitle(QStringLiteral(" Preferences for ORVEL "));
    SetBounds(362, 39, kWidth, kHeight);
    SetResizable(false);
    // A start colour only: PrefsWinApplyColors() puts Globals::ShadowMix in its place when the
    // window opens.
    SetBackColor(QColor(198, 198, 198));
    SetHasBackColor(true);
}

// Tabs are counted from 1 by the callers but pages from 0 by the panel, so tab 3 (Playlist)
// becomes page 2. TabPanel1 must exist before the first call. Callers that accept tab 0, for
// controls outside the panel, test for it themselves and do not come here.
void PrefsWin::PlaceOnTab(Control* control, int tab)
{
    control->SetEncloser(TabPanel1);
    control->SetPanelPage(tab - 1);
}

// The index is the label's key in m_txt, by which txt() finds it again, and the number its click
// handler receives. It must be unique: a second label with the same index would take the first
// one's place in the map. Tab 0 leaves the label outside the tab panel.
StaticText* PrefsWin::AddLabel(int index, int left, int top, int width, int height,
    const QString& text, int align, int tab)
{
    auto* label = new StaticText(this, left, top, width, height, text);
    label->SetTextFont(kSmallSystem);
    label->SetTextSize(kCaptionSize);
    label->SetTextColor(Qt::black);
    label->SetTextAlign(align);
    label->SetName(QStringLiteral("txt"));
    label->SetIndex(index);
    if (tab > 0)
        PlaceOnTab(label, tab);
    // The index is captured by value because the parameter is gone by the time a click arrives.
    label->MouseDown = [this, index](int x, int y) { return txt_MouseDown(index, x, y); };
    m_txt[index] = label;
    return label;
}

// Gives a control its sentence for the main window's help line. With `onMove` the sentence is set
// again on each mouse move over the control, otherwise once on entering it. The handlers set here
// replace earlier ones of the same kind, so a control can carry one sentence only.
void PrefsWin::HelpOn(Control* control, const QString& sentence, bool onMove)
{
    // The sentence is copied into the handler, which outlives this call. Helptexts is tested when
    // the mouse arrives, not now, so that ticking or clearing HelpCheck takes effect without
    // reopening the window.
    auto show = [sentence] {
        if (!Globals::Helptexts)
            return;
        Globals::HelpText = sentence;
        UpdateHelpLine();
    };
    if (onMove)
        control->MouseMove = [show](int, int) { show(); };
    else
        control->MouseEnter = show;
    // The line is cleared even while help texts are off, so a sentence shown before they were
    // switched off does not stay behind.
    control->MouseExit = [] {
        Globals::HelpText = QString();
        UpdateHelpLine();
    };
}

// Works in two passes: first the controls are created with fixed positions, then their handlers
// are attached. Within the first pass the order matters where one control is handed to another:
// TabPanel1 comes before anything PlaceOnTab() puts on it, VideoFadeCheck before the two boxes it
// encloses, and PagePanel1 before its three radio buttons.
void PrefsWin::CreateControls()
{
    const QString geneva = QStringLiteral("geneva");
    auto check = [this](int left, int top, int width, int height, const QString& caption, int tab,
                     const char* name) {
        auto* box = Small(new CheckBox(this, left, top, width, height, caption));
        box->SetName(QString::fromLatin1(name));
        if (tab > 0)
            PlaceOnTab(box, tab);
        return box;
    };
    // Row 0 is selected from the start, so a list whose Open handler finds no row for its setting
    // still shows an entry instead of none.
    auto popup = [this](int left, int top, int width, int height, const QStringList& rows, int tab,
                     const char* name) {
        auto* menu = Small(new PopupMenu(this, left, top, width, height, rows));
        menu->SetName(QString::fromLatin1(name));
        menu->SetListIndex(0);
        PlaceOnTab(menu, tab);
        return menu;
    };
    auto bevel = [this, geneva](int left, int top, const QString& caption, const char* name) {
        auto* button = new BevelButton(this, left, top, 14, 11, caption);
        button->SetTextFont(geneva);
        button->SetTextSize(10);
        button->SetName(QString::fromLatin1(name));
        PlaceOnTab(button, 2);
        return button;
    };
    auto radio = [this](int left, int top, int width, const QString& caption, Control* encloser,
                     const char* name) {
        auto* button = Small(new RadioButton(this, left, top, width, 18, caption, encloser));
        button->SetName(QString::fromLatin1(name));
        return button;
    };
    auto whiteBox = [this](int left, int top, int width, int height, const char* name) {
        auto* box = new RectangleControl(this, left, top, width, height);
        box->SetName(QString::fromLatin1(name));
        box->SetFilled(true);
        box->SetFillColor(Qt::white);
        box->SetBorderWidth(1);
        box->SetBorderColor(Qt::black);
        PlaceOnTab(box, 2);
        return box;
    };
    // The "0" is a placeholder until the Open handlers of toField and vfField put in the real
    // value with its unit through ShowTimeout() and ShowFadeTime().
    auto valueText = [this](int left, int top, int width, const char* name) {
        auto* text = Small(new StaticText(this, left, top, width, 14, QStringLiteral("0")));
        text->SetTextColor(Qt::black);
        text->SetName(QString::fromLatin1(name));
        PlaceOnTab(text, 2);
        return text;
    };

    // 1-4
    TabPanel1 = new TabPanel(this, 15, 12, 262, 234,
        { QStringLiteral("Audio/MP3"), QStringLiteral("Video/Images"), QStringLiteral("Playlist") });
    TabPanel1->SetName(QStringLiteral("TabPanel1"));
    TabPanel1->SetTextFont(geneva);
    TabPanel1->SetTextSize(11);
    timeoutbg = whiteBox(207, 166, 53, 21, "timeoutbg");
    fadebg = whiteBox(189, 200, 71, 21, "fadebg");
    vfField = valueText(193, 204, 62, "vfField");
    vfField->SetHeight(14);
    // 5-11: Playlist tab
    AddLabel(6, 55, 161, 110, 13, QStringLiteral("Folder scan-depth:"), 1, 3);
    HelpCheck = check(50, 50, 143, 18, QStringLiteral("Display help-texts"), 3, "HelpCheck");
    QSBox = check(50, 72, 192, 18, QStringLiteral("Prompt to save before Quit"), 3, "QSBox");
    AlphaCheck = check(50, 138, 176, 18, QStringLiteral("Add items alphabetically"), 3, "AlphaCheck");
    AutoPlayCheck = check(50, 94, 183, 18, QStringLiteral("Autoplay loaded items"), 3, "AutoPlayCheck");
    AppendCheck = check(50, 116, 169, 18, QStringLiteral("Autoload last playlist"), 3, "AppendCheck");
    // The rows run down from 5 to 1, so row and depth convert by subtracting from 5 in both
    // directions: row 0 is depth 5, row 4 is depth 1. The Open handler and scandepth_Change() rely
    // on this order and on there being five rows.
    scandepth = popup(165, 158, 49, 18,
        { QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"),
            QStringLiteral("1") },
        3, "scandepth");
    // 12-19: Video/Images tab, slide show and fade time
    SlideCheck = check(50, 168, 135, 18, QStringLiteral("Slideshow / Timeout:"), 2, "SlideCheck");
    Separator1 = new Separator(this, 33, 101, 236, 4);
    Separator1->SetName(QStringLiteral("Separator1"));
    PlaceOnTab(Separator1, 2);
    AddLabel(3, 55, 204, 118, 13, QStringLiteral("Fullscreen fade time:"), 1, 2);
    Separator2 = new Separator(this, 34, 191, 236, 4);
    Separator2->SetName(QStringLiteral("Separator2"));
    PlaceOnTab(Separator2, 2);
    BevelButton1 = bevel(192, 166, QStringLiteral("+"), "BevelButton1");
    BevelButton2 = bevel(192, 176, QStringLiteral("-"), "BevelButton2");
    BevelButton3 = bevel(174, 200, QStringLiteral("+"), "BevelButton3");
    BevelButton4 = bevel(174, 210, QStringLiteral("-"), "BevelButton4");
    // 20-30: Audio/MP3 tab
    ClickCheck = check(50, 50, 172, 18, QStringLiteral("Use soundeffects"), 1, "ClickCheck");
    // Eleven rows in falling steps of a tenth, so row and level convert by subtracting from 10:
    // row 0 is level 10, row 2 ("80%") is level 8, row 10 is level 0. Adding or reordering rows
    // would break that sum in the Open handler, SysVolCheck_Action() and SysVolPop_Change().
    SysVolPop = popup(196, 72, 64, 18,
        { QStringLiteral("100%"), QStringLiteral("90%"), QStringLiteral("80%"), QStringLiteral("70%"),
            QStringLiteral("60%"), QStringLiteral("50%"), QStringLiteral("40%"), QStringLiteral("30%"),
            QStringLiteral("20%"), QStringLiteral("10%"), QStringLiteral("0%") },
        1, "SysVolPop");
    ShowID3check = check(50, 94, 143, 18, QStringLiteral("Auto-display ID3-tags"), 1, "ShowID3check");
    UseFadeCheck = check(50, 138, 143, 18, QStringLiteral("Disable Mixer engine"), 1, "UseFadeCheck");
    SmoothBox = check(50, 160, 156, 18, QStringLiteral("Fade-out on Stop/Skip"), 1, "SmoothBox");
    UseVUCheck = check(50, 116, 156, 18, QStringLiteral("Enable VU meters"), 1, "UseVUCheck");
    AddLabel(20, 50, 207, 99, 13, QStringLiteral("Fade-resolution:"), 3, 1);
    // Here the row number itself is the setting: it is stored in Globals::FadeAcc as it stands, so
    // "coarse" is 2, the value the handlers test for when they disable the fade-out controls.
    Interval = popup(154, 205, 82, 18,
        { QStringLiteral("smooth"), QStringLiteral("medium"), QStringLiteral("coarse") }, 1, "Interval");
    SysVolCheck = check(50, 72, 143, 18, QStringLiteral("Global output volume:"), 1, "SysVolCheck");
    AddLabel(1, 59, 184, 90, 13, QStringLiteral("Stop fade-out:"), 3, 1);
    extfadebox = popup(154, 182, 82, 18,
        { QStringLiteral("short"), QStringLiteral("medium"), QStringLiteral("long") }, 1, "extfadebox");
    // 31-39: Video/Images tab, full screen and sizes
    FullMovieBox = check(50, 50, 166, 18, QStringLiteral("Show movies in fullscreen"), 2, "FullMovieBox");
    AddLabel(10, 54, 73, 31, 13, QStringLiteral("Size:"), 1, 2);
    PictCheck = check(50, 114, 164, 18, QStringLiteral("Show images in fullscreen"), 2, "PictCheck");
    AddLabel(2, 54, 137, 35, 13, QStringLiteral("Size:"), 1, 2);
    toField = valueText(212, 170, 42, "toField");
    toField->SetHeight(13);
    // The loop runs over the addresses of the two member pointers, so one body can both fill the
    // member and tell the sliders apart: MScale is placed at 75, IScale at 139. The range of 10 to
    // 200 is a zoom in percent, the same number StoreZoom() keeps.
    for (Slider** slot : { &MScale, &IScale }) {
        auto* slider = new Slider(this, 88, slot == &MScale ? 75 : 139, 128, 16);
        slider->SetMinimum(10);
        slider->SetMaximum(200);
        slider->SetValue(100);
        slider->SetLineStep(1);
        slider->SetPageStep(20);
        slider->SetLiveScroll(true);
        slider->SetName(slot == &MScale ? QStringLiteral("MScale") : QStringLiteral("IScale"));
        PlaceOnTab(slider, 2);
        *slot = slider;
    }
    AddLabel(5, 225, 137, 35, 13, QStringLiteral("100%"), 1, 2);
    AddLabel(4, 225, 73, 35, 13, QStringLiteral("100%"), 1, 2);
    // 40-53: below the visible area
    dummyField = new EditField(this, 368, 627, 28, 11);
    dummyField->SetName(QStringLiteral("dummyField"));
    dummyField->SetTextFont(QStringLiteral("Geneva"));
    dummyField->SetTextSize(10);
    dummyField->SetBorder(true);
    dummyField->SetBackColor(Qt::white);
    VideoCheck = check(162, 621, 183, 17, QStringLiteral("Optimize resolution and depth"), 0, "VideoCheck");
    VideoFadeCheck = check(162, 602, 183, 12, QStringLiteral("Use fullscreen fades (V+I)"), 0, "VideoFadeCheck");
    WhiteBox = check(186, 602, 154, 12, QStringLiteral("Use 'classic' playlistbox"), 0, "WhiteBox");
    WhiteBox->SetEncloser(VideoFadeCheck);
    PictFadeCheck = check(162, 602, 177, 12, QStringLiteral("Use fullscreen fades (V+I)"), 0, "PictFadeCheck");
    PictFadeCheck->SetEncloser(VideoFadeCheck);
    AddLabel(0, 27, 625, 106, 13, QStringLiteral("Slideshow timeout:"), 1, 0);
    DoubleButton = radio(291, 383, 54, QStringLiteral("200%"), nullptr, "DoubleButton");
    NormButton = radio(234, 383, 52, QStringLiteral("100%"), nullptr, "NormButton");
    HalfButton = radio(181, 383, 50, QStringLiteral("50%"), nullptr, "HalfButton");
    ActSizeCheck = check(27, 338, 210, 18, QStringLiteral("Check MPEG-header for true size"), 0, "ActSizeCheck");
    PagePanel1 = new PagePanel(this, 174, 437, 183, 22, 2);
    PagePanel1->SetName(QStringLiteral("PagePanel1"));
    PHalfButton = radio(179, 439, 43, QStringLiteral("50%"), PagePanel1, "PHalfButton");
    PNormButton = radio(232, 439, 52, QStringLiteral("100%"), PagePanel1, "PNormButton");
    PDoubleButton = radio(289, 439, 55, QStringLiteral("200%"), PagePanel1, "PDoubleButton");
    for (RadioButton* button : { PHalfButton, PNormButton, PDoubleButton })
        button->SetPanelPage(1);

    // Audio/MP3 tab
    ClickCheck->Open = [this] { ClickCheck->SetValue(Globals::ClickSound); };
    ClickCheck->Action = [this] { ClickCheck_Action(); };
    HelpOn(ClickCheck, QStringLiteral("Switches soundeffects for buttons and alerts on/off"), false);
    const QString sysVolHelp =
        QStringLiteral("Adjust system volume at startup/quit (may not work on all systems)");
    SysVolCheck->Open = [this] { SysVolCheck->SetValue(Globals::SysVolSet); };
    SysVolCheck->Action = [this] { SysVolCheck_Action(); };
    HelpOn(SysVolCheck, sysVolHelp, false);
    // A stored level of 7 selects row 3, "70%". Without a stored level PresentTenths() may answer
    // -1, and the range test then keeps the row chosen when the list was made.
    SysVolPop->Open = [this] {
        SysVolPop->SetEnabled(Globals::SysVolSet);
        // With no level stored the list shows the present output level, so that ticking the
        // box keeps the volume as it is until the user picks a level.
        const int level = LevelStored() ? Globals::SysVol : PresentTenths();
        // A stored level outside 0 to 10 has no entry: the list stays where it is.
        if (level >= 0 && level <= 10)
            SysVolPop->SetListIndex(10 - level);
    };
    SysVolPop->Change = [this] { SysVolPop_Change(); };
    HelpOn(SysVolPop, sysVolHelp, false);
    ShowID3check->Open = [this] { ShowID3check->SetValue(Globals::AutoID3); };
    ShowID3check->Action = [this] { ShowID3check_Action(); };
    HelpOn(ShowID3check, QStringLiteral("Displays ID3-tags (if available) when a song starts playing"), true);
    // NoVU means the opposite of this caption, so it is negated here and again in
    // UseVUCheck_Action(). NoFader below agrees with its caption, "Disable Mixer engine", and is
    // copied unchanged; the two must not be treated alike.
    UseVUCheck->Open = [this] { UseVUCheck->SetValue(!Globals::NoVU); };
    UseVUCheck->Action = [this] { UseVUCheck_Action(); };
    HelpOn(UseVUCheck, QStringLiteral("Disables VU meters (only for slow computers)"), true);
    UseFadeCheck->Open = [this] { UseFadeCheck->SetValue(Globals::NoFader); };
    UseFadeCheck->Action = [this] { UseFadeCheck_Action(); };
    HelpOn(UseFadeCheck, QStringLiteral("Disables Mixer engine (only for slow computers)"), true);
    SmoothBox->Open = [this] { SmoothBox->SetValue(Globals::SmoothFades); };
    SmoothBox->Action = [this] { SmoothBox_Action(); };
    HelpOn(SmoothBox, QStringLiteral("Use short fade-outs when a song is stopped/skipped"), false);
    Interval->Open = [this] {
        if (Globals::FadeAcc >= 0 && Globals::FadeAcc <= 2)
            Interval->SetListIndex(Globals::FadeAcc);
        // With the coarse interval both the fade-out box and its length are disabled, though their
        // settings keep their values. Interval_Change() repeats these two lines so the controls
        // follow while the window is open.
        SmoothBox->SetEnabled(Globals::FadeAcc != 2);
        extfadebox->SetEnabled(Globals::FadeAcc != 2);
    };
    Interval->Change = [this] { Interval_Change(); };
    HelpOn(Interval, QStringLiteral("Sets the update-interval of crossfades..."), false);
    extfadebox->Open = [this] {
        // The comparisons are exact on purpose: extfadebox_Change() stores these same three
        // literals, so a value chosen here matches bit for bit. Any other value selects no row. A
        // literal changed in one place must be changed in the other too.
        if (Globals::ExtFade == 2.0)
            extfadebox->SetListIndex(0);
        if (Globals::ExtFade == 1.2)
            extfadebox->SetListIndex(1);
        if (Globals::ExtFade == 1.05)
            extfadebox->SetListIndex(2);
    };
    extfadebox->Change = [this] { extfadebox_Change(); };

    // Playlist tab
    HelpCheck->Open = [this] { HelpCheck->SetValue(Globals::Helptexts); };
    HelpCheck->Action = [this] { HelpCheck_Action(); };
    HelpOn(HelpCheck, QStringLiteral("Toggles the display of these helptexts on/off"), false);
    QSBox->Open = [this] { QSBox->SetValue(Globals::SaveQuit); };
    QSBox->Action = [this] { QSBox_Action(); };
    HelpOn(QSBox, QStringLiteral("Toggles prompt to save when quitting ORVEL"), false);
    AutoPlayCheck->Open = [this] { AutoPlayCheck->SetValue(Globals::AutoPlay); };
    AutoPlayCheck->Action = [this] { AutoPlayCheck_Action(); };
    HelpOn(AutoPlayCheck, QStringLiteral("Plays dropped items and playlists automatically"), false);
    AppendCheck->Open = [this] { AppendCheck->SetValue(Globals::AutoLoadList); };
    AppendCheck->Action = [this] { AppendCheck_Action(); };
    HelpOn(AppendCheck, QStringLiteral("Remembers and autoloads the last playlist"), false);
    AlphaCheck->Open = [this] { AlphaCheck->SetValue(Globals::AlphaAdd); };
    AlphaCheck->Action = [this] { AlphaCheck_Action(); };
    HelpOn(AlphaCheck, QStringLiteral("Adds dropped items to the playlist in alphabetical order"), false);
    // Depth 3 selects row 2. Without a main window the depth counts as 0, which the range test
    // turns away, so the list is left untouched.
    scandepth->Open = [this] {
        const MainWin* main = MainWin::InstanceIfOpen();
        const int depth = main ? main->MaxDepth : 0;
        // A depth outside 1 to 5 has no entry: the list stays where it is.
        if (depth >= 1 && depth <= 5)
            scandepth->SetListIndex(5 - depth);
    };
    scandepth->Change = [this] { scandepth_Change(); };
    HelpOn(scandepth, QStringLiteral("Number of subfolders to scan on dropped folders"), false);

    // Video/Images tab
    FullMovieBox->Open = [this] {
        FullMovieBox->SetValue(Globals::FullMovie);
        MScale->SetEnabled(!Globals::FullMovie);
        EnableHiddenMovieControls();
    };
    FullMovieBox->Action = [this] { FullMovieBox_Action(); };
    HelpOn(FullMovieBox, QStringLiteral("Shows movies in fullscreen-mode (black-screen)"), false);
    PictCheck->Open = [this] {
        PictCheck->SetValue(Globals::PictFull);
        IScale->SetEnabled(!Globals::PictFull);
        EnableHiddenPictureControls();
    };
    PictCheck->Action = [this] { PictCheck_Action(); };
    HelpOn(PictCheck, QStringLiteral("Displays images as large as possible in fullscreen"), false);
    SlideCheck->Open = [this] { SlideCheck->SetValue(Globals::SlideShow); };
    SlideCheck->Action = [this] { SlideCheck_Action(); };
    HelpOn(SlideCheck, QStringLiteral("Toggles automatic slideshow mode on/off"), false);
    toField->Open = [this] { ShowTimeout(); };
    vfField->Open = [this] { ShowFadeTime(); };
    // A zoom of 0 means none has been kept yet, and the size flags then decide: 50 for half, 200
    // for double, 100 for neither. Double is tested last, so it wins if both are set. As `zoom` is
    // a reference, the chosen value is also written back to its owner. The label is taken from the
    // slider, so the two show the same number.
    auto loadZoom = [](Slider* slider, StaticText* text, int& zoom, bool half, bool dbl) {
        if (zoom == 0) {
            zoom = 100;
            if (half)
                zoom = 50;
            if (dbl)
                zoom = 200;
        }
        slider->SetValue(zoom);
        text->SetText(QString::number(slider->Value()) + QStringLiteral("%"));
    };
    MScale->Open = [this, loadZoom] {
        MainWin* main = MainWin::InstanceIfOpen();
        // Stands in for the main window's zoom when that window is closed. Being 0, it makes
        // loadZoom go by the size flags, and whatever is written into it is dropped when the
        // handler ends.
        int fallback = 0;
        loadZoom(MScale, txt(4), main ? main->VScale : fallback, Globals::HSize, Globals::DSize);
    };
    MScale->ValueChanged = [this] { MScale_ValueChanged(); };
    IScale->Open = [this, loadZoom] {
        MainWin* main = MainWin::InstanceIfOpen();
        int fallback = 0;
        loadZoom(IScale, txt(5), main ? main->PScale : fallback, Globals::PictHSize, Globals::PictDSize);
    };
    IScale->ValueChanged = [this] { IScale_ValueChanged(); };
    BevelButton1->Action = [this] { BevelButton1_Action(); };
    BevelButton2->Action = [this] { BevelButton2_Action(); };
    BevelButton3->Action = [this] { BevelButton3_Action(); };
    BevelButton4->Action = [this] { BevelButton4_Action(); };

    // Below the visible area
    VideoCheck->Open = [this] { VideoCheck->SetValue(Globals::ShowVideo); };
    VideoCheck->Action = [this] { VideoCheck_Action(); };
    VideoFadeCheck->Open = [this] { VideoFadeCheck->SetValue(Globals::vFades); };
    VideoFadeCheck->Action = [this] { VideoFadeCheck_Action(); };
    PictFadeCheck->Open = [this] { PictFadeCheck->SetValue(Globals::vFades); };
    PictFadeCheck->Action = [this] { PictFadeCheck_Action(); };
    WhiteBox->Open = [this] { WhiteBox->SetValue(Globals::WhiteBoxOn); };
    WhiteBox->Action = [this] { WhiteBox_Action(); };
    ActSizeCheck->Open = [this] { ActSizeCheck->SetValue(Globals::aSize); };
    ActSizeCheck->Action = [this] { ActSizeCheck_Action(); };
    // The size groups: the button matching the pair of flags is selected (the double size is
    // tested last, so it wins when an edited file set both), and a selected button writes its pair.
    auto sizeGroup = [](RadioButton* half, RadioButton* norm, RadioButton* dbl, bool& hflag, bool& dflag) {
        // The flag parameters are references, so these captures reach the flags in Globals
        // themselves and stay valid after sizeGroup returns. The button pointers are copied for
        // the same reason.
        auto load = [half, norm, dbl, &hflag, &dflag] {
            if (dflag)
                dbl->SetValue(true);
            else if (hflag)
                half->SetValue(true);
            else
                norm->SetValue(true);
        };
        // Only the first button of the group loads, so the group is set once.
        half->Open = load;
        half->Action = [half, &hflag, &dflag] {
            // Only a selected button writes. If an Action reaches a button that has just lost its
            // selection, the pair set by the new choice is left intact.
            if (half->Value()) {
                hflag = true;
                dflag = false;
            }
        };
        norm->Action = [norm, &hflag, &dflag] {
            if (norm->Value()) {
                hflag = false;
                dflag = false;
            }
        };
        dbl->Action = [dbl, &hflag, &dflag] {
            if (dbl->Value()) {
                hflag = false;
                dflag = true;
            }
        };
    };
    sizeGroup(HalfButton, NormButton, DoubleButton, Globals::HSize, Globals::DSize);
    sizeGroup(PHalfButton, PNormButton, PDoubleButton, Globals::PictHSize, Globals::PictDSize);
}

// Gives nullptr for an index AddLabel() never received. The zoom code uses the results for 4 and 5
// without a test, so those two labels must go on being created.
StaticText* PrefsWin::txt(int index) const
{
    const auto it = m_txt.find(index);
    return it == m_txt.end() ? nullptr : it->second;
}

// ---- Opening, closing, clicks and colours -----------------------------------------------------

void PrefsWin::Event_Open()
{
    // Undone in Event_Close(), together with the menu caption below; the two methods have to be
    // changed as a pair.
    Globals::PrefsUp = true;
    dummyField->SetFocus();
    if (AppMenuBarExists())
        FilePreferences().SetText(QStringLiteral("Close Preferences"));
    PrefsWinApplyColors();
    // A remembered tab outside 0 to 2 (an edited file) opens the first tab.
    TabPanel1->SetValue(Globals::preftab >= 0 && Globals::preftab <= 2 ? Globals::preftab : 0);
    // The older systems' tabs: smaller, bold captions (the controls' captions are 10 already).
    if (!Globals::OSX) {
        TabPanel1->SetTextSize(10);
        TabPanel1->SetBold(true);
    }
}

// Takes back what Event_Open() announced and keeps the chosen tab in Globals::preftab, from which
// the next opening restores it. The main window's part is skipped when that window is closed; the
// rest still runs.
void PrefsWin::Event_Close()
{
    if (MainWin* main = MainWin::InstanceIfOpen()) {
        main->Calls().PlayClick(1);
        // The help line serves as the test here: if it holds exactly the Preferences button's
        // sentence, the key is set to 3, otherwise to 1. The text of kPrefsButtonHelp must
        // therefore match, letter for letter, what is put into Globals::HelpText for that button.
        main->SetPrefsKey(Globals::HelpText == kPrefsButtonHelp ? 3 : 1);
    }
    Globals::PrefsUp = false;
    if (AppMenuBarExists())
        FilePreferences().SetText(QStringLiteral("Preferences"));
    Globals::preftab = TabPanel1->Value();
}

bool PrefsWin::Event_MouseDown(int, int)
{
    dummyField->SetFocus();
    return false;
}

// Two labels work as reset buttons: 4 is the percentage beside MScale and 5 the one beside IScale,
// and a click sets that slider to 100. A click on another label changes nothing.
bool PrefsWin::txt_MouseDown(int index, int, int)
{
    if (index == 4)
        MScale->SetValue(100);
    else if (index == 5)
        IScale->SetValue(100);
    return false;
}

// Copies the current mixed colours from Globals and keeps no state of its own, so it can be called
// again whenever those colours have changed.
void PrefsWin::PrefsWinApplyColors()
{
    SetBackColor(Globals::ShadowMix);
    for (RectangleControl* box : { fadebg, timeoutbg }) {
        box->SetFillColor(Globals::ShadowMix);
        box->SetTopLeftColor(Globals::TextMix);
        box->SetBottomRightColor(Globals::TextMix);
    }
    toField->SetTextColor(Globals::TextMix);
    vfField->SetTextColor(Globals::TextMix);
}

// ---- Audio/MP3 --------------------------------------------------------------------------------

void PrefsWin::ClickCheck_Action() { Globals::ClickSound = ClickCheck->Value(); }

void PrefsWin::SysVolCheck_Action()
{
    if (SysVolCheck->Value()) {
        // Without a stored level the box takes the level its list shows.
        if (!LevelStored() && SysVolPop->ListIndex() >= 0)
            Globals::SysVol = 10 - SysVolPop->ListIndex();
        // Must come after the LevelStored() test above. That function answers true as soon as the
        // setting is on, so with the order reversed the level shown in the list would never be
        // taken over, and a SysVol of 0 would silence the output.
        Globals::SysVolSet = true;
        SysVolPop->SetEnabled(true);
        SetSystemTenths(Globals::SysVol);
    } else {
        Globals::SysVolSet = false;
        SysVolPop->SetEnabled(false);
        const MainWin* main = MainWin::InstanceIfOpen();
        // Switching the setting off puts back the level held in the main window's SavedVolume.
        // Without that window the present level is set again, which leaves the volume where it was
        // to the nearest tenth, and an answer of -1 is dropped by SetSystemTenths().
        SetSystemTenths(main ? main->SavedVolume : PresentTenths());
    }
}

// A change of row counts only while the setting is on; otherwise neither the stored level nor the
// output volume is touched. Row 3 stores 7 and sets the volume to 0.7.
void PrefsWin::SysVolPop_Change()
{
    if (!Globals::SysVolSet || SysVolPop->ListIndex() < 0)
        return;
    Globals::SysVol = 10 - SysVolPop->ListIndex();
    SetSystemTenths(Globals::SysVol);
}

void PrefsWin::ShowID3check_Action() { Globals::AutoID3 = ShowID3check->Value(); }
void PrefsWin::UseFadeCheck_Action() { Globals::NoFader = UseFadeCheck->Value(); }
void PrefsWin::SmoothBox_Action() { Globals::SmoothFades = SmoothBox->Value(); }

void PrefsWin::UseVUCheck_Action()
{
    // The setting is stored first, whether or not something is playing. The rest only brings the
    // meters of a running item into line with it.
    Globals::NoVU = !UseVUCheck->Value();
    MainWin* main = MainWin::InstanceIfOpen();
    if (!main || !main->Playing)
        return;
    const int entry = Globals::CurrentSong + 1;
    const QString type = entry >= 0 && entry <= Globals::SongType.Ubound()
        ? Globals::SongType[entry] : QString();
    // An item counts as audio unless its type is PICT or FILM, in upper or lower case. An entry
    // outside the list matches neither and so counts as audio too.
    const bool audio = type.compare(QStringLiteral("PICT"), Qt::CaseInsensitive) != 0
        && type.compare(QStringLiteral("FILM"), Qt::CaseInsensitive) != 0;
    if (!Globals::NoVU && audio) {
        // Any CurrentPlayer other than 2 means the first player. The meters are attached only if
        // that player has a movie loaded, but the timer is started either way.
        MoviePlayerControl* player = Globals::CurrentPlayer == 2 ? main->mp3Player2 : main->mp3Player1;
        if (player && player->Movie())
            VUandEQ::EnableVU(player->Movie());
        main->VUTimer->SetPeriod(25);
        main->VUTimer->SetMode(Timer::ModeMultiple);
        Globals::VUTimerCntDwn = 0;
    } else {
        // Any other period asks the meters to run down and the timer to stop.
        main->VUTimer->SetPeriod(50);
    }
}

void PrefsWin::Interval_Change()
{
    if (Interval->ListIndex() < 0)
        return;
    Globals::FadeAcc = Interval->ListIndex();
    SmoothBox->SetEnabled(Globals::FadeAcc != 2);
    extfadebox->SetEnabled(Globals::FadeAcc != 2);
}

// The three factors must stay equal to those the Open handler of extfadebox compares with. With no
// row selected the old factor is kept.
void PrefsWin::extfadebox_Change()
{
    switch (extfadebox->ListIndex()) {
    case 0: Globals::ExtFade = 2.0; break;
    case 1: Globals::ExtFade = 1.2; break;
    case 2: Globals::ExtFade = 1.05; break;
    default: break;
    }
}

// ---- Playlist ---------------------------------------------------------------------------------

void PrefsWin::HelpCheck_Action()
{
    if (!HelpCheck->Value()) {
        Globals::Helptexts = false;
        return;
    }
    Globals::Helptexts = true;
    MainWin* main = MainWin::InstanceIfOpen();
    // The version text appears as a greeting when help texts are switched on, but only in a main
    // window at least 200 high. In a lower one the setting changes and the help line stays as it
    // is.
    if (main && main->Height() > 199) {
        Globals::HelpText = Globals::VersionInfo;
        main->Calls().HelpAreaUpdate();
    }
}

void PrefsWin::QSBox_Action() { Globals::SaveQuit = QSBox->Value(); }
void PrefsWin::AutoPlayCheck_Action() { Globals::AutoPlay = AutoPlayCheck->Value(); }
void PrefsWin::AppendCheck_Action() { Globals::AutoLoadList = AppendCheck->Value(); }
void PrefsWin::AlphaCheck_Action() { Globals::AlphaAdd = AlphaCheck->Value(); }

void PrefsWin::scandepth_Change()
{
    MainWin* main = MainWin::InstanceIfOpen();
    if (main && scandepth->ListIndex() >= 0)
        main->MaxDepth = 5 - scandepth->ListIndex();
}

// ---- Video/Images -----------------------------------------------------------------------------

void PrefsWin::EnableHiddenMovieControls()
{
    // The two kinds of control exclude each other: the full-screen options can be used only with
    // full screen on, the three size buttons only with it off. EnableHiddenPictureControls() does
    // the same for images.
    const bool full = Globals::FullMovie;
    VideoCheck->SetEnabled(full);
    VideoFadeCheck->SetEnabled(full);
    for (RadioButton* button : { DoubleButton, NormButton, HalfButton })
        button->SetEnabled(!full);
}

void PrefsWin::EnableHiddenPictureControls()
{
    const bool full = Globals::PictFull;
    PictFadeCheck->SetEnabled(full);
    for (RadioButton* button : { PDoubleButton, PNormButton, PHalfButton })
        button->SetEnabled(!full);
}

void PrefsWin::ShowTimeout()
{
    toField->SetText(QString::number(Globals::SlideShowTimeOut) + QStringLiteral(" sec"));
    toField->Refresh();
}

void PrefsWin::ShowFadeTime()
{
    vfField->SetText(QString::number(Globals::fadeval) + QStringLiteral(" msec"));
    vfField->Refresh();
}

void PrefsWin::FullMovieBox_Action()
{
    Globals::FullMovie = FullMovieBox->Value();
    MScale->SetEnabled(!Globals::FullMovie);
    EnableHiddenMovieControls();
}

void PrefsWin::PictCheck_Action()
{
    Globals::PictFull = PictCheck->Value();
    IScale->SetEnabled(!Globals::PictFull);
    EnableHiddenPictureControls();
}

void PrefsWin::SlideCheck_Action()
{
    Globals::SlideShow = SlideCheck->Value();
    BevelButton1->SetEnabled(Globals::SlideShow);
    BevelButton2->SetEnabled(Globals::SlideShow);
}

void PrefsWin::BevelButton1_Action()
{
    // The timeout moves in steps of one second between 0 and 60. The limit is tested before the
    // step, so a click at 60 changes nothing, and BevelButton2_Action() stops at 0 in the same
    // way.
    if (Globals::SlideShowTimeOut < 60) {
        ++Globals::SlideShowTimeOut;
        ShowTimeout();
    }
}

void PrefsWin::BevelButton2_Action()
{
    if (Globals::SlideShowTimeOut > 0) {
        --Globals::SlideShowTimeOut;
        ShowTimeout();
    }
}

void PrefsWin::BevelButton3_Action()
{
    if (Globals::fadeval < 1000) {
        Globals::fadeval += 25;
        ShowFadeTime();
    }
}

void PrefsWin::BevelButton4_Action()
{
    if (Globals::fadeval > 0) {
        Globals::fadeval -= 25;
        ShowFadeTime();
    }
}

namespace {

// Keeps the exact zoom and the coarse size flags together, since loadZoom falls back on the flags
// when the zoom is 0. Both flags are cleared first, so at most one ends up set: 74 gives half, 75
// to 150 gives neither, 151 gives double.
void StoreZoom(int value, int& zoom, StaticText* text, bool& half, bool& dbl)
{
    zoom = value;
    text->SetText(QString::number(value) + QStringLiteral("%"));
    half = false;
    dbl = false;
    if (value < 75)
        half = true;
    if (value > 150)
        dbl = true;
}

} // namespace

void PrefsWin::MScale_ValueChanged()
{
    MainWin* main = MainWin::InstanceIfOpen();
    // With the main window closed the zoom goes into this local and is lost, while the label and
    // the size flags are still updated.
    int fallback = 0;
    StoreZoom(MScale->Value(), main ? main->VScale : fallback, txt(4), Globals::HSize, Globals::DSize);
}

void PrefsWin::IScale_ValueChanged()
{
    MainWin* main = MainWin::InstanceIfOpen();
    int fallback = 0;
    StoreZoom(IScale->Value(), main ? main->PScale : fallback, txt(5), Globals::PictHSize,
        Globals::PictDSize);
}

void PrefsWin::VideoCheck_Action() { Globals::ShowVideo = VideoCheck->Value(); }

// Both fade boxes show the one setting vFades, so each handler brings the other box along. The
// comparison before SetValue() keeps the two from calling each other in turn: once the boxes
// agree, nothing more is set.
void PrefsWin::VideoFadeCheck_Action()
{
    Globals::vFades = VideoFadeCheck->Value();
    if (PictFadeCheck->Value() != Globals::vFades)
        PictFadeCheck->SetValue(Globals::vFades);
}

void PrefsWin::PictFadeCheck_Action()
{
    Globals::vFades = PictFadeCheck->Value();
    if (VideoFadeCheck->Value() != Globals::vFades)
        VideoFadeCheck->SetValue(Globals::vFades);
}

void PrefsWin::WhiteBox_Action() { Globals::WhiteBoxOn = WhiteBox->Value(); }
void PrefsWin::ActSizeCheck_Action() { Globals::aSize = ActSizeCheck->Value(); }
