// FlexGrid driven through the real widget, offscreen: mouse events with twips coordinates for
// every button and every part of the grid, the cell under the pointer, the header sort, editing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "platform/flex_grid.h"
#include "platform/header_sort.h"
#include "platform/twips.h"
#include "support/grid_mouse.h"

namespace tavelin {
namespace {

// A shown grid of 6 rows and 4 columns whose column 1 mixes numbers and texts, so the header sort
// has both kinds to order and whole-row moves can be seen in column 0.
class FlexGridGui : public ::testing::Test {
protected:
    void SetUp() override {
        grid_.SetRows(6);
        grid_.SetCols(4);
        // Row or column -1 applies the size to every row or column, so one call sizes all six
        // rows.
        grid_.SetRowHeight(-1, 300);
        grid_.SetColWidth(-1, 1200);
        // Rows 1 to 5 get these in order; ascending generic order puts "2" (row 4) and "10" (row
        // 2) before the three texts, which the header sort test relies on.
        const char* names[] = {"ぶどう", "10", "りんご", "2", "バナナ"};
        for (int r = 1; r <= 5; ++r) {
            // Column 0 keeps each row's original number, so a sort that moves whole rows shows up
            // there.
            grid_.SetText(r, 0, QString::number(r));
            grid_.SetText(r, 1, QString::fromUtf8(names[r - 1]));
            grid_.SetText(r, 2, QStringLiteral("row %1").arg(r));
        }
        grid_.SetText(0, 1, QStringLiteral("名前"));
        grid_.resize(420, 300);
        grid_.show();
        // Pending events must run before any test asks for cell positions, or the view may not
        // have laid out its cells yet.
        Settle();
    }
    FlexGrid grid_;
};

TEST_F(FlexGridGui, RightButtonMouseDownGivesButtonShiftAndTwips) {
    QSignalSpy downs(&grid_, &FlexGrid::mouseDown);
    const QPoint at = Inside(grid_, 3, 2);
    Mouse(grid_, "press", at, Qt::RightButton, Qt::ShiftModifier);
    ASSERT_EQ(downs.count(), 1);
    const QList<QVariant> args = downs.takeFirst();
    EXPECT_EQ(args[0].toInt(), 2);  // right button
    EXPECT_EQ(args[1].toInt(), 1);  // Shift
    // The coordinates come back in twips, converted from the pixel point of the press.
    EXPECT_DOUBLE_EQ(args[2].toDouble(), Twips(at.x()));
    EXPECT_DOUBLE_EQ(args[3].toDouble(), Twips(at.y()));
    EXPECT_EQ(grid_.MouseRow(), 3);
    EXPECT_EQ(grid_.MouseCol(), 2);
    EXPECT_EQ(grid_.Row(), 1);  // the right button does not move the current cell
    Mouse(grid_, "release", at, Qt::RightButton);

    // Middle button with Ctrl and Alt.
    Mouse(grid_, "press", Inside(grid_, 2, 1), Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier);
    // takeFirst above emptied the spy, so the middle-button press is again its only entry.
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.first()[0].toInt(), 4);
    // The middle button is 4; Ctrl and Alt together give 6, which matches Shift 1, Ctrl 2 and Alt
    // 4 added as bits.
    EXPECT_EQ(downs.first()[1].toInt(), 6);
    Mouse(grid_, "release", Inside(grid_, 2, 1), Qt::MiddleButton);
}

TEST_F(FlexGridGui, MouseDownOnFixedCellsToo) {
    QSignalSpy downs(&grid_, &FlexGrid::mouseDown);
    struct Where {
        int row, col;
    };
    // The corner, a header cell and a fixed-column cell: fixed parts report mouseDown and
    // MouseRow/MouseCol just as data cells do.
    for (Where w : {Where{0, 0}, Where{0, 2}, Where{4, 0}}) {
        SCOPED_TRACE(std::to_string(w.row) + "," + std::to_string(w.col));
        const QPoint at = Inside(grid_, w.row, w.col);
        Mouse(grid_, "press", at, Qt::RightButton);
        Mouse(grid_, "release", at, Qt::RightButton);
        // Only the press is counted, not the release, and takeFirst empties the spy for the next
        // round.
        ASSERT_EQ(downs.count(), 1);
        const QList<QVariant> args = downs.takeFirst();
        EXPECT_EQ(args[0].toInt(), 2);
        EXPECT_DOUBLE_EQ(args[2].toDouble(), Twips(at.x()));
        EXPECT_DOUBLE_EQ(args[3].toDouble(), Twips(at.y()));
        EXPECT_EQ(grid_.MouseRow(), w.row);
        EXPECT_EQ(grid_.MouseCol(), w.col);
    }
}

TEST_F(FlexGridGui, PointerOutsideTheCellsGivesMinusOne) {
    // Below the last row and right of the last column, inside the grid.
    const QRect last = grid_.CellRect(5, 3);
    // 20 pixels below the last row is still inside the widget: the row is -1 while the column
    // under the pointer, 3, is still reported.
    Mouse(grid_, "press", QPoint(last.center().x(), last.bottom() + 20), Qt::RightButton);
    EXPECT_EQ(grid_.MouseRow(), -1);
    EXPECT_EQ(grid_.MouseCol(), 3);
    Mouse(grid_, "release", QPoint(last.center().x(), last.bottom() + 20), Qt::RightButton);
    // A move updates MouseRow and MouseCol too; 20 pixels right of the last column gives row 5 and
    // column -1.
    Mouse(grid_, "move", QPoint(last.right() + 20, last.center().y()));
    EXPECT_EQ(grid_.MouseRow(), 5);
    EXPECT_EQ(grid_.MouseCol(), -1);
    Mouse(grid_, "move", Inside(grid_, 2, 2));
    EXPECT_EQ(grid_.MouseRow(), 2);
    // The pointer leaves the grid.
    QEvent leave(QEvent::Leave);
    // A Leave event resets both to -1, whatever the last pointer position was.
    QApplication::sendEvent(&grid_, &leave);
    EXPECT_EQ(grid_.MouseRow(), -1);
    EXPECT_EQ(grid_.MouseCol(), -1);
    EXPECT_EQ(grid_.RowAt(QPoint(-5, 10)), -1);
    EXPECT_EQ(grid_.ColAt(QPoint(10, -5)), -1);
}

TEST_F(FlexGridGui, ClickDoubleClickMoveAndCurrentCell) {
    QSignalSpy clicks(&grid_, &FlexGrid::click);
    QSignalSpy doubles(&grid_, &FlexGrid::dblClick);
    QSignalSpy moves(&grid_, &FlexGrid::mouseMove);
    QSignalSpy changes(&grid_, &FlexGrid::rowColChange);
    // -2 is neither a row nor -1, so an unchanged value shows the slot never ran.
    int rowDuringChange = -2;
    QObject::connect(&grid_, &FlexGrid::rowColChange, [&] { rowDuringChange = grid_.MouseRow(); });
    // A left click on a data cell makes it current and emits click and rowColChange once each.
    Mouse(grid_, "click", Inside(grid_, 4, 2));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(grid_.Row(), 4);
    EXPECT_EQ(grid_.Col(), 2);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(rowDuringChange, 4);  // the cell under the pointer is known when the cell changes
    // A click on the fixed row leaves the current cell where it is.
    Mouse(grid_, "click", Inside(grid_, 0, 1));
    EXPECT_EQ(grid_.Row(), 4);
    EXPECT_EQ(clicks.count(), 2);
    Mouse(grid_, "dclick", Inside(grid_, 4, 2));
    EXPECT_EQ(doubles.count(), 1);
    Mouse(grid_, "move", Inside(grid_, 3, 1));
    // At least one, since the number of move signals for one move is not pinned down.
    EXPECT_GE(moves.count(), 1);
    EXPECT_EQ(grid_.MouseRow(), 3);
}

TEST_F(FlexGridGui, HeaderSortTogglesTheMarkAndTheOrder) {
    // HeaderSort gets only the button code and reads the grid itself to decide what the press
    // means.
    HeaderSort sort;
    QObject::connect(&grid_, &FlexGrid::mouseDown,
                     [&](int button, int, double, double) { sort.OnMouseDown(grid_, button); });
    // 0 means no sort has happened yet.
    EXPECT_EQ(sort.Direction(), 0);
    // A press on a data cell only makes the direction descending.
    Mouse(grid_, "click", Inside(grid_, 2, 1));
    EXPECT_EQ(sort.Direction(), -1);
    EXPECT_EQ(grid_.Text(1, 1), QStringLiteral("ぶどう"));

    // The data-cell press left the direction descending, so this header press flips it to
    // ascending.
    Mouse(grid_, "click", Inside(grid_, 0, 1));  // first header press: ascending
    EXPECT_EQ(sort.Direction(), 1);
    EXPECT_EQ(grid_.Text(0, 0), QStringLiteral("▲"));
    EXPECT_EQ(grid_.Col(), 1);
    QStringList names;
    for (int r = 1; r <= 5; ++r) names << grid_.Text(r, 1);
    // Ascending generic order: 2 and 10 compared as numbers come first, then the three texts.
    EXPECT_EQ(names, (QStringList{"2", "10", "ぶどう", "りんご", "バナナ"}));
    // "2" came from row 4, and row 4's number in column 0 moved with it.
    EXPECT_EQ(grid_.Text(1, 0), QStringLiteral("4"));  // whole rows moved
    EXPECT_FALSE(grid_.isHidden());
    EXPECT_EQ(grid_.Text(0, 1), QStringLiteral("名前"));

    // Each header press reverses the direction, whatever the column; descending by column 2 puts
    // "row 5" first.
    Mouse(grid_, "click", Inside(grid_, 0, 2));  // any column reverses: descending
    EXPECT_EQ(sort.Direction(), -1);
    EXPECT_EQ(grid_.Text(0, 0), QStringLiteral("▼"));
    EXPECT_EQ(grid_.Text(1, 2), QStringLiteral("row 5"));
    EXPECT_EQ(grid_.Col(), 2);

    // After the descending sort column 0 reads 5 down to 1; this press flips back to ascending and
    // restores 1 to 5.
    Mouse(grid_, "click", Inside(grid_, 0, 0));  // column 0: by the row numbers, ascending
    EXPECT_EQ(grid_.Text(0, 0), QStringLiteral("▲"));
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(grid_.Text(r, 0), QString::number(r));

    // The right button on the header does not sort.
    Mouse(grid_, "press", Inside(grid_, 0, 1), Qt::RightButton);
    Mouse(grid_, "release", Inside(grid_, 0, 1), Qt::RightButton);
    EXPECT_EQ(grid_.Text(0, 0), QStringLiteral("▲"));
}

TEST_F(FlexGridGui, HeaderSortScrollsBackOnLongLists) {
    // Rows 1 to 99 get 999 down to 901 in column 1, all numbers.
    grid_.SetRows(100);
    for (int r = 1; r < 100; ++r) grid_.SetText(r, 1, QString::number(1000 - r));
    HeaderSort sort;
    grid_.SetTopRow(60);
    Settle();
    ASSERT_EQ(grid_.TopRow(), 60);
    // A fresh HeaderSort sorts ascending first, so 901 from row 99 comes on top, and the view
    // scrolls back to row 1.
    sort.SortBy(grid_, 1);
    Settle();
    EXPECT_EQ(grid_.TopRow(), 1);
    EXPECT_EQ(grid_.Text(1, 1), QStringLiteral("901"));
    EXPECT_FALSE(grid_.isHidden());
    bool hiddenWhileSorting = false;
    // The second SortBy on the same column reverses to descending; the callback runs during the
    // sort, while the grid is hidden.
    sort.SortBy(grid_, 1, [&] { hiddenWhileSorting = grid_.isHidden(); });
    EXPECT_TRUE(hiddenWhileSorting);
    EXPECT_EQ(grid_.Text(1, 1), QStringLiteral("999"));
}

TEST_F(FlexGridGui, EditingEndsWithAfterEditAndOffersTheDropDownList) {
    grid_.SetEditable(FlexEdit::KeyboardMouse);
    grid_.SetColComboList(2, QStringLiteral("|未|当選|落選"));
    // The offscreen window has to be active and the view focused, or the key clicks below do not
    // reach the view.
    grid_.activateWindow();
    QApplication::setActiveWindow(&grid_);
    auto* view = grid_.findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    view->setFocus();
    Settle();
    QSignalSpy edits(&grid_, &FlexGrid::afterEdit);

    grid_.SetRow(3);
    grid_.SetCol(1);
    // F2 opens the editor of the current cell (3, 1); a column without a combo list gets a
    // QLineEdit under the view.
    QTest::keyClick(view, Qt::Key_F2);
    Settle();
    auto* line = view->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("みかん"));
    // Return commits the text, and afterEdit carries the row, then the column.
    QTest::keyClick(line, Qt::Key_Return);
    Settle();
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.first()[0].toInt(), 3);
    EXPECT_EQ(edits.first()[1].toInt(), 1);
    EXPECT_EQ(grid_.Text(3, 1), QStringLiteral("みかん"));

    grid_.SetCol(2);
    QTest::keyClick(view, Qt::Key_F2);
    Settle();
    // Column 2 has a combo list, so its editor is an editable QComboBox; the list string has a
    // leading bar and three entries, and the combo offers exactly those three.
    auto* combo = view->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("当選"));
    combo->setCurrentIndex(1);
    QTest::keyClick(combo, Qt::Key_Return);
    Settle();
    EXPECT_EQ(edits.count(), 2);
    EXPECT_EQ(grid_.Text(3, 2), QStringLiteral("当選"));

    // Not editable: F2 opens nothing.
    grid_.SetEditable(FlexEdit::None);
    grid_.SetRow(2);
    QTest::keyClick(view, Qt::Key_F2);
    Settle();
    EXPECT_EQ(edits.count(), 2);
    EXPECT_EQ(grid_.Text(2, 2), QStringLiteral("row 2"));
}

TEST_F(FlexGridGui, ChildWidgetsArePlacedInClientTwips) {
    QWidget frame;
    // Position and size are in twips and measured from the client origin, not from the widget
    // corner: each of 50, 340, 830 and 880 goes through Px.
    grid_.PlaceChild(&frame, 50, 340, 830, 880);
    EXPECT_EQ(frame.parentWidget(), &grid_);
    EXPECT_EQ(frame.geometry().topLeft() - grid_.ClientOrigin(), QPoint(Px(50), Px(340)));
    EXPECT_EQ(frame.size(), QSize(Px(830), Px(880)));
    // Detaches the stack-allocated frame from the grid before it goes out of scope.
    frame.setParent(nullptr);
}

}  // namespace
}  // namespace tavelin
