// The start-up's report of cut sets as a user sees it on a screen. However many notes it holds,
// the box fits the screen with its buttons in view and every note in its text, which scrolls
// where the screen is too small for it; Return closes it and the main window comes. A report
// that fits is the size any message box of its text is.
#include <gtest/gtest.h>

#include <fstream>

#include "support/cut_sets.h"
#include "support/report_on_screen.h"

namespace tavelin {
namespace {

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class StartupReportOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.Start());
        session.fixture.Stop();
    }

    // Cuts `count` saved-side pairs before their last rename and edits each .rtf afterwards, as
    // a user may with another program: a note each, naming the .rtf and its kept old content.
    // Returns the names of the .rtf files.
    std::vector<QString> CutPairsEditedAfterwards(int count) {
        std::vector<QString> names;
        for (int n = 2; n < 2 + count; ++n) {
            const SetFiles pair = SavedSidePair(n);
            WriteText(pair[0].first, "{\\rtf1 old side " + std::to_string(n) + "}");
            WriteText(pair[1].first, "old side " + std::to_string(n));
            EXPECT_TRUE(CutBeforeTheLastRename(pair));
            WriteText(pair[0].first, "{\\rtf1 edited by the user}");
            names.push_back(QString::fromStdString(std::filesystem::path(pair[0].first).filename().string()));
        }
        return names;
    }

    OldDataSession session;
};

const QSize kScreens[] = {{1280, 1024}, {1024, 768}};

TEST_F(StartupReportOnScreen, EightNotesFitTheScreenAndEveryNoteCanBeRead) {
    const std::vector<QString> edited = CutPairsEditedAfterwards(8);
    for (const QSize& size : kScreens) {
        SCOPED_TRACE(size.height());
        const StartOnScreen start = StartOnAScreen(session.fixture.folder.path(), size);
        ASSERT_TRUE(start.ran);
        ASSERT_EQ(start.boxes.size(), 1u);
        const BoxOnScreen& report = start.boxes[0];
        EXPECT_EQ(report.screen, QRect(QPoint(), size));
        EXPECT_TRUE(report.screen.contains(report.box)) << report.box.x() << "," << report.box.y() << " " << report.box.width() << "×"
                                                        << report.box.height();
        ASSERT_FALSE(report.buttons.empty());
        for (const QRect& button : report.buttons) EXPECT_TRUE(report.box.contains(button));
        for (const QString& name : edited) EXPECT_TRUE(report.text.contains(u'/' + name + u'\n')) << name.toStdString();
        EXPECT_EQ(report.text.count(QStringLiteral("元のデータ：")), 8);
        EXPECT_GT(report.textSize.height(), report.box.height());  // so it scrolls
        EXPECT_GE(report.reachable.width(), report.textSize.width());
        EXPECT_GE(report.reachable.height(), report.textSize.height());
        EXPECT_TRUE(report.focused);
        EXPECT_TRUE(report.closedByReturn);
        EXPECT_TRUE(start.mainWindowShown);
    }
}

TEST_F(StartupReportOnScreen, AReportThatFitsKeepsItsSize) {
    CutPairsEditedAfterwards(1);
    for (const QSize& size : kScreens) {
        SCOPED_TRACE(size.height());
        const StartOnScreen start = StartOnAScreen(session.fixture.folder.path(), size);
        ASSERT_TRUE(start.ran);
        ASSERT_EQ(start.boxes.size(), 1u);
        EXPECT_EQ(start.boxes[0].box.size(), start.boxes[0].plain);
        EXPECT_EQ(start.boxes[0].reachable, start.boxes[0].textSize);
        EXPECT_TRUE(start.boxes[0].closedByReturn);
        EXPECT_TRUE(start.mainWindowShown);
    }
}

}  // namespace
}  // namespace tavelin
