/*
 * Drives the ID3 tag editor window through its own controls and checks what reaches the fields,
 * the song files on disk, the playlist row and the shared Globals. A test writes small song files
 * into a temporary folder, adds them as playlist entries, opens the editor on a list row, then
 * types, scrolls or pushes buttons. The editor takes its song from the list selection, so the row
 * has to be selected before the window is shown. Results are mostly verified by reading the file's
 * bytes back or by parsing its tag again with Globals::GetIDtags. Windows, Dialogs records and
 * Globals outlive a single step, so closing and resetting between steps is part of the tests.
 */
#include "tags/ID3Win.h"

#include "../mainwindow/MainWinTestFixture.h"

#include "framework/BevelButton.h"
#include "framework/CheckBox.h"
#include "framework/Dialogs.h"
#include "framework/EditField.h"
#include "framework/FolderItem.h"
#include "framework/MacCodes.h"
#include "framework/PopupMenu.h"
#include "framework/PushButton.h"
#include "framework/Screen.h"
#include "framework/ScrollBar.h"
#include "framework/Canvas.h"
#include "framework/Picture.h"
#include "mainwindow/MainWinCalls.h"
#include "framework/StaticText.h"
#include "playlist/PlaylistRows.h"
#include "playlist/SearchWin.h"
#include "support/CaptionFit.h"
#include "support/Mp3Fixtures.h"
#include "support/OtherFormatFixtures.h"
#include "support/TempFiles.h"
#include "support/ToneFixtures.h"
#include "state/Id3Reader.h"
#include "tags/Id3Writer.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Filler that no reader can take for a tag or an MPEG frame. The high bit is set in each byte, so
// neither "TAG" nor "ID3" can occur, and 0xFF (i = 127) is followed by 0x80 (i = 128), which lacks
// the upper sync bits of a frame header. Equal sizes give equal bytes, so a test can compare a
// file with what it wrote.
QByteArray Audio(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(0x80 | (i & 0x7F));
    return bytes;
}

// Builds a 128-byte ID3v1 block by hand, independent of Id3Writer, so that reading is not tested
// against the program's own writer.
QByteArray V1(const QByteArray& title, const QByteArray& artist, const QByteArray& album)
{
    QByteArray tag("TAG");
    // Each text takes exactly 30 bytes: shorter ones are padded with zeros, and the true argument
    // cuts longer ones. The sum is 3 + 3 * 30 + 34 + 1 = 128, where the 34 zeros cover the year
    // (4) and comment (30) fields and the last byte is the genre.
    for (const QByteArray& text : { title, artist, album })
        tag.append(text.leftJustified(30, '\0', true));
    tag.append(QByteArray(34, '\0'));
    tag.append(char(12));
    return tag;
}

// List rows count from 0, but the Globals arrays count songs from 1, so the entry in row 0 has its
// path in Globals::SongPath[1].
class ID3WinTest : public MainWinTest {
protected:
    // Instance() is tested for null because a test may already have closed its editor, or never
    // have opened the search window. The windows are closed and deleted before the base class
    // takes down the main window they work with, and the dialog answers and records are cleared so
    // that beeps and messages do not carry over into the next test.
    void TearDown() override
    {
        if (ID3Win* editor = TheID3Win.Instance())
            editor->Close();
        if (SearchWin* search = TheSearchWin.Instance())
            search->Close();
        Window::DeleteClosedWindows();
        Dialogs::ClearAnswers();
        Dialogs::ResetRecords();
        MainWinTest::TearDown();
    }

    // Adds an entry for a file written with `bytes` into the test folder.
    QString AddFile(const QString& name, const QByteArray& bytes, const QString& type = "MP3",
        bool v2 = false)
    {
        const QString path = folder.path() + QLatin1Char('/') + name;
        // EXPECT rather than ASSERT, because an ASSERT can only return from a function without a
        // result, and this one returns the path.
        EXPECT_TRUE(WriteBytes(path, bytes));
        AddEntry(name, path, type, v2);
        return path;
    }

    // Appends at the end, since NrOfSongs is the next free row. The file need not exist, which is
    // how a test gets an entry whose song is gone. The time cell "00:01:40" agrees with the 100
    // seconds passed to NewSongEntry, and the title, artist and album cells start empty.
    void AddEntry(const QString& name, const QString& path, const QString& type, bool v2 = false)
    {
        ASSERT_TRUE(PlaylistRows::InsertEntry(*window->PlayListBox, Globals::NrOfSongs,
            Globals::NewSongEntry(name, path, type, 100, 128),
            QStringList { name, QString(), "00:01:40", QString(), QString(), QString(),
                v2 ? QStringLiteral("v2") : QString() }));
    }

    // Selects the row first, because the editor loads the selected entry when it is shown. An
    // editor that is already open does not reload on a further Show, so a test must close it
    // before calling this for another row.
    ID3Win* Open(int row)
    {
        window->PlayListBox->SetListIndex(row);
        ID3Win* editor = TheID3Win.Get();
        editor->Show();
        return editor;
    }

