#include "platform/message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>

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

// A message box that never outgrows its screen. It is sized to its text as any message box is;
// where that is taller than the screen's free height, the text scrolls inside the box, which
// then fills that height with its buttons in view. A box whose text fits is left as it is.
class ScreenFittingBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // The first show sizes the box to its text and places it. A message box sizes itself to its
    // text again when it is shown again (restored from its icon) and on every layout request,
    // which would undo the scrolling: once its text scrolls, the box keeps the size it was
    // fitted to.
    void showEvent(QShowEvent* event) override {
        if (scroll_) return QDialog::showEvent(event);
        QMessageBox::showEvent(event);
        FitToScreen();
    }
    bool event(QEvent* event) override {
        return scroll_ && event->type() == QEvent::LayoutRequest ? QDialog::event(event) : QMessageBox::event(event);
    }
    // A change of style lays the box out anew around its whole text, out of the scroll area: it
    // is fitted again.
    void changeEvent(QEvent* event) override {
        QMessageBox::changeEvent(event);
        if (scroll_ && !scroll_->isAncestorOf(Label())) {
            delete scroll_;
            scroll_ = nullptr;
            FitToScreen();
        }
    }

private:
    QLabel* Label() const { return findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }
    void FitToScreen();

    QScrollArea* scroll_ = nullptr;  // where the text scrolls
};

// The height of the title bar and borders around `box`: 40 until the window system has told
// them, as Qt assumes when it places a dialog.
int FrameHeight(const QWidget& box) {
    const int told = box.frameGeometry().height() - box.height();
    return told > 0 ? told : 40;
}

void ScreenFittingBox::FitToScreen() {
    const int most = screen()->availableGeometry().height() - FrameHeight(*this);
    auto* grid = qobject_cast<QGridLayout*>(layout());
    QLabel* label = Label();
    if (height() <= most || !grid || !label) return;
    grid->activate();  // the label at its place in the box as sized to the whole text
    const QSize shown = label->size();
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setWidgetResizable(true);  // the label as wide as the view and as tall as its lines
    delete grid->replaceWidget(label, scroll_);
    label->setWordWrap(true);  // its lines wrapped again beside the scroll bar
    scroll_->setWidget(label);
    scroll_->setFixedSize(shown.width(), std::max(shown.height() - (height() - most), label->fontMetrics().height()));
    setFixedSize(width(), most);
    adjustPosition(parentWidget());  // centred again at its new height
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
    ScreenFittingBox box(ToQtIcon(icon), shownTitle, display, QMessageBox::NoButton, QApplication::activeWindow());
    for (const Choice& c : choices) box.addButton(c.button);
    const int result = box.exec();
    for (const Choice& c : choices)
        if (result == c.button) return c.answer;
    return choices.back().answer;  // closed without a button: the last (No, Ignore) or OK
}

}  // namespace tavelin
