/*
 * Checks that a list box keeps its rows, cells and selection consistent while it is edited and
 * sorted. The fixture fills five rows of three columns, then logs the ListIndex seen at each
 * Change, so a test can compare both how often and when it is raised. A separate observer turns
 * notifications into strings in a single list, which also shows their order and the index shifts
 * that Change leaves out.
 */
#include "framework/Exceptions.h"
#include "framework/ListBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records what a view would be told.
class Recorder : public ListBoxObserver {
public:
    void RowInserted(int row) override { events.push_back(QStringLiteral("insert %1").arg(row)); }
    void RowRemoved(int row) override { events.push_back(QStringLiteral("remove %1").arg(row)); }
    void RowsCleared() override { events.push_back(QStringLiteral("clear")); }
    void CellChanged(int row, int column) override
    {
        events.push_back(QStringLiteral("cell %1,%2").arg(row).arg(column));
    }
    void ListIndexChanged(int index) override { events.push_back(QStringLiteral("index %1").arg(index)); }
    void RowsReordered() override { events.push_back(QStringLiteral("reordered")); }

    std::vector<QString> events;
};

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.SetColumnCount(3);
        for (const char* name : { "alpha", "Bravo", "charlie", "delta", "Echo" })
            list.AddRow(QString::fromLatin1(name));
        // Installed after the rows are added, so filling the list can't put entries into changes.
        // Reading ListIndex inside the callback also proves that the new index is in place before
        // Change is raised.
        list.Change = [this] { changes.push_back(list.ListIndex()); };
    }

    QStringList Names() const
    {
        QStringList names;
        for (int r = 0; r < list.ListCount(); ++r)
            names << list.List(r);
        return names;
    }

    ListBox list;
    std::vector<int> changes;   // ListIndex seen by each Change
};

TEST_F(ListBoxTest, ChangeFiresSynchronouslyAndOnlyOnARealChange)
{
    list.SetListIndex(2);
    EXPECT_EQ(changes, (std::vector<int> { 2 }));   // already raised inside the call
    list.SetListIndex(2);
    EXPECT_EQ(changes.size(), 1u);
    list.SetListIndex(-1);
    list.SetListIndex(-1);
    EXPECT_EQ(changes, (std::vector<int> { 2, -1 }));
    EXPECT_THROW(list.SetListIndex(5), OutOfBoundsException);
    EXPECT_THROW(list.SetListIndex(-2), OutOfBoundsException);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ListBoxTest, IndexFollowsItsRowWhenOthersComeAndGo)
{
    struct Case {
        const char* what;
        int selected;
        std::function<void(ListBox&)> edit;
        int indexAfter;
        QString rowAfter;   // the row ListIndex names afterwards
        bool change;
    };
    // Positions are those before the edit, where charlie is row 2. Inserting at 2 puts the new row
    // in front of it, so the index becomes 3; inserting at 3 leaves it at 2. Such a shift raises
    // no Change, because the same row stays selected.
    const std::vector<Case> cases {
        { "remove above", 2, [](ListBox& l) { l.RemoveRow(0); }, 1, "charlie", false },
        { "remove below", 2, [](ListBox& l) { l.RemoveRow(4); }, 2, "charlie", false },
        { "remove the selected row", 2, [](ListBox& l) { l.RemoveRow(2); }, -1, {}, true },
        { "insert above", 2, [](ListBox& l) { l.InsertRow(0, "new"); }, 3, "charlie", false },
        { "insert at the row", 2, [](ListBox& l) { l.InsertRow(2, "new"); }, 3, "charlie", false },
        { "insert below", 2, [](ListBox& l) { l.InsertRow(3, "new"); }, 2, "charlie", false },
        { "append", 2, [](ListBox& l) { l.AddRow("new"); }, 2, "charlie", false },
        { "delete all", 2, [](ListBox& l) { l.DeleteAllRows(); }, -1, {}, true },
        { "delete all without selection", -1, [](ListBox& l) { l.DeleteAllRows(); }, -1, {}, false },
        { "remove last selected", 4, [](ListBox& l) { l.RemoveRow(4); }, -1, {}, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.DeleteAllRows();
        for (const char* name : { "alpha", "Bravo", "charlie", "delta", "Echo" })
            list.AddRow(QString::fromLatin1(name));
        list.SetListIndex(c.selected);
        // Emptying the list and selecting a row can both raise Change; those entries are dropped
        // so that only the edit is judged.
        changes.clear();
        c.edit(list);
        EXPECT_EQ(list.ListIndex(), c.indexAfter);
        if (c.indexAfter >= 0) {
            EXPECT_EQ(list.List(c.indexAfter), c.rowAfter);
            EXPECT_TRUE(list.Selected(c.indexAfter));
        }
        EXPECT_EQ(!changes.empty(), c.change);
        EXPECT_EQ(list.SelCount(), c.indexAfter >= 0 ? 1 : 0);
    }
}

TEST_F(ListBoxTest, MultipleSelectionKeepsListIndexOnTheFirstSelectedRow)
{
    list.SetSelected(3, true);
    list.SetSelected(1, true);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.SelCount(), 2);
    EXPECT_EQ(changes, (std::vector<int> { 3, 1 }));

    list.RemoveRow(1);   // the first selected row goes: the next one takes over
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(list.List(2), "delta");
    list.SetSelected(2, true);   // no change
    EXPECT_EQ(changes.size(), 3u);

    // SetSelected adds to the selection, while SetListIndex replaces it: rows 0 and 2 are selected
    // after this call, and just row 0 after the next.
    list.SetSelected(0, true);
    list.SetListIndex(0);        // same index, but the other selection goes: a change
    EXPECT_FALSE(list.Selected(2));
    EXPECT_EQ(list.SelCount(), 1);
    EXPECT_EQ(changes.back(), 0);
}

