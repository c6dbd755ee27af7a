// Mouse events of any widget as the screens' handlers take them: the button and shift codes
// and the position in twips relative to the widget, for every mouse button.
#pragma once

#include <QObject>

class QWidget;

namespace tavelin {

class MouseEvents : public QObject {
    Q_OBJECT
public:
    // Watches `widget` (turning its mouse tracking on); owned by the widget.
    static MouseEvents* Of(QWidget* widget);

signals:
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    void click();  // a left press released over the widget
    void dblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MouseEvents(QWidget* widget);
};

}  // namespace tavelin
