// The start-up sequence: the splash with its progress texts, the refusal of a second
// instance, developer mode, and the loads that bring back the state of the last run.
#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

namespace tavelin {

// Raised when the program must end during its start-up (a second instance was refused).
struct ProgramEnd : std::runtime_error {
    ProgramEnd() : std::runtime_error("program ends") {}
};

void StartUp();
void Bigin();
// Makes whole what a crash in an earlier run left in the data folders, and reports what it could
// not; part of StartUp.
void RepairWhatEarlierRunsLeft();
void ShowStartupProgress(const QString& text);
void StepSplash(int step = 0);

// Tests receive every progress text shown.
void SetStartupProgressObserverForTests(std::function<void(const QString&)> observer);

// "Ver " and the program's major, minor and revision numbers.
QString VersionText();

}  // namespace tavelin
