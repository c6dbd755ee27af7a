// The win report: a won entry reported to the program's maker by e-mail, prepared in a panel of
// the schedule page and handed to the system's mail program as a "mailto:" address.
#pragma once

#include <QString>

namespace tavelin {

// Where win reports go; fixed when the program is built.
extern const QString WinReportRecipient;

// Hands "mailto:" + recipient + "?subject=" + subject + "&body=" + body to the mail program;
// subject and body come percent-encoded. Nothing is sent and the outcome is not awaited.
void OpenMailDraft(const QString& recipient, const QString& subject, const QString& body);

// The subject and the body of a win report (each text percent-encoded, lines joined by the
// encoded CR LF) for the prize and the report form's nine labels and values.
QString WinReportSubject(const QString& prize);
QString WinReportBody(const QStringList& labels, const QStringList& values);

}  // namespace tavelin
