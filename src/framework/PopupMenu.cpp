/*
 * Wraps a Qt combo box as a list of rows with a chosen index. Change hangs on the combo box's own
 * index signal, so choices by the user and by code take the same path. Editing the rows can raise
 * it too, when that moves the current index.
 */
#include "framework/PopupMenu.h"

#include "framework/Window.h"

#include <QComboBox>

PopupMenu::PopupMenu(Window* window, int left, int top, int width, int height,
    const QStringList& rows, Control* encloser)
    : WidgetControl(window, new QComboBox(window->ContentArea()), left, top, width, height,
        encloser)
{
    m_combo = static_cast<QComboBox*>(NativeWidget());
    m_combo->addItems(rows);
    if (!rows.isEmpty())
        m_combo->setCurrentIndex(0);
    QObject::connect(m_combo, &QComboBox::currentIndexChanged, m_combo, [this](int) {
        if (Change)
            Change();
    });
    AttachToWindow(); // the combo box made its children now
}

void PopupMenu::AddRow(const QString& text)
{
    m_combo->addItem(text);
}

void PopupMenu::AddRows(const QStringList& rows)
{
    m_combo->addItems(rows);
}

void PopupMenu::InsertRow(int row, const QString& text)
{
    // With 3 rows, row 10 becomes 3 and appends, and row -2 becomes 0.
    m_combo->insertItem(std::clamp(row, 0, m_combo->count()), text);
}

void PopupMenu::RemoveRow(int row)
{
    if (row >= 0 && row < m_combo->count())
        m_combo->removeItem(row);
}

void PopupMenu::DeleteAllRows()
{
    // Leaves the index at -1, which raises Change if a row was chosen.
    m_combo->clear();
}

int PopupMenu::ListCount() const
{
    return m_combo->count();
}

QString PopupMenu::List(int row) const
{
    return m_combo->itemText(row);
}

int PopupMenu::ListIndex() const
{
    return m_combo->currentIndex();
}

void PopupMenu::SetListIndex(int index)
{
    // -1 passes, as it clears the choice.
    if (index < -1 || index >= m_combo->count())
        return;
    m_combo->setCurrentIndex(index);
}

QString PopupMenu::Text() const
{
    return m_combo->currentText();
}
