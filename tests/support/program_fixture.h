// The whole program started in a fresh program folder, with message boxes answered from a
// queue, waits taking no time and the progress texts of the start-up recorded.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStringList>
#include <map>
#include <memory>
#include <string>

#include "app/program.h"
#include "app/startup.h"
#include "platform/check_button.h"
#include "platform/message_box.h"
#include "support/temp_program_folder.h"

namespace tavelin {

// A key pressed in a control, as the keyboard sends it.
inline void TypeKey(QWidget* control, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &press);
}

class ProgramFixture {
public:
    ProgramFixture() {
        SetStartupProgressObserverForTests([this](const QString& text) { progress << text; });
    }
    ~ProgramFixture() {
        program.reset();
        SetStartupProgressObserverForTests(nullptr);
    }

    // Starts the program as its executable does; false when it ended during the start-up.
    bool Start() {
        progress.clear();
        program = std::make_unique<Program>();
        return program->Load();
    }
    // Ends the program, as closing it does; Start starts it again on the same folder.
    void Stop() { program.reset(); }

    // Presses a check-box button with `answer` queued for its question.
    void Press(CheckButton* button, int answer = kAnswerYes) {
        boxes.Clear();
        boxes.QueueAnswer(answer);
        emit button->mouseDown(1, 0, 0, 0);
    }

    // Every file below the program folder with its bytes.
    std::map<std::string, std::string> Files() const;

    TempProgramFolder folder;
    MessageBoxRecorder boxes;
    QStringList progress;
    std::unique_ptr<Program> program;
};

}  // namespace tavelin
