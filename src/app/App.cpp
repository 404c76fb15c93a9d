#include "app/App.h"

#include "app/AppMenuBar.h"
#include "app/FileTypes.h"
#include "framework/Dialogs.h"
#include "framework/FolderItem.h"
#include "framework/ListBox.h"
#include "framework/Timer.h"
#include "framework/Window.h"
#include "mainwindow/MainWin.h"
#include "playlist/PlaylistFile.h"
#include "media/DisplayFader.h"
#include "state/Globals.h"
#include "state/SystemChecks.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace {

App* g_app { nullptr };
bool g_mainReady { false };

// The leading number of a version text: "10.4.9" reads as 10.4, ".." as 0.
double LeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\d*(\\.\\d*)?"));
    const QString match = number.match(text).captured(0);
    bool ok = false;
    const double value = match.toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

App::App()
{
    m_checks.sysVersion = [] { return Globals::GetSysVersion(); };
    m_checks.mediaLayer = [] { return Globals::QTInstalled(); };
    // Ends every event loop at once, nested ones too. (QCoreApplication::quit would close the
    // windows once more and give up when one of them shows another meanwhile.)
    Quit = [] { QCoreApplication::exit(0); };
    g_app = this;
}

App::~App()
{
    if (g_app == this)
        g_app = nullptr;
}

App* App::Current()
{
    return g_app;
}

bool App::MainWindowReady()
{
    return g_mainReady;
}

void App::SetMainWindowReady(bool ready)
{
    g_mainReady = ready;
}

bool App::Start(const QStringList& documents)
{
    // The file types come first, so that every drop target and file dialog can name them;
    // then the one menubar, whose quit item asks this object.
    FileTypes::Initialize();
    AppMenuBar().Quit = [this] { RequestQuit(); };

    // The system checks run before any window exists: a refused system sees only its message.
    Event_Open();
    if (m_quitRequested)
        return false;

    // Documents handed over at start wait in the main window's queue; the main window's open
    // event starts adding them once it is done.
    // The window is built first (its open event comes later), so that documents handed over
    // at start find its queue.
    MainWin* main = MainWin::InstanceIfOpen();
    if (!main)
        main = new MainWin();
    for (const QString& path : documents)
        Event_OpenDocument(FolderItem::FromPath(path));
    if (!main->IsOpened())
        main->Open();
    return !m_quitRequested;
}

void App::Event_Open()
{
    // Playlist files are recognised by their content where a file system keeps no type codes.
    PlaylistFile::RegisterSniffer();
    Globals::OSver = m_checks.sysVersion ? m_checks.sysVersion() : Globals::GetSysVersion();
    if (!(m_checks.mediaLayer ? m_checks.mediaLayer() : Globals::QTInstalled())) {
        Dialogs::MsgBox(QStringLiteral("You must have FFmpeg's decoders installed to run ORVEL..."));
        RequestQuit();
    }
    if (LeadingNumber(Globals::OSver) >= 10.0)
        Globals::OSX = true;
    if (Globals::OSver.startsWith(QLatin1Char('7'))) {
        Dialogs::MsgBox(QStringLiteral("Sorry, you need at least Mac OS 8 to run ORVEL..."));
        RequestQuit();
    }
    // The main screen's fader; it is never destroyed before the program ends.
    Globals::mDisp = std::shared_ptr<DisplayFader>(&DisplayFader::Instance(), [](DisplayFader*) {});
    Globals::VersionNr = QString::fromLatin1(kVersionNr);
}

void App::Event_OpenDocument(const std::shared_ptr<FolderItem>& item)
{
    if (!item)
        return;
    MainWin* existing = MainWin::InstanceIfOpen();
    MainWin& main = existing ? *existing : *new MainWin();
    // A window hidden by the full-screen display comes back; before its open event has run,
    // the open event itself shows it.
    if (MainWindowReady())
        main.Show();
    // A running drain keeps its own; the document is queued after it (QueueArrival).
    if (!main.Draining)
        Globals::NoSelAtDrop = main.PlayListBox && main.PlayListBox->ListIndex() == -1;
    // Until the open event has read the preferences the folder depth is not known yet: the
    // document waits, and the open event walks it.
    if (MainWindowReady())
        main.QueueArrival(item);
    else
        main.HoldDocument(item);
    Globals::AddStart = true;
    // Adding starts only once the main window's open event has finished, so that nothing is
    // added to a half-initialised window (a nested event loop inside the open event, such as
    // a notice, must not run the queue); the open event arms the timer itself at its end.
    if (MainWindowReady() && !main.Draining && main.zorter && (main.zorter->ListCount() >= 1 || main.FoldersLeftDeeper || !main.UnreadableFolders.empty()) && main.DCTimer)
        main.DCTimer->SetMode(Timer::ModeSingle);
}

void App::Event_Close()
{
    if (m_closed)
        return;
    m_closed = true;
    Globals::Fade2Black = false;
}

void App::OpenDocuments(const QStringList& paths)
{
    for (const QString& path : paths)
        Event_OpenDocument(FolderItem::FromPath(path));
}

void App::RequestQuit()
{
    if (m_quitRequested || m_quitting)
        return;
    // The main window's close request may refuse (an unsaved playlist): then nothing quits.
    // Its close event asks again; that inner request is this one.
    m_quitting = true;
    if (MainWin* main = MainWin::InstanceIfOpen(); main && !main->IsClosing()) {
        if (!main->Close(true)) {
            m_quitting = false;
            return;
        }
    }
    m_quitRequested = true;
    CloseAllWindows();
    if (Quit)
        Quit();
}

void App::CloseAllWindows()
{
    // Closing a window may show another (the end of a full-screen presentation shows the two
    // short-lived windows that follow it): close round after round until none is left. A
    // window that refuses leaves the rounds bounded; the run ends all the same.
    for (int round = 0; round < 8 && !Window::All().empty(); ++round) {
        const std::vector<Window*> windows = Window::All();
        for (Window* window : windows) {
            const std::vector<Window*>& open = Window::All();
            if (std::find(open.begin(), open.end(), window) != open.end() && !window->IsClosing())
                window->Close(true);
        }
    }
}
