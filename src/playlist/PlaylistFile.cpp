#include "playlist/PlaylistFile.h"

#include "framework/AtomicFile.h"
#include "framework/FolderItem.h"
#include "framework/MacCodes.h"
#include "framework/Strings.h"
#include "framework/BinaryStream.h"
#include "state/Globals.h"
#include "state/SongRanges.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>

namespace {

using Globals::SongEntry;

struct SectionMarks {
    const char* header;
    const char* end;
    int values;          // lines per entry
    bool describesMedia; // missing: the entries must be inspected again
};

constexpr SectionMarks kSections[PlaylistFile::SectionCount] = {
    { "<X-FADES>", "<EOXF>", 2, false },
    { "<FADES>", "<EOFF>", 2, false },
    { "<TYPES>", "<EOT>", 1, true },
    { "<DURATIONS>", "<EOD>", 1, true },
    { "<PITCHES>", "<EOP>", 1, true },
    { "<EQ>", "<EOQ>", 3, true },
    { "<TRIM>", "<EOTR>", 2, true },
    { "<KBPS>", "<EOKBPS>", 1, true },
};

const QString kEndOfNames = QStringLiteral("<EOF>");
const QString kImageEnd = QStringLiteral("<EOPLIMG>");
const QByteArrayView kByteOrderMark("\xEF\xBB\xBF");
// The start of the preferences file's first line: a name line beginning so refuses the file.
const char kPreferencesStart[] = "[ORVEL VERSION:";
constexpr qsizetype kPreferencesStartSize = sizeof kPreferencesStart - 1;

// Letter case ignored, as every comparison of program texts.
bool IsMarker(QByteArrayView line, const char* marker)
{
    const qsizetype size = qsizetype(std::strlen(marker));
    return line.size() == size && qstrnicmp(line.data(), marker, size_t(size)) == 0;
}

bool IsPreferencesStart(QByteArrayView line)
{
    return line.size() >= kPreferencesStartSize
        && qstrnicmp(line.data(), kPreferencesStart, size_t(kPreferencesStartSize)) == 0;
}

// A name line that the reader would take for the end of the names or for the preferences
// file once the byte order marks in front of it are set aside. Such a name is written behind
// one more mark, which the reader takes off again; readers that keep the mark see a name
// that starts with an invisible character, never a marker.
bool NeedsMark(QByteArrayView line)
{
    while (line.startsWith(kByteOrderMark))
        line = line.sliced(kByteOrderMark.size());
    return IsMarker(line, "<EOF>") || IsPreferencesStart(line);
}

double ToDouble(const QString& text)
{
    const double value = Val(text);
    return std::isfinite(value) ? value : 0.0;
}

void AppendLine(QByteArray& out, const QString& text)
{
    out += text.toUtf8();
    out += '\n';
}

void AppendLine(QByteArray& out, const char* text)
{
    out += text;
    out += '\n';
}

void AppendNumber(QByteArray& out, int value)
{
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr - digits);
    out += '\n';
}

// The shortest text that reads back as the same value (2 -> "2", -1.5 -> "-1.5").
void AppendNumber(QByteArray& out, double value)
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, std::isfinite(value) ? value : 0.0);
    out.append(digits, result.ptr - digits);
    out += '\n';
}

// The value group of `entry` in `section`, one line a value, as StoreValues reads it back.
void AppendValues(QByteArray& out, PlaylistFile::Section section, const SongEntry& entry)
{
    switch (section) {
    case PlaylistFile::XFades:
        AppendNumber(out, entry.xfade);
        AppendNumber(out, entry.vol);
        break;
    case PlaylistFile::Fades:
        AppendNumber(out, entry.fadeIn);
        AppendNumber(out, entry.fadeOut);
        break;
    case PlaylistFile::Types:
        AppendLine(out, entry.type);
        break;
    case PlaylistFile::Durations:
        AppendNumber(out, entry.duration);
        break;
    case PlaylistFile::Pitches:
        AppendNumber(out, entry.pitch);
        break;
    case PlaylistFile::Eq:
        AppendNumber(out, entry.bal);
        AppendNumber(out, entry.bass);
        AppendNumber(out, entry.treble);
        break;
    case PlaylistFile::Trim:
        AppendNumber(out, entry.trimStart);
        AppendNumber(out, entry.trimEnd);
        break;
    case PlaylistFile::Kbps:
        AppendNumber(out, entry.bitrate);
        break;
    case PlaylistFile::SectionCount:
        break;
    }
}

