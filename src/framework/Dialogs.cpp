/*
 * Runs message boxes, file dialogs and URL opening, or stands in for them when no user can answer.
 * Each file dialog call notes a modal session, records what was asked, and then takes the first
 * result it can get: a queued answer, null when headless, or the real dialog's choice. MsgBox
 * follows the same path, with button indexes as answers. The queues, records and hooks live in one
 * State shared by the whole process, so they carry over from one caller to the next until cleared.
 */
#include "framework/Dialogs.h"

#include "framework/FolderItem.h"
#include "framework/Window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <utility>
#include <deque>

std::function<QString(const QString&)> Dialogs::FilterForType;

namespace {

// Answers are used up from the front, in the order they were queued. The records grow until
// ResetRecords, apart from lastFileDialog, which holds just the latest call.
struct State {
    std::deque<std::shared_ptr<FolderItem>> fileAnswers;
    std::deque<int> msgBoxAnswers;
    QStringList messages;
    QStringList lastFileDialog;
    QStringList urls;
    std::function<bool(const QString&)> urlOpener;
    std::function<void()> whileMessageShown;
    int beeps { 0 };
};

State& Shared()
{
    static State state;
    return state;
}

// No modal dialog can be answered without a display.
bool Headless()
{
    return !qobject_cast<QApplication*>(QCoreApplication::instance())
        || QGuiApplication::platformName() == QLatin1String("offscreen")
        || QGuiApplication::platformName() == QLatin1String("minimal");
}

// The active program window, else the window that carries the menubar: a dialog belongs to
// the program even while none of its windows has the keyboard.
QWidget* DialogParent()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (Window* window : Window::All()) {
        if (window->MenuBar() && !window->IsClosing())
            return window->Widget();
    }
    return nullptr;
}

// A file dialog over the program as its other new windows open: centred over the frontmost
// program window, wholly on that window's screen.
QString RunFileDialog(QFileDialog::AcceptMode accept, QFileDialog::FileMode mode,
    const QString& caption, const QString& name, const QString& filter)
{
    QFileDialog dialog(DialogParent(), caption, QString(), filter);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!name.isEmpty())
        dialog.selectFile(name);
    // WA_Resized is set once a widget has been given a size; before that, size() is only a
    // default, so the size hint is used.
    const QSize size = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();
    const QRect place = Window::PlaceOverProgram(size);
    dialog.setGeometry(place);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}

// A filter with an opening parenthesis or an asterisk, such as Text (*.txt), is already in Qt's
// form and passes unchanged. Other text goes to FilterForType to be translated; when that is unset
// or gives nothing, the result is empty and the dialog filters nothing.
QString NameFilter(const QString& filter)
{
    if (filter.isEmpty())
        return {};
    if (filter.contains(QLatin1Char('(')) || filter.contains(QLatin1Char('*')))
        return filter;
    if (Dialogs::FilterForType) {
        const QString mapped = Dialogs::FilterForType(filter);
        if (!mapped.isEmpty())
            return mapped;
    }
    return {};
}

// The optional tells two cases apart: nullopt means nothing was queued, while a queued null
// pointer is an answer and reads as a cancelled dialog.
std::optional<std::shared_ptr<FolderItem>> TakeFileAnswer()
{
    State& state = Shared();
    if (state.fileAnswers.empty())
        return std::nullopt;
    auto answer = state.fileAnswers.front();
    state.fileAnswers.pop_front();
    return answer;
}

std::shared_ptr<FolderItem> ItemFor(const QString& path)
{
    // RunFileDialog returns an empty path on cancel, which becomes null here.
    if (path.isEmpty())
        return nullptr;
    return FolderItem::FromPath(path);
}

} // namespace

void Dialogs::MsgBox(const QString& text)
{
    MsgBox(text, {});
}

int Dialogs::MsgBox(const QString& text, const QStringList& buttons)
{
    Window::NoteModalSession(); // also when a test answers in its place
    State& state = Shared();
    state.messages << text;
    // The hook is cleared before it runs, so it fires for one message only, and a MsgBox opened
    // inside it doesn't start it again. It runs before the queue is looked at, so it can still
    // queue the answer to this very message.
    if (const auto meanwhile = std::exchange(state.whileMessageShown, nullptr))
        meanwhile();
    if (!state.msgBoxAnswers.empty()) {
        const int answer = state.msgBoxAnswers.front();
        state.msgBoxAnswers.pop_front();
        return answer;
    }
    if (Headless())
        return 0;
    QMessageBox box(DialogParent());
    box.setText(text);
    // Without this, Qt would guess the format and could render markup found in the text.
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::NoIcon);
    const QStringList labels = buttons.isEmpty() ? QStringList { QStringLiteral("OK") } : buttons;
    std::vector<QPushButton*> pushButtons;
    // The buttons share one role, so the clicked one is found below by comparing pointers, and its
    // place in the list is the result. labels is never empty, which front() relies on.
    for (const QString& label : labels)
        pushButtons.push_back(box.addButton(label, QMessageBox::AcceptRole));
    box.setDefaultButton(pushButtons.front());
    box.exec();
    for (size_t i = 0; i < pushButtons.size(); ++i) {
        if (box.clickedButton() == pushButtons[i])
            return int(i);
    }
    return -1;
}

