#include "prefs/PrefsFile.h"

#include "app/AppMenuBar.h"
#include "app/StartupRules.h"
#include "dialogs/IncorrectPrefs.h"
#include "framework/AtomicFile.h"
#include "framework/Dialogs.h"
#include "framework/FolderItem.h"
#include "framework/Keyboard.h"
#include "framework/MenuBar.h"
#include "framework/Screen.h"
#include "framework/Strings.h"
#include "framework/TextInputStream.h"
#include "mainwindow/MainWin.h"
#include "media/SystemVolume.h"
#include "skins/LoadSkin.h"
#include "state/Globals.h"

#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include <sys/stat.h>

namespace PrefsFile {

namespace {

// A flag line: the text written for true and false, the setting, and how it is read.
enum class Rule { On, Set };
struct Flag {
    int line;
    const char* key; // "[KEY: YES]" / "[KEY: NO]"
    bool* setting;
    Rule rule;
};

const std::vector<Flag>& Flags()
{
    using namespace Globals;
    static const std::vector<Flag> flags = {
        { 2, "HELPTEXTS", &Helptexts, Rule::On }, { 3, "AUTOPLAY", &AutoPlay, Rule::On },
        { 7, "SHOW VIDEO", &ShowVideo, Rule::On }, { 8, "DOUBLE-SIZE", &DSize, Rule::On },
        { 9, "HALF-SIZE", &HSize, Rule::On }, { 10, "ACTUAL SIZE", &aSize, Rule::On },
        { 13, "SAVEPROMPT", &SaveQuit, Rule::On }, { 19, "CLICK", &ClickSound, Rule::Set },
        { 20, "SYSVOLSET", &SysVolSet, Rule::Set }, { 23, "SYMBOLS", &SymbShow, Rule::Set },
        { 24, "PICTFULL", &PictFull, Rule::Set }, { 25, "SLIDESHOW", &SlideShow, Rule::Set },
        { 27, "HIDE MENUBAR", &HideBar, Rule::Set }, { 28, "MOVIEFULL", &FullMovie, Rule::Set },
        { 30, "PICT DOUBLE-SIZE", &PictDSize, Rule::On }, { 31, "PICT HALF-SIZE", &PictHSize, Rule::On },
        { 32, "PICT HALF-SIZE", &PictHSize, Rule::On }, { 33, "SET FILETYPE", &SetFileType, Rule::On },
        { 35, "AUTOLOAD LIST", &AutoLoadList, Rule::On }, { 38, "AUTO ID3", &AutoID3, Rule::On },
        { 39, "DISABLE FADES", &NoFader, Rule::On }, { 41, "ALPHA ADD", &AlphaAdd, Rule::On },
        { 42, "SMOOTHFADE", &SmoothFades, Rule::On }, { 45, "VU OFF", &NoVU, Rule::On },
        { 46, "VFADES", &vFades, Rule::On },
    };
    return flags;
}

// A whole-number line and the range its setting can take: the values its control offers. A
// number outside is taken as the nearest end, so a damaged or hand-edited file never gives a
// setting nothing else expects.
struct Number {
    int line;
    int* setting;
    int min;
    int max;
};

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
// Window positions: the window system's coordinates, 16 bits signed.
constexpr int kCoordinate = 32767;
// Main window heights: the full window is 254 high; lower ones are the start-up's to settle.
constexpr int kMaxHeight = 254;

const std::vector<Number>& Numbers()
{
    using namespace Globals;
    static const std::vector<Number> numbers = {
        // Line 4 outside 0 to 2 preselects no load choice, which the load-playlist dialog expects.
        { 4, &AppendList, kIntMin, kIntMax }, { 21, &SysVol, 0, 10 }, { 26, &SlideShowTimeOut, 0, 60 },
        { 36, &FadeAcc, 0, 2 }, { 43, &vleft, -kCoordinate, kCoordinate },
        { 44, &vtop, -kCoordinate, kCoordinate }, { 47, &fadeval, 0, 1000 }, { 48, &preftab, 0, 2 },
    };
    return numbers;
}

QString FlagText(const char* key, bool on)
{
    return QStringLiteral("[%1: %2]").arg(QLatin1String(key), on ? QStringLiteral("YES") : QStringLiteral("NO"));
}

// The number a line begins with (an optional sign, digits, a fraction); 0 when none.
double LineNumber(const QString& line)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    return number.match(line).captured(0).toDouble();
}

int LineInt(const QString& line, int min = kIntMin, int max = kIntMax)
{
    const double value = LineNumber(line);
    if (!(value > double(min)))
        return min;
    if (value >= double(max))
        return max;
    return int(value);
}

double LineReal(const QString& line, double min, double max)
{
    const double value = LineNumber(line);
    return std::isfinite(value) ? std::clamp(value, min, max) : min;
}

// A zoom is 0 (none set) or a percentage the size sliders offer.
int LineZoom(const QString& line)
{
    const int zoom = LineInt(line, 0, 200);
    return zoom == 0 ? 0 : std::max(zoom, 10);
}

// The stored video window corner, moved where it can be reached; (-1, -1) means none is stored.
void PlaceVideoWindow()
{
    if (Globals::vleft == -1 && Globals::vtop == -1)
        return;
    const QPoint corner = Screen::Reachable(QRect(Globals::vleft, Globals::vtop, 160, 120));
    Globals::vleft = corner.x();
    Globals::vtop = corner.y();
}

QString OneLine(const QString& text, const QString& otherwise)
{
    return HoldsLineBreak(text) ? otherwise : text;
}

void SetChecked(const char* name, bool on)
{
    if (MenuItem* item = AppMenuBar().Find(QString::fromLatin1(name)))
        item->SetChecked(on);
}

void Finish()
{
    Globals::Helptexts = true;
    Globals::WhiteBoxOn = false;
    Globals::vFades = false;
    Globals::ShowVideo = false;
    Globals::SymbShow = true;
}

} // namespace

