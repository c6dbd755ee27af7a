#include "platform/date_text.h"

namespace tavelin {

namespace {

// Reads `min` to `max` ASCII digits at `i`; -1 when there are fewer.
int ReadDigits(const QString& text, qsizetype& i, int min, int max) {
    int value = 0;
    int count = 0;
    while (i < text.size() && count < max && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        value = value * 10 + (text[i].unicode() - '0');
        ++i;
        ++count;
    }
    return count >= min ? value : -1;
}

bool IsBlank(QChar c) { return c.isSpace(); }

}  // namespace

// Year, month and day as "2024/5/1" or "2024-05-01": four-digit year, one or two digits for
// month and day, one separator used twice, white space around allowed. Read by hand: the
// schedule reads every date of a full entry file this way.
std::optional<QDate> ParseDateText(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    const int year = ReadDigits(text, i, 4, 4);
    if (year < 0 || i >= text.size() || (text[i] != QLatin1Char('/') && text[i] != QLatin1Char('-'))) return std::nullopt;
    const QChar separator = text[i++];
    const int month = ReadDigits(text, i, 1, 2);
    if (month < 0 || i >= text.size() || text[i] != separator) return std::nullopt;
    ++i;
    const int day = ReadDigits(text, i, 1, 2);
    if (day < 0) return std::nullopt;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i != text.size()) return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    return date;
}

QString DateText(const QDate& date) {
    return QStringLiteral("%1/%2/%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString FormatAsDate(const QString& text) {
    const std::optional<QDate> date = ParseDateText(text);
    return date ? DateText(*date) : text;
}

}  // namespace tavelin
