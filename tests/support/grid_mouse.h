// Presses on a grid's cells through the real widget, as a user's mouse does.
#pragma once

#include <QApplication>
#include <QTest>

#include "platform/flex_grid.h"

namespace tavelin {

inline void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Sends a press (or a double click) with `button` in the middle of cell (row, col), to whichever
// part of the grid shows it.
inline void PressCell(FlexGrid& grid, int row, int col, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = {}, bool doubleClick = false) {
    Settle();
    const QPoint at = grid.CellRect(row, col).center() + grid.ClientOrigin();
    QWidget* target = grid.childAt(at);
    ASSERT_NE(target, nullptr);
    const QPoint local = target->mapFrom(&grid, at);
    if (doubleClick) {
        QTest::mouseDClick(target, button, modifiers, local);
        return;
    }
    QTest::mousePress(target, button, modifiers, local);
    QTest::mouseRelease(target, button, modifiers, local);
}

}  // namespace tavelin