void Dialogs::Beep()
{
    ++Shared().beeps;
    QApplication::beep();
}

int Dialogs::BeepCount()
{
    return Shared().beeps;
}

std::shared_ptr<FolderItem> Dialogs::GetOpenFolderItem(const QString& filter)
{
    Window::NoteModalSession(); // also when a test answers in its place
    const QString nameFilter = NameFilter(filter);
    // The record holds the kind, the name filter, then the suggested name or prompt, empty here.
    // It is made before an answer is taken, so it exists whichever way the call ends.
    Shared().lastFileDialog = { QStringLiteral("open"), nameFilter, QString() };
    if (auto answer = TakeFileAnswer())
        return *answer;
    if (Headless())
        return nullptr;
    return ItemFor(RunFileDialog(QFileDialog::AcceptOpen, QFileDialog::ExistingFile, QString(), QString(), nameFilter));
}

std::shared_ptr<FolderItem> Dialogs::GetSaveFolderItem(const QString& filter, const QString& defaultName)
{
    Window::NoteModalSession(); // also when a test answers in its place
    const QString nameFilter = NameFilter(filter);
    Shared().lastFileDialog = { QStringLiteral("save"), nameFilter, defaultName };
    if (auto answer = TakeFileAnswer())
        return *answer;
    if (Headless())
        return nullptr;
    return ItemFor(RunFileDialog(QFileDialog::AcceptSave, QFileDialog::AnyFile, QString(), defaultName, nameFilter));
}

std::shared_ptr<FolderItem> Dialogs::SelectFolder(const QString& prompt)
{
    Window::NoteModalSession(); // also when a test answers in its place
    Shared().lastFileDialog = { QStringLiteral("folder"), QString(), prompt };
    if (auto answer = TakeFileAnswer())
        return *answer;
    if (Headless())
        return nullptr;
    return ItemFor(RunFileDialog(QFileDialog::AcceptOpen, QFileDialog::Directory, prompt, QString(), QString()));
}

bool Dialogs::IsAllowedURL(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !parsed.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !parsed.path().isEmpty();
    if (scheme == QLatin1String("file"))
        return parsed.isLocalFile();
    return false;
}

bool Dialogs::ShowURL(const QString& url)
{
    if (!IsAllowedURL(url))
        return false;
    State& state = Shared();
    // Only URLs that pass the check are recorded, and they stay recorded even if nothing opens
    // them afterwards.
    state.urls << url;
    if (state.urlOpener)
        return state.urlOpener(url);
    if (Headless())
        return false;
    return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

void Dialogs::QueueFileAnswer(std::shared_ptr<FolderItem> answer)
{
    Shared().fileAnswers.push_back(std::move(answer));
}

void Dialogs::QueueMsgBoxAnswer(int button)
{
    Shared().msgBoxAnswers.push_back(button);
}

void Dialogs::ClearAnswers()
{
    Shared().fileAnswers.clear();
    Shared().msgBoxAnswers.clear();
}

int Dialogs::PendingFileAnswers()
{
    return int(Shared().fileAnswers.size());
}

QStringList Dialogs::MessagesShown()
{
    return Shared().messages;
}

QStringList Dialogs::LastFileDialog()
{
    return Shared().lastFileDialog;
}

QStringList Dialogs::URLsShown()
{
    return Shared().urls;
}

void Dialogs::SetURLOpener(std::function<bool(const QString&)> opener)
{
    Shared().urlOpener = std::move(opener);
}

void Dialogs::SetWhileMessageShown(std::function<void()> action)
{
    Shared().whileMessageShown = std::move(action);
}

void Dialogs::ResetRecords()
{
    // Queued answers, the URL opener and the message hook are left as they are; ClearAnswers
    // empties the queues.
    State& state = Shared();
    state.messages.clear();
    state.lastFileDialog.clear();
    state.urls.clear();
    state.beeps = 0;
}
