#include "playlist/SearchWin.h"

#include "app/BuiltinResources.h"
#include "framework/BinaryStream.h"
#include "framework/Canvas.h"
#include "framework/Dialogs.h"
#include "framework/EditField.h"
#include "framework/TextArea.h"
#include "framework/EventLoop.h"
#include "framework/FolderItem.h"
#include "framework/Graphics.h"
#include "framework/ListBox.h"
#include "framework/Picture.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "mainwindow/MainWinCalls.h"
#include "media/Sound.h"
#include "playlist/PlaylistRows.h"
#include "playlist/UpdatingWin.h"
#include "state/Globals.h"
#include "state/Id3Reader.h"
#include "state/InspectedFile.h"
#include "state/MpegAudio.h"
#include "state/SongInspection.h"
#include "video/ClosePresentation.h"

#include <QColor>
#include <QHash>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

const QColor kBack(221, 221, 221);

StaticText* Text(Window* w, int left, int top, int width, int height, const QString& text,
    const QColor& color)
{
    auto* t = new StaticText(w, left, top, width, height, text);
    t->SetTextFont(QStringLiteral("Geneva"));
    t->SetTextSize(10);
    t->SetTextColor(color);
    return t;
}

PushButton* Button(Window* w, int left, int top, int width, int height, const QString& caption)
{
    auto* b = new PushButton(w, left, top, width, height, caption);
    b->SetTextFont(QStringLiteral("Geneva"));
    b->SetTextSize(10);
    b->SetBold(true);
    return b;
}

bool RowInUse(int row)
{
    const MainWin* main = MainWin::InstanceIfOpen();
    return main && row >= 0 && row < Globals::NrOfSongs && row < main->PlayListBox->ListCount();
}

// The key under which names match: letter case ignored.
QString MatchKey(const QString& name)
{
    return name.toCaseFolded();
}

// Whether an entry's file has gone: nothing, or nothing that can be played, at its path.
bool FileMissing(const QString& path)
{
    const auto file = FolderItem::FromPath(path);
    return !file || !file->Exists() || !file->IsRegularFile();
}

// The lines for a file that is there and may be read, yet cannot be played: one that holds
// nothing, or one that only claims to (a file of /proc or /sys, whose length reads 0 while it
// gives bytes or fails to).
QStringList ReadableFileLines(const QString& path)
{
    const auto stream = BinaryStream::Open(path);
    const bool empty = stream && stream->Length() == 0 && stream->Read(1).isEmpty() && stream->LastErrorCode() == 0;
    if (empty)
        return { QStringLiteral("This file is empty (0 bytes). Would you"),
            QStringLiteral("like to search for the file or remove"), QStringLiteral("it from the playlist?") };
    return { QStringLiteral("This is not a media file ORVEL can play."),
        QStringLiteral("Would you like to search for the file"), QStringLiteral("or remove it from the playlist?") };
}

// The window's three lines for what is at the entry's path now: nothing (the file has gone), a
// folder, a pipe or device, a file that may not be read (with the reason: a loop of symbolic
// links among them), or one that is there but holds nothing to play.
QStringList WhyLines(const QString& path)
{
    const int error = BinaryStream::ReadError(path);
    switch (error) {
    case EISDIR:
        return { QStringLiteral("This is a folder now, not a file. Would"),
            QStringLiteral("you like to search for the file or remove"), QStringLiteral("it from the playlist?") };
    case EINVAL:
        return { QStringLiteral("This is no longer a plain file (a pipe or"),
            QStringLiteral("a device). Would you like to search for"), QStringLiteral("the file or remove it from the playlist?") };
    case 0:
        return ReadableFileLines(path);
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
        break;
    default:
        return { QStringLiteral("ORVEL cannot read this file:"), QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('.'),
            QStringLiteral("Search for it or remove it from the list?") };
    }
    return { QStringLiteral("ORVEL could not find this file. Maybe it"), QStringLiteral("has been moved? Would you like to search"),
        QStringLiteral("for it or remove it from the playlist?") };
}

