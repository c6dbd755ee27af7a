/*
 * Runs the test executable again as a child process on a copy of a data folder and returns what
 * that child wrote. StartedFreshIn is the child's side. The parent passes MODE, the copy's path
 * and an output path as argv[1] to argv[3]. The child then uses the copy as its program folder and
 * must set exitCode to 0 itself once its output is written.
 */
#include "support/fresh_start.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include "platform/paths.h"
#include "platform/wait.h"

namespace tavelin {

std::optional<QByteArray> OutputOfAFreshStart(const std::string& folder, const QString& mode, const QString& platform) {
    QTemporaryDir copy;
    // Only DataCabinet is copied, so the child cannot change the caller's folder.
    std::filesystem::copy(folder + "/DataCabinet", copy.path().toStdString() + "/DataCabinet", std::filesystem::copy_options::recursive);
    const QString output = copy.filePath(QStringLiteral("output"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);  // what went wrong, in the test's output
    process.start(QCoreApplication::applicationFilePath(), {mode, copy.path(), output});
    // A run longer than two minutes or any nonzero exit counts as failure.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) return std::nullopt;
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

bool StartedFreshIn(const char* mode, int argc, char** argv, int& exitCode) {
    if (argc < 4 || std::string(argv[1]) != mode) return false;
    // Stays 1 until the caller has written its output, so an early end reads as failure to the
    // parent.
    exitCode = 1;
    SetWaitTimeScale(0);
    SetProgramFolderForTests(argv[2]);
    return true;
}

}  // namespace tavelin
