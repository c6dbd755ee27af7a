/*
 * Tests four platform helpers: real-time waits, nested waits, a check button's press handling, the
 * desktop opener's address checks and twip-to-pixel conversion. The RealTime fixture sets the wait
 * time scale to 1.0 for each of its tests and back to 0.0 when the test ends. The desktop test
 * puts in a recording opener and removes it again at the end, so no address reaches a real browser
 * or mail program.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "app/shared_services.h"
#include "platform/check_button.h"
#include "platform/desktop.h"
#include "platform/twips.h"
#include "platform/wait.h"

namespace tavelin {
namespace {

class RealTime : public ::testing::Test {
protected:
    // Waits in these tests must take their real length, because the checks below measure elapsed
    // milliseconds.
    RealTime() { SetWaitTimeScale(1.0); }
    ~RealTime() override { SetWaitTimeScale(0.0); }
};

TEST_F(RealTime, WaitSecondsWaitsWhileEventsRunAndNestedWaitsMeasureFromTheirOwnStart) {
    bool ran = false;
    double innerElapsed = 0;
    // The timer fires 10 ms into the outer 30 ms wait, so its 50 ms wait runs nested inside the
    // outer one. An inner elapsed time of at least 50 shows the nested wait counts from its own
    // start, not from the outer wait's start.
    QTimer::singleShot(10, [&] {
        ran = true;
        QElapsedTimer inner;
        inner.start();
        WaitSeconds(0.05);
        innerElapsed = inner.elapsed();
    });
    QElapsedTimer clock;
    clock.start();
    WaitSeconds(0.03);
    EXPECT_TRUE(ran);
    EXPECT_GE(innerElapsed, 50);
    EXPECT_GE(clock.elapsed(), 30);
    clock.restart();
    // Zero and negative waits return at once; the 20 ms bound only leaves room for event
    // processing.
    WaitSeconds(0);
    WaitSeconds(-1);
    EXPECT_LT(clock.elapsed(), 20);
}

TEST_F(RealTime, CheckButtonActsOnAnyMouseButtonOnceDuringItsPressEffect) {
    CheckButton button(QStringLiteral("保存"));
    button.resize(100, 30);
    button.show();
    int actions = 0;
    std::vector<int> buttons;
    // The press at pixel (10, 5) arrives in twips, Twips(10) and Twips(5). PressEffect waits
    // inside the handler, which keeps the first press in progress while the timer's press arrives.
    QObject::connect(&button, &CheckButton::mouseDown, [&](int mouseButton, int, double x, double y) {
        buttons.push_back(mouseButton);
        EXPECT_DOUBLE_EQ(x, Twips(10));
        EXPECT_DOUBLE_EQ(y, Twips(5));
        PressEffect(&button);
        ++actions;
    });
    // A second press arrives while the first one's press effect is waiting.
    QTimer::singleShot(20, [&] {
        EXPECT_FALSE(button.isEnabled());
        EXPECT_FALSE(button.isChecked());
        QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    });
    // The right press comes first and is reported as button 2. The left press sent 20 ms later,
    // while the button is disabled, is never acted on, so the count stays at 1.
    QTest::mousePress(&button, Qt::RightButton, Qt::NoModifier, QPoint(10, 5));
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(buttons, std::vector<int>{2});
    EXPECT_TRUE(button.isEnabled());
}

TEST(Desktop, OnlyWebAddressesReachTheBrowser) {
    std::vector<QUrl> opened;
    // Records each address that gets through and reports success; it is reset to nullptr at the
    // end.
    SetDesktopOpenerForTests([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(OpenWebAddress(QStringLiteral("https://example.com/a?b=1")));
    // Spaces around an address are accepted.
    EXPECT_TRUE(OpenWebAddress(QStringLiteral(" http://example.jp ")));
    // Refused: a file URL, a script scheme, an address without a scheme, an empty text and a
    // scheme with no host.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "example.com", "", "http://"})
        EXPECT_FALSE(OpenWebAddress(QString::fromUtf8(refused))) << refused;
    EXPECT_TRUE(OpenMailTo(QStringLiteral("mailto:a@example.com?subject=x")));
    EXPECT_FALSE(OpenMailTo(QStringLiteral("https://example.com")));
    // Three addresses reach the opener: two web addresses and one mailto; refused ones never do.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2].scheme(), QStringLiteral("mailto"));
    SetDesktopOpenerForTests(nullptr);
}

TEST(Twips, FifteenTwipsMakeAPixel) {
    EXPECT_EQ(Px(15), 1);
    EXPECT_EQ(Px(15000), 1000);
    // Each value is divided by 15: 150→10, 300→20, 1500→100, 450→30.
    EXPECT_EQ(TwipsRect(150, 300, 1500, 450), QRect(10, 20, 100, 30));
}

}  // namespace
}  // namespace tavelin