    // A new fixture object is made for each test, so the folder starts empty and is removed with
    // its files afterwards. The checks that list the whole folder with FileNames depend on that.
    QTemporaryDir folder;
};

} // namespace

// With no tag the title falls back to the file name, while artist and album stay empty instead of
// showing the reader's placeholder text. The limit of 30 characters is the width of an ID3v1 text,
// the kind of tag that would be appended to such a file.
TEST_F(ID3WinTest, FileWithoutTagShowsItsNameAsTitle)
{
    AddFile("Plain song.mp3", Audio(4000));
    ID3Win* editor = Open(0);
    EXPECT_EQ(editor->Title(), " ID3 Tag Editor / MP3 Info ");
    EXPECT_EQ(editor->Filnamn1->Text(), "Plain song.mp3");
    EXPECT_EQ(editor->Filnamn2->Text(), "Plain song.mp3");
    EXPECT_EQ(editor->IDtype->Text(), "<none>");
    EXPECT_FALSE(editor->HasTags);
    EXPECT_EQ(CutOffCaptions(*editor), QStringList());
    EXPECT_EQ(editor->Songtitle->Text(), "Plain song.mp3");
    EXPECT_EQ(editor->Artist->Text(), "");
    EXPECT_EQ(editor->Album->Text(), "");
    EXPECT_EQ(editor->Songtitle->LimitText(), 30);
    EXPECT_EQ(editor->kbpsinfo2->Text(), ID3Win::UnknownAudio());
    EXPECT_FALSE(editor->SetButton->Enabled());
    // Entry 0 is blank and entries 1 to 50 are "01" to "50", so the list index is the song number
    // itself.
    EXPECT_EQ(editor->PopupMenu1->ListCount(), 51);
    EXPECT_EQ(editor->PopupMenu1->List(50), "50");
    EXPECT_EQ(editor->PopupMenu1->Text(), "");
    EXPECT_EQ(Globals::AnyWinUp, 1);

    // Shown again while open: nothing reloads, nothing counts twice.
    editor->Songtitle->SetText("Typed");
    TheID3Win.Get()->Show();
    EXPECT_EQ(editor->Songtitle->Text(), "Typed");
    EXPECT_TRUE(editor->SetButton->Enabled());
    editor->CancelButton->Push();
    Window::DeleteClosedWindows();
    EXPECT_FALSE(TheID3Win.IsOpen());
    EXPECT_EQ(Globals::AnyWinUp, 0);
}

TEST_F(ID3WinTest, TagTextsAreShownTrimmedAndByKind)
{
    AddFile("v1.mp3", Audio(3000) + V1("  Title  ", "Artist ", "          "));
    // 45 characters are more than an ID3v1 field holds but less than the 50 the editor allows for
    // ID3v2, so the test would notice a wrong limit cutting the title.
    QByteArray v2 = Id3Writer::V22NewTag({ QString(45, QLatin1Char('t')), "Two", "Album 2" });
    AddFile("v2.mp3", v2 + Audio(3000), "MP3", true);

    ID3Win* editor = Open(0);
    EXPECT_EQ(editor->IDtype->Text(), "ID3 v1");
    EXPECT_TRUE(editor->HasTags);
    EXPECT_EQ(editor->Songtitle->Text(), "Title");
    EXPECT_EQ(editor->Artist->Text(), "Artist");
    EXPECT_EQ(editor->Album->Text(), "<not available>");
    EXPECT_EQ(editor->Album->LimitText(), 30);
    editor->Close();
    Window::DeleteClosedWindows();

    editor = Open(1);
    EXPECT_EQ(editor->IDtype->Text(), "ID3 v2");
    EXPECT_EQ(editor->Songtitle->Text(), QString(45, QLatin1Char('t')));
    // GetIDtags puts Id3Texts::V2Marker() in front of the title to tell an ID3v2 tag from an ID3v1
    // tag. The editor has to strip it after choosing the tag kind, or the marker would be shown
    // and then written back as part of the title.
    EXPECT_EQ(Globals::IDsong, QString(45, QLatin1Char('t')));   // the mark is gone
    EXPECT_EQ(editor->Artist->Text(), "Two");
    EXPECT_EQ(editor->Album->Text(), "Album 2");
    for (EditField* field : { editor->Songtitle, editor->Artist, editor->Album })
        EXPECT_EQ(field->LimitText(), 50);
    EXPECT_FALSE(editor->SetButton->Enabled());
}

