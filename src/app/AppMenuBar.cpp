#include "app/AppMenuBar.h"

#include "framework/Exceptions.h"
#include "framework/Window.h"

#include <QApplication>
#include <memory>

namespace {

using Spec = Menu::ItemSpec;

QString L(const char* text)
{
    return QString::fromUtf8(text);
}

// The 26 letters and "Other" of the Skins menu.
QStringList SkinLetters()
{
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters << QString(QLatin1Char(c));
    letters << QStringLiteral("xx");
    return letters;
}

std::vector<Spec> BuildTable()
{
    std::vector<Spec> t;
    const auto title = [&](const char* name, const char* text) {
        t.push_back({ L(name), L(text), {}, Spec::Title, {} });
    };
    const auto item = [&](const char* parent, const char* name, const char* text,
                          const char* shortcut = "", Spec::Kind kind = Spec::Plain) {
        t.push_back({ L(name), L(text), L(shortcut), kind, L(parent) });
    };

    title("UntitledMenu7", "File");
    item("UntitledMenu7", "FileNewplaylist", "New playlist", "Cmd+N");
    item("UntitledMenu7", "FileOpenplaylist", "Load playlist", "Cmd+O");
    item("UntitledMenu7", "FileSaveplaylist", "Save playlist", "Cmd+S");
    item("UntitledMenu7", "SaveAs", "Save playlist as...");
    item("UntitledMenu7", "UntitledMenu9", "-");
    item("UntitledMenu7", "Reveal", "Bring item to front…", "Cmd+B");
    item("UntitledMenu7", "UntitledMenu8", "-");
    item("UntitledMenu7", "FileQuit", "Quit", "Cmd+Q", Spec::Quit);

    title("EditMenu", "Edit");
    item("EditMenu", "EditUndo", "Undo", "Cmd+Z");
    item("EditMenu", "UntitledMenu6", "-");
    item("EditMenu", "EditCut", "Cut", "Cmd+X");
    item("EditMenu", "EditCopy", "Copy", "Cmd+C");
    item("EditMenu", "EditPaste", "Paste", "Cmd+V");
    item("EditMenu", "EditClear", "Clear");
    item("EditMenu", "FilePreferences", "Preferences", "Cmd+,", Spec::Prefs);
    item("EditMenu", "UntitledMenu5", "-");
    item("EditMenu", "Screenfont", "Fullscreen font…", "", Spec::Submenu);
    item("Screenfont", "FSfont", "", "", Spec::ArrayElement);

    title("Functions", "Functions");
    item("Functions", "ResetWindow", "Reset window position");
    item("Functions", "WindowsFullscreenmode", "Audio Fullscreen mode", "Cmd+F");
    item("Functions", "UntitledMenu4", "-");
    item("Functions", "WindowsMix", "Open Trackmixer…", "Cmd+T");
    item("Functions", "UntitledMenu3", "-");
    item("Functions", "WindowsSort", "Sort playlist...", "Cmd+P");
    item("Functions", "UntitledMenu2", "-");
    item("Functions", "Randomplayback", "Random playback", "Cmd+R");
    item("Functions", "Loopedplayback", "Looped playback", "Cmd+L");
    item("Functions", "UntitledMenu1", "-");
    item("Functions", "Functionsvolup", "Volume Up", "Cmd++", Spec::Step);
    item("Functions", "FunctionsVolDown", "Volume Down", "Cmd+-", Spec::Step);

    title("MP3", "MP3");
    item("MP3", "ID3tageditor", "Open ID3-tag editor…", "Cmd+I");
    item("MP3", "SetTC", "Set to ORVEL-filetype");

    title("VCDmenu", "VCD");
    item("VCDmenu", "FileEjectCD", "Eject disc", "Cmd+E");
    item("VCDmenu", "FileAddVCD", "Add VCD-tracks", "Cmd+A");

    title("SkinsMenu", "Skins");
    item("SkinsMenu", "currskin", "current");
    item("SkinsMenu", "UntitledMenu0", "-");
    const QStringList holders = SkinSubmenuNames();
    const QStringList elements = SkinElementNames();
    for (int i = 0; i < holders.size(); ++i) {
        const QString text = i < 26 ? QString(QLatin1Char(char('A' + i))) : QStringLiteral("Other");
        t.push_back({ holders[i], text, {}, Spec::Submenu, QStringLiteral("SkinsMenu") });
        t.push_back({ elements[i], {}, {}, Spec::ArrayElement, holders[i] });
    }

    title("Toolsmenu", "Tools");
    item("Toolsmenu", "Toolmenuitem", "", "", Spec::ArrayElement);
    item("Toolsmenu", "AppleAboutORVEL", "About ORVEL…", "", Spec::About);
    return t;
}

// The program window that answers the menus. A menu opened from the menubar belongs to the
// window that shows the menubar, even before that window is active: a click on the menubar of
// an inactive window opens the menu before the window manager activates the window (and with
// none, nothing does). Shortcuts, and choices made once the menu has closed, go to the
// frontmost program window, or to the menubar's window when no program window is active and
// it is shown. A frontmost window with no menu commands of its own (the track mixer, the
// preferences, a clip's window) leaves them to the menubar's window while that shows its
// menubar (a full-screen clip hides it) and no modal window holds the program, so that the
// shortcuts work from every window.
Window* AnsweringWindow(const QMenuBar* bar)
{
    Window* holder = nullptr;
    if (bar) {
        const QWidget* top = bar->window();
        for (Window* window : Window::All()) {
            if (window->Widget() == top)
                holder = window;
        }
    }
    if (holder && bar->activeAction())
        return holder;
    if (Window* frontmost = Window::Frontmost()) {
        if (frontmost != holder && frontmost->MenuHandlerTable().Count() == 0 && holder && holder->Visible()
            && holder->MenuBarVisible() && !QApplication::activeModalWidget())
            return holder;
        return frontmost;
    }
    // A hidden menubar window (full screen) answers nothing: its commands are not on show.
    return holder && holder->Visible() ? holder : nullptr;
}

std::unique_ptr<Menu>& Instance()
{
    static std::unique_ptr<Menu> menu;
    return menu;
}

} // namespace

