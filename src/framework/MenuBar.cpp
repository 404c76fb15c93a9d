#include "framework/MenuBar.h"

#include "framework/Exceptions.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>

// MenuHandlers

void MenuHandlers::Add(const QString& name, std::function<bool()> handler)
{
    if (!handler) {
        Remove(name);
        return;
    }
    m_handlers.insert(name.toCaseFolded(), [handler = std::move(handler)](int) { return handler(); });
}

void MenuHandlers::Add(const QString& name, Handler handler)
{
    if (!handler) {
        Remove(name);
        return;
    }
    m_handlers.insert(name.toCaseFolded(), std::move(handler));
}

void MenuHandlers::Remove(const QString& name)
{
    m_handlers.remove(name.toCaseFolded());
}

bool MenuHandlers::Has(const QString& name) const
{
    return m_handlers.contains(name.toCaseFolded());
}

bool MenuHandlers::Invoke(const QString& name, int index, bool* found) const
{
    const auto it = m_handlers.constFind(name.toCaseFolded());
    if (found)
        *found = it != m_handlers.constEnd();
    if (it == m_handlers.constEnd())
        return false;
    const Handler handler = it.value(); // a copy: the handler may change the table
    return handler(index);
}

// The application-wide key watcher that gives menu shortcuts to the menubar in every window.
class MenuBar::ShortcutFilter : public QObject {
public:
    explicit ShortcutFilter(MenuBar* bar)
        : m_bar(bar)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationStateChange
            && QGuiApplication::applicationState() != Qt::ApplicationActive)
            m_held = {}; // a release now goes to another program
        // Releases are noted wherever they go (a window without a focus widget included).
        if (event->type() == QEvent::KeyRelease) {
            NoteRelease(*static_cast<QKeyEvent*>(event));
            return false;
        }
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || m_busy)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_bar->CloseMenuOnEscape(watched, *key))
            return true;
        const int code = key->key();
        if (code == 0 || code == Qt::Key_unknown || code == Qt::Key_Shift || code == Qt::Key_Control
            || code == Qt::Key_Alt || code == Qt::Key_Meta || code == Qt::Key_AltGr)
            return false;
        const bool repeat = IsRepeat(*key);
        const Qt::KeyboardModifiers modifiers = key->modifiers()
            & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const QKeyCombination combination(modifiers, Qt::Key(code));
        const MenuItem* item = m_bar->ItemForShortcut(combination);
        if (!item)
            return false;
        // Qt's own dialogs (message boxes, file dialogs) keep the keyboard while they are up.
        if (qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            return false;
        // A focus widget that claims the key (an edit field's copy and paste) keeps it.
        QKeyEvent override(QEvent::ShortcutOverride, code, key->modifiers(), key->text(),
            key->isAutoRepeat(), key->count());
        override.ignore();
        m_busy = true;
        QCoreApplication::sendEvent(watched, &override);
        m_busy = false;
        if (override.isAccepted() && !qobject_cast<QMenu*>(watched))
            return false;
        // A shortcut chooses its item once per press unless the item steps: the repeats of a
        // held key are taken and dropped (each would choose the item again, and a toggle such
        // as the track mixer's would close and open its window over and over).
        if (repeat && !item->RepeatsWhileHeld())
            return true;
        // An open menu closes before the command runs.
        while (QWidget* popup = QApplication::activePopupWidget()) {
            if (!popup->close())
                break;
        }
        m_bar->DispatchShortcut(combination);
        return true;
    }

