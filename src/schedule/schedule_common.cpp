#include "schedule/schedule_common.h"

#include "app/shared_services.h"
#include "platform/text.h"

#include <vector>

namespace tavelin {

QString RecordText(const std::string& field) { return QString::fromStdString(TrimFixedField(field)); }

QString NumberText(int n) {
    static std::vector<QString> texts(32768);
    if (n < 0 || n >= int(texts.size())) return QString::number(n);
    QString& text = texts[std::size_t(n)];
    if (text.isNull()) text = QString::number(n);
    return text;
}

}  // namespace tavelin