TEST_F(ID3WinTest, LocksRememberAndFillEmptyFields)
{
    AddFile("tagged.mp3", Audio(3000) + V1("Song", "The Band", "The Album"));
    AddFile("bare.mp3", Audio(3000));
    AddFile("bare2.mp3", Audio(3000));
    ID3Win* editor = Open(0);
    // Checking a box stores the field's present text in ArtistMem or AlbumMem and sets the
    // matching lock in Globals; from there it fills the empty fields of songs shown later.
    editor->LockArtist->SetValue(true);
    editor->LockAlbum->SetValue(true);
    EXPECT_TRUE(Globals::ArtLock);
    EXPECT_EQ(Globals::ArtistMem, "The Band");
    EXPECT_EQ(Globals::AlbumMem, "The Album");

    // The scroll bar's value is the list row, so setting it both moves the playlist selection and
    // loads that song. The locked texts fill the empty fields and differ from what the file holds,
    // which is why Set! becomes available without any typing.
    editor->ScrollBar1->SetValue(1);
    EXPECT_EQ(window->PlayListBox->ListIndex(), 1);
    EXPECT_EQ(editor->Songtitle->Text(), "bare.mp3");
    EXPECT_EQ(editor->Artist->Text(), "The Band");
    EXPECT_EQ(editor->Album->Text(), "The Album");
    EXPECT_TRUE(editor->SetButton->Enabled());

    // Unchecking gives the field back what the reader found: no tag here.
    editor->LockArtist->SetValue(false);
    EXPECT_FALSE(Globals::ArtLock);
    EXPECT_EQ(editor->Artist->Text(), "No ID3 tags available in this song!");

    // Clear keeps the locked album only.
    editor->ClearButton->Push();
    EXPECT_EQ(editor->Songtitle->Text(), "");
    EXPECT_EQ(editor->Artist->Text(), "");
    EXPECT_EQ(editor->Album->Text(), "The Album");

    // A later opening starts unchecked, but a lock still on fills and checks its box.
    editor->Close();
    Window::DeleteClosedWindows();
    // The locks live in Globals and not in the window, so AlbLock survives the closing. ArtLock
    // was switched off above, so the artist stays empty although it was remembered once.
    editor = Open(2);
    EXPECT_TRUE(editor->LockAlbum->Value());
    EXPECT_FALSE(editor->LockArtist->Value());
    EXPECT_EQ(editor->Album->Text(), "The Album");
    EXPECT_EQ(editor->Artist->Text(), "");
}

// The rows are a, b, the picture, c and then twelve more, 16 in all, hence a scroll maximum of 15.
// Moving forward onto an MP3 adds one to the number; moving back subtracts one only if the row
// after the new one is an MP3, which undoes just what the forward step had added. For example, 03
// at row 0 becomes 04 at row 1, stays 04 on the picture and back at row 1, and is 03 again at row
// 0.
TEST_F(ID3WinTest, SongNumberFollowsTheWalkOverMp3Entries)
{
    AddFile("a.mp3", Audio(500));
    AddFile("b.mp3", Audio(500));
    AddFile("picture.png", Audio(500), "PICT");
    AddFile("c.mp3", Audio(500));
    for (int i = 0; i < 12; ++i)
        AddFile(QStringLiteral("more%1.mp3").arg(i), Audio(500));
    ID3Win* editor = Open(0);
    EXPECT_EQ(editor->ScrollBar1->Maximum(), 15);
    editor->PopupMenu1->SetListIndex(3);   // "03"

    editor->ScrollBar1->SetValue(1);       // onto an MP3
    EXPECT_EQ(editor->PopupMenu1->Text(), "04");
    editor->ScrollBar1->SetValue(2);       // onto the picture
    EXPECT_EQ(editor->PopupMenu1->Text(), "04");
    EXPECT_EQ(editor->kbpsinfo2->Text(), "<Not an MP3-file!>");
    EXPECT_EQ(editor->Filnamn1->Text(), "picture.png");
    EXPECT_FALSE(editor->PopupMenu1->Enabled());
    EXPECT_FALSE(editor->Songtitle->Enabled());
    EXPECT_FALSE(editor->ClearButton->Enabled());
    EXPECT_TRUE(editor->extfield->Enabled());
    editor->ScrollBar1->SetValue(1);       // back: the row after the new one is no MP3
    EXPECT_EQ(editor->PopupMenu1->Text(), "04");
    EXPECT_TRUE(editor->Songtitle->Enabled());
    editor->ScrollBar1->SetValue(0);       // back over an MP3
    EXPECT_EQ(editor->PopupMenu1->Text(), "03");

    editor->ScrollBar1->SetValue(10);      // a page jump counts one at most
    EXPECT_EQ(editor->PopupMenu1->Text(), "04");

    editor->PopupMenu1->SetListIndex(1);   // "01": a step back empties it, and counting stops
    editor->ScrollBar1->SetValue(9);
    EXPECT_EQ(editor->PopupMenu1->ListIndex(), 0);
    editor->ScrollBar1->SetValue(10);
    EXPECT_EQ(editor->PopupMenu1->ListIndex(), 0);

    editor->PopupMenu1->SetListIndex(50);  // no number after "50": it stays
    editor->ScrollBar1->SetValue(11);
    EXPECT_EQ(editor->PopupMenu1->Text(), "50");
}

