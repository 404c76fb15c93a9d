#pragma once

#include "framework/Window.h"
#include "framework/WindowAccessor.h"

#include <QString>
#include <memory>

class BevelButton;
class Canvas;
class CheckBox;
class EditField;
class PopupMenu;
class PushButton;
class ScrollBar;
class StaticText;
class Timer;

// The ID3 tag editor and MP3 information window, a sheet on the main window. It shows the
// playlist entry selected in the main window: its file name, a line describing its MPEG audio
// and the title, artist and album of its ID3 tag, which the user edits and writes back with
// "Set!" (ID3WinSet.cpp). "Rebuild" renames the file after its title (ID3WinRebuild.cpp). The
// scroll bar walks the playlist row by row; the artist and album locks carry a remembered
// text over to files that have none (kept in Globals for the whole run).
//
// The window remembers the row it shows and that row's file: "Set!" and "Rebuild" act on that
// entry only, and refuse with a beep when the playlist no longer holds it there.
class ID3Win : public Window {
public:
    ID3Win();
    ~ID3Win() override;

    void Event_Open() override;
    void Event_Close() override;

    // Fills the window for the entry selected in the main playlist.
    void GetIDInfo();

    void Songtitle_TextChange();
    void Artist_TextChange();
    void Album_TextChange();
    void Timer1_Action();
    void SetButton_Action();      // writes the tag (ID3WinSet.cpp)
    void CancelButton_Action();
    void ClearButton_Action();
    void LockArtist_Action();
    void LockAlbum_Action();
    void SetTC_Open();
    void SetTC_Action();
    void ScrollBar1_ValueChanged();
    void BevelButton1_Action();   // renames the file (ID3WinRebuild.cpp)

    // The shown file had an ID3 tag when GetIDInfo read it (a write that appends one sets it).
    bool HasTags { false };
    // True only while GetIDInfo fills the window.
    bool Getsinfo { false };

    // The playlist row shown (-1 before the first fill) and the path of its file then.
    int ShownRow() const { return m_row; }
    QString ShownPath() const { return m_path; }

    // "Set!" refuses a file that is locked or on a read-only volume with this message.
    static QString LockedMessage();
    // A write that failed although the file was not locked.
    static QString WriteFailedMessage();
    // The audio line when the file's audio could not be described.
    static QString UnknownAudio();
    // "Set!" and "Rebuild" refuse a file of another format (an entry typed "MP3" by an older
    // inspection, or whose file was replaced) with this message, naming the file.
    static QString NotMpegMessage(const QString& fileName);
    // "Rebuild" could not give the file `fileName` the name `newName` (left out when empty),
    // for `reason` (the end of a sentence).
    static QString NotRenamedMessage(const QString& fileName, const QString& newName, const QString& reason);

    StaticText* Filnamn2 { nullptr };
    StaticText* Filnamn1 { nullptr };
    BevelButton* BevelButton1 { nullptr };
    PopupMenu* PopupMenu1 { nullptr };
    EditField* extfield { nullptr };
    ScrollBar* ScrollBar1 { nullptr };
    StaticText* kbpsinfo2 { nullptr };
    EditField* Songtitle { nullptr };
    EditField* Artist { nullptr };
    EditField* Album { nullptr };
    CheckBox* LockArtist { nullptr };
    CheckBox* LockAlbum { nullptr };
    Canvas* Canvas1 { nullptr };
    Canvas* Canvas2 { nullptr };
    CheckBox* SetTC { nullptr };
    StaticText* IDtype { nullptr };
    PushButton* CancelButton { nullptr };
    PushButton* ClearButton { nullptr };
    PushButton* SetButton { nullptr };
    std::unique_ptr<Timer> Timer1;

private:
    void CreateControls();
    // The row the buttons act on: the shown row while the playlist still holds the shown file
    // there, else -1 (after a beep).
    int EntryToChange();
    // Shows `row` as an entry that is not MPEG audio.
    void ShowOtherEntry(int row);
    // True, after telling the user, when the shown entry's file is of another format than MPEG
    // audio: nothing of the editor may be written into it.
    bool RefuseOtherFormat(const QString& path);
    // Puts the remembered text into an empty locked field, checks its box and enables "Set!".
    void LockFill(bool locked, const QString& memory, EditField* field, CheckBox* box);
    void SetEditingEnabled(bool enabled);
    // Notes the fields' texts as those the file's tag holds.
    void RememberTagTexts();

    int m_row { -1 };
    QString m_path;
    // The title, artist and album as the shown file's tag gave them (or as last written): a
    // field that still holds its text is left alone in the file.
    QString m_tagTitle;
    QString m_tagArtist;
    QString m_tagAlbum;
};

// The one tag editor window (Get() creates it when none is open).
inline WindowAccessor<ID3Win> TheID3Win;
