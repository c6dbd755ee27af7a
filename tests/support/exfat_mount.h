// A real exFAT file system, as on a USB stick, for the tests that keep the program folder on
// one: an image made with mkfs.exfat on a loop device, mounted through FUSE. It needs root, a
// free loop device, /dev/fuse and the exFAT tools; where the machine lacks any of them, why()
// says which and the test that wanted it says so.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace tavelin {

class ExFatMount {
public:
    ExFatMount() { why_ = Mount(); }
    ~ExFatMount() {
        // Lazily when something still holds a file there, so that no mount outlives the test.
        if (mounted_ && Run(QStringLiteral("umount"), {mountPoint()}).isNull())
            Run(QStringLiteral("umount"), {QStringLiteral("-l"), mountPoint()});
        if (!loop_.isEmpty()) Run(QStringLiteral("losetup"), {QStringLiteral("-d"), loop_});
    }
    ExFatMount(const ExFatMount&) = delete;
    ExFatMount& operator=(const ExFatMount&) = delete;

    bool mounted() const { return mounted_; }
    // Why there is no mount; empty when there is one.
    const std::string& why() const { return why_; }
    QString mountPoint() const { return dir_.filePath(QStringLiteral("mnt")); }

private:
    static QString Tool(const QString& name) {
        return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin"),
                                                     QStringLiteral("/bin")});
    }
    // Runs `program` with `arguments`; its output when it ends well, a null string otherwise.
    QString Run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(Tool(program), arguments);
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            failed_ = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
            return {};
        }
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed() + QStringLiteral(" ");
    }
    std::string Mount() {
        if (::geteuid() != 0) return "a file system can be mounted only as root";
        for (const char* tool : {"mkfs.exfat", "mount.exfat-fuse", "losetup", "umount"})
            if (Tool(QString::fromLatin1(tool)).isEmpty()) return std::string(tool) + " is not installed";
        struct stat st {};
        if (::stat("/dev/fuse", &st) != 0) return "this machine has no /dev/fuse";
        if (!dir_.isValid()) return "no temporary folder";
        const QString image = dir_.filePath(QStringLiteral("exfat.img"));
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(64 << 20)) return "the image cannot be made";
        file.close();
        if (Run(QStringLiteral("mkfs.exfat"), {image}).isNull()) return failed_.toStdString();
        loop_ = Run(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image}).trimmed();
        if (loop_.isEmpty()) return "no loop device: " + failed_.toStdString();
        QDir(dir_.path()).mkdir(QStringLiteral("mnt"));
        if (Run(QStringLiteral("mount.exfat-fuse"), {loop_, mountPoint()}).isNull()) return failed_.toStdString();
        mounted_ = true;
        return {};
    }

    QTemporaryDir dir_;
    QString loop_;
    QString failed_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace tavelin
