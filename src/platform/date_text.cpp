#include "platform/date_text.h"

#include <QRegularExpression>

namespace tavelin {

std::optional<QDate> ParseDateText(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{4})([/-])(\\d{1,2})\\2(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

QString DateText(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

QString FormatAsDate(const QString& text) {
    const std::optional<QDate> date = ParseDateText(text);
    return date ? DateText(*date) : text;
}

}  // namespace tavelin
