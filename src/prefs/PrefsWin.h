#pragma once

#include <map>

#include "framework/WindowAccessor.h"

class BevelButton;
class CheckBox;
class Control;
class EditField;
class PagePanel;
class PopupMenu;
class RadioButton;
class RectangleControl;
class Separator;
class Slider;
class StaticText;
class TabPanel;

// The preferences window: a floating window with the tabs "Audio/MP3", "Video/Images" and
// "Playlist". Every control loads its setting when the window is created and writes it back the
// moment it changes; the file is written only at quit. A closed window is gone: the next opening
// builds it anew. Callers test Globals::PrefsUp before touching it (Get() would create it).
class PrefsWin : public Window {
public:
    PrefsWin();

    // The content size; the main window docks the window before it exists.
    static constexpr int kWidth = 292;
    static constexpr int kHeight = 261;

    void Event_Open() override;
    void Event_Close() override;
    bool Event_MouseDown(int x, int y) override;

    // The skin colours of the window; called on opening and by the skin loader while open.
    void PrefsWinApplyColors();

    // A mouse-down on one of the labels (the element index of the txt array).
    bool txt_MouseDown(int index, int x, int y);

    // Audio/MP3 tab.
    void ClickCheck_Action();
    void SysVolCheck_Action();
    void SysVolPop_Change();
    void ShowID3check_Action();
    void UseVUCheck_Action();
    void UseFadeCheck_Action();
    void SmoothBox_Action();
    void extfadebox_Change();
    void Interval_Change();
    // Playlist tab.
    void HelpCheck_Action();
    void QSBox_Action();
    void AutoPlayCheck_Action();
    void AppendCheck_Action();
    void AlphaCheck_Action();
    void scandepth_Change();
    // Video/Images tab.
    void FullMovieBox_Action();
    void PictCheck_Action();
    void SlideCheck_Action();
    void MScale_ValueChanged();
    void IScale_ValueChanged();
    void BevelButton1_Action();
    void BevelButton2_Action();
    void BevelButton3_Action();
    void BevelButton4_Action();
    // Controls below the visible area.
    void VideoCheck_Action();
    void VideoFadeCheck_Action();
    void PictFadeCheck_Action();
    void WhiteBox_Action();
    void ActSizeCheck_Action();

    // The label array: elements 0, 1, 2, 3, 4, 5, 6, 10 and 20.
    StaticText* txt(int index) const;

    TabPanel* TabPanel1 { nullptr };
    RectangleControl* timeoutbg { nullptr };
    RectangleControl* fadebg { nullptr };
    StaticText* vfField { nullptr };
    CheckBox* HelpCheck { nullptr };
    CheckBox* QSBox { nullptr };
    CheckBox* AlphaCheck { nullptr };
    CheckBox* AutoPlayCheck { nullptr };
    CheckBox* AppendCheck { nullptr };
    PopupMenu* scandepth { nullptr };
    CheckBox* SlideCheck { nullptr };
    Separator* Separator1 { nullptr };
    Separator* Separator2 { nullptr };
    BevelButton* BevelButton1 { nullptr };
    BevelButton* BevelButton2 { nullptr };
    BevelButton* BevelButton3 { nullptr };
    BevelButton* BevelButton4 { nullptr };
    CheckBox* ClickCheck { nullptr };
    PopupMenu* SysVolPop { nullptr };
    CheckBox* ShowID3check { nullptr };
    CheckBox* UseFadeCheck { nullptr };
    CheckBox* SmoothBox { nullptr };
    CheckBox* UseVUCheck { nullptr };
    PopupMenu* Interval { nullptr };
    CheckBox* SysVolCheck { nullptr };
    PopupMenu* extfadebox { nullptr };
    CheckBox* FullMovieBox { nullptr };
    CheckBox* PictCheck { nullptr };
    StaticText* toField { nullptr };
    Slider* MScale { nullptr };
    Slider* IScale { nullptr };
    EditField* dummyField { nullptr };
    CheckBox* VideoCheck { nullptr };
    CheckBox* VideoFadeCheck { nullptr };
    CheckBox* WhiteBox { nullptr };
    CheckBox* PictFadeCheck { nullptr };
    RadioButton* DoubleButton { nullptr };
    RadioButton* NormButton { nullptr };
    RadioButton* HalfButton { nullptr };
    CheckBox* ActSizeCheck { nullptr };
    PagePanel* PagePanel1 { nullptr };
    RadioButton* PHalfButton { nullptr };
    RadioButton* PNormButton { nullptr };
    RadioButton* PDoubleButton { nullptr };

private:
    void Layout();
    void CreateControls();
    StaticText* AddLabel(int index, int left, int top, int width, int height, const QString& text,
        int align, int tab);
    void PlaceOnTab(Control* control, int tab);
    // Help line: a sentence while help texts are on; leaving always empties it.
    void HelpOn(Control* control, const QString& sentence, bool onMove);
    void EnableHiddenMovieControls();
    void EnableHiddenPictureControls();
    void ShowTimeout();
    void ShowFadeTime();

    std::map<int, StaticText*> m_txt;
};

// The one preferences window (Get() creates it when none is open).
inline WindowAccessor<PrefsWin> ThePrefsWin;
