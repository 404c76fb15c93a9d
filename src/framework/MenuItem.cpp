/*
 * Implements the nodes of the menu tree, each of which owns its children and mirrors its state
 * into a Qt action and, once it needs one, a Qt menu. Insert and Remove change the tree, the Qt
 * widgets and the MenuBar's name and shortcut tables together, so the raw pointers in those tables
 * stay valid. A node finds its MenuBar by walking up to the root; outside a bar it works alone and
 * touches no tables. A triggered action goes through Choose to the bar's handlers, and the item's
 * own Action comes last.
 */
#include "framework/MenuItem.h"

#include "framework/Exceptions.h"
#include "framework/MenuBar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

struct ModifierName {
    const char* name;
    Qt::KeyboardModifier modifier;
};

constexpr ModifierName kModifierNames[] = {
    { "cmd+", Qt::ControlModifier },
    { "command+", Qt::ControlModifier },
    { "opt+", Qt::AltModifier },
    { "option+", Qt::AltModifier },
    { "alt+", Qt::AltModifier },
    { "shift+", Qt::ShiftModifier },
    { "ctrl+", Qt::MetaModifier },
    { "control+", Qt::MetaModifier },
};

// Splits "Cmd+Shift+N" into its modifier prefix ("Cmd+Shift+"), modifiers and key ("N").
// The key is whatever follows the last recognised modifier, so "Cmd++" has the key "+".
void SplitShortcut(const QString& text, QString* prefix, Qt::KeyboardModifiers* modifiers, QString* key)
{
    int position = 0;
    Qt::KeyboardModifiers found;
    for (bool more = true; more;) {
        more = false;
        for (const ModifierName& m : kModifierNames) {
            const QLatin1String name(m.name);
            // Strictly greater, so that at least one character is left for the key. In "Cmd++" the
            // prefix ends at position 4 and "+" remains; a text of just "Cmd+" has no prefix and
            // is all key.
            if (text.size() - position > name.size()
                && QStringView(text).mid(position, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                found |= m.modifier;
                position += name.size();
                more = true;
                break;
            }
        }
    }
    if (prefix)
        *prefix = text.left(position);
    if (modifiers)
        *modifiers = found;
    if (key)
        *key = text.mid(position);
}

// The Qt key for a key text: one character ("N", "+", ",", ".") or a key name ("F1").
Qt::Key KeyFor(const QString& key)
{
    if (key.size() == 1) {
        // Qt's key codes for letters are those of the capitals, so "n" and "N" both give
        // Qt::Key_N.
        const QChar c = key.at(0).toUpper();
        if (c.unicode() < 0x20 || c == QChar(0x7f))
            return Qt::Key_unknown;
        return Qt::Key(c.unicode());
    }
    const QKeySequence sequence = QKeySequence::fromString(key, QKeySequence::PortableText);
    // A text that parses to several key strokes, or to none, is not a usable key.
    if (sequence.count() != 1)
        return Qt::Key_unknown;
    return sequence[0].key();
}

// "&&" shows as "&"; a lone "&" would be a mnemonic in Qt, and items have none.
QString EscapeAmpersands(const QString& text)
{
    QString result;
    result.reserve(text.size() + 4);
    for (int i = 0; i < text.size(); ++i) {
        // A pair is consumed as one unit, so "A&B" and "A&&B" both become "A&&B", and "&&&"
        // becomes "&&&&" (a pair, then a lone one).
        if (text.at(i) == QLatin1Char('&')) {
            result += QLatin1String("&&");
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                ++i;
        } else {
            result += text.at(i);
        }
    }
    return result;
}

} // namespace

// The action must exist before the two setters run, since both write to it. The item has no parent
// yet, so no MenuBar is told; Insert does that later.
MenuItem::MenuItem(const QString& name, const QString& text, const QString& keyboardShortcut)
    : m_name(name)
    , m_alive(std::make_shared<bool>(true))
{
    m_action = new QAction();
    QObject::connect(m_action, &QAction::triggered, m_action, [this] { Choose(); });
    SetText(text);
    SetKeyboardShortcut(keyboardShortcut);
}

MenuItem::~MenuItem()
{
    *m_alive = false;
    // Children go before this item's menu, which holds their actions. Neither the action nor the
    // menu has a Qt parent, so both are deleted here.
    m_children.clear();
    delete m_action;
    delete m_menu;
}

// Returns the item itself when called on the bar, which is why callers compare the result with
// this; nullptr when the root is no MenuBar.
MenuBar* MenuItem::Bar() const
{
    const MenuItem* item = this;
    while (item->m_parent)
        item = item->m_parent;
    return dynamic_cast<MenuBar*>(const_cast<MenuItem*>(item));
}

