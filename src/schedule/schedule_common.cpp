/*
 * Converts a record's fixed-width text field into the QString the schedule pages display.
 */
#include "schedule/schedule_common.h"

#include "app/shared_services.h"
#include "platform/text.h"

namespace tavelin {

QString RecordText(const std::string& field) { return QString::fromStdString(TrimFixedField(field)); }

}  // namespace tavelin
