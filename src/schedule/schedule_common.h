// Small helpers the schedule pages share: record texts for display and messages of lines.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "platform/message_box.h"

namespace tavelin {

// A text field of a record as the schedule pages show it: cut at its first NUL, spaces trimmed.
QString RecordText(const std::string& field);

}  // namespace tavelin
