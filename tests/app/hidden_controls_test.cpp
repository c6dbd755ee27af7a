// Controls that are not shown take no focus and no key: from a box the user typed in, a click on
// another menu label, then Space and Enter, as a user presses them, every question answered with
// its first button. The focus is on a shown control of the page now shown or on none, and no file
// changes: the developer controls every page hides outside developer mode (the data reset and the
// sample load of 各種設定 among them) never run.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <functional>

#include "address_side/applicant_list_screen.h"
#include "address_side/contest_screen.h"
#include "address_side/sender_screen.h"
#include "info/info_screen.h"
#include "info/tips_screen.h"
#include "message_side/message_screen.h"
#include "schedule/results_screen.h"
#include "schedule/schedule_screen.h"
#include "support/program_user.h"
#include "support/window_input.h"

namespace tavelin {
namespace {

void ClickMenu(ProgramUser& user, int menu) {
    ClickAt(user.fixture.program->main().Label2[menu]);
    Settle();
}

// A page and how the user brings it up: a menu label, or a menu label and then a button or link
// of that page.
struct Page {
    const char* name;
    std::function<QWidget*()> form;
    std::function<void(ProgramUser&)> open;
};

Page MenuPage(const char* name, int menu, std::function<QWidget*()> form) {
    return {name, std::move(form), [menu](ProgramUser& user) { ClickMenu(user, menu); }};
}

Page ReachedPage(const char* name, int menu, std::function<QWidget*()> control, std::function<QWidget*()> form) {
    return {name, std::move(form), [menu, control](ProgramUser& user) {
                ClickMenu(user, menu);
                ClickAt(control());
                Settle();
            }};
}

const Page kPages[] = {
    MenuPage("懸賞情報", 1, [] { return forms().form1; }),
    MenuPage("懸賞応募", 2, [] { return forms().form2; }),
    MenuPage("スケジュール", 4, [] { return forms().form8; }),
    MenuPage("懸賞当選のコツ", 5, [] { return forms().form94; }),
    MenuPage("各種設定", 6, [] { return forms().form93; }),
    ReachedPage("応募者リスト", 1, [] { return forms().form1->Check4; }, [] { return forms().form6; }),
    ReachedPage("実績編集", 4, [] { return forms().form8->Label7; }, [] { return forms().form7; }),
    ReachedPage("座標調整", 1, [] { return forms().form1->Check2; }, [] { return forms().form5; }),
};

// A box the user types in, on the page numbered in kPages.
struct TypedBox {
    const char* name;
    int page;
    std::function<QWidget*()> box;
};

const TypedBox kBoxes[] = {
    {"景品", 0, [] { return forms().form1->Text7[1]; }},
    {"◯◯を置き換え", 1, [] { return forms().form2->Text2; }},
    {"the message side", 1, [] { return forms().form2->RichTextBox1; }},
    {"the calendar's year", 2, [] { return forms().form8->Text1[0]; }},
    {"the applicant list", 5, [] { return forms().form6->VSFlexGrid1; }},
    {"the results editor", 6, [] { return forms().form7->VSFlexGrid3; }},
};

// A key pressed on the keyboard: the window system hands it to the active window, which passes
// it to the control with the focus, if any.
void PressKey(Qt::Key key) {
    QTest::keyClick(QGuiApplication::focusWindow(), key);
    Settle();
}

TEST(HiddenControls, SpaceAndEnterAfterAPageChangeFromATypedBoxRunNothingUnseen) {
    ProgramUser user;
    ASSERT_TRUE(user.fixture.Start());
    for (const TypedBox& typed : kBoxes) {
        for (const Page& page : kPages) {
            if (&page == &kPages[typed.page]) continue;
            SCOPED_TRACE(std::string("from ") + typed.name + " of " + kPages[typed.page].name + " to " + page.name);
            kPages[typed.page].open(user);
            ClickAt(typed.box());
            TypeIntoFocus("7");
            const auto files = user.fixture.Files();

            page.open(user);
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(!focus || (focus->isVisible() && page.form()->isAncestorOf(focus)))
                << focus->metaObject()->className() << " has the focus";
            PressKey(Qt::Key_Space);
            PressKey(Qt::Key_Return);
            PressKey(Qt::Key_Return);
            EXPECT_EQ(user.fixture.Files(), files);
        }
    }
}

}  // namespace
}  // namespace tavelin
