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
