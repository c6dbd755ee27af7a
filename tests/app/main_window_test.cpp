// The main window's menu: hover highlight, help line, page switching.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include "address_side/contest_screen.h"
#include "app/app_state.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "info/tips_screen.h"
#include "platform/twips.h"
#include "support/program_fixture.h"

namespace tavelin {
namespace {

void MoveOver(QWidget* widget, QPoint at = QPoint(2, 2)) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

void Click(QWidget* widget) {
    const QPoint at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

std::vector<int> Highlighted(const MDIForm1& main) {
    std::vector<int> bold;
    for (int i = 1; i <= 6; ++i) {
        const bool on = main.Label2[i]->font().bold();
        EXPECT_EQ(main.Label2[i]->palette().color(QPalette::WindowText), on ? QColor(0, 0, 255) : QColor(64, 64, 64));
        if (on) bold.push_back(i);
    }
    return bold;
}

class Menu : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fixture.Start()); }
    MDIForm1& main() { return fixture.program->main(); }
    ProgramFixture fixture;
};

TEST_F(Menu, HoverHighlightsOneLabelAndTheBannerGivesTheHighlightBack) {
    EXPECT_EQ(Highlighted(main()), std::vector<int>{1});
    MoveOver(main().Label2[6]);
    MoveOver(main().Label2[2]);
    EXPECT_EQ(Highlighted(main()), std::vector<int>{2});
    EXPECT_EQ(main().Label1->text(), QStringLiteral("懸賞応募 のページを開きます。"));
    MoveOver(main().Label2[4]);
    EXPECT_EQ(main().Label1->text(), QStringLiteral("スケジュール、実績集計のページを開きます。"));

    MoveOver(main().Image1, QPoint(Px(12015), Px(300)));
    EXPECT_EQ(Highlighted(main()), std::vector<int>{1});
    EXPECT_EQ(main().Label1->text(), QStringLiteral("  こ のアプリを終了させるには右側の×をクリックします。"));
    MoveOver(main().Image1, QPoint(Px(600), Px(300)));
    EXPECT_EQ(main().Label1->text(), QString());
    MoveOver(main().Label1);
    EXPECT_EQ(main().Label1->text(),
              QStringLiteral("マウスヘルプのコメント表示場所です。　マウスポインタのあるボタンやラベルの機能を説明します。"));
}

TEST_F(Menu, AClickShowsItsPageMaximisedAndHidesTheOthers) {
    Click(main().Label2[5]);
    EXPECT_EQ(CurrentMenuIndex, 5);
    EXPECT_TRUE(forms().form94->isVisible());
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(forms().form94->parentWidget())->isMaximized());
    EXPECT_FALSE(forms().form1->isVisible());
    MoveOver(main().Image1, QPoint(Px(600), Px(300)));
    EXPECT_EQ(Highlighted(main()), std::vector<int>{5});
    Click(main().Label2[1]);
    EXPECT_TRUE(forms().form1->isVisible());
    EXPECT_FALSE(forms().form94->isVisible());
}

}  // namespace
}  // namespace tavelin
