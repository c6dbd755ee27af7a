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