// Moving to another song reloads the fields from that song and saves nothing, so typed text is
// lost and the file keeps its exact bytes.
TEST_F(ID3WinTest, WalkingDropsUnwrittenEdits)
{
    const QByteArray first = Audio(800);
    const QString path = AddFile("one.mp3", first);
    AddFile("two.mp3", Audio(800));
    ID3Win* editor = Open(0);
    editor->Songtitle->SetText("Never written");
    EXPECT_TRUE(editor->SetButton->Enabled());
    editor->ScrollBar1->SetValue(1);
    editor->ScrollBar1->SetValue(0);
    EXPECT_EQ(editor->Songtitle->Text(), "one.mp3");
    EXPECT_FALSE(editor->SetButton->Enabled());
    EXPECT_EQ(ReadBytes(path), first);
}

TEST_F(ID3WinTest, SetWritesTheFieldsAsShownAndIntoTheRow)
{
    const QByteArray audio = Audio(4000);
    const QString path = AddFile("bare.mp3", audio);
    ID3Win* editor = Open(0);
    editor->Songtitle->SetText("My Title");
    editor->SetButton->Push();
    EXPECT_FALSE(editor->SetButton->Enabled());
    // Empty fields write empty texts, never the reader's placeholder.
    EXPECT_EQ(editor->Artist->Text(), "");
    EXPECT_EQ(editor->Album->Text(), "");
    EXPECT_EQ(window->PlayListBox->Cell(0, PlaylistRows::TitleColumn), "My Title");
    EXPECT_EQ(window->PlayListBox->Cell(0, PlaylistRows::ArtistColumn), "");
    EXPECT_EQ(window->PlayListBox->Cell(0, PlaylistRows::AlbumColumn), "");
    EXPECT_EQ(editor->IDtype->Text(), "ID3 v1");
    EXPECT_TRUE(editor->HasTags);
    // Writing a tag alters the song file but does not mark the playlist as changed, unlike
    // Rebuild, which alters the stored path and name.
    EXPECT_FALSE(Globals::Changed);
    QByteArray bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 4128);
    EXPECT_EQ(bytes.right(128), Id3Writer::V1Block({ "My Title", "", "" }));

    // A further press writes over the block just added.
    editor->Album->SetText("Album");
    // The first press also updated the editor's idea of the file: HasTags is now true, so this
    // press must overwrite the last 128 bytes. Appending again would give 4000 + 2 * 128 = 4256
    // bytes instead of 4128.
    EXPECT_TRUE(editor->SetButton->Enabled());
    editor->SetButton->Push();
    bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 4128);
    EXPECT_EQ(bytes.left(4000), audio);
    Globals::GetIDtags(path);
    EXPECT_EQ(Globals::IDAlbum, "Album");
    EXPECT_EQ(Globals::IDsong, "My Title");
}

TEST_F(ID3WinTest, SetWritesAnId3v2TagInPlace)
{
    const QByteArray audio = Audio(3000);
    // The tag takes 510 bytes, a 10-byte header and 500 bytes of content. The longer title fits
    // into that room, so the tag keeps its size and the audio must still begin at offset 510. The
    // artist was not edited and has to read back as "Old".
    const QString path = AddFile("v2.mp3",
        Id3Writer::V22Tag({ "Old", "Old", "Old" }, 500) + audio, "MP3", true);
    ID3Win* editor = Open(0);
    editor->Songtitle->SetText(QString(50, QLatin1Char('n')));
    editor->SetButton->Push();
    const QByteArray bytes = ReadBytes(path);
    EXPECT_EQ(bytes.size(), 510 + 3000);
    EXPECT_EQ(bytes.mid(510), audio);
    Globals::GetIDtags(path);
    EXPECT_EQ(Globals::IDsong, Id3Texts::V2Marker() + QString(50, QLatin1Char('n')));
    EXPECT_EQ(Globals::IDartist, "Old");
}

// The lock has to stop the tag and the file codes alike: SetTC is checked here, yet no codes may
// be stored. The refused press still disables Set!, and the emptied title stays as typed instead
// of returning to the file's text.
TEST_F(ID3WinTest, SetOnALockedFileChangesNothing)
{
    const QByteArray original = Audio(2000) + V1("Title", "Artist", "Album");
    const QString path = AddFile("locked.mp3", original);
    ASSERT_TRUE(FolderItem::FromPath(path)->SetLocked(true));
    ID3Win* editor = Open(0);
    EXPECT_FALSE(editor->SetButton->Enabled());
    editor->SetTC->SetValue(true);
    editor->Songtitle->SetText("");
    EXPECT_TRUE(editor->SetButton->Enabled());
    const int beeps = Dialogs::BeepCount();
    editor->SetButton->Push();
    EXPECT_EQ(Dialogs::BeepCount(), beeps + 1);
    EXPECT_EQ(Dialogs::MessagesShown(), QStringList { ID3Win::LockedMessage() });
    EXPECT_EQ(editor->Songtitle->Text(), "");
    EXPECT_EQ(window->PlayListBox->Cell(0, PlaylistRows::TitleColumn), "");
    EXPECT_FALSE(editor->SetButton->Enabled());
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_EQ(MacCodes::Stored(path), std::nullopt);
    // The file is unlocked before the temporary folder is removed together with its contents.
    FolderItem::FromPath(path)->SetLocked(false);
}

