// The program's QApplication: Qt's own texts read Japanese, a control that is not shown takes
// no focus and no key, and a failure that no handler on its way reported is reported with the
// common error report when it reaches the event loop, and the program goes on.
#pragma once

#include <QApplication>
#include <QTranslator>

namespace tavelin {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator qtTexts_;
};

// Reports a failure that escaped every handler: the common error report for a failure of the
// program's own, the nearest failure number for a failure of the platform.
void ReportUnhandledFailure(const std::exception_ptr& failure);

}  // namespace tavelin
