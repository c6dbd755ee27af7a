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
    return message.buttons == MessageButtons::Ok ? kAnswerOk : kAnswerYes;
}

int ShowMessageBox(const QString& text, MessageButtons buttons, MessageIcon icon, const QString& title) {
    const QString shownTitle = title.isEmpty() ? kProgramName : title;
    if (activeRecorder) return activeRecorder->Answer({text, shownTitle, buttons, icon});

    QString display = text;
    display.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(ToQtIcon(icon), shownTitle, display,
                    buttons == MessageButtons::Ok ? QMessageBox::Ok : (QMessageBox::Yes | QMessageBox::No),
                    QApplication::activeWindow());
    const int result = box.exec();
    if (buttons == MessageButtons::Ok) return kAnswerOk;
    return result == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
}

}  // namespace tavelin
