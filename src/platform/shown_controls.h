// Keeps the keyboard on controls that are shown. Qt lets a control that is not shown have the
// focus: a page hidden while one of its controls has the focus hands it to the next control of
// that same hidden page, and a page shown again gives it to its first control that takes focus,
// even one inside a hidden frame, so that Space would press a button the user cannot see.
#pragma once

#include <QObject>

class QApplication;

namespace tavelin {

// Installed once on the application: a control that is not shown while its window is shown
// loses the focus the moment it gets it (nothing has the focus then), and a key or typed text
// sent to it is dropped.
class ShownControlsOnly : public QObject {
public:
    explicit ShownControlsOnly(QApplication& app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tavelin
