/*
 * Checks the shared services on their global state: MessageLines and the text built from it, the
 * error report with its message box and the closing of open files, opening a workbook through the
 * desktop opener, the help and guidance labels, and the message-box recorder. As that state
 * outlives a test, each test resets what it changes, such as the desktop opener and forms().
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "address_side/contest_screen.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "app/shared_services.h"
#include "platform/desktop.h"
#include "platform/file_table.h"
#include "platform/message_box.h"

namespace tavelin {
namespace {

// Fills MessageLines from index 1 on; entries past the given lines keep what they held before.
void SetLines(std::initializer_list<const char*> lines) {
    int i = 1;
    for (const char* line : lines) MessageLines[i++] = QString::fromUtf8(line);
}

TEST(BuildMessageText, FollowsEachLineWithCrSpacesCrUpToTheStar) {
    SetLines({"*", "left over"});
    EXPECT_EQ(BuildMessageText(), QString());
    SetLines({"A", "B", "*", "left over"});
    EXPECT_EQ(BuildMessageText(), QStringLiteral("A\r  \rB\r  \r"));
    for (int i = 1; i <= 20; ++i) MessageLines[i] = QStringLiteral("x");
    EXPECT_EQ(BuildMessageText(), QStringLiteral("x\r  \r").repeated(20));
}

// The report at "Sub 設定int_読込 :  2129   "; `keptLines` is the text of the lines naming the
// files that keep old content.
QString ExpectedReport(const char* number, const char* message, const char* remedy, const QString& keptLines = {}) {
    // Header, location, number, description and remedy each end with CR, two spaces and CR, an
    // empty remedy included; then come the kept-file lines, the closing line and one empty line.
    return QStringLiteral("===== Subroutine　Error ====\r  \r") +
           QStringLiteral("エラーの場所： Sub 設定int_読込 :  2129   \r  \r") +
           QStringLiteral("　エラー番号： ") + QString::fromUtf8(number) + QStringLiteral("\r  \r") +
           QStringLiteral("　エラー内容： ") + QString::fromUtf8(message) + QStringLiteral("\r  \r") +
           QStringLiteral("　エラー処置： ") + QString::fromUtf8(remedy) + QStringLiteral("\r  \r") + keptLines +
           QStringLiteral("操作で復旧出来ない場合は プログラムの再起動をお願いします。\r  \r\r  \r");
}

// The first n lines of a message text, each with the CR, two spaces and CR that follow it.
QString FirstLines(const QString& text, int n) {
    // Each search starts at the end of the last separator found and moves past its four
    // characters; for n = 2, "A\r  \rB\r  \rC" gives "A\r  \rB\r  \r".
    qsizetype end = 0;
    for (int i = 0; i < n; ++i) end = text.indexOf(QStringLiteral("\r  \r"), end) + 4;
    return text.left(end);
}

// Error 63 puts the failure's detail "x" after its description, while 53 shows only its own
// description. LastAnswer is set to 6 beforehand to show the reports leave it alone, and both open
// file numbers end up closed.
TEST(ShowErrorReport, ShowsMessageAndRemedyByNumberAndClosesEveryFile) {
    QTemporaryDir dir;
    OpenFiles().Open(kEntryFileNumber, (dir.path() + "/e").toStdString());
    OpenFiles().Open(kEntryScratchNumber, (dir.path() + "/s").toStdString());
    MessageBoxRecorder boxes;
    LastAnswer = 6;
    const QString location = QStringLiteral("Sub 設定int_読込 :  2129   ");
    ShowErrorReport(location, Failure(429));
    ShowErrorReport(location, Failure(63, "x"));
    ShowErrorReport(location, Failure(53, "x"));
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[0].text,
              ExpectedReport("429", "マイクロソフトエクセルで表示する仕様になっています。",
                             "互換エクセルでは機能しない場合があります。"));
    EXPECT_EQ(boxes.shown()[1].text, ExpectedReport("63", "レコード番号が不正です。 x", ""));
    EXPECT_EQ(boxes.shown()[2].text, ExpectedReport("53", "指定のファイルが見つかりません。", ""));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("エラー発生表示"));
    EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Information);
    EXPECT_EQ(boxes.shown()[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(LastAnswer, 6);
    EXPECT_FALSE(OpenFiles().IsOpen(kEntryFileNumber));
    EXPECT_FALSE(OpenFiles().IsOpen(kEntryScratchNumber));
}

// The report has seven lines and one more for each file keeping old content: 12 such files fill
// MessageLines up to the "*" in line 20, 13 leave no room for it, 30 go far beyond.
TEST(ShowErrorReport, NamesEveryFileKeepingOldContentHoweverManyAndHoldsWhatFitsInMessageLines) {
    MessageBoxRecorder boxes;
    for (const int count : {0, 12, 13, 30}) {
        std::vector<std::string> kept;
        QString keptLines;
        for (int i = 1; i <= count; ++i) {
            kept.push_back("/data/保存前-" + std::to_string(i) + ".dat");
            keptLines += QStringLiteral("　元のデータ： ") + QString::fromStdString(kept.back()) +
                         QStringLiteral(" に残っています。\r  \r");
        }
        // Filling every entry first means a line the report failed to write would show up in
        // BuildMessageText as "left over".
        MessageLines.fill(QStringLiteral("left over"));
        ShowErrorReport(QStringLiteral("Sub 設定int_読込 :  2129   "), Failure(53).KeepingOldContentIn(kept));
        ASSERT_EQ(boxes.shown().size(), 1u) << count;
        const QString shown = boxes.shown()[0].text;
        EXPECT_EQ(shown, ExpectedReport("53", "指定のファイルが見つかりません。", "", keptLines)) << count;
        EXPECT_EQ(BuildMessageText(), FirstLines(shown, std::min(7 + count, 20))) << count;
        if (count == 0) {
            EXPECT_EQ(MessageLines[8], QStringLiteral("*"));
        }
        boxes.Clear();
    }
}

// A missing path and a folder never reach the opener and show nothing. An existing file whose
// viewer does not start gives one report at its own location with error 429's remedy, and a viewer
// that starts adds no report; `opened` counts only the two calls for the book.
TEST(OpenInExcel, MissingFileShowsNothingAndAnUnstartableViewerReports429) {
    QTemporaryDir dir;
    MessageBoxRecorder boxes;
    bool viewerStarts = false;
    int opened = 0;
    SetDesktopOpenerForTests([&](const QUrl&) {
        ++opened;
        return viewerStarts;
    });
    OpenInExcel(dir.path() + "/missing.xls");
    OpenInExcel(dir.path());  // a folder is not a workbook
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(boxes.shown().empty());

    const QString book = dir.path() + "/book.xls";
    // Opening for writing creates the empty file; only its existence counts here.
    QFile(book).open(QIODevice::WriteOnly);
    OpenInExcel(book);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("Sub エラー発生 :  エクセル起動:　4126  ")));
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("互換エクセルでは機能しない場合があります。")));
    viewerStarts = true;
    OpenInExcel(book);
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(opened, 2);
    SetDesktopOpenerForTests(nullptr);
}

// ShowMouseHelp writes its text as given, and an empty text clears the label. ShowGuidance puts a
// space before its text and colours it with palette colour 12, (255, 0, 0). forms() is reset at
// the end so that no later test reaches these local forms.
TEST(HelpAndGuidanceLines, WriteTheirLabels) {
    MDIForm1 main;
    Form1 form1;
    forms().mdiForm1 = &main;
    forms().form1 = &form1;
    ShowMouseHelp(QStringLiteral("宛先を入力します。"));
    EXPECT_EQ(main.Label1->text(), QStringLiteral("宛先を入力します。"));
    ShowMouseHelp(QString());
    EXPECT_EQ(main.Label1->text(), QString());
    ShowGuidance(QStringLiteral("保存しました。"), 12);
    EXPECT_EQ(form1.Label26->text(), QStringLiteral(" 保存しました。"));
    EXPECT_EQ(form1.Label26->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(PaletteColour(1), QColor(0, 0, 128));
    EXPECT_EQ(PaletteColour(14), QColor(255, 255, 0));
    forms() = Forms{};
}

// The queued No answers the Yes/No box; with the queue empty, the Ok box returns kAnswerOk. Both
// boxes are titled with the program name.
TEST(MessageBox, QueuedAnswersAreTakenInOrderAndTheProgramNameIsTheTitle) {
    MessageBoxRecorder boxes;
    boxes.QueueAnswer(kAnswerNo);
    EXPECT_EQ(ShowMessageBox(QStringLiteral("q"), MessageButtons::YesNo, MessageIcon::Question), kAnswerNo);
    EXPECT_EQ(ShowMessageBox(QStringLiteral("n"), MessageButtons::Ok, MessageIcon::None), kAnswerOk);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Tavelin"));
    EXPECT_EQ(boxes.shown()[1].icon, MessageIcon::None);
}

}  // namespace
}  // namespace tavelin
