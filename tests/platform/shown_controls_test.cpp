// Controls that are not shown take no focus and no key.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>

#include "support/grid_mouse.h"
#include "support/window_input.h"

namespace tavelin {
namespace {

// A button, the window's only control that takes the focus, in a frame.
class HiddenFrame : public ::testing::Test {
protected:
    HiddenFrame() {
        window.resize(300, 200);
        button->resize(100, 30);
    }
    // Space as the keyboard sends it to the window.
    void PressSpace() {
        QTest::keyClick(window.windowHandle(), Qt::Key_Space);
        Settle();
    }
    QWidget window;
    QWidget* frame = new QWidget(&window);
    QPushButton* button = new QPushButton(QStringLiteral("初期化"), frame);
    QSignalSpy pressed{button, &QPushButton::clicked};
};

TEST_F(HiddenFrame, AButtonHiddenWhileItHasTheFocusTakesNoKeyAndLosesTheFocus) {
    ClickAt(button);
    ASSERT_EQ(QApplication::focusWidget(), button);
    pressed.clear();
    frame->hide();  // nothing else takes the focus, so Qt leaves it where it was
    PressSpace();
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST_F(HiddenFrame, AButtonGivenTheFocusWhileHiddenLosesItAndShownAgainTakesKeys) {
    frame->hide();
    ClickAt(&window);
    button->setFocus();
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    PressSpace();
    EXPECT_EQ(pressed.count(), 0);

    frame->show();
    button->setFocus();
    PressSpace();
    EXPECT_EQ(pressed.count(), 1);
}

}  // namespace
}  // namespace tavelin
