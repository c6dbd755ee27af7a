// The application-wide values of the program: they start empty or zero and live for the run.
#pragma once

#include <QString>
#include <cstdint>

namespace tavelin {

extern int16_t StartingUp;        // 1 while the start-up sequence runs
extern int TopBlankLines;         // empty lines above the addressee block of the preview
extern int GapBlankLines;         // empty lines between the addressee and sender blocks
extern int16_t CurrentMenuIndex;  // the menu label of the page shown (0 is read as 1)
extern QString MachineName;       // COMPUTERNAME
extern bool DeveloperMode;
extern int SelectedAddresseeLine;
extern int SelectedSenderLine;

// The machine on which developer mode switches on, fixed when the program is built.
QString DeveloperMachineName();
void SetDeveloperMachineNameForTests(const QString& name);

}  // namespace tavelin
