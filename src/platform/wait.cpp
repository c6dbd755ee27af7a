/*
 * Waits by polling a monotonic clock and running pending events between half-millisecond sleeps,
 * with each wait scaled by one shared factor.
 */
#include "platform/wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace tavelin {

namespace {
double timeScale = 1.0;
}

void SetWaitTimeScale(double scale) { timeScale = scale; }

void DoEvents() { QCoreApplication::processEvents(); }

void WaitSeconds(double seconds) {
    if (seconds <= 0) return;
    const qint64 totalNs = static_cast<qint64>(seconds * timeScale * 1e9);
    // A scale of 0, or a wait that scales below a nanosecond, still runs the pending events once.
    if (totalNs <= 0) {
        DoEvents();
        return;
    }
    QElapsedTimer clock;  // monotonic: a wait over midnight lasts its given time
    clock.start();
    while (clock.nsecsElapsed() < totalNs) {
        DoEvents();
        QThread::usleep(500);
    }
}

}  // namespace tavelin
