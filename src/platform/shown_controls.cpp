#include "platform/shown_controls.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace tavelin {

namespace {

// A control the user cannot see in a window that is shown.
bool Unseen(const QWidget* control) { return control && !control->isVisible() && control->window()->isVisible(); }

void TakeFocusFromUnseen(QWidget* control) {
    if (Unseen(control) && control->hasFocus()) control->clearFocus();
}

bool IsKeyboardInput(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride ||
           type == QEvent::InputMethod;
}

}  // namespace

ShownControlsOnly::ShownControlsOnly(QApplication& app) : QObject(&app) {
    app.installEventFilter(this);
    // The focus is taken away once Qt is done with the change that gave it: taken away at once,
    // it would be handed straight back by the page window's own answer to the change.
    connect(&app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!Unseen(now)) return;
        QMetaObject::invokeMethod(
            this, [control = QPointer<QWidget>(now)] { TakeFocusFromUnseen(control); }, Qt::QueuedConnection);
    });
}

bool ShownControlsOnly::eventFilter(QObject* watched, QEvent* event) {
    if (!IsKeyboardInput(event->type()) || !watched->isWidgetType()) return false;
    auto* control = static_cast<QWidget*>(watched);
    if (!Unseen(control)) return false;
    TakeFocusFromUnseen(control);
    return true;
}

}  // namespace tavelin