TEST_F(ID3WinTest, SetFiletypeBoxGivesTheFileTheProgramsCodes)
{
    const QString plain = AddFile("plain.mp3", Audio(1000));
    const QString marked = AddFile("marked.mp3", Audio(1000));
    ID3Win* editor = Open(0);
    EXPECT_FALSE(editor->SetTC->Value());
    editor->Songtitle->SetText("x");
    editor->SetButton->Push();
    // Checked before the box is used: with SetTC off, Set! writes the tag and leaves the file's
    // codes unset. The second song then goes through the same steps with the box on.
    EXPECT_EQ(MacCodes::Stored(plain), std::nullopt);

    editor->ScrollBar1->SetValue(1);
    editor->SetTC->SetValue(true);
    EXPECT_TRUE(Globals::SetFileType);
    editor->Songtitle->SetText("y");
    editor->SetButton->Push();
    EXPECT_EQ(MacCodes::Stored(marked), std::make_optional(MacCodes::Codes { "MPEG", "Qzvt" }));

    // The box starts from the remembered setting next time.
    editor->Close();
    Window::DeleteClosedWindows();
    EXPECT_TRUE(Open(0)->SetTC->Value());
}

// Both files hold the same bytes, so a write into either one would show. One entry is left after
// the removal, so the row the editor was opened on no longer exists; each button must beep and
// leave disk and names alone.
TEST_F(ID3WinTest, SetAndRebuildRefuseWhenThePlaylistNoLongerHoldsTheShownEntry)
{
    const QByteArray bytes = Audio(1000);
    const QString first = AddFile("first.mp3", bytes);
    const QString second = AddFile("second.mp3", bytes);
    ID3Win* editor = Open(1);
    editor->Songtitle->SetText("Changed");
    PlaylistRows::RemoveEntry(*window->PlayListBox, 0);   // the shown entry moved to row 0
    const int beeps = Dialogs::BeepCount();
    editor->SetButton->Push();
    editor->BevelButton1->Push();
    EXPECT_EQ(Dialogs::BeepCount(), beeps + 2);
    EXPECT_EQ(ReadBytes(first), bytes);
    EXPECT_EQ(ReadBytes(second), bytes);
    EXPECT_EQ(FileNames(folder.path()), (QStringList { "first.mp3", "second.mp3" }));
}

TEST_F(ID3WinTest, RebuildRenamesTheFileAndTheEntry)
{
    const QString path = AddFile("track.mp3", Audio(1000));
    ID3Win* editor = Open(0);
    editor->Songtitle->SetText("Intro");
    // The new name is built from the number, a hyphen, the title and ".mp3", so index 7 and
    // "Intro" give "07-Intro.mp3". With the blank number entry the name is the title and the
    // extension alone.
    editor->PopupMenu1->SetListIndex(7);
    editor->BevelButton1->Push();
    const QString renamed = folder.path() + "/07-Intro.mp3";
    EXPECT_EQ(FileNames(folder.path()), QStringList { "07-Intro.mp3" });
    EXPECT_EQ(Globals::SongPath[1], renamed);
    EXPECT_EQ(Globals::SongName[1], "07-Intro.mp3");
    EXPECT_EQ(window->PlayListBox->Cell(0, 0), "07-Intro.mp3");
    EXPECT_EQ(editor->Filnamn1->Text(), "07-Intro.mp3");
    EXPECT_EQ(editor->Filnamn2->Text(), "07-Intro.mp3");
    EXPECT_TRUE(Globals::Changed);
    // SetTC is not checked in this test; Rebuild stores the codes by itself.
    EXPECT_EQ(MacCodes::Stored(renamed), std::make_optional(MacCodes::Codes { "MPEG", "Qzvt" }));

    // The same title again keeps the name; Set! then writes into the renamed file.
    const int beeps = Dialogs::BeepCount();
    // The target name is now the file's own name, which must not count as a name already taken.
    editor->BevelButton1->Push();
    EXPECT_EQ(Dialogs::BeepCount(), beeps);
    EXPECT_EQ(FileNames(folder.path()), QStringList { "07-Intro.mp3" });
    editor->SetButton->Push();
    EXPECT_EQ(ReadBytes(renamed).size(), 1128);
    (void)path;
}