QString Path()
{
    const auto folder = FolderItem::PreferencesFolder();
    return (folder ? folder->AbsolutePath() : QString()) + QStringLiteral("/ORVEL Preferences");
}

QString RefusalNotice()
{
    return QStringLiteral("NOTE: Your preferences-file was created prior to this version of ORVEL. "
                          "To avoid unpredictable results, preferences will be ignored. When ORVEL "
                          "is closed, your prefs-file will be updated automatically.");
}

ReadResult Read(MainWin& window)
{
    const auto file = FolderItem::FromPath(Path());
    if (!file || !file->Exists()) {
        Finish();
        return ReadResult::Missing;
    }
    QStringList lines;
    if (auto stream = TextInputStream::Open(file->AbsolutePath())) {
        while (lines.size() < kLines && !stream->Eof())
            lines << stream->ReadLine();
        stream->Close();
    }
    return Apply(window, lines);
}

ReadResult Apply(MainWin& window, const QStringList& lines)
{
    const auto line = [&](int n) { return n - 1 < lines.size() ? lines[n - 1] : QString(); };
    const auto yes = [&](int n) { return line(n).contains(QLatin1String("YES")); };

    QString first = line(1);
    if (Keyboard::AsyncCommandKey())
        first = QStringLiteral("1.0");
    static const char* versions[] = { "1.7", "1.9", "1.8", "1.6", "1.5", "1.4", "1.3" };
    bool accepted = false;
    for (const char* version : versions)
        accepted = accepted || first.contains(QLatin1String(version));
    if (!accepted) {
        Globals::LoadSkin();
        window.ShowSkin();
        IncorrectPrefs::ShowAndWait();
        Finish();
        return ReadResult::Refused;
    }

    for (const Flag& flag : Flags()) {
        if (yes(flag.line))
            *flag.setting = true;
        else if (flag.rule == Rule::Set)
            *flag.setting = false;
    }
    for (const Number& number : Numbers())
        *number.setting = LineInt(line(number.line), number.min, number.max);
    PlaceVideoWindow();

    if (yes(5)) {
        Globals::RandomPlay = true;
        SetChecked("Randomplayback", true);
    } else {
        Globals::NextRandom = -1;
    }
    if (yes(6)) {
        Globals::LoopPlay = true;
        SetChecked("Loopedplayback", true);
    }
    if (line(12).contains(QLatin1String("DUAL")))
        Globals::ActUp = true;
    window.MDual = Globals::ActUp;
    Globals::CurrentSkin = line(11);
    if (yes(14)) {
        Globals::WinMem = true;
        StartupRules::SetWindowHeight(window, LineInt(line(15), 0, kMaxHeight));
        window.SetTop(std::max(43, LineInt(line(16), -kCoordinate, kCoordinate)));
        const int left = LineInt(line(17), -kCoordinate, kCoordinate);
        window.SetLeft(Globals::OSX ? left : std::max(7, left));
        // The window opens where the user can reach it, whatever screen it was on, judged by
        // the height it opens with (start-up raises a stored height below the collapsed one).
        const int opening = StartupRules::OpeningHeight(window.Height());
        const QPoint corner = Screen::Reachable(QRect(window.Left(), window.Top(), window.Width(), opening));
        window.SetLeft(corner.x());
        window.SetTop(corner.y());
        window.Mheight = LineInt(line(18), 0, kMaxHeight);
    }
    Globals::Bigfont = line(22);
    window.Curvolume = LineReal(line(29), 0.0, 255.0);
    Globals::PLPath = line(34) == QLatin1String("<no playlist>") ? QString() : line(34);
    window.MaxDepth = LineInt(line(37), 0, 5);
    // The stop fade divides the volume by this at each step: only the offered 1.05 to 2 fade.
    Globals::ExtFade = LineNumber(line(49)) == 0.0 ? 2.0 : LineReal(line(49), 1.05, 2.0);
    window.VScale = LineZoom(line(50));
    window.PScale = LineZoom(line(51));
    Finish();
    return ReadResult::Read;
}

