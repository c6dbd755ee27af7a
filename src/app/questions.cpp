/*
 * Fills MessageLines from slot 1, ends the lines with "*", asks a Yes/No question, and keeps the
 * answer in LastAnswer.
 */
#include "app/questions.h"

#include "app/shared_services.h"
#include "platform/message_box.h"

namespace tavelin {

int AskQuestion(std::initializer_list<QString> lines) {
    int i = 1;
    for (const QString& line : lines) MessageLines[i++] = line;
    MessageLines[i] = QStringLiteral("*");
    LastAnswer = ShowMessageBox(BuildMessageText(), MessageButtons::YesNo, MessageIcon::Question);
    return LastAnswer;
}

}  // namespace tavelin