void MenuItem::SetName(const QString& name)
{
    if (name == m_name)
        return;
    MenuBar* bar = Bar();
    // Unregister looks the item up under its current name, so it has to run before m_name changes;
    // otherwise the old entry would stay in the table.
    if (bar && bar != this)
        bar->Unregister(this);
    m_name = name;
    if (bar && bar != this)
        bar->Register(this);
}

void MenuItem::SetText(const QString& text)
{
    m_text = text;
    m_action->setSeparator(IsSeparator());
    UpdateActionText();
}

void MenuItem::UpdateActionText()
{
    // A separator is a line only: the menu styles draw an action's text beside the line.
    if (IsSeparator()) {
        m_action->setText(QString());
        return;
    }
    QString shown = EscapeAmpersands(m_text);
    const bool isTitle = m_parent && !m_parent->m_parent && dynamic_cast<MenuBar*>(m_parent);
    // The keys are shown as text after a tab, which Qt draws in the shortcut column. The action
    // gets no shortcut of its own, because the MenuBar's key filter dispatches the presses.
    if (!m_keys.empty() && !isTitle)
        shown += QLatin1Char('\t') + QKeySequence(m_keys.front()).toString(QKeySequence::NativeText);
    m_action->setText(shown);
}

void MenuItem::SetKeyboardShortcut(const QString& shortcut)
{
    // The text is kept even when no key can be read from it; m_keys is then empty and no key press
    // chooses the item.
    m_shortcut = shortcut;
    m_keys.clear();
    Qt::KeyboardModifiers modifiers;
    QString keyText;
    SplitShortcut(shortcut, nullptr, &modifiers, &keyText);
    const Qt::Key key = keyText.isEmpty() ? Qt::Key_unknown : KeyFor(keyText);
    if (key != Qt::Key_unknown) {
        m_keys.push_back(QKeyCombination(modifiers, key));
        // Punctuation and digits need Shift on some keyboards ("+" on a US keyboard, digits on
        // a French one): the shifted press answers too. Letters with Shift stay distinct.
        const bool letter = keyText.size() == 1 && keyText.at(0).isLetter();
        // "Cmd+1" answers to Ctrl+1 and Ctrl+Shift+1, "Cmd+N" to Ctrl+N alone. "F1" has two
        // characters, so it does not count as a letter and answers to Shift+F1 too. The unshifted
        // combination stays first, as the one shown in the menu.
        if (!letter && !(modifiers & Qt::ShiftModifier))
            m_keys.push_back(QKeyCombination(modifiers | Qt::ShiftModifier, key));
    }
    UpdateActionText();
    if (MenuBar* bar = Bar())
        bar->ShortcutsChanged();
}

QString MenuItem::CommandKey() const
{
    QString key;
    SplitShortcut(m_shortcut, nullptr, nullptr, &key);
    return key;
}

// Swaps the key and keeps the modifiers as written: "Cmd+Shift+N" with "M" becomes "Cmd+Shift+M".
// A shortcut without modifiers gets "Cmd+". An empty key clears the modifiers as well.
void MenuItem::SetCommandKey(const QString& key)
{
    if (key.isEmpty()) {
        SetKeyboardShortcut(QString());
        return;
    }
    QString prefix;
    SplitShortcut(m_shortcut, &prefix, nullptr, nullptr);
    SetKeyboardShortcut((prefix.isEmpty() ? QStringLiteral("Cmd+") : prefix) + key);
}

void MenuItem::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    MenuBar* bar = Bar();
    // During an enabling pass only the flag changes; the bar syncs the whole tree at the end, even
    // after an exception. An item switched off and on again within the pass thus leaves its action
    // alone.
    if (!bar || !bar->m_inPass)
        SyncEnabled();
}

void MenuItem::SyncEnabled()
{
    if (m_action->isEnabled() != m_enabled)
        m_action->setEnabled(m_enabled);
}

void MenuItem::SetChecked(bool checked)
{
    m_checked = checked;
    // The action becomes checkable at the first check and stays so; clearing an item that was
    // never checked does not make it checkable.
    if (checked && !m_action->isCheckable())
        m_action->setCheckable(true);
    if (m_action->isCheckable())
        m_action->setChecked(checked);
}

// Hiding also silences shortcuts: MenuBar::DispatchShortcut passes over an item that is hidden or
// lies under a hidden parent.
void MenuItem::SetVisible(bool visible)
{
    m_visible = visible;
    m_action->setVisible(visible);
}

MenuItem* MenuItem::Child(int position) const
{
    if (position < 0 || position >= Count())
        throw OutOfBoundsException(QStringLiteral("menu item %1 of %2").arg(position).arg(Count()));
    return m_children[size_t(position)].get();
}

// Searches direct children only, unlike MenuBar::Find, and returns the first match in menu order.
MenuItem* MenuItem::Child(const QString& name) const
{
    for (const auto& child : m_children) {
        if (child->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return child.get();
    }
    return nullptr;
}

int MenuItem::PositionOf(const MenuItem* child) const
{
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child)
            return int(i);
    }
    return -1;
}

