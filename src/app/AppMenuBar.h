#pragma once

#include "framework/MenuBar.h"

#include <QMenuBar>

#include <QString>
#include <QStringList>
#include <vector>

// The program's one menubar: seven menus built in code, item by item, when it is first asked
// for; it lives until the program ends. The main window and the video window install its
// widget (Window::InstallMenuBar(AppMenuBar().Widget())); the menubar's hooks ask the
// frontmost window for its handler table and its enabling code.
class Menu : public MenuBar {
public:
    // One row of a menu's table.
    struct ItemSpec {
        enum Kind { Title, Plain, Step, Quit, Prefs, About, Submenu, ArrayElement };
        QString name;
        QString text;
        QString shortcut;
        Kind kind { Plain };
        QString parent;   // direct parent (menu title or submenu holder); empty for a title
    };

    Menu();

    // Builds the seven menus, File to Tools, in that order.
    void Constructor();
    void Untitled1(); // File
    void Untitled2(); // Edit
    void Untitled3(); // Functions
    void Untitled4(); // MP3
    void Untitled5(); // VCD
    void Untitled6(); // Skins
    void Untitled7(); // Tools

    // The rows of all seven menus in building order: each menu's title row followed by its
    // items; the builders walk it.
    static const std::vector<ItemSpec>& Table();

private:
    void Build(const QString& title);
};

// The shared instance, created (and built) on first use.
Menu& TheMenu();
MenuBar& AppMenuBar();
// Destroys the shared instance (at the end of the program; tests between cases). The next
// AppMenuBar() builds a new one.
void ReleaseAppMenuBar();
bool AppMenuBarExists();

// The names of the 29 template arrays (Tools, screen fonts, then the 27 skin letters A..Z and
// "Other") and the names of their holding menus, in the same order.
const QStringList& MenuArrayNames();
const QStringList& MenuArrayHolders();
// The 27 skin element names in letter order: "AskinsItem", "Bskinsitem", "CskinsItem", ...,
// "ZskinsItem", "xxskinsItem"; and their submenu holders "Askins" .. "Zskins", "xxskins".
const QStringList& SkinElementNames();
const QStringList& SkinSubmenuNames();

// Global item accessors: the item of that name in the application's menubar. They throw
// NilObjectException when the item is missing.
MenuItem& currskin();
MenuItem& FunctionsVolDown();
MenuItem& Functionsvolup();
MenuItem& WindowsFullscreenmode();
QuitMenuItem& FileQuit();
MenuItem& WindowsMix();
PrefsMenuItem& FilePreferences();
