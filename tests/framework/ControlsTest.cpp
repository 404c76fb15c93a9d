// Input controls (values set by the program raise their events synchronously, typing limits,
// radio groups, pages, focus outside the window) and the controls the window draws.
#include "framework/Canvas.h"
#include "framework/CheckBox.h"
#include "framework/EditField.h"
#include "framework/Graphics.h"
#include "framework/LineControl.h"
#include "framework/ListBoxView.h"
#include "framework/Picture.h"
#include "framework/PopupMenu.h"
#include "framework/ProgressBar.h"
#include "framework/RadioButton.h"
#include "framework/RectangleControl.h"
#include "framework/ScrollBar.h"
#include "framework/Slider.h"
#include "framework/StaticText.h"
#include "framework/TabPanel.h"
#include "framework/TextArea.h"
#include "framework/Window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

namespace {

class ControlsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The content area is 292 by 261, which the focus test relies on: a control at (368, 627)
        // lies wholly outside it.
        window.SetBounds(20, 20, 292, 261);
        window.SetHasBackColor(true);
        // 198 is 0xC6, so the drawing tests expect 0xC6C6C6 wherever the bare window shows.
        window.SetBackColor(QColor(198, 198, 198));
    }
    Window window;
};

TEST_F(ControlsWindow, SliderRaisesValueChangedInsideTheAssignmentOnlyOnARealChange)
{
    auto* slider = new Slider(&window, 88, 75, 128, 16);
    slider->SetMinimum(10);
    slider->SetMaximum(200);
    slider->SetValue(100);
    std::vector<int> seen;
    // Attached after the range and first value are set, so those raise nothing here. Reading the
    // value back from the slider proves it is already stored when the event runs.
    slider->ValueChanged = [&] { seen.push_back(slider->Value()); };
    slider->SetValue(60);
    ASSERT_EQ(seen, std::vector<int>({ 60 }));
    slider->SetValue(60);
    EXPECT_EQ(seen.size(), 1u);
    slider->SetValue(500); // kept inside the range
    EXPECT_EQ(seen.back(), 200);
    // The value stood at 200 after the clamped assignment; lowering the maximum to 150 pulls it
    // down and raises the event once more.
    slider->SetMaximum(150); // a range that moves the value is a change too
    EXPECT_EQ(seen.back(), 150);
    slider->SetLiveScroll(false);
    slider->SetValue(100); // set by the program: raised even without live scrolling
    EXPECT_EQ(seen.back(), 100);
}

