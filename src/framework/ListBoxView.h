#pragma once

#include "framework/ListBox.h"
#include "framework/WidgetControl.h"

#include <memory>

class QTreeWidget;

// The visible list box: a control showing the rows of a ListBox (its own, or one the program
// passes in and keeps alive longer than the view). The view follows the list through its
// observer interface; choosing a row in the view sets the list's ListIndex (so the list's
// Change event runs). A double click on a row raises DoubleClick.
class ListBoxView : public WidgetControl, private ListBoxObserver {
public:
    ListBoxView(Window* window, int left, int top, int width, int height,
        ListBox* rows = nullptr, Control* encloser = nullptr);
    ~ListBoxView() override;

    ListBox& Rows() { return *m_rows; }
    const ListBox& Rows() const { return *m_rows; }

    // Column widths in pixels, "175,19,52" style; columns not listed share what is left.
    QString ColumnWidths() const { return m_columnWidths; }
    void SetColumnWidths(const QString& widths);
    bool HasHeading() const;
    void SetHasHeading(bool heading);
    void SetHeading(int column, const QString& text);
    // Scrolls so that the row is visible.
    void ScrollToRow(int row);

    QTreeWidget* Tree() const { return m_tree; }

private:
    void RowInserted(int row) override;
    void RowRemoved(int row) override;
    void RowChanged(int row) override;
    void RowsCleared() override;
    void CellChanged(int row, int column) override;
    void ListIndexChanged(int index) override;
    void RowsReordered() override;
    void ColumnCountChanged(int count) override;

    void Rebuild();
    void FillRow(int row);
    void ShowSelection();
    void ApplyColumnWidths();
    void UserSelectionChanged();

    std::unique_ptr<ListBox> m_own;
    ListBox* m_rows { nullptr };
    QTreeWidget* m_tree { nullptr };
    QString m_columnWidths;
    bool m_syncing { false };
};
