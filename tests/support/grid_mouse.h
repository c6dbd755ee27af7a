// Mouse actions on a FlexGrid through the real widget, at points in the grid's client
// coordinates, delivered to whichever part of the grid (cells, fixed row, fixed column) lies there.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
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
    ASSERT_NE(target, nullptr);
    const QPoint local = target->mapFrom(&grid, at);
    const std::string what = action;
    if (what == "press") QTest::mousePress(target, button, modifiers, local);
    else if (what == "release") QTest::mouseRelease(target, button, modifiers, local);
    else if (what == "click") QTest::mouseClick(target, button, modifiers, local);
    else if (what == "dclick") QTest::mouseDClick(target, button, modifiers, local);
    else if (what == "move") QTest::mouseMove(target, local);
}

inline QPoint Inside(const FlexGrid& grid, int row, int col) { return grid.CellRect(row, col).center(); }

}  // namespace tavelin