const std::vector<Menu::ItemSpec>& Menu::Table()
{
    static const std::vector<ItemSpec> table = BuildTable();
    return table;
}

Menu::Menu()
{
    // The answering window's enabling code runs before a menu opens or a shortcut is
    // dispatched, and its handler table takes the choice.
    EnablingPass = [this] {
        if (Window* window = AnsweringWindow(Widget()))
            window->Event_EnableMenuItems();
    };
    FrontmostHandlers = [this]() -> MenuHandlers* {
        Window* window = AnsweringWindow(Widget());
        return window ? &window->MenuHandlerTable() : nullptr;
    };
}

void Menu::Constructor()
{
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
    Untitled7();
}

void Menu::Untitled1() { Build(QStringLiteral("UntitledMenu7")); }
void Menu::Untitled2() { Build(QStringLiteral("EditMenu")); }
void Menu::Untitled3() { Build(QStringLiteral("Functions")); }
void Menu::Untitled4() { Build(QStringLiteral("MP3")); }
void Menu::Untitled5() { Build(QStringLiteral("VCDmenu")); }
void Menu::Untitled6() { Build(QStringLiteral("SkinsMenu")); }
void Menu::Untitled7() { Build(QStringLiteral("Toolsmenu")); }

// Appends the title item, then every item of that menu in table order, each to the parent it
// names (the title, or a submenu holder made before it).
void Menu::Build(const QString& title)
{
    const std::vector<ItemSpec>& table = Table();
    auto row = table.begin();
    while (row != table.end() && !(row->kind == ItemSpec::Title && row->name == title))
        ++row;
    if (row == table.end())
        throw NilObjectException(QStringLiteral("no menu named ") + title);
    Append(row->name, row->text);
    for (++row; row != table.end() && row->kind != ItemSpec::Title; ++row) {
        std::unique_ptr<MenuItem> item;
        switch (row->kind) {
        case ItemSpec::Quit:
            item = std::make_unique<QuitMenuItem>(row->name, row->text, row->shortcut);
            break;
        case ItemSpec::Prefs:
            item = std::make_unique<PrefsMenuItem>(row->name, row->text, row->shortcut);
            break;
        case ItemSpec::About:
            item = std::make_unique<AppleMenuItem>(row->name, row->text, row->shortcut);
            break;
        default:
            item = std::make_unique<MenuItem>(row->name, row->text, row->shortcut);
            break;
        }
        item->SetAutoEnable(row->kind == ItemSpec::Quit);
        item->SetRepeatsWhileHeld(row->kind == ItemSpec::Step);
        if (row->kind == ItemSpec::ArrayElement)
            item->SetIndex(0);
        MenuItem& parent = Item(row->parent);
        parent.Append(std::move(item));
    }
}

Menu& TheMenu()
{
    std::unique_ptr<Menu>& menu = Instance();
    if (!menu) {
        menu = std::make_unique<Menu>();
        menu->Constructor();
    }
    return *menu;
}

MenuBar& AppMenuBar()
{
    return TheMenu();
}

void ReleaseAppMenuBar()
{
    Instance().reset();
}

bool AppMenuBarExists()
{
    return Instance() != nullptr;
}

const QStringList& SkinSubmenuNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const QString& letter : SkinLetters())
            list << letter + QStringLiteral("skins");
        return list;
    }();
    return names;
}

const QStringList& SkinElementNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const QString& letter : SkinLetters()) {
            // The B element is spelled with a small i.
            list << letter + (letter == QLatin1String("B") ? QStringLiteral("skinsitem")
                                                             : QStringLiteral("skinsItem"));
        }
        return list;
    }();
    return names;
}

const QStringList& MenuArrayNames()
{
    static const QStringList names = QStringList { QStringLiteral("Toolmenuitem"), QStringLiteral("FSfont") }
        + SkinElementNames();
    return names;
}

const QStringList& MenuArrayHolders()
{
    static const QStringList names = QStringList { QStringLiteral("Toolsmenu"), QStringLiteral("Screenfont") }
        + SkinSubmenuNames();
    return names;
}

namespace {

template <typename T>
T& Typed(const char* name)
{
    MenuItem& item = AppMenuBar().Item(QString::fromLatin1(name));
    auto* typed = dynamic_cast<T*>(&item);
    if (!typed)
        throw NilObjectException(QStringLiteral("menu item of another class: ") + QString::fromLatin1(name));
    return *typed;
}

} // namespace

MenuItem& currskin() { return AppMenuBar().Item(QStringLiteral("currskin")); }
MenuItem& FunctionsVolDown() { return AppMenuBar().Item(QStringLiteral("FunctionsVolDown")); }
MenuItem& Functionsvolup() { return AppMenuBar().Item(QStringLiteral("Functionsvolup")); }
MenuItem& WindowsFullscreenmode() { return AppMenuBar().Item(QStringLiteral("WindowsFullscreenmode")); }
QuitMenuItem& FileQuit() { return Typed<QuitMenuItem>("FileQuit"); }
MenuItem& WindowsMix() { return AppMenuBar().Item(QStringLiteral("WindowsMix")); }
PrefsMenuItem& FilePreferences() { return Typed<PrefsMenuItem>("FilePreferences"); }
