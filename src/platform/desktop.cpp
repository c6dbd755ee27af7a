#include "platform/desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace tavelin {

namespace {
std::function<bool(const QUrl&)> testOpener;
QString testViewerFolder;

bool Open(const QUrl& url) {
    if (testOpener) return testOpener(url);
    return QDesktopServices::openUrl(url);
}

// A mail address carries the user's nickname and e-mail address, and it would reach the logs
// two ways when no mail client takes it: the platform names the whole address in its warning
// ("Unable to detect a launcher for 'mailto:…'"), and the launcher it starts (xdg-open, gio)
// prints it on the standard error it inherits. While an address is handed over, a message
// keeps nothing after "mailto:" and the programs started get no standard error.
QtMessageHandler forwardTo = nullptr;
int realStandardError = -1;

// Points the standard error at `fd`, writing out what is buffered first.
void SetStandardError(int fd) {
    std::fflush(stderr);
    ::dup2(fd, STDERR_FILENO);
}

void WithoutMailAddress(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    static const QString kScheme = QStringLiteral("mailto:");
    const qsizetype at = message.indexOf(kScheme, 0, Qt::CaseInsensitive);
    const QString kept = at < 0 ? message : message.left(at + kScheme.size()) + QStringLiteral("…");
    const int silenced = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    SetStandardError(realStandardError);
    if (forwardTo) forwardTo(type, context, kept);
    SetStandardError(silenced);
    ::close(silenced);
}

class MailAddressKeptOutOfLogs {
public:
    MailAddressKeptOutOfLogs() {
        realStandardError = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (realStandardError >= 0 && nowhere >= 0) SetStandardError(nowhere);
        if (nowhere >= 0) ::close(nowhere);
        forwardTo = qInstallMessageHandler(WithoutMailAddress);
    }
    ~MailAddressKeptOutOfLogs() {
        qInstallMessageHandler(forwardTo);
        if (realStandardError < 0) return;
        SetStandardError(realStandardError);
        ::close(realStandardError);
        realStandardError = -1;
    }
    MailAddressKeptOutOfLogs(const MailAddressKeptOutOfLogs&) = delete;
    MailAddressKeptOutOfLogs& operator=(const MailAddressKeptOutOfLogs&) = delete;
};

// LibreOffice's soffice, when it can open a window. A build without a GUI (Debian's -nogui
// packages, which the tests install) has no display plug-in (libvclplug_*) beside it: asked to
// view a file it shows nothing and may still end with status 0.
QString WorkbookViewer() {
    if (testOpener && testViewerFolder.isEmpty()) return {};
    const QStringList where = testViewerFolder.isEmpty() ? QStringList() : QStringList{testViewerFolder};
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"), where);
    if (soffice.isEmpty()) return {};
    const QDir program = QFileInfo(QFileInfo(soffice).canonicalFilePath()).dir();
    if (program.entryList({QStringLiteral("libvclplug_*")}, QDir::Files).isEmpty()) return {};
    return soffice;
}

// A viewer still running after this long is showing the workbook; one that ended with a failure
// before then did not (it found no display, or could not read the file).
constexpr int kQuickFailureMs = 3000;

// Starts `viewer --view path`. True unless it could not be started or failed at once; a viewer
// that goes on running is left running, beyond the end of this program too. One that ends at
// once with success has handed the file to a viewer already running. While it waits, the
// windows go on painting; what the user does meanwhile waits until it is known.
bool StartViewer(const QString& viewer, const QString& path) {
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(viewer, {QStringLiteral("--view"), path});
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (process->state() != QProcess::NotRunning && !process->waitForFinished(50)) {
        if (clock.elapsed() >= kQuickFailureMs) {
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
            return true;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    const bool handedOver = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return handedOver;
}
}  // namespace

void SetDesktopOpenerForTests(std::function<bool(const QUrl&)> opener) { testOpener = std::move(opener); }

void SetWorkbookViewerFolderForTests(const QString& folder) { testViewerFolder = folder; }

bool OpenWebAddress(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) return false;
    return Open(url);
}

bool OpenLocalFile(const QString& path) { return Open(QUrl::fromLocalFile(path)); }

bool OpenMailTo(const QString& address) {
    const QUrl url(address);
    if (!url.isValid() || url.scheme().toLower() != "mailto") return false;
    const MailAddressKeptOutOfLogs guard;
    return Open(url);
}

bool ViewWorkbook(const QString& path) {
    const QString viewer = WorkbookViewer();
    if (!viewer.isEmpty() && QFileInfo(path).isAbsolute() && StartViewer(viewer, path)) return true;
    return OpenLocalFile(path);
}

}  // namespace tavelin