private:
    // A key as the keyboard knows it (its scan code, 0 for keys made up by the program), the
    // time of its event and the event itself.
    struct HeldKey {
        quint32 scanCode { 0 };
        quint64 time { 0 };
        const QEvent* event { nullptr };
    };

    // Qt's repeat flag misses repeats on X11 whenever the server's press of a held key is not
    // queued yet as its release is read: the release and the press then come as a real pair.
    // So a press is also a repeat when its key is down already (no release seen since its last
    // press), or when it comes at the very time of its key's release (the server's pair).
    bool IsRepeat(const QKeyEvent& key)
    {
        const quint32 scan = key.nativeScanCode();
        if (scan == 0)
            return key.isAutoRepeat();
        // The same press again, on its way up from the focus widget to its parents.
        if (m_held.scanCode == scan && m_held.event == &key && m_held.time == key.timestamp())
            return m_heldRepeat;
        // A key held longer than any repeat delay without a press is taken for released (its
        // release went where the program could not see it).
        const bool stillHeld = m_held.scanCode == scan
            && (key.timestamp() == 0 || key.timestamp() < m_held.time || key.timestamp() - m_held.time < kLongestRepeatDelayMs);
        const bool repeat = key.isAutoRepeat() || stillHeld
            || (m_released.scanCode == scan && m_released.time == key.timestamp() && key.timestamp() != 0);
        m_held = { scan, key.timestamp(), &key };
        m_heldRepeat = repeat;
        m_released = {};
        return repeat;
    }

    void NoteRelease(const QKeyEvent& key)
    {
        // A release reaches the window and then its focus widget: only the first counts.
        const quint32 scan = key.nativeScanCode();
        if (scan == 0 || key.isAutoRepeat() || scan != m_held.scanCode)
            return;
        m_held = {};
        m_released = { scan, key.timestamp(), nullptr };
    }

    static constexpr quint64 kLongestRepeatDelayMs = 2500;

    MenuBar* m_bar;
    bool m_busy { false };
    HeldKey m_held {};     // the key last pressed, while no release of it was seen
    bool m_heldRepeat { false };
    HeldKey m_released {}; // the key last released
};

// MenuBar

MenuBar::MenuBar()
{
    m_widget = new QMenuBar();
    m_widget->setNativeMenuBar(false);
    m_filter = std::make_unique<ShortcutFilter>(this);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(m_filter.get());
}

MenuBar::~MenuBar()
{
    m_destroying = true;
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(m_filter.get());
    while (Count() > 0)
        Remove(Count() - 1);
    delete m_widget.data();
}

QString MenuBar::Key(const QString& name)
{
    return name.toCaseFolded();
}

void MenuBar::Register(MenuItem* item)
{
    if (item == this)
        return;
    m_byName[Key(item->Name())].push_back(item);
}

void MenuBar::Unregister(MenuItem* item)
{
    if (item == this || m_destroying)
        return;
    const auto it = m_byName.find(Key(item->Name()));
    if (it == m_byName.end())
        return;
    auto& list = it.value();
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    if (list.empty())
        m_byName.erase(it);
}

MenuItem* MenuBar::Find(const QString& name) const
{
    const auto it = m_byName.constFind(Key(name));
    if (it == m_byName.constEnd() || it.value().empty())
        return nullptr;
    // The template element (index 0) when the name is an array, else the first of the name.
    for (MenuItem* item : it.value()) {
        if (item->Index() == 0)
            return item;
    }
    return it.value().front();
}

MenuItem* MenuBar::Find(const QString& name, int index) const
{
    const auto it = m_byName.constFind(Key(name));
    if (it == m_byName.constEnd())
        return nullptr;
    for (MenuItem* item : it.value()) {
        if (item->Index() == index)
            return item;
    }
    return nullptr;
}

MenuItem& MenuBar::Item(const QString& name) const
{
    MenuItem* item = Find(name);
    if (!item)
        throw NilObjectException(QStringLiteral("no menu item named %1").arg(name));
    return *item;
}

MenuItem& MenuBar::Item(const QString& name, int index) const
{
    MenuItem* item = Find(name, index);
    if (!item)
        throw NilObjectException(QStringLiteral("no menu item %1(%2)").arg(name).arg(index));
    return *item;
}

std::vector<MenuItem*> MenuBar::Elements(const QString& name) const
{
    std::vector<MenuItem*> elements = m_byName.value(Key(name));
    std::stable_sort(elements.begin(), elements.end(),
        [](const MenuItem* a, const MenuItem* b) { return a->Index() < b->Index(); });
    return elements;
}

