// Dates as the program writes them: text "yyyy/mm/dd" (four-digit year, two-digit month and day).
#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace tavelin {

// The date a text spells as year, month and day separated by "/" or "-", with or without
// leading zeros ("2024/5/1", "2024-05-01"); nothing for any other text, the empty one included.
std::optional<QDate> ParseDateText(const QString& text);

// `date` as "yyyy/mm/dd".
QString DateText(const QDate& date);

// A text that spells a date, rewritten as "yyyy/mm/dd"; any other text unchanged.
QString FormatAsDate(const QString& text);

}  // namespace tavelin
