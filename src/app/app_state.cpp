/*
 * Defines the application-wide values declared in app_state.h. The developer machine name lives in
 * a function-local static, built in from TAVELIN_DEVELOPER_MACHINE_NAME, and tests can replace it.
 */
#include "app/app_state.h"

namespace tavelin {

int16_t StartingUp = 0;
int TopBlankLines = 0;
int GapBlankLines = 0;
int16_t CurrentMenuIndex = 0;
QString MachineName;
bool DeveloperMode = false;
int SelectedAddresseeLine = 0;
int SelectedSenderLine = 0;

namespace {
QString& developerMachineName() {
    static QString name = QStringLiteral(TAVELIN_DEVELOPER_MACHINE_NAME);
    return name;
}
}  // namespace

QString DeveloperMachineName() { return developerMachineName(); }
void SetDeveloperMachineNameForTests(const QString& name) { developerMachineName() = name; }

}  // namespace tavelin