MenuItem* MenuBar::InstallClone(std::unique_ptr<MenuItem> item)
{
    if (!item)
        throw NilObjectException(QStringLiteral("no menu item to install"));
    const auto it = m_byName.constFind(Key(item->Name()));
    if (it == m_byName.constEnd() || it.value().empty())
        throw NilObjectException(QStringLiteral("no menu item named %1").arg(item->Name()));
    const std::vector<MenuItem*>& elements = it.value();
    MenuItem* holder = Find(item->Name())->Parent();
    if (!holder)
        throw NilObjectException(QStringLiteral("menu item %1 is in no menu").arg(item->Name()));
    int last = -1;
    for (MenuItem* element : elements) {
        if (element->Parent() == holder)
            last = std::max(last, holder->PositionOf(element));
    }
    item->SetIndex(int(elements.size()));
    return holder->Insert(last + 1, std::move(item));
}

void MenuBar::RunEnablingPass()
{
    if (m_inPass)
        return;
    m_inPass = true;
    for (int t = 0; t < Count(); ++t) {
        MenuItem* title = Child(t);
        for (int i = 0; i < title->Count(); ++i) {
            title->Child(i)->ForEach([](MenuItem* item) { item->SetEnabledQuietly(item->AutoEnable()); });
        }
    }
    try {
        if (EnablingPass)
            EnablingPass();
    } catch (...) {
        m_inPass = false;
        ForEach([](MenuItem* item) { item->SyncEnabled(); });
        throw;
    }
    m_inPass = false;
    ForEach([](MenuItem* item) { item->SyncEnabled(); });
}

bool MenuBar::ChooseItem(MenuItem* item)
{
    if (!item)
        return false;
    const std::weak_ptr<bool> alive = item->m_alive;
    const QString name = item->Name();
    const int index = item->Index();
    if (FrontmostHandlers) {
        if (MenuHandlers* handlers = FrontmostHandlers(); handlers && handlers->Invoke(name, index))
            return true;
    }
    if (m_appHandlers.Invoke(name, index))
        return true;
    if (alive.expired() || !*alive.lock())
        return false;
    return item->Action();
}

void MenuBar::RebuildShortcuts() const
{
    if (!m_shortcutsDirty)
        return;
    m_byShortcut.clear();
    const_cast<MenuBar*>(this)->ForEach([this](MenuItem* item) {
        if (item == this)
            return;
        for (const QKeyCombination& keys : item->m_keys)
            m_byShortcut[keys.toCombined()].push_back(item);
    });
    m_shortcutsDirty = false;
}

MenuItem* MenuBar::ItemForShortcut(QKeyCombination keys) const
{
    RebuildShortcuts();
    const auto it = m_byShortcut.constFind(keys.toCombined());
    return it == m_byShortcut.constEnd() || it.value().empty() ? nullptr : it.value().front();
}

bool MenuBar::DispatchShortcut(QKeyCombination keys)
{
    if (!ItemForShortcut(keys))
        return false;
    RunEnablingPass();
    RebuildShortcuts();
    const std::vector<MenuItem*> candidates = m_byShortcut.value(keys.toCombined());
    for (MenuItem* item : candidates) {
        bool shown = true;
        for (const MenuItem* i = item; i && i != this; i = i->Parent())
            shown = shown && i->Visible() && !i->IsSeparator();
        if (shown && item->Enabled()) {
            ChooseItem(item);
            break;
        }
    }
    return true;
}

bool MenuBar::CloseMenuOnEscape(QObject* watched, const QKeyEvent& key)
{
    // Qt's menubar keeps the keyboard after Escape closed one of its menus, so that Space,
    // Return or an arrow opened a menu again instead of reaching the window. Closed here, the
    // menu leaves the keyboard where it was before it opened. A submenu's Escape goes back to
    // its parent menu as before.
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || !m_widget || key.key() != Qt::Key_Escape
        || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier
        || !m_widget->actions().contains(menu->menuAction()))
        return false;
    menu->close();
    return true;
}

void MenuBar::RequestQuit()
{
    if (Quit) {
        Quit();
        return;
    }
    QApplication::closeAllWindows();
    const auto windows = QApplication::topLevelWidgets();
    const bool anyLeft = std::any_of(windows.begin(), windows.end(),
        [this](QWidget* w) { return w->isVisible() && w != m_widget.data(); });
    if (!anyLeft)
        QCoreApplication::quit();
}
