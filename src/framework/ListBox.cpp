/*
 * Holds rows of cells with their selection and reports changes in two ways: in detail to the
 * attached observers, and through Change when the selection itself is different. Observers hear of
 * a row before the list index moves, and Change comes last. Three pieces of state have to agree
 * once a method is done: the selected flags in the rows, the count of selected rows, and the list
 * index, which is the first selected row or -1.
 */
#include "framework/ListBox.h"

#include "framework/Exceptions.h"

#include <algorithm>

// Walks a copy, so the loop survives changes to m_observers, and looks each pointer up in the live
// list before the call, so that one detached meanwhile, perhaps already destroyed, is not called.
// An observer added meanwhile is not told of this event.
template <typename F> void ListBox::Notify(F&& call)
{
    if (m_observers.empty())
        return;
    // An observer may detach itself (or others) while being told.
    const auto observers = m_observers;
    for (ListBoxObserver* observer : observers) {
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            call(*observer);
    }
}

void ListBox::CheckRow(int row) const
{
    if (row < 0 || row >= ListCount())
        throw OutOfBoundsException(QStringLiteral("list box row %1 of %2").arg(row).arg(ListCount()));
}

void ListBox::CheckColumn(int column) const
{
    if (column < 0 || column >= m_columnCount)
        throw OutOfBoundsException(
            QStringLiteral("list box column %1 of %2").arg(column).arg(m_columnCount));
}

void ListBox::SetColumnCount(int count)
{
    count = std::max(count, 1);
    if (count == m_columnCount)
        return;
    m_columnCount = count;
    // Cells and sort directions beyond the new count are kept; the sorted column is reset because
    // it must name an existing column.
    if (m_sortedColumn >= m_columnCount)
        m_sortedColumn = -1;
    Notify([count](ListBoxObserver& o) { o.ColumnCountChanged(count); });
}

void ListBox::AddRow(const QString& first)
{
    Insert(ListCount(), QStringList { first });
}

void ListBox::AddRow(const QStringList& cells)
{
    Insert(ListCount(), cells);
}

void ListBox::InsertRow(int row, const QString& first)
{
    InsertRow(row, QStringList { first });
}

void ListBox::InsertRow(int row, const QStringList& cells)
{
    // CheckRow does not fit here, because row == ListCount() is allowed and appends.
    if (row < 0 || row > ListCount())
        throw OutOfBoundsException(QStringLiteral("list box insert at %1 of %2").arg(row).arg(ListCount()));
    Insert(row, cells);
}

void ListBox::Insert(int row, const QStringList& cells)
{
    Row entry;
    entry.cells = cells;
    m_rows.insert(m_rows.begin() + row, std::move(entry));
    Notify([row](ListBoxObserver& o) { o.RowInserted(row); });
    // A list index at or after the insertion point moves down one: with index 3, inserting at 3
    // makes it 4. The same row stays selected, so no Change follows.
    if (m_listIndex >= row)
        SetIndexSilently(m_listIndex + 1);
}

void ListBox::RemoveRow(int row)
{
    CheckRow(row);
    // Read before the erase, after which the number belongs to the following row.
    const bool wasSelected = m_rows[row].selected;
    m_rows.erase(m_rows.begin() + row);
    if (wasSelected)
        --m_selectedCount;
    Notify([row](ListBoxObserver& o) { o.RowRemoved(row); });
    if (m_listIndex > row) {
        SetIndexSilently(m_listIndex - 1);
    } else if (m_listIndex == row) {
        // The selected row went: the next selected row (if any) becomes the list index.
        int next = -1;
        // The index was the first selected row, so another can only lie at or after the gap. With
        // rows 1 and 3 selected, removing 1 leaves the old row 3 at 2, and 2 becomes the index. If
        // the row that moves into the gap is selected, the number stays the same: observers get no
        // ListIndexChanged, but Change is still raised.
        if (m_selectedCount > 0) {
            for (int r = row; r < ListCount(); ++r) {
                if (m_rows[r].selected) {
                    next = r;
                    break;
                }
            }
        }
        SetIndexSilently(next);
        RaiseChange();
    } else if (wasSelected) {
        // A selected row after the list index went: the index holds, but the selection is smaller.
        RaiseChange();
    }
}

void ListBox::DeleteAllRows()
{
    // Taken before the clear, since a list without a selection must raise no Change.
    const bool hadSelection = m_selectedCount > 0 || m_listIndex >= 0;
    m_rows.clear();
    m_selectedCount = 0;
    Notify([](ListBoxObserver& o) { o.RowsCleared(); });
    if (m_listIndex != -1)
        SetIndexSilently(-1);
    if (hadSelection)
        RaiseChange();
}

QString ListBox::Cell(int row, int column) const
{
    CheckRow(row);
    CheckColumn(column);
    // A row may hold fewer cells than there are columns; value() gives an empty string for the
    // rest.
    return m_rows[row].cells.value(column);
}

void ListBox::SetCell(int row, int column, const QString& text)
{
    CheckRow(row);
    CheckColumn(column);
    QStringList& cells = m_rows[row].cells;
    // The row grows only when there is text to store: with one cell, setting column 2 makes three,
    // the middle one empty, while setting it to empty text changes nothing and tells nobody.
    if (cells.size() <= column) {
        if (text.isEmpty())
            return;
        cells.resize(column + 1);
    } else if (cells[column] == text) {
        return;
    }
    cells[column] = text;
    Notify([row, column](ListBoxObserver& o) { o.CellChanged(row, column); });
}

