// The whole program in a fixture, and the user's common actions on it: the main menu and the
// check-box buttons with their questions answered.
#pragma once

#include <QTest>
#include <initializer_list>

#include "app/forms.h"
#include "app/main_window.h"
#include "message_side/message_screen.h"
#include "platform/check_button.h"
#include "schedule/results_screen.h"
#include "schedule/schedule_screen.h"
#include "support/grid_mouse.h"
#include "support/program_fixture.h"

namespace tavelin {

class ProgramUser {
public:
    Form1& Contest() { return *forms().form1; }
    Form2& MessageSide() { return *forms().form2; }
    Form7& Editor() { return *forms().form7; }
    Form8& Schedule() { return *forms().form8; }

    // A click on the main menu's label `index` (1 contest, 2 message side, 4 schedule).
    void Menu(int index) {
        QTest::mouseClick(fixture.program->main().Label2[index], Qt::LeftButton);
        Settle();
    }
    // A press on `button` with `answers` queued for the questions it asks.
    void Press(CheckButton* button, std::initializer_list<int> answers = {}) {
        fixture.boxes.Clear();
        for (int answer : answers) fixture.boxes.QueueAnswer(answer);
        emit button->mouseDown(1, 0, 0, 0);
        Settle();
    }

    ProgramFixture fixture;
};

}  // namespace tavelin