TEST_F(ID3WinTest, RebuildShowsTheNewNameInThePlaylistAtOnce)
{
    // Set before the first drawing, so that the images compared below come from the same drawing
    // code. Black text with a white shadow makes the text visible in the pixels.
    window->SetCalls(std::make_unique<MainWinCalls>(*window)); // the real drawing
    Globals::Textcol = QColor(0, 0, 0);
    Globals::ShadowCol = QColor(255, 255, 255);
    AddFile("track.mp3", Audio(1000));
    AddFile("other.mp3", Audio(1000));
    ID3Win* editor = Open(1);
    window->UpdatePlaylist();
    // copy() gives each image its own pixels, so a later redraw of the row cannot alter one that
    // was taken before.
    auto row = [&] { return window->PLRad[1]->Image()->Image().copy(); };
    const QImage before = row();
    editor->Songtitle->SetText("A new name");
    editor->BevelButton1->Push();
    ASSERT_EQ(window->PlayListBox->Cell(1, 0), "A new name.mp3");
    const QImage after = row();
    EXPECT_NE(after, before);
    window->UpdatePlaylist();
    EXPECT_EQ(after, row()); // what any later redraw shows, shown at once
}

TEST_F(ID3WinTest, RefusedRenamesLeaveFileAndEntryAloneAndSayWhy)
{
    const QString path = AddFile("song.mp3", Audio(1000));
    ASSERT_TRUE(WriteBytes(folder.path() + "/Taken.mp3", "other"));
    ID3Win* editor = Open(0);
    // Names with a line break or another control character would misalign the playlist file;
    // a name that begins with "." would hide the file.
    const QString control = "\"song.mp3\" was not renamed: a file name cannot hold a line break or another control character.";
    const QString separator = "a file name cannot hold \"/\" or \":\".";
    const QString hidden = "a name that begins with \".\" would hide the file.";
    // The pairs also fix which reason wins when several apply: "../escape" starts with a dot but
    // is refused for its separator, and an empty title would give the hidden name ".mp3" but is
    // reported as empty. Control characters get a message without the new name, which would
    // otherwise carry the line break into the dialog. QStringLiteral keeps the text after the
    // embedded zero, where a plain C string would end.
    const std::pair<QString, QString> refused[] = {
        { "Taken", "\"song.mp3\" was not renamed to \"Taken.mp3\": a file named \"Taken.mp3\" is already in its folder." },
        { "../escape", "\"song.mp3\" was not renamed to \"../escape.mp3\": " + separator },
        { "AC/DC: Live?", "\"song.mp3\" was not renamed to \"AC/DC: Live?.mp3\": " + separator },
        { "Live: 1999", "\"song.mp3\" was not renamed to \"Live: 1999.mp3\": " + separator },
        { ".", "\"song.mp3\" was not renamed to \"..mp3\": " + hidden },
        { "..", "\"song.mp3\" was not renamed to \"...mp3\": " + hidden },
        { "", "\"song.mp3\" was not renamed to \".mp3\": the title is empty." },
        { QStringLiteral("nul\u0000name"), control },
        { "two\nlines", control },
        { "carriage\rreturn", control },
        { "tab\there", control },
        { QStringLiteral("sep\u2028arated"), control },
        { QStringLiteral("c1\u0085"), control },
    };
    for (const auto& [title, message] : refused) {
        SCOPED_TRACE(title.toStdString());
        // Reset in each round, so that one case setting the flag or leaving a message behind
        // cannot hide or spoil the result of the next.
        Globals::Changed = false;
        Dialogs::ResetRecords();
        editor->Songtitle->SetText(title);
        editor->BevelButton1->Push();
        EXPECT_EQ(Dialogs::BeepCount(), 1);
        EXPECT_EQ(Dialogs::MessagesShown(), QStringList { message });
        EXPECT_EQ(FileNames(folder.path()), (QStringList { "Taken.mp3", "song.mp3" }));
        EXPECT_EQ(Globals::SongPath[1], path);
        EXPECT_EQ(window->PlayListBox->Cell(0, 0), "song.mp3");
        EXPECT_EQ(editor->Filnamn1->Text(), "song.mp3");
        EXPECT_FALSE(Globals::Changed);
    }
    EXPECT_EQ(ReadBytes(folder.path() + "/Taken.mp3"), "other");
    // The codes are still set on the file under its old name.
    EXPECT_EQ(MacCodes::Stored(path), std::make_optional(MacCodes::Codes { "MPEG", "Qzvt" }));

    // A file that has gone: the message says so.
    ASSERT_TRUE(QFile::remove(path));
    Dialogs::ResetRecords();
    editor->Songtitle->SetText("Intro");
    editor->BevelButton1->Push();
    EXPECT_EQ(Dialogs::MessagesShown(), QStringList { "\"song.mp3\" was not renamed to \"Intro.mp3\": the file cannot be found." });
    // The entry keeps its old path even though the file is gone, since a failed rename must not
    // alter the playlist.
    EXPECT_EQ(Globals::SongPath[1], path);
}

