#include "platform/desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace tavelin {

namespace {
std::function<bool(const QUrl&)> testOpener;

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
}  // namespace

void SetDesktopOpenerForTests(std::function<bool(const QUrl&)> opener) { testOpener = std::move(opener); }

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
    if (!testOpener) {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (!soffice.isEmpty() &&
            QFileInfo(path).isAbsolute() &&
            QProcess::startDetached(soffice, {QStringLiteral("--view"), path}))
            return true;
    }
    return OpenLocalFile(path);
}

}  // namespace tavelin
