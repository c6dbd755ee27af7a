// Mouse actions on a FlexGrid through the real widget: the event goes to whichever part of the
// grid (cells, fixed row, fixed column, corner) lies at a point of the grid's client area.
#pragma once

#include <QApplication>
#include <QTest>
#include <stdexcept>
#include <string>

#include "platform/flex_grid.h"

namespace tavelin {

inline void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

inline void Mouse(FlexGrid& grid, const char* action, const QPoint& client, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = {}) {
    const QPoint at = client + grid.ClientOrigin();
    QWidget* target = grid.childAt(at);
    if (!target) throw std::runtime_error("nothing of the grid lies at that point");
    const QPoint local = target->mapFrom(&grid, at);
    const std::string what = action;
    if (what == "press") QTest::mousePress(target, button, modifiers, local);
    else if (what == "release") QTest::mouseRelease(target, button, modifiers, local);
    else if (what == "click") QTest::mouseClick(target, button, modifiers, local);
    else if (what == "dclick") QTest::mouseDClick(target, button, modifiers, local);
    else if (what == "move") QTest::mouseMove(target, local);
}

inline QPoint Inside(const FlexGrid& grid, int row, int col) { return grid.CellRect(row, col).center(); }

// A press and release (or a double click) with `button` in the middle of cell (row, col).
inline void PressCell(FlexGrid& grid, int row, int col, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = {}, bool doubleClick = false) {
    Settle();
    if (doubleClick) {
        Mouse(grid, "dclick", Inside(grid, row, col), button, modifiers);
        return;
    }
    Mouse(grid, "press", Inside(grid, row, col), button, modifiers);
    Mouse(grid, "release", Inside(grid, row, col), button, modifiers);
}

}  // namespace tavelin
