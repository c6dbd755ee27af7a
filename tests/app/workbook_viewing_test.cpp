// The statistics and schedule pages' workbooks are shown by LibreOffice's viewer when it can open
// a window, by the desktop's opener when the viewer cannot start or fails at once, and a
// workbook nothing can show is reported in Japanese. The viewer here is a script that records
// how it was called and then does what each case needs.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <csignal>

#include "app/shared_services.h"
#include "platform/desktop.h"
#include "platform/message_box.h"

namespace tavelin {
namespace {

struct ViewerCase {
    const char* name;
    const char* viewer;  // what the viewer does after recording its call; nullptr: none installed
    bool canShowWindows;  // a display plug-in lies beside it
    bool openerShows;
    bool viewerCalled;
    int opened;
    bool reported;
};

const ViewerCase kCases[] = {
    {"fails at once", "exit 1", true, true, true, 1, false},
    {"fails at once, no opener", "exit 1", true, false, true, 1, true},
    {"is killed at once", "kill -KILL $$", true, true, true, 1, false},
    {"cannot start", nullptr, true, true, false, 1, false},
    {"none installed, no opener", nullptr, false, false, false, 1, true},
    {"hands the file to a running viewer", "exit 0", true, false, true, 0, false},
    {"has no GUI", "exit 0", false, true, false, 1, false},
    {"keeps running", "echo $$ > \"$(dirname \"$0\")/pid\"; exec sleep 60", true, false, true, 0, false},
};

void WriteExecutable(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// The viewer folder of a case: soffice (a script, or one whose interpreter is missing when the
// case has none that starts) and a display plug-in when the case can show windows.
void MakeViewer(const QString& folder, const ViewerCase& c) {
    if (c.viewer)
        WriteExecutable(folder + "/soffice", QByteArray("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/called\"\n") + c.viewer + "\n");
    else if (c.canShowWindows)
        WriteExecutable(folder + "/soffice", "#!/nonexistent/sh\n");
    if (c.canShowWindows) WriteExecutable(folder + "/libvclplug_genlo.so", "");
}

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(WorkbookViewing, TheViewerOrElseTheOpenerShowsTheWorkbookOrTheFailureIsReported) {
    QTemporaryDir dir;
    const QString book = dir.path() + "/応募当選実績.xls";
    QFile(book).open(QIODevice::WriteOnly);
    for (const ViewerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir viewerFolder;
        MakeViewer(viewerFolder.path(), c);
        int opened = 0;
        SetDesktopOpenerForTests([&](const QUrl& url) {
            EXPECT_EQ(url, QUrl::fromLocalFile(book));
            ++opened;
            return c.openerShows;
        });
        SetWorkbookViewerFolderForTests(viewerFolder.path());
        MessageBoxRecorder boxes;

        OpenInExcel(book);

        SetWorkbookViewerFolderForTests(QString());
        SetDesktopOpenerForTests(nullptr);
        if (const QString pid = ReadText(viewerFolder.path() + "/pid"); !pid.isEmpty()) ::kill(pid.trimmed().toInt(), SIGTERM);
        const QString called = ReadText(viewerFolder.path() + "/called");
        EXPECT_EQ(called, c.viewerCalled ? "--view\n" + book + "\n" : QString());
        EXPECT_EQ(opened, c.opened);
        ASSERT_EQ(boxes.shown().size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("エクセル起動")));
            EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("マイクロソフトエクセルで表示する仕様になっています。")));
        }
    }
}

}  // namespace
}  // namespace tavelin
