/*
 * Shows a cell's text through a column format, treating a format that holds any y, m or d (in
 * either case) as a date format and anything else as a number format. Empty texts, empty formats
 * and texts that don't parse as the format's kind pass through unchanged. Numbers are rounded half
 * away from zero and laid out digit by digit into the numeric span of the format. Dates are parsed
 * from year-first text and rebuilt token by token.
 */
#include "platform/grid_format.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <cmath>
#include <optional>

#include "platform/numbers.h"

namespace tavelin {

namespace {

bool IsDateFormat(const QString& format) {
    for (QChar c : format) {
        const QChar l = c.toLower();
        if (l == u'y' || l == u'm' || l == u'd') return true;
    }
    return false;
}

std::optional<double> NumberOf(const QString& text) {
    const QByteArray latin = text.toLatin1();
    // Only texts that survive a Latin-1 round trip are parsed, so any character outside Latin-1
    // makes the text a non-number.
    if (QString::fromLatin1(latin) != text) return std::nullopt;
    return ParseNumberText(std::string_view(latin.constData(), latin.size()));
}

QString FormatNumber(double value, const QString& format) {
    // The numeric part runs from the first to the last of # 0 , . ; the rest is literal.
    int first = -1, last = -1;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'#' || c == u'0' || c == u',' || c == u'.') {
            if (first < 0) first = i;
            last = i;
        }
    }
    // A format with none of these characters has no place for the number and is returned as its
    // literal text.
    if (first < 0) return format;
    const QString pattern = format.mid(first, last - first + 1);
    const int point = pattern.indexOf(u'.');
    const QString whole = point < 0 ? pattern : pattern.left(point);
    const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
    const bool grouping = whole.contains(u',');
    const int minimumDigits = whole.count(u'0');
    int decimals = 0;
    for (QChar c : fraction)
        if (c == u'0' || c == u'#') ++decimals;
    // Round half away from zero, as the spreadsheet runtime does.
    const double scale = std::pow(10.0, decimals);
    // Take "#,##0.0" with 1234.56: whole "#,##0", fraction "0", grouping on, one minimum digit and
    // one decimal; 12345.6 rounds to 12346, giving "1234.6" and then "1,234.6".
    double rounded = std::round(std::fabs(value) * scale) / scale;
    // The sign comes from the value but is dropped when the rounded magnitude is zero, so -0.04 in
    // "0.0" shows "0.0".
    const bool negative = value < 0 && rounded != 0;
    QString digits = QString::number(rounded, 'f', decimals);
    QString integer = digits.section(u'.', 0, 0);
    QString decimal = decimals > 0 ? digits.section(u'.', 1, 1) : QString();
    // With no 0 in the integer part, a zero integer is left out: 0.5 in "#.##" becomes ".50", then
    // ".5" once optional zeros are dropped.
    if (integer == u"0" && minimumDigits == 0) integer.clear();
    while (integer.size() < minimumDigits) integer.prepend(u'0');
    if (grouping) {
        // Commas go in every three digits from the right, so "1234567" gives "1,234,567".
        for (int i = integer.size() - 3; i > 0; i -= 3) integer.insert(i, u',');
    }
    // Trailing optional (#) decimals are dropped when zero.
    int optionalDecimals = 0;
    for (int i = fraction.size() - 1; i >= 0 && fraction[i] == u'#'; --i) ++optionalDecimals;
    while (optionalDecimals-- > 0 && decimal.endsWith(u'0')) decimal.chop(1);
    QString number = integer;
    if (point >= 0 && !decimal.isEmpty()) number += u'.' + decimal;
    // Zero in a format made only of #s leaves nothing, so "0" is shown.
    if (number.isEmpty()) number = QStringLiteral("0");
    if (negative) number.prepend(u'-');
    return format.left(first) + number + format.mid(last + 1);
}

struct DateTimeValue {
    QDate date;
    QTime time;
    bool hasTime = false;
};

std::optional<DateTimeValue> ParseDateText(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{4})[/\-.](\d{1,2})[/\-.](\d{1,2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    DateTimeValue v;
    v.date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Dates that don't exist, such as 2020/2/30, fail here, as do out-of-range times, and the text
    // is then shown unchanged.
    if (!v.date.isValid()) return std::nullopt;
    if (m.capturedLength(4) > 0) {
        v.time = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                       m.capturedLength(6) > 0 ? m.captured(6).toInt() : 0);
        if (!v.time.isValid()) return std::nullopt;
        v.hasTime = true;
    } else {
        v.time = QTime(0, 0);
    }
    return v;
}

QString FormatDate(const DateTimeValue& v, const QString& format) {
    QString out;
    bool afterHour = false;  // "mm" right after an hour means minutes
    int i = 0;
    auto run = [&](QChar c) {
        int n = 0;
        while (i + n < format.size() && format[i + n].toLower() == c) ++n;
        return n;
    };
    while (i < format.size()) {
        const QChar c = format[i].toLower();
        int n = 1;
        if (c == u'y') {
            n = run(c);
            // Three or more y give the four-digit year, while one or two give its last two digits.
            out += n >= 3 ? QString::number(v.date.year()).rightJustified(4, u'0')
                          : QString::number(v.date.year() % 100).rightJustified(2, u'0');
        } else if (c == u'm') {
            n = run(c);
            const int value = afterHour ? v.time.minute() : v.date.month();
            out += n >= 2 ? QString::number(value).rightJustified(2, u'0') : QString::number(value);
            afterHour = false;
        } else if (c == u'd') {
            n = run(c);
            out += n >= 2 ? QString::number(v.date.day()).rightJustified(2, u'0') : QString::number(v.date.day());
        } else if (c == u'h') {
            n = run(c);
            out += n >= 2 ? QString::number(v.time.hour()).rightJustified(2, u'0') : QString::number(v.time.hour());
            afterHour = true;
        } else if (c == u'n') {
            n = run(c);
            out += n >= 2 ? QString::number(v.time.minute()).rightJustified(2, u'0') : QString::number(v.time.minute());
        } else if (c == u's') {
            n = run(c);
            out += n >= 2 ? QString::number(v.time.second()).rightJustified(2, u'0') : QString::number(v.time.second());
        } else {
            out += format[i];
            // A colon keeps the hour context and any other literal drops it, so "hh:mm" shows
            // minutes while "hh mm" shows the month.
            if (c != u':') afterHour = false;
        }
        i += n;
    }
    return out;
}

}  // namespace

QString FormatCellText(const QString& text, const QString& format) {
    if (format.isEmpty() || text.isEmpty()) return text;
    if (IsDateFormat(format)) {
        auto value = ParseDateText(text);
        return value ? FormatDate(*value, format) : text;
    }
    auto number = NumberOf(text);
    return number ? FormatNumber(*number, format) : text;
}

}  // namespace tavelin
