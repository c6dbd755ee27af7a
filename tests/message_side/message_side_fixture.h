// The whole program started in a fresh folder with the message-side page shown.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTextCursor>
#include <cstdlib>

#include "app/forms.h"
#include "app/main_window.h"
#include "message_side/message_screen.h"
#include "support/grid_mouse.h"
#include "support/program_fixture.h"
#include "support/window_input.h"

namespace tavelin {

// The rows of `grid` that are not hidden, the header included.
inline QList<int> ShownRows(const FlexGrid& grid) {
    QList<int> rows;
    for (int r = 0; r < grid.Rows(); ++r)
        if (!grid.RowHidden(r)) rows << r;
    return rows;
}

// The items of a pop-up list, in order.
inline QStringList ListItems(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

// How many pixels of the characters `start` to `start` + `length` of the first line, as `box`
// draws them now, lie within 60 of `colour` in each of red, green and blue.
inline int PixelsDrawnIn(RichTextBox& box, int start, int length, const QColor& colour) {
    QTextCursor from(box.document());
    from.setPosition(start);
    QTextCursor to(box.document());
    to.setPosition(start + length);
    const QRect first = box.cursorRect(from);
    const QRect area(first.topLeft(), QPoint(box.cursorRect(to).left(), first.bottom()));
    const QImage image = box.viewport()->grab().toImage();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x < area.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - colour.red()) < 60 && std::abs(p.green() - colour.green()) < 60 &&
                std::abs(p.blue() - colour.blue()) < 60)
                ++count;
        }
    return count;
}

class MessageSide : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture.Start());
        fixture.program->main().Label2_Click(2);
        Settle();
        fixture.boxes.Clear();
    }
    Form2& form2() { return *forms().form2; }
    void Press(CheckButton* button, int answer = kAnswerYes) { fixture.Press(button, answer); }
    std::string PostcardPath(const char* name) const {
        return fixture.folder.path() + "/DataCabinet/応募葉書/" + name;
    }
    QStringList Shown() const {
        QStringList texts;
        for (const ShownMessage& m : fixture.boxes.shown()) texts << m.text;
        return texts;
    }
    ProgramFixture fixture;
};

}  // namespace tavelin