MenuItem* MenuItem::Append(std::unique_ptr<MenuItem> item)
{
    return Insert(Count(), std::move(item));
}

MenuItem* MenuItem::Append(const QString& name, const QString& text, const QString& keyboardShortcut)
{
    return Append(std::make_unique<MenuItem>(name, text, keyboardShortcut));
}

MenuItem* MenuItem::Insert(int position, std::unique_ptr<MenuItem> item)
{
    if (!item)
        throw NilObjectException(QStringLiteral("no menu item to insert"));
    if (item->m_parent || dynamic_cast<MenuBar*>(item.get()))
        throw RuntimeException(QStringLiteral("menu item %1 is already in a menu").arg(item->m_name));
    position = std::clamp(position, 0, Count());
    MenuItem* raw = item.get();
    m_children.insert(m_children.begin() + position, std::move(item));
    // Attach expects the item to be in m_children already, as it looks for the following sibling
    // at position + 1.
    raw->Attach(this, position);
    if (MenuBar* bar = Bar()) {
        // The item may bring a filled submenu, so its whole subtree is registered. Without a bar
        // this waits until an ancestor is inserted into one.
        raw->ForEach([bar](MenuItem* i) { bar->Register(i); });
        bar->ShortcutsChanged();
    }
    return raw;
}

void MenuItem::Remove(int position)
{
    Remove(Child(position));
}

void MenuItem::Remove(MenuItem* child)
{
    const int position = PositionOf(child);
    if (position < 0)
        return;
    // The bar's tables hold raw pointers, so the subtree leaves them before the erase below
    // destroys it. A pointer that is not a direct child is ignored above.
    if (MenuBar* bar = Bar()) {
        child->ForEach([bar](MenuItem* i) { bar->Unregister(i); });
        bar->ShortcutsChanged();
    }
    child->Detach();
    m_children.erase(m_children.begin() + position);
}

// The parent owns this item, so it is destroyed by the time this returns and must not be used
// afterwards.
void MenuItem::Close()
{
    if (m_parent)
        m_parent->Remove(this);
}

MenuItem* MenuItem::Clone()
{
    MenuBar* bar = Bar();
    if (!bar || bar == this)
        throw NilObjectException(QStringLiteral("menu item %1 is not in a menubar").arg(m_name));
    // Only the name is carried over; text, shortcut, state and children are not. With elements 0
    // to 2 present, InstallClone gives the new one index 3 and puts it after the last.
    auto clone = std::make_unique<MenuItem>(m_name);
    return bar->InstallClone(std::move(clone));
}

bool MenuItem::Choose()
{
    if (MenuBar* bar = Bar())
        return bar->ChooseItem(this);
    return Action();
}

void MenuItem::Attach(MenuItem* parent, int position)
{
    m_parent = parent;
    QWidget* container = nullptr;
    auto* bar = (!parent->m_parent) ? dynamic_cast<MenuBar*>(parent) : nullptr;
    if (bar) {
        container = bar->Widget();
        EnsureMenu(); // a menu title opens a menu even while it is empty
    } else {
        parent->EnsureMenu();
        container = parent->m_menu;
    }
    if (container) {
        QAction* before = nullptr;
        // The item is already counted here: inserted at 1 among three, it goes before the action
        // of child 2. At the end, before stays null and Qt appends.
        if (position + 1 < parent->Count())
            before = parent->m_children[size_t(position + 1)]->m_action;
        container->insertAction(before, m_action);
    }
    UpdateActionText();
}

void MenuItem::Detach()
{
    // A list taken beforehand, since removeAction changes the action's own list during the loop.
    const auto widgets = m_action->associatedObjects();
    for (QObject* object : widgets) {
        if (auto* widget = qobject_cast<QWidget*>(object))
            widget->removeAction(m_action);
    }
    m_parent = nullptr;
}

void MenuItem::EnsureMenu()
{
    if (m_menu)
        return;
    m_menu = new QMenu();
    m_action->setMenu(m_menu);
    // Each menu, submenus included, runs the pass as it is about to open, so its items show their
    // current state.
    QObject::connect(m_menu, &QMenu::aboutToShow, m_menu, [this] {
        if (MenuBar* bar = Bar())
            bar->RunEnablingPass();
    });
}

// Parents come before their children, in menu order; this order decides which item ItemForShortcut
// returns when several share a key. The visitor must not add or remove items, as the child lists
// are being iterated.
void MenuItem::ForEach(const std::function<void(MenuItem*)>& visit)
{
    visit(this);
    for (const auto& child : m_children)
        child->ForEach(visit);
}

bool QuitMenuItem::Action()
{
    if (MenuBar* bar = Bar()) {
        bar->RequestQuit();
        // True means that quitting was requested, even if a window stays open.
        return true;
    }
    return false;
}