// Points entry `element` at `file` and inspects it again: type, length, bit rate, ID3 texts.
void UpdateEntry(MainWin& main, int element, const FolderItem& file)
{
    ListBox& box = *main.PlayListBox;
    const int row = element - 1;
    Globals::SongPath[element] = file.AbsolutePath();
    box.SetCell(row, PlaylistRows::NameColumn, Globals::SongName[element]);
    // Opened once for every check below.
    const auto opened = InspectedFile::Open(Globals::SongPath[element]);
    bool pict = false;
    bool video = false;
    const bool mp3 = Globals::CheckifMP3(*opened);
    if (mp3) {
        Globals::GetIDtags(*opened);
        PlaylistRows::SetTagCells(box, row); // drops the "∑∑" mark and sets "v2" for an ID3v2 title
    } else {
        pict = Globals::CheckIfPict(*opened);
        if (!pict)
            video = Globals::CheckIfVideo(*opened);
    }
    if (!video)
        Globals::getLength(*opened);
    // A file that could not be measured keeps the entry's duration rather than taking the length
    // left over from whichever file was measured before.
    const bool measured = Globals::SongLength != QStringLiteral("where?")
        && Globals::SongLength != QStringLiteral("????");
    if (measured)
        Globals::SongDuration[element] = static_cast<int>(std::floor(Globals::LengthOfSong));
    box.SetCell(row, PlaylistRows::LengthColumn, Globals::SongLength);
    if (mp3)
        Globals::bitrate[element] = Globals::Bits;
    const QString found = mp3 ? QStringLiteral("MP3") : pict ? QStringLiteral("PICT") : video ? QStringLiteral("FILM") : QString();
    const QString was = Globals::SongType[element];
    Globals::SongType[element] = Globals::TypeAfterInspection(found, was, *opened);
    // A bit rate belongs to MPEG audio only.
    if (StrEqual(was, QStringLiteral("MP3")) && !StrEqual(Globals::SongType[element], QStringLiteral("MP3")))
        Globals::bitrate[element] = 0;
    box.SetCell(row, PlaylistRows::LengthColumn, main.TimeCnv(Globals::SongDuration[element]));
}

} // namespace

SearchWin::SearchWin()
    : Window(Frame::Sheet, MainWin::InstanceIfOpen())
{
    SetBounds(0, 0, 299, 145);
    PlaceOverParent();
    SetBackColor(kBack);
    SetHasBackColor(true);
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QString line1 = QStringLiteral("ORVEL could not find this file. Maybe it");
    const QString line2 = QStringLiteral("has been moved? Would you like to search");
    const QString line3 = QStringLiteral("for it or remove it from the playlist?");
    StaticText5 = Text(this, 67, 53, 195, 17, line1, white);
    StaticText7 = Text(this, 67, 67, 210, 17, line2, white);
    StaticText8 = Text(this, 67, 81, 210, 17, line3, white);
    Wsign = new Canvas(this, 12, 16, 46, 71);
    NoButton = Button(this, 66, 108, 53, 21, QStringLiteral("Cancel"));
    NoButton->Action = [this] { NoButton_Action(); };
    WTimer = std::make_unique<Timer>();
    WTimer->SetPeriod(250);
    WTimer->Action = [this](Timer&) { WTimer_Action(); };
    StaticText3 = Text(this, 66, 52, 195, 17, line1, black);
    StaticText4 = Text(this, 66, 66, 210, 17, line2, black);
    StaticText2 = Text(this, 66, 80, 210, 17, line3, black);
    RemoveButton = Button(this, 128, 108, 61, 21, QStringLiteral("Remove"));
    RemoveButton->Action = [this] { RemoveButton_Action(); };
    SearchButton = Button(this, 201, 108, 69, 21, QStringLiteral("Search\u2026"));
    SearchButton->SetDefault(true);
    SearchButton->Action = [this] { SearchButton_Action(); };
    EditField1 = new TextArea(this, 67, 19, 210, 32);
    EditField1->SetReadOnly(true);
    EditField1->SetBorder(false);
    EditField1->SetScrollBarVertical(true);
    EditField1->SetBackColor(kBack);
    EditField1->SetTextColor(QColor(127, 0, 0));
    EditField1->SetTextFont(QStringLiteral("System"));
    EditField1->SetTextSize(12);
    Hiddenfield = new EditField(this, 9, 148, 23, 15);
    Hiddenfield->SetTextFont(QStringLiteral("System"));
    Hiddenfield->SetTextSize(12);
    WTimer->SetMode(2);
}

SearchWin::~SearchWin() = default;

void SearchWin::Event_Open()
{
    m_row = Globals::CurrentSong;
    MainWin* main = MainWin::InstanceIfOpen();
    ClosePresentationWindows();
    Globals::Fade2Black = false;
    if (main) {
        main->Playing = false;
        main->VideoWinUp = false;
        main->PauseOverRide = false;
    }
    SetTop(Top() + 65);
    if (Globals::ClickSound && Globals::zAlert)
        Globals::zAlert->Play();
    if (main)
        main->SetPlayKey(1);
    if (RowInUse(m_row)) {
        EditField1->SetText(Globals::SongPath[m_row + 1]);
        const QStringList lines = WhyLines(Globals::SongPath[m_row + 1]);
        StaticText* const black[] = { StaticText3, StaticText4, StaticText2 };
        StaticText* const shadow[] = { StaticText5, StaticText7, StaticText8 };
        for (int line = 0; line < 3; ++line) {
            black[line]->SetText(lines.at(line));
            shadow[line]->SetText(lines.at(line));
        }
    }
    Hiddenfield->SetFocus();
    SetMouseCursor(Cursor::Arrow);
    if (main && RowInUse(m_row)) {
        main->PlayListBox->SetCell(m_row, PlaylistRows::LengthColumn, QStringLiteral("where?"));
        main->Calls().UpdatePlaylist();
    }
}