// The entry that value group `index` (from 0) fills, made when the file goes that far; nullptr
// past the capacity of the playlist (the values are read and dropped).
SongEntry* EntryAt(PlaylistFile::Contents& contents, int index)
{
    if (index >= Globals::MaxSongs)
        return nullptr;
    if (index >= int(contents.entries.size()))
        contents.entries.resize(std::size_t(index) + 1);
    return &contents.entries[std::size_t(index)];
}

// The bytes of a file that begins with a UTF-16 byte order mark as UTF-8, behind a UTF-8 mark
// of their own (which the line reader skips, so that a first name beginning with U+FEFF keeps
// it); any other file as it is. `garbled` tells of bytes that are no UTF-16.
QByteArray AsUtf8(const QByteArray& bytes, bool& garbled)
{
    QStringConverter::Encoding encoding;
    if (bytes.startsWith("\xFF\xFE"))
        encoding = QStringConverter::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        encoding = QStringConverter::Utf16BE;
    else
        return bytes;
    // The file's own mark is taken off; a mark behind it is the first name's.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder(QByteArrayView(bytes).sliced(2));
    garbled = decoder.hasError() || bytes.size() % 2 != 0;
    for (qsizetype i = 0; i < text.size() && !garbled; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            garbled = true; // half of a pair: toUtf8 would put a replacement in its place
    }
    return QByteArray(kByteOrderMark.data(), kByteOrderMark.size()) + text.toUtf8();
}

} // namespace

int PlaylistFile::Contents::CountFromSections() const
{
    for (int section = SectionCount - 1; section >= 0; --section) {
        if (!present[section])
            continue;
        if (section != cutSection)
            return groups[section];
        // The entries read so far: the sections before it went as far as they did.
        int before = pairs;
        for (int earlier = section - 1; earlier >= 0; --earlier) {
            if (present[earlier]) {
                before = groups[earlier];
                break;
            }
        }
        return std::max(groups[section], before);
    }
    return pairs;
}

bool PlaylistFile::Contents::IsPlaylist() const
{
    if (openError != 0 || notText)
        return false;
    return namesEnded || (pairs > 0 && pathsAbsolute);
}

bool PlaylistFile::Contents::Lossy() const
{
    return garbled || cutOff || misplaced || leftOut || CountFromSections() < pairs;
}

QString PlaylistFile::Contents::RefusalReason() const
{
    if (openError != 0)
        return QStringLiteral("it cannot be read (") + QString::fromLocal8Bit(std::strerror(openError)) + QLatin1Char(')');
    if (notText)
        return QStringLiteral("it is not a text file");
    return QStringLiteral("it holds no names and paths of songs closed by \"<EOF>\"");
}

QByteArray PlaylistFile::Format(int count, const QString& imagePath)
{
    std::vector<SongEntry> entries;
    entries.reserve(std::size_t(std::max(count, 0)));
    for (int element = 1; element <= count; ++element)
        entries.push_back(Globals::SongAt(element));
    return Format(entries, imagePath);
}

QByteArray PlaylistFile::Format(const std::vector<SongEntry>& entries, const QString& imagePath)
{
    QByteArray out;
    out.reserve(qsizetype(entries.size()) * 160 + 256);
    for (const SongEntry& entry : entries) {
        QByteArray name = entry.name.toUtf8();
        if (NeedsMark(name))
            name.prepend(kByteOrderMark.data(), kByteOrderMark.size());
        // The reader skips a byte order mark at the start of the file; a first name that
        // begins with one keeps it behind a mark of the file's own.
        if (out.isEmpty() && name.startsWith(kByteOrderMark))
            out += kByteOrderMark;
        out += name;
        out += '\n';
        AppendLine(out, entry.path);
    }
    AppendLine(out, "<EOF>");
    for (int index = 0; index < SectionCount; ++index) {
        const SectionMarks& marks = kSections[index];
        AppendLine(out, marks.header);
        for (const SongEntry& entry : entries)
            AppendValues(out, Section(index), entry);
        AppendLine(out, marks.end);
    }
    AppendLine(out, "<PLIMG>");
    AppendLine(out, imagePath);
    AppendLine(out, "<EOPLIMG>");
    return out;
}

