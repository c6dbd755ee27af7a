// The mouse and keyboard as a user works them: mouse actions at a point of a window go through
// the window system, so whichever widget lies on top at that point receives them; keys go to
// the widget that has the focus.
#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <stdexcept>

namespace tavelin {

// The window (and the point in it) that shows point `local` of `widget`; the point defaults to
// the widget's centre.
struct WindowPoint {
    QWindow* window;
    QPoint at;
};

inline WindowPoint AtWindow(QWidget* widget, QPoint local = QPoint(-1, -1)) {
    if (local == QPoint(-1, -1)) local = widget->rect().center();
    QWidget* top = widget->window();
    top->show();
    QWindow* window = top->windowHandle();
    if (!window) throw std::runtime_error("the widget's window has no window handle");
    return {window, window->mapFromGlobal(widget->mapToGlobal(local))};
}

inline void ClickAt(QWidget* widget, QPoint local = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton) {
    const WindowPoint p = AtWindow(widget, local);
    p.window->requestActivate();
    QApplication::processEvents();
    QTest::mouseClick(p.window, button, {}, p.at);
}

inline void PressAt(QWidget* widget, QPoint local = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton) {
    const WindowPoint p = AtWindow(widget, local);
    QTest::mousePress(p.window, button, {}, p.at);
}

inline void ReleaseAt(QWidget* widget, QPoint local = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton) {
    const WindowPoint p = AtWindow(widget, local);
    QTest::mouseRelease(p.window, button, {}, p.at);
}

// A move to the point, with whatever buttons are held down.
inline void MoveAt(QWidget* widget, QPoint local = QPoint(-1, -1)) {
    const WindowPoint p = AtWindow(widget, local);
    QTest::mouseMove(p.window, p.at);
}

// Keys typed into the widget that has the focus.
inline QWidget* Focused() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) throw std::runtime_error("no widget has the focus");
    return focus;
}

inline void TypeIntoFocus(const char* text) { QTest::keyClicks(Focused(), QString::fromUtf8(text)); }

inline void KeyIntoFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Focused(), key, modifiers);
}

// Japanese text typed into `control` as an input method hands it over once it is converted.
inline void TypeJapanese(QWidget* control, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(control, &commit);
}

}  // namespace tavelin
