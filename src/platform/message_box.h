// The message-box service. Answers are those of the Windows message box: 1 OK, 3 Abort,
// 4 Retry, 5 Ignore, 6 Yes, 7 No.
// Tests queue answers beforehand and read back what was shown, so no box ever blocks a test.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace tavelin {

enum class MessageButtons { Ok, YesNo, AbortRetryIgnore };
enum class MessageIcon { None, Information, Question, Critical };

enum MessageAnswer : int { kAnswerOk = 1, kAnswerAbort = 3, kAnswerRetry = 4, kAnswerIgnore = 5, kAnswerYes = 6, kAnswerNo = 7 };

// The title every box carries unless one is given.
inline const QString kProgramName = QStringLiteral("Tavelin");

// Shows `text` (CR-only line ends shown as line breaks) and returns the answer. A text taller
// than the screen scrolls inside the box, whose buttons stay on the screen.
int ShowMessageBox(const QString& text, MessageButtons buttons, MessageIcon icon,
                   const QString& title = QString());

// What a box showed, for tests.
struct ShownMessage {
    QString text;
    QString title;
    MessageButtons buttons;
    MessageIcon icon;
};

// Test mode: boxes are not shown; each takes the next queued answer (with none queued: the
// chooser's answer when one is set, otherwise OK, Yes or Abort, the first button) and is
// recorded.
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void QueueAnswer(int answer) { answers_.push_back(answer); }
    void SetChooser(std::function<int(const ShownMessage&)> chooser) { chooser_ = std::move(chooser); }
    const std::vector<ShownMessage>& shown() const { return shown_; }
    void Clear() { shown_.clear(); answers_.clear(); }
    int Answer(const ShownMessage& message);

private:
    std::deque<int> answers_;
    std::function<int(const ShownMessage&)> chooser_;
    std::vector<ShownMessage> shown_;
};

}  // namespace tavelin
