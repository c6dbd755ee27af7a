#include "platform/desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tavelin {

namespace {
std::function<bool(const QUrl&)> testOpener;

bool Open(const QUrl& url) {
    if (testOpener) return testOpener(url);
    return QDesktopServices::openUrl(url);
}

// A mail address carries the user's nickname and e-mail address, and the platform names the
// whole address in its warnings when no mail client takes it ("Unable to detect a launcher
// for 'mailto:…'"). While one is handed over, whatever follows "mailto:" in a message is left
// out before the message goes on to where messages go.
QtMessageHandler forwardTo = nullptr;

void WithoutMailAddress(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    static const QString kScheme = QStringLiteral("mailto:");
    const qsizetype at = message.indexOf(kScheme, 0, Qt::CaseInsensitive);
    const QString kept = at < 0 ? message : message.left(at + kScheme.size()) + QStringLiteral("…");
    if (forwardTo) forwardTo(type, context, kept);
}

class MailAddressOutOfMessages {
public:
    MailAddressOutOfMessages() { forwardTo = qInstallMessageHandler(WithoutMailAddress); }
    ~MailAddressOutOfMessages() { qInstallMessageHandler(forwardTo); }
    MailAddressOutOfMessages(const MailAddressOutOfMessages&) = delete;
    MailAddressOutOfMessages& operator=(const MailAddressOutOfMessages&) = delete;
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
    const MailAddressOutOfMessages guard;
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
