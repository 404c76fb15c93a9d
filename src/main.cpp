#include "app/App.h"
#include "app/AppMenuBar.h"
#include "app/BuiltinResources.h"
#include "framework/FileName.h"
#include "framework/Window.h"
#include "state/Globals.h"
#include "system/DocumentHandoff.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORVEL"));
    // Closing the last window does not end the run by itself: the main window's close (or the
    // quit item) asks the application object, which may be refused.
    QApplication::setQuitOnLastWindowClosed(false);

    // A second start hands its documents to the running player and ends.
    DocumentHandoff handoff;
    // The paths as given, byte for byte (QApplication::arguments() drops a leading U+FEFF);
    // QApplication has taken its own options out of argv.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << FileName::Decode(argv[i]);
    const QStringList documents = DocumentHandoff::CommandLineDocuments(arguments, QDir::currentPath());
    if (handoff.StartOrForward(documents))
        return 0;

    int exitCode = 0;
    {
        App app;
        // Documents forwarded by later starts wait in the hand-off queue until the main
        // window's open event has finished; then each becomes one open-document event.
        handoff.DocumentsArrived = [&] {
            if (App::MainWindowReady())
                app.OpenDocuments(handoff.TakeDocuments());
        };
        QTimer::singleShot(0, &application, [&] {
            if (!app.Start(handoff.TakeDocuments())) {
                QApplication::exit(0);
                return;
            }
            app.OpenDocuments(handoff.TakeDocuments());
        });
        exitCode = QApplication::exec();
        handoff.DocumentsArrived = nullptr;
        app.Event_Close();

        // The windows, the module state, the built-in resources and the menubar go while the
        // framework still exists.
        for (Window* window : std::vector<Window*>(Window::All()))
            window->Close(true);
        Window::DeleteClosedWindows();
        App::SetMainWindowReady(false);
    }
    Globals::ResetAll();
    Builtin::ReleaseAll();
    ReleaseAppMenuBar();
    return exitCode;
}
