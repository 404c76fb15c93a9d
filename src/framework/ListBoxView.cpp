/*
 * Mirrors a ListBox in a QTreeWidget, one top-level item per row in the same order, so that a row
 * number serves for both. Changes in the list arrive through the observer methods and are copied
 * to the tree; a selection made in the tree goes to the list through SetListIndex. Selecting or
 * removing items in code also makes the tree signal, so m_syncing is set around such steps to make
 * UserSelectionChanged ignore them.
 */
#include "framework/ListBoxView.h"

#include "framework/Window.h"

#include <QHeaderView>
#include <QTreeWidget>

ListBoxView::ListBoxView(Window* window, int left, int top, int width, int height, ListBox* rows,
    Control* encloser)
    : WidgetControl(window, new QTreeWidget(window->ContentArea()), left, top, width, height,
        encloser)
{
    // m_own stays null when the program passes a list; the other methods use m_rows in either
    // case.
    if (!rows) {
        m_own = std::make_unique<ListBox>();
        rows = m_own.get();
    }
    m_rows = rows;
    m_tree = static_cast<QTreeWidget*>(NativeWidget());
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Otherwise Qt would stretch the last column beyond the width ApplyColumnWidths gives it.
    m_tree->header()->setStretchLastSection(false);
    // Rebuild fills the cells but does not set the column count, so this comes first.
    m_tree->setColumnCount(m_rows->ColumnCount());
    QObject::connect(m_tree, &QTreeWidget::itemSelectionChanged, m_tree,
        [this] { UserSelectionChanged(); });
    QObject::connect(m_tree, &QTreeWidget::itemDoubleClicked, m_tree,
        [this](QTreeWidgetItem*, int) { HandleDoubleClick(); });
    m_rows->AddObserver(this);
    Rebuild();
    AttachToWindow(); // the tree made its viewport and scroll bars now
}

ListBoxView::~ListBoxView()
{
    // A list held by m_own still exists here, as members are destroyed after this body.
    m_rows->RemoveObserver(this);
}

void ListBoxView::SetColumnWidths(const QString& widths)
{
    m_columnWidths = widths;
    ApplyColumnWidths();
}

void ListBoxView::ApplyColumnWidths()
{
    const QStringList parts = m_columnWidths.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const int columns = m_tree->columnCount();
    int used = 0;
    int listed = 0;
    for (int c = 0; c < columns && c < parts.size(); ++c) {
        bool ok = false;
        const int w = parts[c].trimmed().toInt(&ok);
        if (ok && w >= 0) {
            m_tree->setColumnWidth(c, w);
            used += w;
            ++listed;
        }
    }
    const int rest = columns - listed;
    if (rest > 0) {
        // With a width of 300, four columns and "175,19,52", 246 are used and the last column gets
        // 54. The floor of 10 applies when the listed columns leave too little.
        const int share = std::max(10, (Width() - used) / rest);
        for (int c = listed; c < columns; ++c)
            m_tree->setColumnWidth(c, share);
    }
}

bool ListBoxView::HasHeading() const
{
    return !m_tree->isHeaderHidden();
}

void ListBoxView::SetHasHeading(bool heading)
{
    m_tree->setHeaderHidden(!heading);
}

void ListBoxView::SetHeading(int column, const QString& text)
{
    // A column outside the tree is ignored, where the list's own methods would throw.
    if (column >= 0 && column < m_tree->columnCount())
        m_tree->headerItem()->setText(column, text);
}

void ListBoxView::ScrollToRow(int row)
{
    if (QTreeWidgetItem* item = m_tree->topLevelItem(row))
        m_tree->scrollToItem(item);
}

void ListBoxView::FillRow(int row)
{
    QTreeWidgetItem* item = m_tree->topLevelItem(row);
    if (!item)
        return;
    for (int c = 0; c < m_rows->ColumnCount(); ++c)
        item->setText(c, m_rows->Cell(row, c));
}

void ListBoxView::Rebuild()
{
    m_syncing = true;
    // Clearing drops the tree's selection, which must not reach the list as a choice by the user.
    m_tree->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(m_rows->ListCount());
    for (int row = 0; row < m_rows->ListCount(); ++row) {
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < m_rows->ColumnCount(); ++c)
            item->setText(c, m_rows->Cell(row, c));
        items.append(item);
    }
    m_tree->addTopLevelItems(items);
    m_syncing = false;
    // Selection comes last, since an item can be selected only once it is in a tree.
    ShowSelection();
}

void ListBoxView::ShowSelection()
{
    m_syncing = true;
    // Needs an item count no larger than the list's, as Selected throws past the end. ListBox
    // sends RowInserted or RowRemoved before ListIndexChanged, so the two match by then.
    for (int row = 0; row < m_tree->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_tree->topLevelItem(row);
        const bool selected = m_rows->Selected(row);
        if (item->isSelected() != selected)
            item->setSelected(selected);
    }
    m_syncing = false;
}

void ListBoxView::UserSelectionChanged()
{
    if (m_syncing)
        return;
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    // An empty selection becomes -1, which clears the list's selection too.
    const int row = selected.isEmpty() ? -1 : m_tree->indexOfTopLevelItem(selected.first());
    m_syncing = true;
    m_rows->SetListIndex(row);
    m_syncing = false;
}

void ListBoxView::RowInserted(int row)
{
    auto* item = new QTreeWidgetItem;
    m_syncing = true;
    m_tree->insertTopLevelItem(row, item);
    m_syncing = false;
    // The list stored the row before notifying, so its cells can be read already.
    FillRow(row);
}

void ListBoxView::RowRemoved(int row)
{
    m_syncing = true;
    // takeTopLevelItem passes ownership to the caller, hence the delete; for a row without an item
    // it returns null and nothing happens.
    delete m_tree->takeTopLevelItem(row);
    m_syncing = false;
}

void ListBoxView::RowChanged(int row)
{
    QTreeWidgetItem* item = m_tree->topLevelItem(row);
    if (!item)
        return;
    m_syncing = true;
    // Takes the state from the list instead of toggling it, so a repeated call does no harm.
    item->setSelected(m_rows->Selected(row));
    m_syncing = false;
}

void ListBoxView::RowsCleared()
{
    m_syncing = true;
    m_tree->clear();
    m_syncing = false;
}

void ListBoxView::CellChanged(int row, int column)
{
    if (QTreeWidgetItem* item = m_tree->topLevelItem(row))
        item->setText(column, m_rows->Cell(row, column));
}

void ListBoxView::ListIndexChanged(int /*index*/)
{
    if (!m_syncing)
        ShowSelection();
}

void ListBoxView::RowsReordered()
{
    // The selected flags moved with the rows, so the rebuilt selection is right although the new
    // list index is announced only afterwards.
    Rebuild();
}

void ListBoxView::ColumnCountChanged(int count)
{
    // The tree's count has to change first, as ApplyColumnWidths reads it; Rebuild then brings in
    // the cells of added columns.
    m_tree->setColumnCount(count);
    ApplyColumnWidths();
    Rebuild();
}