TEST_F(ListBoxTest, CellsTagsAndBounds)
{
    list.SetCell(1, 2, "x");
    EXPECT_EQ(list.Cell(1, 2), "x");
    EXPECT_EQ(list.Cell(1, 1), "");
    list.AddRow(QStringList { "f", "g", "h" });
    EXPECT_EQ(list.Cell(5, 2), "h");
    list.SetRowTag(5, 42);
    EXPECT_EQ(list.RowTag(5).toInt(), 42);

    // With six rows and three columns, row 6 and column 3 are the first past the end. InsertRow
    // accepts one position more than the other calls: 6 appends, and 7 throws.
    EXPECT_THROW(list.Cell(6, 0), OutOfBoundsException);
    EXPECT_THROW(list.Cell(0, 3), OutOfBoundsException);
    EXPECT_THROW(list.SetCell(-1, 0, "x"), OutOfBoundsException);
    EXPECT_THROW(list.RemoveRow(6), OutOfBoundsException);
    EXPECT_THROW(list.InsertRow(7, "x"), OutOfBoundsException);
    EXPECT_THROW(list.Selected(-1), OutOfBoundsException);
    EXPECT_THROW(list.RowTag(99), OutOfBoundsException);
    EXPECT_NO_THROW(list.InsertRow(6, "end"));
    EXPECT_EQ(list.List(6), "end");
}

TEST_F(ListBoxTest, SortIgnoresCaseIsStableAndCarriesRowsAlong)
{
    // Without case, Bravo, charlie and Echo tie on A, a, a, and alpha and delta on b, B; each tie
    // keeps the earlier row order. A comparison by character code would put delta's B ahead of
    // charlie's a.
    list.SetCell(0, 1, "b");
    list.SetCell(1, 1, "A");
    list.SetCell(2, 1, "a");
    list.SetCell(3, 1, "B");
    list.SetCell(4, 1, "a");
    for (int r = 0; r < list.ListCount(); ++r)
        list.SetRowTag(r, r);
    list.SetListIndex(3);   // delta
    changes.clear();

    list.SetSortedColumn(1);
    list.Sort();
    EXPECT_EQ(Names(), (QStringList { "Bravo", "charlie", "Echo", "alpha", "delta" }));
    EXPECT_EQ(list.RowTag(0).toInt(), 1);
    EXPECT_EQ(list.ListIndex(), 4);
    EXPECT_EQ(list.List(list.ListIndex()), "delta");
    EXPECT_TRUE(changes.empty());

    list.SetSortedColumn(0);
    list.SetColumnSortDirection(0, -1);
    list.Sort();
    EXPECT_EQ(Names(), (QStringList { "Echo", "delta", "charlie", "Bravo", "alpha" }));
    EXPECT_EQ(list.ListIndex(), 1);

    list.SetColumnSortDirection(0, 1);
    // Returning true makes Sort use result, which is negative when row a comes first. Echo has 4
    // letters and charlie 7; the other three tie at 5 and keep the order delta, Bravo, alpha left
    // by the descending sort.
    list.CompareRows = [this](int a, int b, int, int& result) {
        result = list.List(a).size() - list.List(b).size();   // by length
        return true;
    };
    list.Sort();
    EXPECT_EQ(Names(), (QStringList { "Echo", "delta", "Bravo", "alpha", "charlie" }));
    EXPECT_THROW(list.SetSortedColumn(3), OutOfBoundsException);
}

TEST_F(ListBoxTest, ObserversHearEveryEditInOrder)
{
    Recorder view;
    list.AddObserver(&view);
    list.SetListIndex(1);
    list.InsertRow(0, "zero");
    list.SetCell(0, 1, "cell");
    list.SetCell(0, 1, "cell");   // unchanged: nothing to tell
    // Row 2 is Bravo, pushed down from 1 by the insert and still selected, so its removal is
    // followed by index -1. With nothing selected any more, DeleteAllRows later reports a clear
    // without an index event.
    list.RemoveRow(2);
    list.SetSortedColumn(0);
    list.Sort();
    list.DeleteAllRows();
    // The list belongs to the fixture and outlives view, so the observer has to come off before
    // this test returns.
    list.RemoveObserver(&view);
    list.AddRow("unseen");
    const std::vector<QString> expected { "index 1", "insert 0", "index 2", "cell 0,1", "remove 2",
                                          "index -1", "reordered", "clear" };
    EXPECT_EQ(view.events, expected);
}

} // namespace