// The editor does not close at once: it is still there after 499 on the test clock and closes at
// 500. CurrentSong takes the list row, 1, of the entry to be found again.
TEST_F(ID3WinTest, MissingFileOpensTheRelinkWindowAndClosesTheEditor)
{
    AddFile("here.mp3", Audio(1000));
    AddEntry("gone.mp3", folder.path() + "/gone.mp3", "MP3");
    ID3Win* editor = Open(1);
    EXPECT_FALSE(editor->SetButton->Enabled());
    EXPECT_TRUE(TheSearchWin.IsOpen());
    EXPECT_EQ(Globals::CurrentSong, 1);
    clock.Advance(499);
    EXPECT_TRUE(TheID3Win.IsOpen());
    clock.Advance(1);
    Window::DeleteClosedWindows();
    EXPECT_FALSE(TheID3Win.IsOpen());
    EXPECT_EQ(Globals::AnyWinUp, 0);
}

// An entry typed "MP3" whose file is of another format (an AAC song typed so by an older
// inspection, or a file replaced while the editor shows it) gets nothing written into it:
// Set! appends no tag, Rebuild gives it no ".mp3" name and no MPEG type.
TEST_F(ID3WinTest, FilesOfOtherFormatsAreNeverWritten)
{
    ASSERT_FALSE(OtherFormatFixtures::All().empty());
    const OtherFormatFixture& other = OtherFormatFixtures::All().front();
    const QByteArray bytes = ReadBytes(other.path);
    // Entered with the default type "MP3", so only the file's content can tell the editor that it
    // is something else.
    const QString path = AddFile(other.name, bytes);
    ID3Win* editor = Open(0);
    EXPECT_EQ(editor->kbpsinfo2->Text(), "<Not an MP3-file!>");
    EXPECT_FALSE(editor->Songtitle->Enabled());
    EXPECT_FALSE(editor->BevelButton1->Enabled());
    EXPECT_FALSE(editor->SetButton->Enabled());
    editor->Close();
    Window::DeleteClosedWindows();

    // Shown as the MP3 it was, then replaced by the other file.
    const QString mp3 = Mp3Fixtures::Path(Mp3Kind::Untagged);
    ASSERT_TRUE(WriteBytes(path, ReadBytes(mp3)));
    editor = Open(0);
    ASSERT_TRUE(editor->Songtitle->Enabled());
    // The fields are still enabled from the MP3 that was loaded, so Set! and Rebuild can only
    // refuse by looking at the file again when pushed. Each reports it once, which makes two equal
    // messages.
    ASSERT_TRUE(WriteBytes(path, bytes));
    editor->SetTC->SetValue(true);
    editor->Songtitle->SetText("Written?");
    editor->SetButton->Push();
    editor->BevelButton1->Push();
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(FileNames(folder.path()), QStringList { other.name });
    EXPECT_EQ(Globals::SongPath[1], path);
    EXPECT_EQ(MacCodes::Stored(path), std::nullopt);
    const QString told = ID3Win::NotMpegMessage(other.name);
    EXPECT_EQ(Dialogs::MessagesShown(), (QStringList { told, told }));
}

TEST_F(ID3WinTest, AudioLineDescribesTheMpegStream)
{
    ToneFixtures tones;
    const QString mp3 = tones.Write(ToneFormat::Mp3, 440.0, 1.0);
    ASSERT_FALSE(mp3.isEmpty());
    AddEntry("tone.mp3", mp3, "MP3");
    Globals::OSX = true;
    // The editor opens 40 pixels right of and below its place centred over the main window.
    Screen::SetOverride({ Screen(QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024), 24) });
    // The editor measures 359 by 260. Centring gives an offset of 0 across and (254 - 260) / 2 =
    // -3 down, so with the 40 pixels added it opens at 640, 537.
    window->SetBounds(600, 500, 359, 254);
    ID3Win* editor = Open(0);
    EXPECT_EQ(editor->Left(), 600 + (359 - 359) / 2 + 40);
    EXPECT_EQ(editor->Top(), 500 + (254 - 260) / 2 + 40);
    // Near the screen's corner the offset stops at the screen's edges: Close, Clear and Set!
    // stay within reach.
    editor->Close();
    // Unlimited, the place would be 955, 782, and the window would end at 1314 and 1042, beyond
    // the 1280 by 1024 screen. It is pulled back to 921, 764.
    window->SetBounds(915, 745, 359, 254);
    editor = Open(0);
    EXPECT_EQ(editor->Left(), 1280 - 359);
    EXPECT_EQ(editor->Top(), 1024 - 260);
    Screen::SetOverride({});
    EXPECT_FALSE(Globals::MP3info.isEmpty());
    EXPECT_EQ(editor->kbpsinfo2->Text(), Globals::MP3info);
    EXPECT_EQ(editor->ScrollBar1->Top(), 7);
    EXPECT_EQ(editor->ScrollBar1->Height(), 78);
}

