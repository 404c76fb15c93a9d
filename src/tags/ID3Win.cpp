/*
 * Builds the tag editor sheet and fills it from the row selected in the playlist. GetIDInfo finds
 * the row's file, has its tag read into Globals and copies the texts into the fields; a row that
 * is no MP3 goes to ShowOtherEntry instead. A move of the scroll bar selects another row in the
 * playlist and fills the window again. m_row and m_path record what is shown, and EntryToChange
 * compares them with the playlist before a button acts on the entry. The lock states and their
 * remembered texts live in Globals, so they outlast the window.
 */
#include "tags/ID3Win.h"

#include "app/BuiltinResources.h"
#include "framework/BevelButton.h"
#include "framework/Canvas.h"
#include "framework/CheckBox.h"
#include "framework/Dialogs.h"
#include "framework/EditField.h"
#include "framework/FolderItem.h"
#include "framework/ListBox.h"
#include "framework/PopupMenu.h"
#include "framework/PushButton.h"
#include "framework/RectangleControl.h"
#include "framework/ScrollBar.h"
#include "framework/Separator.h"
#include "framework/StaticText.h"
#include "framework/Strings.h"
#include "framework/Timer.h"
#include "mainwindow/MainWin.h"
#include "playlist/PlaylistRows.h"
#include "playlist/SearchWin.h"
#include "state/Globals.h"
#include "state/Id3Reader.h"
#include "state/MpegAudio.h"
#include "state/SongArrays.h"

#include <QStringList>

