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

namespace {

// True when `text` is already a valid date in the form DateText writes ("2024/03/01").
bool IsDateTextAlready(const QString& text) {
    if (text.size() != 10 || text[4] != QLatin1Char('/') || text[7] != QLatin1Char('/')) return false;
    int value[3] = {0, 0, 0};
    const int start[3] = {0, 5, 8};
    const int length[3] = {4, 2, 2};
    for (int part = 0; part < 3; ++part) {
        for (int i = start[part]; i < start[part] + length[part]; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9') return false;
            value[part] = value[part] * 10 + (c - u'0');
        }
    }
    return QDate::isValid(value[0], value[1], value[2]);
}

}  // namespace

QString FormatAsDate(const QString& text) {
    if (IsDateTextAlready(text)) return text;  // the common case, without parsing
    const std::optional<QDate> date = ParseDateText(text);
    return date ? DateText(*date) : text;
}

}  // namespace tavelin