TEST_F(ID3WinTest, TagWithOnlyPaddingCountsAsEmptyAndLetsTheLocksFill)
{
    AddFile("padded.mp3", Audio(2000) + V1("", "", ""));
    // Set directly in Globals, as if left over from an earlier editor. The tag counts as present,
    // yet its texts are empty, so the title falls back to the file name and the album lock fills
    // its field; that fill alone enables Set!.
    Globals::AlbLock = true;
    Globals::AlbumMem = "Remembered";
    Globals::ArtLock = true;   // an empty remembered artist never fills
    ID3Win* editor = Open(0);
    EXPECT_TRUE(editor->HasTags);
    EXPECT_EQ(editor->IDtype->Text(), "ID3 v1");
    EXPECT_EQ(editor->Songtitle->Text(), "padded.mp3");
    EXPECT_EQ(editor->Album->Text(), "Remembered");
    EXPECT_TRUE(editor->LockAlbum->Value());
    EXPECT_EQ(editor->Artist->Text(), "");
    EXPECT_FALSE(editor->LockArtist->Value());
    EXPECT_TRUE(editor->SetButton->Enabled());
}

// Files as common encoders and taggers write them: the editor shows the texts the playlist
// row and a re-inspection show, and a change of the album keeps every other frame, the
// picture and every audio byte.
TEST_F(ID3WinTest, EditsFilesOfCommonEncoders)
{
    for (const Mp3Fixture& f : Mp3Fixtures::All()) {
        SCOPED_TRACE(f.name);
        const QString path = Mp3Fixtures::CopyTo(f.kind, folder.path());
        ASSERT_FALSE(path.isEmpty());
        AddEntry(f.name, path, "MP3");
        // Entries pile up over the loop, so the song just added is the last row.
        const int row = window->PlayListBox->ListCount() - 1;
        Globals::GetIDtags(path);   // the playlist fills its row so when it adds the file
        PlaylistRows::SetTagCells(*window->PlayListBox, row);
        const QByteArray old = ReadBytes(path);

        ID3Win* editor = Open(row);
        const bool tagged = !f.title.isEmpty();
        EXPECT_EQ(editor->IDtype->Text(), tagged ? "ID3 v2" : "<none>");
        EXPECT_EQ(editor->Songtitle->Text(), tagged ? f.title : QString::fromLatin1(f.name));
        EXPECT_EQ(editor->Artist->Text(), f.artist);
        EXPECT_EQ(editor->Album->Text(), f.album);
        EXPECT_EQ(editor->kbpsinfo2->Text(), Globals::MP3info);
        if (tagged) {
            EXPECT_EQ(window->PlayListBox->Cell(row, PlaylistRows::TitleColumn), f.title);
            EXPECT_EQ(window->PlayListBox->Cell(row, PlaylistRows::ArtistColumn), f.artist);
        }

        editor->Album->SetText(QStringLiteral("Neues Album \u00fc"));
        editor->SetButton->Push();
        const QByteArray bytes = ReadBytes(path);
        // The second argument tells Audio whether an ID3v1 block at the end has to be left out. An
        // untagged file has none before Set! and gains one by it, so the flag differs between the
        // two calls.
        EXPECT_EQ(Mp3Fixtures::Audio(bytes, f.hasV1 || !tagged), Mp3Fixtures::Audio(old, f.hasV1));
        if (tagged) {
            const std::vector<QByteArray> before = Mp3Fixtures::TagFrames(old);
            const std::vector<QByteArray> after = Mp3Fixtures::TagFrames(bytes);
            // An equal count shows that the album frame was replaced and not added a second time.
            // All frames except "TALB", the album, must match byte for byte, in the same order.
            ASSERT_EQ(after.size(), before.size());
            for (size_t i = 0; i < after.size(); ++i) {
                if (!before[i].startsWith("TALB"))
                    EXPECT_EQ(after[i], before[i]) << before[i].left(4).constData();
            }
        }
        // Taken before the tag is read again, because SetTagCells overwrites these cells. The
        // comparison shows that the row Set! filled equals the row a fresh inspection of the file
        // would give.
        const QStringList shown { window->PlayListBox->Cell(row, PlaylistRows::ArtistColumn),
            window->PlayListBox->Cell(row, PlaylistRows::TitleColumn),
            window->PlayListBox->Cell(row, PlaylistRows::AlbumColumn) };
        Globals::GetIDtags(path);
        PlaylistRows::SetTagCells(*window->PlayListBox, row);
        EXPECT_EQ(shown, (QStringList { window->PlayListBox->Cell(row, PlaylistRows::ArtistColumn),
                             window->PlayListBox->Cell(row, PlaylistRows::TitleColumn),
                             window->PlayListBox->Cell(row, PlaylistRows::AlbumColumn) }));
        EXPECT_EQ(Globals::IDAlbum, QStringLiteral("Neues Album \u00fc"));
        editor->Close();
        Window::DeleteClosedWindows();
    }
}
