// Handing a mail address to the desktop leaves it out of the standard error: out of the
// platform's warnings, which still go there, and out of what the programs started print.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/atomic_file.h"
#include "platform/desktop.h"

namespace tavelin {
namespace {

// The standard error of this process sent to a file while the object lives.
class StandardErrorToFile {
public:
    explicit StandardErrorToFile(const std::string& path) : saved_(::dup(STDERR_FILENO)) {
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::fflush(stderr);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~StandardErrorToFile() {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

private:
    int saved_;
};

TEST(MailHandover, TheAddressReachesNeitherWarningsNorTheStartedProgramsOutput) {
    // A launcher that finds no mail client: the platform warns, the program it started prints
    // the address on the standard error it inherited.
    SetDesktopOpenerForTests([](const QUrl& url) {
        qWarning("Unable to detect a launcher for '%s'", qPrintable(url.toString()));
        QProcess launcher;
        launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        launcher.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo \"no client for $0\" >&2"),
                                                   url.toString()});
        launcher.waitForFinished();
        return false;
    });
    QTemporaryDir dir;
    const std::string log = dir.filePath(QStringLiteral("stderr.log")).toStdString();
    {
        const StandardErrorToFile redirected(log);
        EXPECT_FALSE(OpenMailTo(QStringLiteral("mailto:maker@example.com?body=taro.hagaki%40home.example")));
        std::fputs("written after the handover\n", stderr);
    }
    SetDesktopOpenerForTests(nullptr);
    const std::string logged = ReadWholeFile(log);
    EXPECT_EQ(logged.find("taro.hagaki"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Unable to detect a launcher for 'mailto:"), std::string::npos) << logged;
    EXPECT_NE(logged.find("written after the handover"), std::string::npos) << logged;
}

}  // namespace
}  // namespace tavelin
