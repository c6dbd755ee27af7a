// Services every screen uses: the help line, the guidance line, message texts built from the
// shared message lines, the common error report and the press effect of the check-box buttons.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>

#include "platform/failure.h"
#include "platform/message_box.h"

class QWidget;

namespace tavelin {

class CheckButton;

// Lines 1 to 20 of the next message; "*" ends them. Index 0 is never used.
extern std::array<QString, 21> MessageLines;
// The answer of the most recent question or notice: 1 OK, 6 Yes, 7 No.
extern int LastAnswer;

// The decimal text of n. The texts of 0 to 32767 (row and record numbers) are made once and
// shared by every list that shows them.
QString NumberText(int n);

// The sixteen colours picked by index 0 to 15.
QColor PaletteColour(int index);

void ShowMouseHelp(const QString& text);
// Writes `text` into the help line whenever the pointer moves over `control`.
void HelpOnHover(QWidget* control, const QString& text);
void ShowGuidance(const QString& text, int colour);

// The text of a message box: each of `lines` followed by CR, two spaces and CR.
QString MessageText(const QStringList& lines);
// The text of MessageLines 1 to 20 up to the first "*".
QString BuildMessageText();

// Shows the lines as MessageLines 1 to n in a message box, keeps the answer in LastAnswer and
// returns it.
int ShowMessageLines(const QStringList& lines, MessageButtons buttons, MessageIcon icon);
// The same as a Yes/No question with the question icon.
int AskQuestion(const QStringList& lines);

// Closes every open file and reports the failure being handled at `location`.
void ShowErrorReport(const QString& location, const Failure& failure);
// The same for several failures at once, in one report (what the start-up could not make whole):
// each failure's number, message and remedy, one more line naming the file or folder it concerns
// where its message names none, and the files that keep old content it left.
void ShowErrorReport(const QString& location, const std::vector<Failure>& failures);

// What a check-box button does on press before it acts.
void PressEffect(CheckButton* button, double seconds = 0.1);

// Shows a workbook read-only in the spreadsheet viewer; a missing file shows nothing.
void OpenInExcel(const QString& path);

}  // namespace tavelin
