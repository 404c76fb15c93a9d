#pragma once

#include <QKeyCombination>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class MenuBar;
class QAction;
class QMenu;

// One item of the menubar tree. An item with children is a menu (or submenu). Items are found
// by name (without regard to case); the elements of a control array share one name and differ
// by Index (0 for the first, the template element; -1 means "not an array element").
//
// Text "-" makes the item a separator line; "&&" shows as "&" (so does a lone "&": items
// have no mnemonics). KeyboardShortcut is "" or modifiers and a key such as "Cmd+N", "Cmd++",
// "Cmd+,": Cmd/Command -> Ctrl, Opt/Option/Alt -> Alt, Shift -> Shift, Ctrl/Control -> Meta
// (the Mac Control key). Command-period is "Cmd+.".
//
// Choosing an item (a click or its shortcut) asks the menubar's handlers registered under the
// item's name (see MenuBar); when none takes it, the item's own Action() runs.
class MenuItem {
public:
    explicit MenuItem(const QString& name = {}, const QString& text = {},
        const QString& keyboardShortcut = {});
    virtual ~MenuItem();

    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    QString Name() const { return m_name; }
    void SetName(const QString& name);
    QString Text() const { return m_text; }
    void SetText(const QString& text);
    bool IsSeparator() const { return m_text == QLatin1String("-"); }
    QString KeyboardShortcut() const { return m_shortcut; }
    void SetKeyboardShortcut(const QString& shortcut);
    // The key of the shortcut; setting it keeps the modifiers (Cmd when there was none).
    QString CommandKey() const;
    void SetCommandKey(const QString& key);
    // The key combinations the shortcut answers (none when the text does not parse).
    std::vector<QKeyCombination> ShortcutKeys() const { return m_keys; }

    bool AutoEnable() const { return m_autoEnable; }
    void SetAutoEnable(bool on) { m_autoEnable = on; }
    // A held shortcut key chooses the item again on every repeat of the key (a step such as
    // a volume change); otherwise once per press (a toggle would undo itself).
    bool RepeatsWhileHeld() const { return m_repeatsWhileHeld; }
    void SetRepeatsWhileHeld(bool on) { m_repeatsWhileHeld = on; }
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);

    // The tree. Child(i) throws OutOfBoundsException outside 0 .. Count()-1.
    MenuItem* Parent() const { return m_parent; }
    MenuBar* Bar() const; // the menubar this item is installed in, or nullptr
    int Count() const { return int(m_children.size()); }
    MenuItem* Child(int position) const;
    MenuItem* Child(const QString& name) const; // a direct child by name, or nullptr
    int PositionOf(const MenuItem* child) const; // -1 when not a child
    MenuItem* Append(std::unique_ptr<MenuItem> item);
    MenuItem* Append(const QString& name, const QString& text, const QString& keyboardShortcut = {});
    MenuItem* Insert(int position, std::unique_ptr<MenuItem> item);
    // Removes (and destroys) a child with all its items. Remove(i) throws when out of range.
    void Remove(int position);
    void Remove(MenuItem* child);
    // Removes this item from its menu (a submenu with all its items) and destroys it; do not
    // use the item afterwards.
    void Close();

    // A new element of this item's control array: same name, the next index, placed after the
    // array's last element. The item must be installed in a menubar.
    MenuItem* Clone();

    // Runs the choosing sequence for this item, as a click would (handlers, then Action).
    bool Choose();

    QAction* QtAction() const { return m_action; }
    QMenu* QtMenu() const { return m_menu; }

protected:
    // The item's own behaviour, after no handler took the choice. True when handled.
    virtual bool Action() { return false; }

private:
    friend class MenuBar;

    void Attach(MenuItem* parent, int position);
    void Detach();
    void EnsureMenu();
    void UpdateActionText();
    void SetEnabledQuietly(bool enabled) { m_enabled = enabled; }
    void SyncEnabled();
    void ForEach(const std::function<void(MenuItem*)>& visit);

    QString m_name;
    QString m_text;
    QString m_shortcut;
    std::vector<QKeyCombination> m_keys;
    bool m_autoEnable { false };
    bool m_repeatsWhileHeld { false };
    int m_index { -1 };
    bool m_enabled { true };
    bool m_checked { false };
    bool m_visible { true };

    MenuItem* m_parent { nullptr };
    std::vector<std::unique_ptr<MenuItem>> m_children;
    QAction* m_action { nullptr };
    QMenu* m_menu { nullptr };
    std::shared_ptr<bool> m_alive;
};

// The quit item: when no handler takes it, it asks the program to quit (MenuBar::Quit).
class QuitMenuItem : public MenuItem {
public:
    using MenuItem::MenuItem;

protected:
    bool Action() override;
};

// The preferences item; behaves as a plain item here.
class PrefsMenuItem : public MenuItem {
public:
    using MenuItem::MenuItem;
};

// The About item; behaves as a plain item here.
class AppleMenuItem : public MenuItem {
public:
    using MenuItem::MenuItem;
};
