// The whole program started in a fresh folder with the message-side page shown.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include "app/forms.h"
#include "app/main_window.h"
#include "message_side/message_screen.h"
#include "support/grid_mouse.h"
#include "support/program_fixture.h"

namespace tavelin {

// The rows of `grid` that are not hidden, the header included.
inline QList<int> ShownRows(const FlexGrid& grid) {
    QList<int> rows;
    for (int r = 0; r < grid.Rows(); ++r)
        if (!grid.RowHidden(r)) rows << r;
    return rows;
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
    // Presses a check-box button with `answer` queued for its question.
    void Press(CheckButton* button, int answer = kAnswerYes) {
        fixture.boxes.Clear();
        fixture.boxes.QueueAnswer(answer);
        emit button->mouseDown(1, 0, 0, 0);
    }
    void TypeKey(QWidget* box, Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &press);
    }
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
