#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace tavelin {

namespace {
MessageBoxRecorder* activeRecorder = nullptr;

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

MessageBoxRecorder::MessageBoxRecorder() { activeRecorder = this; }

MessageBoxRecorder::~MessageBoxRecorder() {
    if (activeRecorder == this) activeRecorder = nullptr;
}

int MessageBoxRecorder::Answer(const ShownMessage& message) {
    shown_.push_back(message);
    if (!answers_.empty()) {
        int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    if (chooser_) return chooser_(message);
    switch (message.buttons) {
    case MessageButtons::Ok: return kAnswerOk;
    case MessageButtons::YesNo: return kAnswerYes;
    case MessageButtons::AbortRetryIgnore: return kAnswerAbort;
    }
    return kAnswerOk;
}

int ShowMessageBox(const QString& text, MessageButtons buttons, MessageIcon icon, const QString& title) {
    const QString shownTitle = title.isEmpty() ? kProgramName : title;
    if (activeRecorder) return activeRecorder->Answer({text, shownTitle, buttons, icon});

    QString display = text;
    display.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    static const std::vector<Choice> ok = {{QMessageBox::Ok, kAnswerOk}};
    static const std::vector<Choice> yesNo = {{QMessageBox::Yes, kAnswerYes}, {QMessageBox::No, kAnswerNo}};
    static const std::vector<Choice> abortRetryIgnore = {
        {QMessageBox::Abort, kAnswerAbort}, {QMessageBox::Retry, kAnswerRetry}, {QMessageBox::Ignore, kAnswerIgnore}};
    const std::vector<Choice>& choices =
        buttons == MessageButtons::Ok ? ok : buttons == MessageButtons::YesNo ? yesNo : abortRetryIgnore;
    QMessageBox box(ToQtIcon(icon), shownTitle, display, QMessageBox::NoButton, QApplication::activeWindow());
    for (const Choice& c : choices) box.addButton(c.button);
    const int result = box.exec();
    for (const Choice& c : choices)
        if (result == c.button) return c.answer;
    return choices.back().answer;  // closed without a button: the last (No, Ignore) or OK
}

}  // namespace tavelin
