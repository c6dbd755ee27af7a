// The whole program started for a benchmark in a fresh program folder, with message boxes
// answered from a queue and waits taking no time.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "app/program.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/wait.h"

namespace tavelin {

class StartedProgram {
public:
    StartedProgram() {
        SetProgramFolderForTests(dir_.path().toStdString());
        SetWaitTimeScale(0);
        program_ = std::make_unique<Program>();
        started_ = program_->Load();
    }
    ~StartedProgram() {
        program_.reset();
        SetWaitTimeScale(1);
    }
    // False when the program ended during its start-up.
    bool started() const { return started_; }

    MessageBoxRecorder boxes;

private:
    QTemporaryDir dir_;
    std::unique_ptr<Program> program_;
    bool started_ = false;
};

}  // namespace tavelin
