// Display formats of grid columns, in the spreadsheet runtime's notation: number formats such as
// "#,##0", "###,###,##0" or "###0.0", and date formats such as "yyyy/mm/dd". A cell shows its
// text through its column's format; the text itself stays as it was written.
#pragma once

#include <QString>

namespace tavelin {

// `text` shown through `format`:
// - a number format (made of #, 0, commas, one decimal point and literal characters around):
//   a text that reads as a number (ParseNumberText) is rounded to the format's decimals and
//   shown with digit grouping when the format has a comma before its decimal point, at least
//   as many integer digits as the format has 0s, and its sign ("-1,200");
// - a date format (holding y, m or d; tokens yyyy, yy, mm, m, dd, d, and hh, nn, ss for the
//   time): a text that reads as a date ("2020/1/5", "2020-01-05", "2020/01/05 10:30") is shown
//   in the format ("2020/01/05");
// - an empty format, or a text that does not read as the format's kind: the text unchanged.
QString FormatCellText(const QString& text, const QString& format);

}  // namespace tavelin
