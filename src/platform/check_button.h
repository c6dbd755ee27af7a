// A check box drawn as a push button. It reports a mouse-down for every mouse button, with
// the shift state and the position in twips, and shows its check mark as a sunken state.
// A release over the button still emits clicked() for the few buttons that act on click.
#pragma once

#include <QPushButton>

namespace tavelin {

class CheckButton : public QPushButton {
    Q_OBJECT
public:
    explicit CheckButton(const QString& caption = QString(), QWidget* parent = nullptr);

signals:
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt.
    void mouseDown(int button, int shift, double x, double y);
    void mouseMoved(int button, int shift, double x, double y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A check-box button in the screens' red RGB(165,34,50) with white text, placed in twips.
CheckButton* RedCheckButton(const QString& caption, QWidget* parent, double left, double top, double width,
                            double height);

// The mouse button and shift codes of a Qt mouse event, as the handlers receive them.
int MouseButtonCode(Qt::MouseButtons buttons);
int ShiftCode(Qt::KeyboardModifiers modifiers);

}  // namespace tavelin