void ListBox::SetListIndex(int index)
{
    if (index < -1 || index >= ListCount())
        throw OutOfBoundsException(QStringLiteral("list index %1 of %2").arg(index).arg(ListCount()));
    // Comparing the index is not enough: it may match while further rows are selected, and those
    // must still be deselected. For -1 the expected count is 0.
    const bool alreadyOnly = index == m_listIndex
        && m_selectedCount == (index >= 0 ? 1 : 0);
    if (alreadyOnly)
        return;
    SelectOnly(index);
    SetIndexSilently(index);
    RaiseChange();
}

bool ListBox::Selected(int row) const
{
    CheckRow(row);
    return m_rows[row].selected;
}

void ListBox::SetSelected(int row, bool selected)
{
    CheckRow(row);
    Row& entry = m_rows[row];
    if (entry.selected == selected)
        return;
    entry.selected = selected;
    m_selectedCount += selected ? 1 : -1;
    Notify([row](ListBoxObserver& o) { o.RowChanged(row); });
    // The index follows the first selected row: with 5 selected, adding 2 moves it to 2, while
    // adding 7 leaves it. Deselecting the index row searches for the first one left, or gives -1.
    if (selected && (m_listIndex < 0 || row < m_listIndex)) {
        SetIndexSilently(row);
    } else if (!selected && row == m_listIndex) {
        int next = -1;
        for (int r = 0; m_selectedCount > 0 && r < ListCount(); ++r) {
            if (m_rows[r].selected) {
                next = r;
                break;
            }
        }
        SetIndexSilently(next);
    }
    RaiseChange();
}

QVariant ListBox::RowTag(int row) const
{
    CheckRow(row);
    return m_rows[row].tag;
}

void ListBox::SetRowTag(int row, const QVariant& tag)
{
    CheckRow(row);
    m_rows[row].tag = tag;
}

void ListBox::SetSortedColumn(int column)
{
    if (column < -1 || column >= m_columnCount)
        throw OutOfBoundsException(QStringLiteral("sorted column %1 of %2").arg(column).arg(m_columnCount));
    m_sortedColumn = column;
}

int ListBox::ColumnSortDirection(int column) const
{
    CheckColumn(column);
    // A stored 0 marks a column whose direction was not set, as does a column past the end of the
    // vector; both count as ascending.
    if (column < static_cast<int>(m_sortDirections.size()) && m_sortDirections[column] != 0)
        return m_sortDirections[column];
    return 1;
}

void ListBox::SetColumnSortDirection(int column, int direction)
{
    CheckColumn(column);
    if (column >= static_cast<int>(m_sortDirections.size()))
        m_sortDirections.resize(column + 1, 0);
    m_sortDirections[column] = direction < 0 ? -1 : 1;
}

void ListBox::Sort()
{
    if (m_sortedColumn < 0 || m_rows.size() < 2)
        return;
    const int column = m_sortedColumn;
    const int direction = ColumnSortDirection(column);

    // Sort row numbers so that CompareRows sees the rows as they stand.
    std::vector<int> order(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // Descending turns the test round instead of reversing the outcome, so equal rows keep their
    // order both ways. A CompareRows that returns false leaves the decision to the text, and
    // whatever it put in result is overwritten.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int result = 0;
        if (!(CompareRows && CompareRows(a, b, column, result)))
            result = m_rows[a].cells.value(column).compare(m_rows[b].cells.value(column),
                                                            Qt::CaseInsensitive);
        return direction < 0 ? result > 0 : result < 0;
    });

    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    int newIndex = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        // order[i] is the old number of the row that belongs at i: cells b, A, c ascending give 1,
        // 0, 2. Rows are moved out of m_rows here, so no comparison may run from this point on.
        sorted.push_back(std::move(m_rows[order[i]]));
        if (newIndex < 0 && sorted.back().selected)
            newIndex = static_cast<int>(i);
    }
    m_rows = std::move(sorted);
    Notify([](ListBoxObserver& o) { o.RowsReordered(); });
    // The same rows are selected as before, only at new places, so the index is updated without
    // Change.
    SetIndexSilently(newIndex);
}

void ListBox::AddObserver(ListBoxObserver* observer)
{
    // Null and repeated observers are ignored, so each is told once per event.
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void ListBox::RemoveObserver(ListBoxObserver* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

// Expects -1 or an existing row, and leaves the list index to the caller.
void ListBox::SelectOnly(int row)
{
    if (m_selectedCount == 1 && m_listIndex >= 0 && m_listIndex != row) {
        // The list index is the first selected row, so here it is the only one.
        const int r = m_listIndex;
        m_rows[r].selected = false;
        Notify([r](ListBoxObserver& o) { o.RowChanged(r); });
    } else if (m_selectedCount > 0) {
        for (int r = 0; r < ListCount(); ++r) {
            if (m_rows[r].selected && r != row) {
                m_rows[r].selected = false;
                Notify([r](ListBoxObserver& o) { o.RowChanged(r); });
            }
        }
    }
    m_selectedCount = 0;
    if (row >= 0) {
        const bool was = m_rows[row].selected;
        m_rows[row].selected = true;
        m_selectedCount = 1;
        // A row that was already selected gets no RowChanged.
        if (!was)
            Notify([row](ListBoxObserver& o) { o.RowChanged(row); });
    }
}

// Silent towards Change only: observers do get ListIndexChanged, unless the number is the same.
void ListBox::SetIndexSilently(int index)
{
    if (index == m_listIndex)
        return;
    m_listIndex = index;
    Notify([index](ListBoxObserver& o) { o.ListIndexChanged(index); });
}

// Callers do this as their last step, so the handler finds the list settled and may alter it
// again.
void ListBox::RaiseChange()
{
    if (Change) {
        const auto change = Change;   // the handler may replace Change
        change();
    }
}
