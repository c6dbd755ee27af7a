// The main window's menu: hover highlight, help line, page switching.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include "address_side/contest_screen.h"
#include "app/app_state.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "info/tips_screen.h"
#include "platform/colours.h"
#include "platform/twips.h"
#include "schedule/schedule_screen.h"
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

// Every control a page shows lies wholly inside the page area of the main window, so none is
// cut off or out of reach. Colour bars and pictures, labels without text, may run past its edges.
TEST_F(Menu, EveryControlOfEveryPageLiesInsideThePage) {
    QWidget* area = main().mdiArea->viewport();
    for (int index : {1, 2, 4, 5, 6}) {
        Click(main().Label2[index]);
        QCoreApplication::processEvents();
        QWidget* page = main().mdiArea->activeSubWindow()->widget();
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisible()) continue;
            const auto* label = qobject_cast<QLabel*>(control);
            if (label && label->text().isEmpty()) continue;
            const QRect shown(control->mapTo(area, QPoint(0, 0)), control->size());
            EXPECT_TRUE(area->rect().contains(shown))
                << "page " << index << ": " << control->metaObject()->className() << " \""
                << control->property("text").toString().toStdString() << "\" at " << shown.x() << "," << shown.y()
                << " size " << shown.width() << "x" << shown.height() << " in " << area->width() << "x" << area->height();
        }
    }
}

// Counts how often a button turns light cyan.
class CyanCounter : public QObject {
public:
    explicit CyanCounter(QWidget* button) : button_(button) { button->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange && BackColor(button_) == QColor(0, 255, 255)) ++count;
        return false;
    }

private:
    QWidget* button_;
};

TEST_F(Menu, TheSchedulePageFlashesTheWinReportButtonThreeTimesForAnUnreportedWin) {
    FlexGrid* list = forms().form8->VSFlexGrid1;
    CheckButton* button = forms().form8->Check2;
    const QColor before = BackColor(button);
    struct Case {
        std::vector<std::pair<const char*, const char*>> rows;  // result, report state
        int flashes;
    };
    const Case cases[] = {
        {{{"当選", "未"}, {"落選", ""}, {"当選", "未"}}, 3},
        {{{"当選", "済"}, {"未", "未"}}, 0},
        {{}, 0},
    };
    for (const Case& c : cases) {
        list->SetRows(1 + static_cast<int>(c.rows.size()));
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            list->SetText(static_cast<int>(r) + 1, 5, QString::fromUtf8(c.rows[r].first));
            list->SetText(static_cast<int>(r) + 1, 6, QString::fromUtf8(c.rows[r].second));
        }
        CyanCounter counter(button);
        Click(main().Label2[4]);
        EXPECT_EQ(counter.count, c.flashes);
        EXPECT_EQ(BackColor(button), before);
        EXPECT_TRUE(forms().form8->isVisible());
    }
}

}  // namespace
}  // namespace tavelin
