#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class FolderItem;

// The application object: one per run. It brings the program up in a fixed order (file types,
// the menubar, its own open event with the system checks, the main window and its open event,
// then the documents handed over at start), takes the documents handed over while it runs,
// and says goodbye in its close event.
class App {
public:
    // Stand-ins for the machine's answers, for tests; the defaults ask the system layer.
    struct Checks {
        std::function<QString()> sysVersion;      // Globals::GetSysVersion
        std::function<bool()> mediaLayer;         // Globals::QTInstalled
    };

    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The one application object (nullptr before one is made or after it is gone).
    static App* Current();

    void SetChecks(Checks checks) { m_checks = std::move(checks); }

    // Start-up up to and including the main window's open event: registers the file types,
    // builds the menubar, runs Event_Open and, unless it asked to quit, creates and opens the
    // main window. `documents` (the command line's) are handed over before the main window's
    // open event, one Event_OpenDocument each. False when the program is to end at once
    // (a system check refused it).
    bool Start(const QStringList& documents = {});

    // Events.
    void Event_Open();
    void Event_OpenDocument(const std::shared_ptr<FolderItem>& item);
    void Event_Close();

    // Documents handed over by a later start of the program (paths).
    void OpenDocuments(const QStringList& paths);

    // Asks the program to quit: the main window's close request runs first (it may refuse),
    // then every window closes, also those that closing others shows, and every event loop
    // ends.
    void RequestQuit();
    bool QuitRequested() const { return m_quitRequested; }
    // What requesting quit does after the windows; the default ends the event loop.
    std::function<void()> Quit;

    // True once the main window's open event has run to its end; documents handed over before
    // then wait in the queue, and adding them starts only afterwards.
    static bool MainWindowReady();
    static void SetMainWindowReady(bool ready);

    // The program's version text.
    static constexpr const char* kVersionNr = "1.9";

    // Closes every window of the program, as the quit does once the main window agreed.
    static void CloseAllWindows();

private:
    Checks m_checks;
    bool m_quitRequested { false };
    bool m_quitting { false };
    bool m_closed { false };
};