QStringList Lines(const MainWin& window)
{
    QStringList out;
    for (int n = 1; n <= kLines; ++n)
        out << QString();
    const auto put = [&](int n, const QString& text) { out[n - 1] = text; };

    put(1, QStringLiteral("[ORVEL VERSION: ") + Globals::VersionNr + QStringLiteral("]"));
    for (const Flag& flag : Flags())
        put(flag.line, FlagText(flag.key, *flag.setting));
    for (const Number& number : Numbers())
        put(number.line, QString::number(*number.setting));
    put(5, FlagText("RANDOM PLAY", Globals::RandomPlay));
    put(6, FlagText("LOOP PLAY", Globals::LoopPlay));
    // A text holding a line break would shift every later line: the line's empty value instead.
    put(11, OneLine(Globals::CurrentSkin, QString()));
    put(12, window.MDual ? QStringLiteral("[LED MODE: DUAL]") : QStringLiteral("[LED MODE: NORMAL]"));
    put(14, QStringLiteral("[WINMEM: YES]"));
    put(15, QString::number(window.Height()));
    put(16, QString::number(window.Top()));
    put(17, QString::number(window.Left()));
    put(18, QString::number(window.Mheight));
    put(22, OneLine(Globals::Bigfont, QString()));
    put(29, QString::number(window.Curvolume, 'g', 17));
    const bool keepPath = !window.PlayListName.isEmpty() && Globals::AutoLoadList && !Globals::PLPath.isEmpty()
        && !HoldsLineBreak(Globals::PLPath);
    put(34, keepPath ? Globals::PLPath : QStringLiteral("<no playlist>"));
    put(37, QString::number(window.MaxDepth));
    put(40, FlagText("WHITEBOX", Globals::WhiteBoxOn));
    put(49, QString::number(Globals::ExtFade, 'g', 17));
    put(50, QString::number(window.VScale));
    put(51, QString::number(window.PScale));
    return out;
}

namespace {

// Makes `folder` and the folders above it that are missing; 0 when it stands, else the errno
// of the first step that failed, which says why (a later one only finds the folder missing).
int MakeFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    if (::stat(path.constData(), &info) == 0)
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    for (qsizetype slash = path.indexOf('/', 1); ; slash = path.indexOf('/', slash + 1)) {
        const QByteArray step = slash < 0 ? path : path.left(slash);
        if (::mkdir(step.constData(), 0777) != 0 && errno != EEXIST)
            return errno;
        if (::stat(step.constData(), &info) != 0)
            return errno;
        if (!S_ISDIR(info.st_mode))
            return ENOTDIR;
        if (slash < 0)
            return 0;
    }
}

} // namespace

bool Write(const MainWin& window, int* error)
{
    const QStringList lines = Lines(window);
    if (Globals::SysVolSet)
        SystemVolume::SetVolume(Globals::SysVol / 10.0);
    QByteArray bytes;
    for (const QString& text : lines) {
        bytes += text.toUtf8();
        bytes += '\n';
    }
    // An earlier write that was cut short (the program killed in the middle) left its
    // temporary file beside the preferences: an empty one, or one holding preferences.
    AtomicFile::RemoveLeftovers(Path(), [](const QByteArray& head) {
        return head.isEmpty() || head.startsWith("[ORVEL VERSION: ");
    });
    // A preferences file made read-only is the user's choice: it is kept as it is (a write
    // and rename would replace it all the same), and the quit says why nothing was saved.
    const FolderItem old(Path());
    if (old.Exists() && old.Locked()) {
        if (error)
            *error = EACCES;
        return false;
    }
    const QString path = Path();
    if (const int made = MakeFolder(path.left(std::max<qsizetype>(path.lastIndexOf(QLatin1Char('/')), 1))); made != 0) {
        if (error)
            *error = made;
        return false;
    }
    // Through a temporary file renamed over the old one: a write that fails keeps the old file
    // whole.
    AtomicFile file(path);
    if (file.Open() && file.Write(bytes) && file.Commit())
        return true;
    if (error)
        *error = file.LastErrorCode() != 0 ? file.LastErrorCode() : EIO;
    return false;
}

QString WriteFailureMessage(int error)
{
    const QString path = Path();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const FolderItem file(path);
    const QString reason = error == EACCES && file.Exists() && file.Locked()
        ? QStringLiteral("the file is read-only")
        : QString::fromLocal8Bit(std::strerror(error));
    return QStringLiteral("Error! The preferences could not be saved:\n\n\"") + path.mid(slash + 1)
        + QStringLiteral("\" (in ") + path.left(std::max<qsizetype>(slash, 1)) + QStringLiteral("): ")
        + reason
        + QStringLiteral(".\n\nThe settings changed since ORVEL started are lost; the file keeps the ones it held.");
}

} // namespace PrefsFile