namespace {

// Lines of the file's bytes: LF, CRLF and CR line ends; a byte order mark at the start is
// skipped. Text lines that are not valid UTF-8 are read as Latin-1.
class LineReader {
public:
    explicit LineReader(const QByteArray& bytes)
        : m_data(bytes.constData())
        , m_size(bytes.size())
    {
        if (m_size >= 3 && bytes.startsWith("\xEF\xBB\xBF"))
            m_pos = 3;
    }

    // The next line, or false at the end of the file.
    bool Next(QByteArrayView& line)
    {
        if (m_pos >= m_size)
            return false;
        qsizetype end = m_pos;
        while (end < m_size && m_data[end] != '\n' && m_data[end] != '\r')
            ++end;
        line = QByteArrayView(m_data + m_pos, end - m_pos);
        if (end < m_size && m_data[end] == '\r' && end + 1 < m_size && m_data[end + 1] == '\n')
            ++end;
        m_pos = end + 1;
        return true;
    }

private:
    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos { 0 };
};

// Byte order marks that start a line inside the file are part of its text (fromUtf8 alone
// would drop the first).
QString Text(QByteArrayView line)
{
    if (!line.isValidUtf8())
        return QString::fromLatin1(line);
    QString text;
    while (line.startsWith(kByteOrderMark)) {
        text += QChar(0xFEFF);
        line = line.sliced(kByteOrderMark.size());
    }
    return text + QString::fromUtf8(line);
}

// The number at the start of the line, as Val reads it.
double Number(QByteArrayView line)
{
    const char* begin = line.data();
    const char* end = begin + line.size();
    while (begin < end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    if (begin < end && (*begin == '-' || (*begin >= '0' && *begin <= '9'))) {
        double value = 0.0;
        const auto result = std::from_chars(begin, end, value);
        if (result.ec == std::errc())
            return std::isfinite(value) ? value : 0.0;
    }
    return ToDouble(Text(line));
}

int WholeNumber(QByteArrayView line)
{
    const double value = Number(line);
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(std::trunc(value));
}

void StoreValues(PlaylistFile::Section section, SongEntry& entry, const QByteArrayView* values)
{
    switch (section) {
    case PlaylistFile::XFades:
        entry.xfade = Number(values[0]);
        entry.vol = WholeNumber(values[1]);
        break;
    case PlaylistFile::Fades:
        entry.fadeIn = WholeNumber(values[0]);
        entry.fadeOut = WholeNumber(values[1]);
        break;
    case PlaylistFile::Types:
        entry.type = Text(values[0]);
        break;
    case PlaylistFile::Durations:
        entry.duration = WholeNumber(values[0]);
        break;
    case PlaylistFile::Pitches:
        entry.pitch = WholeNumber(values[0]);
        break;
    case PlaylistFile::Eq:
        entry.bal = WholeNumber(values[0]);
        entry.bass = WholeNumber(values[1]);
        entry.treble = WholeNumber(values[2]);
        break;
    case PlaylistFile::Trim:
        entry.trimStart = WholeNumber(values[0]);
        entry.trimEnd = WholeNumber(values[1]);
        break;
    case PlaylistFile::Kbps:
        entry.bitrate = WholeNumber(values[0]);
        break;
    case PlaylistFile::SectionCount:
        break;
    }
}

} // namespace

PlaylistFile::Contents PlaylistFile::Parse(const QByteArray& fileBytes)
{
    Contents contents;
    const QByteArray bytes = AsUtf8(fileBytes, contents.garbled);
    contents.notText = bytes.contains('\0');
    // Lines that are not UTF-8 are read as Latin-1: a name may read right, a path no longer
    // names its file.
    if (!QByteArrayView(bytes).isValidUtf8())
        contents.garbled = true;
    LineReader in(bytes);
    QByteArrayView line;
    bool ended = false;   // the end of the file was reached: every later section is missing
    // Names and paths, in pairs, until "<EOF>" where a name is expected.
    while (true) {
        if (!in.Next(line)) {
            ended = true;
            contents.cutOff = true;
            break;
        }
        if (IsMarker(line, "<EOF>")) {
            contents.namesEnded = true;
            break;
        }
        if (IsPreferencesStart(line)) {
            contents.refusedAsPreferences = true;
            return contents;
        }
        QByteArrayView path;
        if (!in.Next(path)) {
            ended = true;   // a name without its path is not an entry
            contents.cutOff = true;
            break;
        }
        if (!path.startsWith('/'))
            contents.pathsAbsolute = false;
        if (SongEntry* entry = EntryAt(contents, contents.pairs)) {
            const bool marked = line.startsWith(kByteOrderMark) && NeedsMark(line);
            entry->name = Text(marked ? line.sliced(kByteOrderMark.size()) : line);
            entry->path = Text(path);
        }
        if (contents.pairs < Globals::MaxSongs)
            ++contents.pairs;
        else
            contents.leftOut = true;
    }

    for (int index = 0; index < SectionCount; ++index) {
        const SectionMarks& marks = kSections[index];
        if (ended || !in.Next(line)) {
            ended = true;
        } else if (IsMarker(line, marks.header)) {
            contents.present[index] = true;
            QByteArrayView values[3];
            while (true) {
                if (!in.Next(values[0])) {
                    ended = true;
                    break;
                }
                if (IsMarker(values[0], marks.end))
                    break;
                bool complete = true;
                for (int v = 1; v < marks.values && complete; ++v)
                    complete = in.Next(values[v]);
                if (!complete) {
                    ended = true;   // a group cut off by the end of the file is dropped
                    break;
                }
                if (SongEntry* entry = EntryAt(contents, contents.groups[index]))
                    StoreValues(Section(index), *entry, values);
                if (contents.groups[index] < Globals::MaxSongs)
                    ++contents.groups[index];
                else
                    contents.leftOut = true;
            }
        }
        if (ended && contents.present[index] && !contents.cutOff) {
            contents.cutOff = true; // the end of the file came before the section's end marker
            contents.cutSection = index;
        }
        if (!ended && !contents.present[index])
            contents.misplaced = true;
        if (!contents.present[index] && marks.describesMedia)
            contents.typeUpdate = true;
    }

    if (!ended && in.Next(line)) {
        if (IsMarker(line, "<PLIMG>")) {
            contents.hasImage = true;
            QByteArrayView image;
            if (in.Next(image)) {
                contents.imagePath = Text(image);
                if (!in.Next(line))
                    contents.cutOff = true;
            } else {
                contents.cutOff = true;
            }
        } else {
            contents.misplaced = true;
        }
    }
    if (int(contents.entries.size()) < contents.pairs)
        contents.entries.resize(std::size_t(contents.pairs));
    // Hand-edited or damaged values would give lengths like "596523:14:07" and songs that never
    // play: each value is kept within its range, and a length that is no measurement is read
    // again from the file.
    for (SongEntry& entry : contents.entries) {
        if (!Globals::SongRanges::SensibleDuration(entry.duration))
            contents.typeUpdate = true;
        entry = Globals::SongRanges::Clamped(std::move(entry));
    }
    return contents;
}

PlaylistFile::Contents PlaylistFile::Read(const QString& path)
{
    const auto stream = BinaryStream::Open(path);
    if (stream)
        return Parse(stream->Read(stream->Length()));
    Contents contents = Parse(QByteArray());
    const int error = BinaryStream::ReadError(path);
    contents.openError = error != 0 ? error : EIO;
    return contents;
}

int PlaylistFile::FirstUnstorable(int count, const QString& imagePath)
{
    for (int element = 1; element <= count; ++element) {
        if (HasLineBreak(Globals::SongName[element]) || HasLineBreak(Globals::SongPath[element])
            || HasLineBreak(Globals::SongType[element]))
            return element;
    }
    return HasLineBreak(imagePath) ? -1 : 0;
}

PlaylistFile::WriteResult PlaylistFile::Write(const QString& path, QString* unstorable)
{
    const auto file = FolderItem::FromPath(path);
    if (file->Exists() && file->Locked())
        return WriteResult::Locked;
    if (const int element = FirstUnstorable(Globals::NrOfSongs, Globals::PLimagePath); element != 0) {
        if (unstorable)
            *unstorable = element > 0 ? Globals::SongName[element] : Globals::PLimagePath;
        return WriteResult::NotOneLine;
    }
    // A save cut short (the program killed while it wrote) left its temporary file beside
    // the list: an empty one, or the start of a list.
    AtomicFile::RemoveLeftovers(file->AbsolutePath(), [](const QByteArray& head) {
        return head.isEmpty() || Parse(head).IsPlaylist();
    });
    const QByteArray bytes = Format(Globals::NrOfSongs, Globals::PLimagePath);
    if (!AtomicFile::WriteAll(file->AbsolutePath(), bytes))
        return WriteResult::CannotCreate;
    // Where the file system keeps no codes the content sniffer recognises the file instead.
    MacCodes::Set(file->AbsolutePath(), QStringLiteral("TEXT"), QStringLiteral("Qzvt"));
    return WriteResult::Written;
}

bool PlaylistFile::HasLineBreak(const QString& text)
{
    return HoldsLineBreak(text);
}

bool PlaylistFile::LooksLikePlaylist(const QByteArray& head, const QByteArray& tail)
{
    if (head.isEmpty())
        return false;
    // A list in UTF-16 is told by its byte order mark, and its end is read in the same
    // encoding, as the reader reads the whole file.
    std::optional<QStringConverter::Encoding> wide;
    if (head.startsWith("\xFF\xFE"))
        wide = QStringConverter::Utf16LE;
    else if (head.startsWith("\xFE\xFF"))
        wide = QStringConverter::Utf16BE;
    QString start;
    QString end;
    if (wide) {
        // Whole units only: a head cut inside a character, or a stray last byte.
        const auto decode = [&](QByteArrayView bytes) {
            QStringDecoder decoder(*wide, QStringDecoder::Flag::Stateless);
            QString text = decoder(bytes.first(bytes.size() & ~qsizetype(1)));
            if (text.startsWith(QChar::ByteOrderMark))
                text.remove(0, 1);
            return text;
        };
        start = decode(QByteArrayView(head).sliced(2));
        end = decode(tail);
    } else {
        if (head.contains('\0') || tail.contains('\0'))
            return false;
        start = QString::fromUtf8(head);
        end = QString::fromUtf8(tail);
    }
    if (start.isEmpty() || start.contains(QChar(0)) || end.contains(QChar(0)))
        return false;
    while (!end.isEmpty() && (end.endsWith(QLatin1Char('\n')) || end.endsWith(QLatin1Char('\r'))))
        end.chop(1);
    const qsizetype lineStart = std::max(end.lastIndexOf(QLatin1Char('\n')), end.lastIndexOf(QLatin1Char('\r'))) + 1;
    const QString last = end.mid(lineStart);
    if (StrEqual(last, kImageEnd) || StrEqual(last, kEndOfNames))
        return true;
    for (const SectionMarks& marks : kSections) {
        if (StrEqual(last, QLatin1String(marks.end)))
            return true;
    }
    return false;
}

void PlaylistFile::RegisterSniffer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        MacCodes::RegisterContentSniffer(
            [](const QByteArray& head, const QString& path) -> std::optional<MacCodes::Codes> {
                if (head.isEmpty())
                    return std::nullopt;
                // The sniffer is only asked about regular files; read the last line's bytes,
                // from an even offset, so that the units of a UTF-16 list stay whole.
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    return std::nullopt;
                const qint64 size = file.size();
                const qint64 from = std::max<qint64>(size - 4096, 0) & ~qint64(1);
                const qint64 tailSize = size - from;
                if (!file.seek(from))
                    return std::nullopt;
                const QByteArray tail = file.read(tailSize);
                if (!LooksLikePlaylist(head, tail))
                    return std::nullopt;
                return MacCodes::Codes { QStringLiteral("TEXT"), QStringLiteral("Qzvt") };
            });
    });
}