void SearchWin::Event_Close()
{
    if (WTimer)
        WTimer->SetMode(0);
    if (MainWin* main = MainWin::InstanceIfOpen())
        main->SetPlayKey(1);
}

void SearchWin::NoButton_Action()
{
    Close();
}

void SearchWin::WTimer_Action()
{
    auto frame = std::make_shared<Picture>(Wsign->Width(), Wsign->Height());
    const auto picture = Wblink ? Builtin::Warning1() : Builtin::Warning2();
    Wblink = !Wblink;
    if (picture)
        frame->Graphics().DrawPicture(picture, 0, 0);
    Wsign->Graphics().DrawPicture(frame, 0, 0);
    Wsign->Refresh();
}

void SearchWin::RemoveButton_Action()
{
    MainWin* main = MainWin::InstanceIfOpen();
    const int row = Globals::CurrentSong;
    if (main && RowInUse(row)) {
        main->PlayListBox->SetListIndex(row);
        main->RemoveSong();
    }
    Close();
}

void SearchWin::SearchButton_Action()
{
    const auto file = Dialogs::GetOpenFolderItem(QStringLiteral("anyfile"));
    if (!file)
        return;
    // Only a regular file can stand in for the missing one (not a folder, device or pipe).
    if (!file->IsRegularFile()) {
        Dialogs::Beep();
        return;
    }
    MainWin* main = MainWin::InstanceIfOpen();
    const int row = Globals::CurrentSong;
    if (!main || !RowInUse(row)) {
        Close();
        return;
    }
    Globals::Changed = true;
    Hide();
    UpdatingWin* progress = TheUpdatingWin.Get();
    progress->Show();
    progress->SetCount(1);
    progress->RefreshRect(0, 0, progress->Width(), progress->Height());
    const int element = row + 1;
    const QString oldName = Globals::SongName[element];
    Globals::SongPath[element] = file->AbsolutePath();
    Globals::SongName[element] = file->Name();
    Globals::getLength(file->AbsolutePath());
    main->PlayListBox->SetCell(row, PlaylistRows::NameColumn, Globals::SongName[element]);
    main->PlayListBox->SetCell(row, PlaylistRows::LengthColumn, Globals::SongLength);
    if (auto folder = file->Parent())
        RelinkFolder(*folder, row, progress);
    // The relinked rows show their new names and lengths at once, and so does the name line
    // that still names the entry the way it could not be found.
    main->Calls().UpdatePlaylist();
    if (main->iCurName == oldName)
        main->Calls().NameFieldUpdate(Globals::SongName[element]);
    main->CalcTotal(); // the lengths found may differ from the ones the list had
    progress->Finish();
}

int SearchWin::RelinkFolder(FolderItem& folder, int chosenRow, UpdatingWin* progress)
{
    MainWin* main = MainWin::InstanceIfOpen();
    if (!main)
        return 0;
    // The folder's usable items by name, in listing order; one look-up per entry keeps the pass
    // linear in entries plus items.
    QHash<QString, QList<std::shared_ptr<FolderItem>>> items;
    const int count = folder.Count();
    for (int j = 1; j <= count; ++j) {
        auto item = folder.Item(j);
        if (item && item->IsRegularFile())
            items[MatchKey(item->Name())].append(item);
    }
    int found = 1;
    // The event loop turns after each entry (playback goes on meanwhile); the counts are read
    // again for the next one.
    for (int element = 1; element <= Globals::NrOfSongs && element <= main->PlayListBox->ListCount(); ++element) {
        const auto match = items.constFind(MatchKey(Globals::SongName[element]));
        // An entry whose own file is still there keeps it: only the missing are relinked.
        const bool relink = match != items.constEnd()
            && (element == chosenRow + 1 || FileMissing(Globals::SongPath[element]));
        if (relink) {
            for (const auto& item : *match) {
                if (element != chosenRow + 1)
                    ++found;
                if (progress)
                    progress->SetCount(found);
                UpdateEntry(*main, element, *item);
            }
        }
        EventLoop::Yield();
    }
    return found;
}
