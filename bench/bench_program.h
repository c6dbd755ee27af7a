// The whole program started for a benchmark in a fresh temporary program folder, with message
// boxes recorded instead of shown and waits taking no time.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "app/program.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/wait.h"

namespace tavelin {

class BenchProgram {
public:
    BenchProgram() {
        SetProgramFolderForTests(dir_.path().toStdString());
        SetWaitTimeScale(0);
        program_ = std::make_unique<Program>();
        started_ = program_->Load();
    }
    ~BenchProgram() {
        program_.reset();
        SetWaitTimeScale(1);
        SetProgramFolderForTests("");
    }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    // False when the program ended during its start-up.
    bool started() const { return started_; }
    MessageBoxRecorder& boxes() { return boxes_; }

private:
    QTemporaryDir dir_;
    MessageBoxRecorder boxes_;
    std::unique_ptr<Program> program_;
    bool started_ = false;
};

}  // namespace tavelin
