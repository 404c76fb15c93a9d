// "Set!": writes the editor's title, artist and album into the shown entry's file.
#include "tags/ID3Win.h"

#include "framework/CheckBox.h"
#include "framework/Dialogs.h"
#include "framework/EditField.h"
#include "framework/FolderItem.h"
#include "framework/ListBox.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "mainwindow/MainWin.h"
#include "playlist/PlaylistRows.h"
#include "state/Globals.h"
#include "state/Id3Reader.h"
#include "tags/Id3Writer.h"

void ID3Win::SetButton_Action()
{
    MainWin* main = MainWin::InstanceIfOpen();
    const int row = EntryToChange();
    if (!main || row < 0) {
        SetButton->SetEnabled(false);
        return;
    }
    const QString path = Globals::SongPath[row + 1];
    if (RefuseOtherFormat(path))
        return;
    const auto file = FolderItem::FromPath(path);
    if (file->Exists() && file->Locked()) {
        Dialogs::Beep();
        Dialogs::MsgBox(LockedMessage());
        SetButton->SetEnabled(false);
        return;
    }

    // Only what the user changed goes into an existing tag (a file without one gets all three).
    // The placeholder the reader shows for a missing text is never written; an empty field
    // writes an empty text. The row shows what the tag holds afterwards, as a later inspection
    // reads it.
    ListBox* list = main->PlayListBox;
    Id3Writer::Texts texts;
    texts.changed = 0;
    const auto take = [&](EditField* field, const QString& fromTag, Id3Writer::Field bit, int column) {
        const QString text = field->Text();
        const bool changed = !HasTags || text != fromTag;
        const QString written = text == Id3Texts::NotAvailable() ? QString() : text;
        if (changed)
            texts.changed |= bit;
        list->SetCell(row, column, changed ? written : text);
        return written;
    };
    texts.artist = take(Artist, m_tagArtist, Id3Writer::Artist, PlaylistRows::ArtistColumn);
    texts.title = take(Songtitle, m_tagTitle, Id3Writer::Title, PlaylistRows::TitleColumn);
    texts.album = take(Album, m_tagAlbum, Id3Writer::Album, PlaylistRows::AlbumColumn);

    Id3Writer::Outcome outcome;
    if (!HasTags) {
        outcome = Id3Writer::AppendV1(path, texts);
        if (outcome == Id3Writer::Outcome::Written) {
            IDtype->SetText(QStringLiteral("ID3 v1"));
            HasTags = true;
        }
    } else if (IDtype->Text() == QLatin1String("ID3 v2")) {
        outcome = Id3Writer::WriteV2(path, texts);
    } else {
        outcome = Id3Writer::OverwriteV1(path, texts);
    }
    if (outcome == Id3Writer::Outcome::Written) {
        RememberTagTexts();
    } else {
        Dialogs::Beep();
        Dialogs::MsgBox(WriteFailedMessage());
    }

    if (SetTC->Value()) {
        // SetType works on the playlist's selection: make sure it is the entry written here.
        if (list->ListIndex() != row)
            list->SetListIndex(row);
        main->SetType();
    }
    SetButton->SetEnabled(false);
}
