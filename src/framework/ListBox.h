#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

// What a view of a ListBox listens to. Every method has an empty default.
class ListBoxObserver {
public:
    virtual ~ListBoxObserver() = default;
    virtual void RowInserted(int /*row*/) { }
    virtual void RowRemoved(int /*row*/) { }
    virtual void RowChanged(int /*row*/) { }       // selection of the row changed
    virtual void RowsCleared() { }
    virtual void CellChanged(int /*row*/, int /*column*/) { }
    virtual void ListIndexChanged(int /*index*/) { }
    virtual void RowsReordered() { }                // after Sort: every row may have moved
    virtual void ColumnCountChanged(int /*count*/) { }
};

// A list of rows of text cells, usable hidden as pure data; a view attaches as an observer.
//
// ListIndex is the selected row (the first selected one when several are), -1 for none.
// SetListIndex selects only that row. Change is raised synchronously after the selection
// really changed: by SetListIndex, SetSelected, or when removing rows took the selection away;
// a row moving because others were inserted or removed above it raises no Change (ListIndex
// then still names the same row). Rows, cells and columns outside the list throw
// OutOfBoundsException.
class ListBox {
public:
    ListBox() = default;
    virtual ~ListBox() = default;
    ListBox(const ListBox&) = delete;
    ListBox& operator=(const ListBox&) = delete;

    int ColumnCount() const { return m_columnCount; }
    void SetColumnCount(int count);      // at least 1

    void AddRow(const QString& first);
    void AddRow(const QStringList& cells);
    void InsertRow(int row, const QString& first);   // row 0 ... ListCount()
    void InsertRow(int row, const QStringList& cells);
    void RemoveRow(int row);
    void DeleteAllRows();

    int ListCount() const { return static_cast<int>(m_rows.size()); }
    int LastIndex() const { return ListCount() - 1; }

    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    QString List(int row) const { return Cell(row, 0); }
    void SetList(int row, const QString& text) { SetCell(row, 0, text); }

    int ListIndex() const { return m_listIndex; }
    void SetListIndex(int index);        // -1 ... ListCount()-1
    bool Selected(int row) const;
    void SetSelected(int row, bool selected);
    int SelCount() const { return m_selectedCount; }

    QVariant RowTag(int row) const;
    void SetRowTag(int row, const QVariant& tag);

    // Sorting: by SortedColumn (-1 none), in that column's direction (1 ascending, -1
    // descending), comparing text with letter case ignored; equal rows keep their order.
    // Rows carry their cells, tags and selection along.
    int SortedColumn() const { return m_sortedColumn; }
    void SetSortedColumn(int column);    // -1 ... ColumnCount()-1
    int ColumnSortDirection(int column) const;
    void SetColumnSortDirection(int column, int direction);
    void Sort();

    // Raised after the selection changed.
    std::function<void()> Change;
    // Optional row comparison for Sort: return true and set result (<0, 0, >0) to decide.
    std::function<bool(int row1, int row2, int column, int& result)> CompareRows;

    void AddObserver(ListBoxObserver* observer);
    void RemoveObserver(ListBoxObserver* observer);

private:
    struct Row {
        QStringList cells;
        QVariant tag;
        bool selected { false };
    };

    void CheckRow(int row) const;
    void CheckColumn(int column) const;
    void Insert(int row, const QStringList& cells);
    void SelectOnly(int row);
    void SetIndexSilently(int index);
    void RaiseChange();
    template <typename F> void Notify(F&& call);

    std::vector<Row> m_rows;
    std::vector<int> m_sortDirections;
    std::vector<ListBoxObserver*> m_observers;
    int m_columnCount { 1 };
    int m_listIndex { -1 };
    int m_selectedCount { 0 };
    int m_sortedColumn { -1 };
};
