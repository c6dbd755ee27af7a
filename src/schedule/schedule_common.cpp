#include "schedule/schedule_common.h"

#include "app/shared_services.h"
#include "platform/text.h"

namespace tavelin {

QString RecordText(const std::string& field) { return QString::fromStdString(TrimFixedField(field)); }

int ShowMessageLines(const QStringList& lines, MessageButtons buttons, MessageIcon icon) {
    for (int i = 0; i < lines.size(); ++i) MessageLines[i + 1] = lines[i];
    if (lines.size() < 20) MessageLines[lines.size() + 1] = QStringLiteral("*");
    LastAnswer = ShowMessageBox(BuildMessageText(), buttons, icon);
    return LastAnswer;
}

}  // namespace tavelin