namespace {

const QColor kFieldBack(198, 198, 198);
const QColor kNameBox(127, 127, 165);
// An ID3v1 tag has 30 bytes each for title, artist and album, so a longer text would not fit.
constexpr int kV1Limit = 30;
constexpr int kV2Limit = 50;
constexpr int kHighestSongNumber = 50;

// The captions that nothing changes, in creation order before the controls that follow them.
struct Caption {
    int left, top, width, height;
    const char* text;
    bool rightAligned;
};

// Null while the main window is not open, so callers test the result before using it.
ListBox* Playlist()
{
    MainWin* main = MainWin::InstanceIfOpen();
    return main ? main->PlayListBox : nullptr;
}

// The per-song arrays hold elements 1 .. 9999; anything outside reads as nothing.
bool ValidElement(int element)
{
    return element >= 1 && element < Globals::MaxSongs + 1;
}

QString TypeOf(int element)
{
    return ValidElement(element) ? Globals::SongType[element] : QString();
}

// An element outside the arrays has an empty type and so is no MP3, which lets the scroll handler
// ask about rows past the end.
bool IsMp3(int element)
{
    return StrEqual(TypeOf(element), QStringLiteral("MP3"));
}

// A tag text as a field shows it: an ID3v1 field ends at its first zero byte (the rest is
// padding).
QString Unpadded(const QString& text)
{
    // "Abba" followed by 26 zero characters gives "Abba"; a text that starts with a zero gives an
    // empty one.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

// Leading and trailing spaces removed (only spaces: other characters are the user's).
QString TrimSpaces(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    // Stops at start, so a text of spaces only ends with length 0. For "  a b " start is 2 and end
    // is 5, which leaves "a b".
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

QString Trimmed(const QString& text)
{
    // The padding must go first: in "Abba  " followed by zeros, the spaces are at the end only
    // once the zeros are cut off.
    return TrimSpaces(Unpadded(text));
}

StaticText* Label(Window* window, int left, int top, int width, int height, const QString& text,
    bool rightAligned = false)
{
    auto* label = new StaticText(window, left, top, width, height, text);
    label->SetTextFont(QStringLiteral("Geneva"));
    label->SetTextSize(10);
    if (rightAligned)
        label->SetTextAlign(StaticText::AlignRight);
    return label;
}

RectangleControl* Box(Window* window, int left, int top, int width, int height, const QColor& fill)
{
    auto* box = new RectangleControl(window, left, top, width, height);
    box->SetFillColor(fill);
    box->SetBorderColor(fill);
    return box;
}

// Returns the control it was given with its own type, so that creating, styling and assigning fit
// in one expression.
template <typename T>
T* Styled(T* control)
{
    control->SetTextFont(QStringLiteral("Geneva"));
    control->SetTextSize(10);
    return control;
}

EditField* TagField(Window* window, int left, int top)
{
    auto* field = Styled(new EditField(window, left, top, 249, 19));
    field->SetBackColor(kFieldBack);
    field->SetLimitText(kV1Limit);
    return field;
}

} // namespace

QString ID3Win::LockedMessage()
{
    return QStringLiteral("This file is locked or resides on a locked volume. It cannot be changed.");
}

QString ID3Win::WriteFailedMessage()
{
    return QStringLiteral("Error! The ID3 tag could not be written to the file.");
}

QString ID3Win::NotMpegMessage(const QString& fileName)
{
    return QStringLiteral("\"") + fileName
        + QStringLiteral("\" is not an MPEG audio file: ID3 tags and names from titles are only for MP3 files. The file was left as it was.");
}

QString ID3Win::NotRenamedMessage(const QString& fileName, const QString& newName, const QString& reason)
{
    QString text = QStringLiteral("\"") + fileName + QStringLiteral("\" was not renamed");
    if (!newName.isEmpty())
        text += QStringLiteral(" to \"") + newName + QStringLiteral("\"");
    return text + QStringLiteral(": ") + reason;
}

bool ID3Win::RefuseOtherFormat(const QString& path)
{
    if (!Globals::IsOtherFormat(path))
        return false;
    Dialogs::Beep();
    Dialogs::MsgBox(NotMpegMessage(FolderItem(path).DisplayName()));
    // A later edit can switch the button on again; "Set!" then runs this same check before it
    // writes.
    SetButton->SetEnabled(false);
    return true;
}

QString ID3Win::UnknownAudio()
{
    return QStringLiteral("< unknown / unable to calculate >");
}

ID3Win::ID3Win()
    : Window(Frame::Sheet, MainWin::InstanceIfOpen())
{
    SetTitle(QStringLiteral(" ID3 Tag Editor / MP3 Info "));
    SetBounds(0, 0, 359, 260);
    PlaceOverParent();
    SetResizable(false);
    CreateControls();
}

// Defined here because the header only declares Timer, and destroying the unique_ptr needs the
// complete type.
ID3Win::~ID3Win() = default;

void ID3Win::CreateControls()
{
    Label(this, 9, 25, 48, 13, QStringLiteral("Filename:"), true);
    // The box lies behind the file name and its shadow.
    auto* nameBox = new RectangleControl(this, 61, 21, 249, 19);
    nameBox->SetFillColor(kNameBox);
    nameBox->SetTopLeftColor(Qt::black);
    nameBox->SetBottomRightColor(Qt::white);
    // The dark copy sits one pixel right of and below the white one and is created first, which
    // makes it the shadow.
    Filnamn2 = Label(this, 65, 25, 243, 13, QString());
    Filnamn2->SetBold(true);
    Filnamn2->SetTextColor(QColor(63, 63, 63));
    Filnamn1 = Label(this, 64, 24, 239, 12, QString());
    Filnamn1->SetBold(true);
    Filnamn1->SetTextColor(Qt::white);

    BevelButton1 = Styled(new BevelButton(this, 61, 47, 55, 17, QStringLiteral("Rebuild")));
    BevelButton1->Action = [this] { BevelButton1_Action(); };
    Label(this, 123, 49, 179, 13, QStringLiteral("Rebuild filename based on ID3 Title"));
    Label(this, 65, 70, 65, 13, QStringLiteral("Add song nr:"));
    // The blank first entry makes the list index equal the number: index 0 means no number, index
    // 7 shows "07".
    QStringList numbers { QString() };
    for (int n = 1; n <= kHighestSongNumber; ++n)
        numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    PopupMenu1 = Styled(new PopupMenu(this, 136, 67, 52, 18, numbers));
    PopupMenu1->SetBold(true);
    PopupMenu1->SetListIndex(0);
    Label(this, 204, 70, 53, 13, QStringLiteral("Extension:"));
    extfield = Styled(new EditField(this, 261, 67, 41, 18));
    extfield->SetBackColor(kFieldBack);
    extfield->SetText(QStringLiteral(".mp3"));
    extfield->SetLimitText(4);

    ScrollBar1 = new ScrollBar(this, 331, 7, 16, 78);
    ScrollBar1->SetMinimum(0);
    // A provisional range; Event_Open sets the real one from the playlist.
    ScrollBar1->SetMaximum(1);
    ScrollBar1->SetValue(0);
    ScrollBar1->SetLineStep(1);
    ScrollBar1->SetPageStep(10);
    ScrollBar1->SetLiveScroll(true);

    for (const int top : { 91, 114, 216 })
        new Separator(this, 0, top, Width(), 2);

    Box(this, -3, 98, 368, 14, QColor(243, 255, 204));
    Label(this, 12, 99, 44, 13, QStringLiteral("Audio:"), true);
    kbpsinfo2 = Label(this, 61, 99, 276, 13, UnknownAudio());
    kbpsinfo2->SetTextSize(9);

    static constexpr Caption kTagCaptions[] = {
        { 8, 127, 48, 13, "Title:", true },
        { 8, 150, 48, 13, "Artist:", true },
        { 8, 173, 48, 13, "Album:", true },
    };
    for (const Caption& c : kTagCaptions)
        Label(this, c.left, c.top, c.width, c.height, QString::fromLatin1(c.text), c.rightAligned);
    Songtitle = TagField(this, 61, 124);
    Artist = TagField(this, 61, 147);
    Album = TagField(this, 61, 170);
    Songtitle->TextChange = [this] { Songtitle_TextChange(); };
    Artist->TextChange = [this] { Artist_TextChange(); };
    Album->TextChange = [this] { Album_TextChange(); };

    LockArtist = new CheckBox(this, 316, 147, 17, 20);
    LockAlbum = new CheckBox(this, 316, 170, 17, 20);
    LockArtist->Action = [this] { LockArtist_Action(); };
    LockAlbum->Action = [this] { LockAlbum_Action(); };
    Canvas1 = new Canvas(this, 333, 150, 14, 15);
    Canvas2 = new Canvas(this, 333, 173, 14, 15);
    Canvas1->SetBackdrop(Builtin::lock());
    Canvas2->SetBackdrop(Builtin::lock());

    SetTC = Styled(new CheckBox(this, 61, 192, 134, 20, QStringLiteral("Set filetype to ORVEL")));
    SetTC->Open = [this] { SetTC_Open(); };
    SetTC->Action = [this] { SetTC_Action(); };
    Label(this, 235, 196, 28, 13, QStringLiteral("Type:"), true);
    Box(this, 271, 195, 40, 15, kNameBox);
    IDtype = Label(this, 247, 195, 60, 15, QStringLiteral("ID3 v1"), true);
    IDtype->SetTextColor(Qt::white);

    CancelButton = Styled(new PushButton(this, 48, 230, 58, 20, QStringLiteral("Close")));
    CancelButton->Action = [this] { CancelButton_Action(); };
    ClearButton = Styled(new PushButton(this, 123, 230, 58, 20, QStringLiteral("Clear")));
    ClearButton->Action = [this] { ClearButton_Action(); };
    SetButton = Styled(new PushButton(this, 252, 229, 58, 20, QStringLiteral("Set!")));
    SetButton->SetDefault(true);
    // Stays off until there is something to write: an edited text, a press of "Clear" or a field
    // filled from a lock.
    SetButton->SetEnabled(false);
    SetButton->Action = [this] { SetButton_Action(); };

    Timer1 = std::make_unique<Timer>();
    Timer1->SetPeriod(500);
    // Off until GetIDInfo meets a missing or empty file; its one tick then closes the window.
    Timer1->SetMode(Timer::ModeOff);
    Timer1->Action = [this](Timer&) { Timer1_Action(); };
}

void ID3Win::Event_Open()
{
    SetLeft(Left() + 40);
    SetTop(Top() + 40);
    if (!Globals::OSX) {
        ScrollBar1->SetHeight(31);
        ScrollBar1->SetTop(21);
    }
    // The walk starts only now: placing the scroll bar on the shown row is not a step.
    ScrollBar1->ValueChanged = nullptr;
    if (ListBox* list = Playlist()) {
        // Twelve rows give a maximum of 11. An empty list would give -1, as does a missing
        // selection below, and both are raised to 0.
        ScrollBar1->SetMaximum(std::max(0, list->ListCount() - 1));
        ScrollBar1->SetValue(std::max(0, list->ListIndex()));
    }
    ScrollBar1->ValueChanged = [this] { ScrollBar1_ValueChanged(); };
    // Event_Close takes this one off again, so the count stays right only while the two events
    // come in pairs.
    Globals::AnyWinUp += 1;
    GetIDInfo();
}

void ID3Win::Event_Close()
{
    // Stops a close that is still pending, so the timer does not call Close again on a closed
    // window.
    Timer1->SetMode(Timer::ModeOff);
    Globals::AnyWinUp -= 1;
}

void ID3Win::GetIDInfo()
{
    ListBox* list = Playlist();
    const int row = list ? list->ListIndex() : -1;
    // Rows count from 0 and the song arrays from 1. Without a selection row is -1 and element 0,
    // which is not valid, so the path stays empty.
    const int element = row + 1;
    const QString path = ValidElement(element) ? Globals::SongPath[element] : QString();
    m_row = row;
    m_path = path;

    // An entry typed "MP3" whose file is of another format (typed by an older inspection, or
    // replaced since) is shown as any other entry that is no MP3: nothing to edit.
    if (!path.isEmpty() && Globals::IsOtherFormat(path)) {
        ShowOtherEntry(row);
        return;
    }
    if (!path.isEmpty())
        Globals::CheckifMP3(path);
    // Set while the fields are filled, so that a TextChange raised by the filling does not count
    // as an edit and switch "Set!" on.
    Getsinfo = true;

    int limit = kV1Limit;
    if (list && row >= 0 && row < list->ListCount()
        && list->Cell(row, PlaylistRows::V2Column) == QLatin1String("v2")) {
        IDtype->SetText(QStringLiteral("ID3 v2"));
        limit = kV2Limit;
    }
    // Done on each fill and before the texts go in, so a walk from a v2 entry to another one
    // brings the limit back from 50 to 30.
    for (EditField* field : { Songtitle, Artist, Album })
        field->SetLimitText(limit);

    const std::shared_ptr<FolderItem> file = path.isEmpty() ? nullptr : FolderItem::FromPath(path);
    if (file) {
        Filnamn1->SetText(file->DisplayName());
        Filnamn2->SetText(file->DisplayName());
        // Only a first hint to the user: an edit can switch the button on again, and
        // SetButton_Action tests the lock itself.
        if (file->Locked())
            SetButton->SetEnabled(false);
    }

    if (file && file->IsRegularFile() && file->Length() > 0) {
        kbpsinfo2->SetText(Globals::MP3info.isEmpty() ? UnknownAudio() : Globals::MP3info);
        // The answer comes back in Globals. IDsong does double duty: besides the title it can hold
        // the text for "no tags" or start with the v2 marker.
        Globals::GetIDtags(path);
        if (Globals::IDsong != Id3Texts::NoTags()) {
            HasTags = true;
            Artist->SetText(Trimmed(Globals::IDartist));
            const QString marker = Id3Texts::V2Marker();
            if (Globals::IDsong.startsWith(marker)) {
                // The marker is not part of the title and must be gone before the text reaches the
                // field, or "Set!" could write it into the file.
                Globals::IDsong = Globals::IDsong.mid(marker.size());
                IDtype->SetText(QStringLiteral("ID3 v2"));
            }
            Songtitle->SetText(Trimmed(Globals::IDsong));
            Album->SetText(Trimmed(Globals::IDAlbum));
            // Remembers the texts as the fields hold them, after trimming, so that trimming alone
            // is no change. It must come before the suggestions below: these then differ from the
            // remembered texts, and "Set!" writes them.
            RememberTagTexts();
            // A tag with three empty texts gets the same suggestions as a file without a tag: the
            // file name as title, and the locked texts.
            if (Songtitle->Text().isEmpty() && Artist->Text().isEmpty() && Album->Text().isEmpty()) {
                Songtitle->SetText(Filnamn1->Text());
                LockFill(Globals::AlbLock, Globals::AlbumMem, Album, LockAlbum);
                LockFill(Globals::ArtLock, Globals::ArtistMem, Artist, LockArtist);
            }
        } else {
            IDtype->SetText(QStringLiteral("<none>"));
            // Makes "Set!" append a new tag and count all three texts as changed, whatever
            // RememberTagTexts notes here.
            HasTags = false;
            RememberTagTexts();
            Songtitle->SetText(Filnamn1->Text());
            LockFill(Globals::AlbLock, Globals::AlbumMem, Album, LockAlbum);
            LockFill(Globals::ArtLock, Globals::ArtistMem, Artist, LockArtist);
        }
        // An empty selection behind the last character: the cursor goes to the end of the title.
        Songtitle->Select(Songtitle->Text().size(), 0);
    } else {
        // Missing or empty: the relink window takes over and the editor closes shortly.
        Timer1->SetMode(Timer::ModeSingle);
        SetButton->SetEnabled(false);
        if (row >= 0) {
            Globals::CurrentSong = row;
            TheSearchWin.Get()->Show();
        }
    }
    Getsinfo = false;
}

void ID3Win::RememberTagTexts()
{
    m_tagTitle = Songtitle->Text();
    m_tagArtist = Artist->Text();
    m_tagAlbum = Album->Text();
}

// Does nothing when the lock is off, nothing is remembered or the field already has a text, so a
// text from the file's own tag wins over the remembered one.
void ID3Win::LockFill(bool locked, const QString& memory, EditField* field, CheckBox* box)
{
    if (!locked || memory.isEmpty() || !field->Text().isEmpty())
        return;
    field->SetText(memory);
    box->SetValue(true);
    // Switched on directly, because during a fill Getsinfo keeps the TextChange handlers from
    // doing it.
    SetButton->SetEnabled(true);
}

void ID3Win::Songtitle_TextChange()
{
    if (!Getsinfo)
        SetButton->SetEnabled(true);
}

void ID3Win::Artist_TextChange()
{
    Songtitle_TextChange();
}

void ID3Win::Album_TextChange()
{
    Songtitle_TextChange();
}

void ID3Win::Timer1_Action()
{
    Close();
}

void ID3Win::CancelButton_Action()
{
    Close();
}

// Locked fields keep their text. "Set!" is switched on even so, since empty texts can be written
// to the file.
void ID3Win::ClearButton_Action()
{
    Songtitle->SetText(QString());
    if (!LockArtist->Value())
        Artist->SetText(QString());
    if (!LockAlbum->Value())
        Album->SetText(QString());
    SetButton->SetEnabled(true);
}

void ID3Win::LockArtist_Action()
{
    if (LockArtist->Value()) {
        // The text is taken at the moment the box is checked; later typing in the field does not
        // change what is remembered until the box is checked anew.
        Globals::ArtistMem = Artist->Text();
        Globals::ArtLock = true;
    } else {
        Globals::ArtLock = false;
        // Unlocking puts back the artist of the tag last read and drops what was typed or filled
        // in since. ArtistMem keeps its text, but LockFill ignores it while the lock is off.
        Artist->SetText(Unpadded(Globals::IDartist));
    }
}

// Works for the album as LockArtist_Action does for the artist.
void ID3Win::LockAlbum_Action()
{
    if (LockAlbum->Value()) {
        Globals::AlbumMem = Album->Text();
        Globals::AlbLock = true;
    } else {
        Globals::AlbLock = false;
        Album->SetText(Unpadded(Globals::IDAlbum));
    }
}

void ID3Win::SetTC_Open()
{
    // The choice is kept in Globals, so an editor opened later in the same run starts with it.
    SetTC->SetValue(Globals::SetFileType);
}

void ID3Win::SetTC_Action()
{
    Globals::SetFileType = SetTC->Value();
}

// "Set!" is not among these controls: both callers switch it off themselves. The list's type is
// spelled out because the pointers have different types.
void ID3Win::SetEditingEnabled(bool enabled)
{
    for (Control* control : std::initializer_list<Control*> { Songtitle, Artist, Album, LockAlbum,
             LockArtist, SetTC, BevelButton1, PopupMenu1, ClearButton })
        control->SetEnabled(enabled);
}

void ID3Win::ScrollBar1_ValueChanged()
{
    const int to = ScrollBar1->Value();
    // Still the row shown before the move; GetIDInfo or ShowOtherEntry replaces it further down,
    // so the direction must be worked out first.
    const int from = m_row;

    // The song number follows the walk over consecutive MPEG audio entries, one step at most.
    const int number = PopupMenu1->ListIndex();
    if (number > 0) {
        if (to > from) {
            // Going down, the entry arrived at counts: from row 4 to row 5, element 6 must be an
            // MP3 for "07" to become "08". At 50 the number stays.
            if (IsMp3(to + 1) && number < kHighestSongNumber)
                PopupMenu1->SetListIndex(number + 1);
        } else if (IsMp3(to + 2)) {
            // Going up, the entry just left counts: from row 5 to row 4 that is element 6, which
            // is to + 2. From "01" the menu goes back to the blank entry.
            PopupMenu1->SetListIndex(number - 1);
        }
    }

    ListBox* list = Playlist();
    if (list && to < list->ListCount())
        list->SetListIndex(to);

    // GetIDInfo reads the row from the list and not from the scroll bar, so the list must really
    // have taken the selection.
    if (IsMp3(to + 1) && list && list->ListIndex() == to) {
        // GetIDInfo changes this text only for a v2 tag or no tag, so the v1 default has to be put
        // back first.
        IDtype->SetText(QStringLiteral("ID3 v1"));
        SetEditingEnabled(true);
        // Emptied before the fill because LockFill only writes into empty fields; the last entry's
        // artist and album would otherwise stay.
        Album->SetText(QString());
        Artist->SetText(QString());
        // After the clearing, which may raise TextChange and switch the button on, and before
        // GetIDInfo, whose LockFill may rightly switch it on.
        SetButton->SetEnabled(false);
        GetIDInfo();
    } else {
        ShowOtherEntry(to);
    }
}

void ID3Win::ShowOtherEntry(int row)
{
    SetEditingEnabled(false);
    const int element = row + 1;
    const QString name = ValidElement(element) ? Globals::SongName[element] : QString();
    Filnamn1->SetText(name);
    Filnamn2->SetText(name);
    Songtitle->SetText(QString());
    Album->SetText(QString());
    Artist->SetText(QString());
    kbpsinfo2->SetText(QStringLiteral("<Not an MP3-file!>"));
    // Comes after the texts are emptied, since Getsinfo is false here and a TextChange would
    // switch the button on.
    SetButton->SetEnabled(false);
    // Noted for these entries too, so that the next move of the scroll bar is compared with the
    // right row.
    m_row = row;
    m_path = ValidElement(element) ? Globals::SongPath[element] : QString();
}

int ID3Win::EntryToChange()
{
    ListBox* list = Playlist();
    const int element = m_row + 1;
    // The path test catches a playlist that has shifted: if a row above shown row 5 was removed,
    // element 6 now holds another file and the answer is -1. The range tests come first, so
    // SongPath is read only with a valid element.
    if (!list || m_row < 0 || m_row >= list->ListCount() || element > Globals::NrOfSongs
        || !ValidElement(element) || Globals::SongPath[element] != m_path || m_path.isEmpty()) {
        Dialogs::Beep();
        return -1;
    }
    return m_row;
}