TEST_F(ControlsWindow, ScrollBarKeepsItsSteps)
{
    auto* scroller = new ScrollBar(&window, 257, 81, 11, 147);
    scroller->SetMinimum(0);
    scroller->SetMaximum(1);
    scroller->SetLineStep(1);
    // The page step of 11 is far larger than the range 0 to 1 and must still be kept as given, not
    // cut to fit.
    scroller->SetPageStep(11);
    scroller->SetEnabled(false);
    int changes = 0;
    scroller->ValueChanged = [&] { ++changes; };
    // The bar is disabled by now, which blocks the user but not the program: the value changes and
    // the event is raised.
    scroller->SetValue(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(scroller->PageStep(), 11);
    EXPECT_FALSE(scroller->NativeWidget()->isEnabled());
}

TEST_F(ControlsWindow, CheckBoxAndPopupRaiseTheirEventsWhenSetByTheProgram)
{
    auto* check = new CheckBox(&window, 50, 50, 143, 18, QStringLiteral("Display help-texts"));
    int actions = 0;
    check->Action = [&] { ++actions; };
    check->SetValue(true);
    check->SetValue(true);
    check->SetValue(false);
    // Three assignments but two changes: false to true, then true to false. The repeated true
    // raises nothing.
    EXPECT_EQ(actions, 2);

    auto* popup = new PopupMenu(&window, 165, 158, 49, 18,
        { QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3") });
    EXPECT_EQ(popup->ListIndex(), 0);
    std::vector<QString> chosen;
    // Row 0 is already selected before the handler exists. Of the three assignments that follow,
    // only the first moves to another valid row, so "3" is recorded once.
    popup->Change = [&] { chosen.push_back(popup->Text()); };
    popup->SetListIndex(2);
    popup->SetListIndex(2);
    popup->SetListIndex(7); // outside the rows: ignored
    EXPECT_EQ(chosen, std::vector<QString>({ QStringLiteral("3") }));
    EXPECT_EQ(popup->ListIndex(), 2);
}

TEST_F(ControlsWindow, RadioButtonsFormGroupsByEncloser)
{
    auto* half = new RadioButton(&window, 10, 10, 50, 18, QStringLiteral("50%"));
    auto* norm = new RadioButton(&window, 70, 10, 50, 18, QStringLiteral("100%"));
    // The first two buttons have no encloser and form one group; the two created with this panel
    // form another. Captions and positions play no part in the grouping.
    auto* panel = new PagePanel(&window, 0, 40, 200, 22, 2);
    auto* pHalf = new RadioButton(&window, 10, 42, 50, 18, QStringLiteral("50%"), panel);
    auto* pNorm = new RadioButton(&window, 70, 42, 50, 18, QStringLiteral("100%"), panel);
    QStringList actions;
    half->Action = [&] { actions << "half"; };
    norm->Action = [&] { actions << "norm"; };
    pHalf->Action = [&] { actions << "phalf"; };
    pNorm->Action = [&] { actions << "pnorm"; };
    half->SetValue(true);
    pNorm->SetValue(true);
    norm->SetValue(true);
    // Selecting norm switches half off silently: only the button that becomes selected raises
    // Action, so "half" appears once.
    EXPECT_EQ(actions.join(' '), "half pnorm norm");
    EXPECT_FALSE(half->Value());
    EXPECT_TRUE(norm->Value());
    EXPECT_TRUE(pNorm->Value()); // the other group is untouched
    // A click on the selected button keeps it selected and raises nothing.
    static_cast<QAbstractButton*>(norm->NativeWidget())->click();
    EXPECT_TRUE(norm->Value());
    EXPECT_EQ(actions.size(), 3);
    static_cast<QAbstractButton*>(half->NativeWidget())->click();
    EXPECT_TRUE(half->Value());
    EXPECT_FALSE(norm->Value());
    EXPECT_EQ(actions.last(), "half");
}

TEST_F(ControlsWindow, TypingLimitNeverCutsTextSetByTheProgram)
{
    auto* field = new EditField(&window, 10, 10, 100, 20);
    field->SetLimitText(5);
    int changes = 0;
    field->TextChange = [&] { ++changes; };
    // Sixteen characters against a limit of 5: the text stays whole and raises a single
    // TextChange.
    field->SetText(QStringLiteral("Longer than five"));
    EXPECT_EQ(field->Text(), "Longer than five");
    EXPECT_EQ(changes, 1);
    window.Show();
    // Sends the key press straight to the inner line edit and returns once it is handled, so the
    // text can be checked at once without running the event loop.
    auto type = [&](Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(field->Edit(), &press);
    };
    // Puts the cursor at the end with nothing selected. With a selection, the typed x would
    // replace text and Backspace would remove more than one letter.
    field->Edit()->end(false);
    type(Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(field->Text(), "Longer than five"); // typing cannot make it longer
    type(Qt::Key_Backspace, QString());
    EXPECT_EQ(field->Text(), "Longer than fiv"); // but it can shorten it
    field->SetText(QString());
    for (const char* letter : { "a", "b", "c", "d", "e", "f" })
        type(Qt::Key_A, QString::fromLatin1(letter));
    // Starting from empty, five letters fit and the sixth, "f", is refused. The key code is the
    // same for each letter; the text in the event decides what is typed.
    EXPECT_EQ(field->Text(), "abcde");
}

TEST_F(ControlsWindow, TextAreaWrapsLongTextOverLinesAndRaisesTextChange)
{
    auto* area = new TextArea(&window, 10, 10, 120, 40);
    int changes = 0;
    area->TextChange = [&] { ++changes; };
    // Line counts are given as ranges because wrapping depends on the font's widths; only texts
    // that fit without wrapping have an exact count.
    struct Case {
        const char* text;
        int minLines, maxLines;
    };
    const Case cases[] = {
        { "short", 1, 1 },
        { "two\nlines", 2, 2 },
        { "/a/path/without/any/spaces/that/is/far/wider/than/the/field.mp3", 3, 8 }, // breaks anywhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        area->SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(area->Text(), QString::fromUtf8(c.text));
        EXPECT_GE(area->LineCount(), c.minLines);
        EXPECT_LE(area->LineCount(), c.maxLines);
    }
    // One event for each of the three differing texts.
    EXPECT_EQ(changes, 3);
    area->SetText(QString::fromUtf8(cases[2].text)); // the same text: no change
    EXPECT_EQ(changes, 3);
    // The scroll bar takes room from the lines.
    const int without = area->LineCount();
    area->SetScrollBarVertical(true);
    EXPECT_TRUE(area->ScrollBarVertical());
    // Narrower lines can wrap into more rows but not fewer; equality is allowed because the
    // longest line may still break at the same places.
    EXPECT_GE(area->LineCount(), without);
    area->SetBorder(false);
    EXPECT_FALSE(area->Border());
}

TEST_F(ControlsWindow, ControlsOutsideTheContentAreaNeverTakeTheKeyboard)
{
    auto* inside = new EditField(&window, 10, 10, 100, 20);
    auto* below = new EditField(&window, 368, 627, 28, 11);
    window.Show();
    inside->SetFocus();
    EXPECT_TRUE(inside->HasFocus());
    below->SetFocus(); // takes the focus away from every control, itself included
    // Focus is not merely refused: the request also takes it from the field that had it, so
    // neither field ends up with the keyboard.
    EXPECT_FALSE(below->HasFocus());
    EXPECT_FALSE(inside->HasFocus());
    EXPECT_EQ(below->NativeWidget()->focusPolicy(), Qt::NoFocus);
    // Moving it in makes it an ordinary control again.
    below->SetLeft(150);
    // Both coordinates have to change: with only the left edge moved, the field would still start
    // at y 627, below the 261-pixel content area.
    below->SetTop(100);
    below->SetFocus();
    EXPECT_TRUE(below->HasFocus());
}

TEST_F(ControlsWindow, TabPanelShowsOnlyTheControlsOfItsSelectedPage)
{
    auto* tabs = new TabPanel(&window, 15, 12, 262, 234,
        { QStringLiteral("Audio/MP3"), QStringLiteral("Video/Images"), QStringLiteral("Playlist") });
    auto* audio = new CheckBox(&window, 50, 50, 172, 18, QStringLiteral("Use soundeffects"), tabs);
    audio->SetPanelPage(0);
    auto* label = new StaticText(&window, 54, 73, 31, 13, QStringLiteral("Size:"), tabs);
    label->SetPanelPage(1);
    // Enclosed by the label, not by the tab panel, and given no page of its own. Its visibility
    // therefore has to follow the chain of enclosers: hidden while page 0 is selected, shown with
    // the label on page 1.
    auto* inBox = new StaticText(&window, 60, 90, 31, 13, QStringLiteral("0"), label);
    int changes = 0;
    tabs->Change = [&] { ++changes; };
    // A Qt widget reports itself visible only when its ancestors are shown, so the window must be
    // up before isVisible means anything.
    window.Show();
    EXPECT_TRUE(audio->IsShown());
    EXPECT_TRUE(audio->NativeWidget()->isVisible());
    EXPECT_FALSE(label->IsShown());
    EXPECT_FALSE(inBox->IsShown()); // its encloser is on a hidden page
    tabs->SetValue(1);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(audio->NativeWidget()->isVisible());
    EXPECT_TRUE(label->IsShown());
    EXPECT_TRUE(inBox->IsShown());
    tabs->SetValue(5); // no such page: ignored
    EXPECT_EQ(tabs->Value(), 1);
    EXPECT_EQ(changes, 1);
    // A click on a tab selects it.
    const QRect third = tabs->TabRect(2);
    // The tab's rectangle is used directly as window coordinates, and the click needs both press
    // and release.
    window.DispatchMouseDown(third.center().x(), third.center().y());
    window.DispatchMouseUp(third.center().x(), third.center().y());
    EXPECT_EQ(tabs->Value(), 2);
    EXPECT_EQ(changes, 2);
}

TEST_F(ControlsWindow, ProgressBarWithMaximumZeroIsIndeterminate)
{
    auto* bar = new ProgressBar(&window, 10, 10, 200, 12);
    auto* qbar = static_cast<QProgressBar*>(bar->NativeWidget());
    bar->SetMaximum(40);
    bar->SetValue(10);
    EXPECT_EQ(qbar->maximum(), 40);
    EXPECT_EQ(qbar->value(), 10);
    // Qt draws a busy indicator when minimum and maximum are both 0, so the zero must reach the
    // native bar as it is.
    bar->SetMaximum(0);
    EXPECT_EQ(qbar->minimum(), 0);
    EXPECT_EQ(qbar->maximum(), 0);
}

TEST_F(ControlsWindow, ListBoxViewFollowsItsRowsAndSelection)
{
    auto* view = new ListBoxView(&window, 9, 81, 259, 147);
    // The rows hold the data and raise Change; the view mirrors them in a tree. The test edits one
    // side and checks the other, in both directions.
    ListBox& rows = view->Rows();
    rows.SetColumnCount(3);
    view->SetColumnWidths(QStringLiteral("175,19,52"));
    int changes = 0;
    rows.Change = [&] { ++changes; };
    rows.AddRow(QStringList { QStringLiteral("One"), QString(), QStringLiteral("00:03:10") });
    rows.AddRow(QStringLiteral("Two"));
    // Inserting at the front pushes "One" down to row 1, which is why its time is looked up there.
    rows.InsertRow(0, QStringLiteral("Zero"));
    QTreeWidget* tree = view->Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(1)->text(2), "00:03:10");
    EXPECT_EQ(tree->columnWidth(0), 175);
    rows.SetListIndex(2);
    EXPECT_TRUE(tree->topLevelItem(2)->isSelected());
    // Adding and inserting rows raised nothing; only the selection counts as a change.
    EXPECT_EQ(changes, 1);
    // A choice in the view goes to the rows, which raise Change.
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(rows.ListIndex(), 0);
    // Exactly one more: carrying the choice from the tree to the rows must not echo back as a
    // second Change.
    EXPECT_EQ(changes, 2);
    rows.SetCell(0, 0, QStringLiteral("Nil"));
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Nil");
    // Removes "One", leaving "Nil" and "Two".
    rows.RemoveRow(1);
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    rows.DeleteAllRows();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

// Drops the alpha byte, so comparisons see only red, green and blue.
QRgb At(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

TEST_F(ControlsWindow, DrawnControlsStackInCreationOrder)
{
    auto* box = new RectangleControl(&window, 189, 200, 71, 21);
    box->SetFillColor(QColor(10, 20, 30));
    box->SetTopLeftColor(QColor(255, 0, 0));
    box->SetBottomRightColor(QColor(0, 0, 255));
    auto* line = new LineControl(&window, 12, 6, 100, 6);
    line->SetBorderWidth(2);
    line->SetBorderColor(QColor(0, 255, 0));
    // Created after the box and lying inside it, so the caption can only be seen if later controls
    // are drawn over earlier ones.
    auto* text = new StaticText(&window, 193, 204, 62, 14, QStringLiteral("HHHH"), box);
    text->SetTextColor(QColor(255, 255, 0));
    text->SetTextSize(12);
    const QImage image = window.ContentImage();
    EXPECT_EQ(At(image, 0, 0), 0xC6C6C6u);         // the window's colour
    EXPECT_EQ(At(image, 189, 200), 0xFF0000u);     // top-left border
    // The last pixel of the box: 189 + 71 - 1 = 259 across and 200 + 21 - 1 = 220 down.
    EXPECT_EQ(At(image, 259, 220), 0x0000FFu);     // bottom-right border
    // One pixel in from the left and bottom edges, so the borders must be exactly one pixel wide
    // here.
    EXPECT_EQ(At(image, 190, 219), 0x0A141Eu);     // fill
    EXPECT_EQ(At(image, 12, 7), 0x00FF00u);        // a 2-pixel line
    // A width of 2 starting at y 6 covers rows 6 and 7; row 8 is window colour again.
    EXPECT_EQ(At(image, 12, 8), 0xC6C6C6u);
    // Counts pure yellow pixels across the caption's area instead of testing fixed points, since
    // the letter shapes depend on the font.
    int yellow = 0;
    for (int y = 204; y < 218; ++y)
        for (int x = 193; x < 255; ++x)
            yellow += At(image, x, y) == 0xFFFF00u;
    EXPECT_GT(yellow, 10); // the caption lies in front of its box
    text->SetVisible(false);
    const QImage hidden = window.ContentImage();
    for (int y = 204; y < 218; ++y)
        for (int x = 193; x < 255; ++x)
            ASSERT_NE(At(hidden, x, y), 0xFFFF00u);
}

TEST_F(ControlsWindow, CanvasKeepsItsImageBetweenRepaints)
{
    auto* canvas = new Canvas(&window, 10, 10, 40, 30);
    QImage first = window.ContentImage();
    // Canvas point (10, 10) is window point (20, 20), as the canvas starts at (10, 10).
    EXPECT_EQ(At(first, 20, 20), 0xC6C6C6u); // never drawn into: the window shows through
    Graphics& g = canvas->Graphics();
    g.SetForeColor(QColor(0, 128, 0));
    g.FillRect(0, 0, 5, 5);
    const QImage second = window.ContentImage();
    EXPECT_EQ(At(second, 10, 10), 0x008000u);
    EXPECT_EQ(At(second, 20, 20), 0xC6C6C6u); // the rest kept what was shown there
    const QImage third = window.ContentImage();
    // The far corner of the 5 by 5 square: canvas (4, 4) plus the offset of 10. It survives a
    // repaint with no new drawing.
    EXPECT_EQ(At(third, 14, 14), 0x008000u);

    int paints = 0;
    // The handler touches just the canvas's last pixel, (39, 29), seen in the window at (49, 39).
    // The green square must remain, so painting adds to the kept image and does not start from an
    // empty one.
    canvas->Paint = [&](Graphics& pg) {
        ++paints;
        pg.SetForeColor(QColor(0, 0, 200));
        pg.FillRect(39, 29, 1, 1);
    };
    const QImage fourth = window.ContentImage();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(At(fourth, 49, 39), 0x0000C8u);
    EXPECT_EQ(At(fourth, 10, 10), 0x008000u);

    auto backdrop = NewPicture(40, 30);
    backdrop->Graphics().SetForeColor(QColor(200, 0, 0));
    backdrop->Graphics().FillRect(0, 0, 40, 30);
    // With the handler gone, what shows at the corner comes from the backdrop alone: it replaces
    // the green drawn there earlier.
    canvas->Paint = nullptr;
    canvas->SetBackdrop(backdrop);
    EXPECT_EQ(At(window.ContentImage(), 10, 10), 0xC80000u);
}

} // namespace
