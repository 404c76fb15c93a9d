#pragma once

#include "framework/MenuItem.h"

#include <QHash>
#include <QMenuBar>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QMenuBar;
class QObject;

// Menu handlers registered by item name (compared without regard to case). A handler returns
// true when it handled the choice, which stops the search. Handlers of control arrays receive
// the chosen element's index (-1 for items that are not array elements).
class MenuHandlers {
public:
    using Handler = std::function<bool(int index)>;

    void Add(const QString& name, std::function<bool()> handler);
    void Add(const QString& name, Handler handler);
    void Remove(const QString& name);
    bool Has(const QString& name) const;
    int Count() const { return int(m_handlers.size()); }
    // Runs the handler registered under the name and returns its result; false when there is
    // none (then *found is false).
    bool Invoke(const QString& name, int index, bool* found = nullptr) const;

private:
    QHash<QString, Handler> m_handlers;
};

// The program's one menubar, the root of the item tree, shown by a QMenuBar that a window
// installs above its content area (Widget()).
//
// The enabling pass runs before a menu opens and before a shortcut is dispatched: every item
// except the menu titles is disabled unless it has AutoEnable, then EnablingPass runs (the
// frontmost window's Event_EnableMenuItems). Shortcuts work in every window of the program:
// a key press that matches an item's shortcut runs the pass and, when the item is then enabled
// and visible, chooses it; a disabled item's shortcut does nothing (the key is eaten). A focus
// widget that claims the key first (an edit field's Ctrl+C) keeps it.
//
// Choosing an item asks FrontmostHandlers() (the frontmost window's table), then
// AppHandlers(); when neither takes it, the item's own Action() runs.
class MenuBar : public MenuItem {
public:
    MenuBar();
    ~MenuBar() override;

    QMenuBar* Widget() const { return m_widget; }

    // Hooks the program (or its window layer) sets.
    std::function<void()> EnablingPass;
    std::function<MenuHandlers*()> FrontmostHandlers;
    std::function<void()> Quit; // asked by the quit item; by default closes every window and quits

    MenuHandlers& AppHandlers() { return m_appHandlers; }

    // Items anywhere in the tree by name; nullptr when there is none. Without an index the
    // first item of that name (the template element of an array).
    MenuItem* Find(const QString& name) const;
    MenuItem* Find(const QString& name, int index) const;
    // The same, throwing NilObjectException when there is none.
    MenuItem& Item(const QString& name) const;
    MenuItem& Item(const QString& name, int index) const;
    // The elements of the control array of that name, in index order.
    std::vector<MenuItem*> Elements(const QString& name) const;

    // Installs a new element (of any MenuItem class) whose Name names an existing array: it
    // gets the next index and goes after the array's last element. Throws NilObjectException
    // when no item has that name.
    MenuItem* InstallClone(std::unique_ptr<MenuItem> item);

    void RunEnablingPass();
    // The choosing sequence; true when something handled it.
    bool ChooseItem(MenuItem* item);
    // Dispatches a key combination as the shortcut filter does; true when an item matched.
    bool DispatchShortcut(QKeyCombination keys);
    // The first item answering the key combination, in menu order, whatever its state.
    MenuItem* ItemForShortcut(QKeyCombination keys) const;

    void RequestQuit();

private:
    friend class MenuItem;
    class ShortcutFilter;

    // Escape in one of the menubar's own menus: the menu closes and the keyboard goes back to
    // the window (true). Anything else is left to Qt (false).
    bool CloseMenuOnEscape(QObject* watched, const QKeyEvent& key);
    void Register(MenuItem* item);
    void Unregister(MenuItem* item);
    void ShortcutsChanged() { m_shortcutsDirty = true; }
    void RebuildShortcuts() const;
    static QString Key(const QString& name);

    QPointer<QMenuBar> m_widget;
    std::unique_ptr<QObject> m_filter;
    MenuHandlers m_appHandlers;
    QHash<QString, std::vector<MenuItem*>> m_byName;
    mutable QHash<int, std::vector<MenuItem*>> m_byShortcut;
    mutable bool m_shortcutsDirty { true };
    bool m_inPass { false };
    bool m_destroying { false };
};
