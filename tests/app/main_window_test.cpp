// The main window's menu: hover highlight, help line, page switching.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTableView>
#include <functional>

#include "address_side/contest_screen.h"
#include "address_side/entry_list_screen.h"
#include "app/app_state.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "info/tips_screen.h"
#include "platform/colours.h"
#include "platform/twips.h"
#include "schedule/schedule_screen.h"
#include "support/program_fixture.h"
#include "support/shown_whole.h"
#include "support/window_input.h"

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

// The controls a window shows, looked for inside frames, group boxes and grids (but not inside
// the parts of a text box, a list or a grid's own table).
bool HoldsControls(const QWidget& widget) {
    const QMetaObject* kind = widget.metaObject();
    return kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject ||
           kind == &QGroupBox::staticMetaObject || qobject_cast<const FlexGrid*>(&widget);
}

// Checks that each control shown in `container` lies inside `seen` (the part of the container
// left visible by everything around it, in its own coordinates) and shows its text whole, then
// the same for the controls each frame or grid holds. Colour bars and pictures, labels without
// text, may run past the edges.
void ExpectSeenWhole(QWidget& container, const QRect& seen, const std::string& where) {
    for (QWidget* control : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool gridsOwnTable = qobject_cast<FlexGrid*>(&container) && qobject_cast<QTableView*>(control);
        if (!control->isVisible() || gridsOwnTable) continue;
        const auto* label = qobject_cast<QLabel*>(control);
        if (label && label->text().isEmpty()) continue;
        const std::string what = where + " / " + control->metaObject()->className() + " \"" +
                                 control->property("text").toString().toStdString() + "\"";
        const QRect at = control->geometry();
        EXPECT_TRUE(seen.contains(at)) << what << " at " << at.x() << "," << at.y() << " size " << at.width() << "x"
                                       << at.height() << " in " << seen.x() << "," << seen.y() << " size "
                                       << seen.width() << "x" << seen.height();
        if (label) {
            EXPECT_TRUE(ShowsWholeText(*label)) << what << " is cut";
        }
        if (const auto* button = qobject_cast<QPushButton*>(control)) {
            EXPECT_TRUE(ShowsWholeText(*button)) << what << " is cut";
        }
        if (HoldsControls(*control))
            ExpectSeenWhole(*control, seen.translated(-at.topLeft()).intersected(InsideOf(*control)), what);
    }
}

// Every control of every page, and of the entry list window, lies wholly inside the page area of
// the main window (the window) and inside each frame and grid it stands in, so none is cut off
// or out of reach, and shows its text whole at the replacement font. The pages are opened as a
// user opens them: from the menu, and the statistics, the results editor and the applicant list
// from the pages that lead to them.
TEST_F(Menu, EveryControlOfEveryPageLiesInsideThePageAndShowsItsTextWhole) {
    QWidget* area = main().mdiArea->viewport();
    const std::pair<std::string, std::function<void()>> openings[] = {
        {"contest page", [this] { ClickAt(main().Label2[1]); }},
        {"message page", [this] { ClickAt(main().Label2[2]); }},
        {"schedule page", [this] { ClickAt(main().Label2[4]); }},
        {"tips page", [this] { ClickAt(main().Label2[5]); }},
        {"information page", [this] { ClickAt(main().Label2[6]); }},
        {"statistics page", [this] { ClickAt(main().Label2[4]);
             ClickAt(forms().form8->Label6); }},
        {"results editor", [this] { ClickAt(main().Label2[4]);
             ClickAt(forms().form8->Label7); }},
        {"applicant list", [this] { ClickAt(main().Label2[1]);
             ClickAt(forms().form1->Check4); }},
    };
    for (const auto& [name, open] : openings) {
        open();
        QApplication::processEvents();
        QWidget* page = main().mdiArea->activeSubWindow()->widget();
        ExpectSeenWhole(*page, QRect(page->mapFrom(area, QPoint(0, 0)), area->size()), name);
    }
    ClickAt(main().Label2[1]);
    ClickAt(forms().form1->Check8);
    QApplication::processEvents();
    ExpectSeenWhole(*forms().form4, forms().form4->rect(), "entry list");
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
