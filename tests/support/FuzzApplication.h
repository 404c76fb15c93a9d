#pragma once

// For fuzz targets that need the GUI layer (pictures, windows, menus): one QApplication on the
// offscreen platform for the whole run, with the program's settings folder (preferences, skins)
// in a private temporary folder, never the user's own, and the system's output volume a
// stand-in, never the desktop's.

#include "support/FakeOutputVolume.h"

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>

// The private folder the settings live in; created with the application on first use.
inline const QTemporaryDir& FuzzSettingsHome()
{
    static QTemporaryDir home;
    return home;
}

// Drops Qt's warnings (a damaged picture makes the image reader print one for every input,
// which slows the run down); fatal messages still end the process.
inline void SilenceQtWarnings()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
}

// Starts the application once, with Qt's warnings silenced; call it from LLVMFuzzerInitialize.
// The application stays until the process ends (the fuzzer may exit from anywhere, with
// windows still about).
inline void StartFuzzApplication(int* argc, char*** argv)
{
    static QApplication* application = nullptr;
    if (application)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", FuzzSettingsHome().path().toUtf8());
    SilenceQtWarnings();
    SystemVolume::Use(std::make_unique<FakeOutputVolume>());
    application = new QApplication(*argc, *argv);
}
