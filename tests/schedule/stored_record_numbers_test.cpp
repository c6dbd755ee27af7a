// The schedule list's clicks on an entry file left by the earlier program, whose stored own
// numbers are not all the entries' positions: after a delete every row names the record the
// file now names, a click that cannot be written leaves the cell showing what the file holds,
// and a press during a cycle's pause does not run a second cycle into the first.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <cerrno>

#include "data/entry_copy.h"
#include "support/old_entries.h"
#include "support/shown_entries.h"

namespace tavelin {
namespace {

class StoredRecordNumbers : public OldEntries {
protected:
    static std::string StoredResult(int n) { return EntryRecordOf(n).当選結果; }
    static std::string StoredState(int n) { return EntryRecordOf(n).当選連絡; }

    void ExpectTheListsOfAFreshStart() {
        const QStringList shown = ShownEntries(fixture.program->main());
        const QStringList fresh = ShownEntriesAfterAFreshStart(fixture.folder.path());
        ASSERT_EQ(shown.size(), fresh.size());
        for (qsizetype i = 0; i < shown.size(); ++i) ASSERT_EQ(shown[i], fresh[i]);
    }
};

TEST_F(StoredRecordNumbers, ADeleteOfAnEntryNoListShowedLeavesEveryRowNamingItsOwnRecord) {
    Menu(4);
    ASSERT_EQ(ScheduleList().Text(5, 8), "3");  // as the earlier program stored it
    ChooseInTheEditor(1);
    Press(Editor().Check3[2], {kAnswerYes});  // 新規保存: entry 13, chosen afterwards
    ASSERT_EQ(Entries().size(), 13u);
    Press(Editor().Check7, {kAnswerYes, kAnswerOk});
    ASSERT_EQ(Entries().size(), 12u);
    Press(Editor().Check2);  // back to the schedule page
    for (int row = 1; row <= kOldEntryCount; ++row) EXPECT_EQ(ScheduleList().Text(row, 8), QString::number(row)) << row;

    // A click on row 5 and on row 9 changes entries 5 and 9, and nothing else.
    const std::string before = EntryFileBytes();
    PressCell(ScheduleList(), 5, 5);
    PressCell(ScheduleList(), 9, 5);
    EXPECT_EQ(StoredResult(5), "当選");
    EXPECT_EQ(StoredResult(9), "落選");  // it had won
    for (int n : {1, 2, 3, 4, 6, 7, 8, 10, 11, 12})
        EXPECT_EQ(EntryFileBytes().substr(std::size_t(n - 1) * EntryRecord::kSize, EntryRecord::kSize),
                  before.substr(std::size_t(n - 1) * EntryRecord::kSize, EntryRecord::kSize))
            << n;
    ExpectTheListsOfAFreshStart();
}

// A click whose write fails (the entry file refuses to be written) is reported, and its cell
// shows what the file holds: the next click takes the next state, none is skipped.
TEST_F(StoredRecordNumbers, AClickThatCannotBeWrittenShowsWhatTheFileHolds) {
    struct Case {
        int col;
        int row;
        std::string (*stored)(int);
        const char* held;
        const char* next;
    };
    const Case cases[] = {{5, 2, &StoredResult, "未", "当選"}, {6, 3, &StoredState, "未", "済"}};
    Menu(4);
    for (const Case& c : cases) {
        const std::string file = ReadWholeFile(EntryFilePath());
        SetWriteFailureForTests([](WriteStep step, const std::string&) { return step == WriteStep::Write ? EACCES : 0; });
        fixture.boxes.Clear();
        PressCell(ScheduleList(), c.row, c.col);
        SetWriteFailureForTests(nullptr);
        EXPECT_TRUE(FailureReported()) << c.col;
        EXPECT_EQ(ReadWholeFile(EntryFilePath()), file) << c.col;
        EXPECT_EQ(ScheduleList().Text(c.row, c.col), QString::fromUtf8(c.held)) << c.col;
        PressCell(ScheduleList(), c.row, c.col);
        EXPECT_EQ(ScheduleList().Text(c.row, c.col), QString::fromUtf8(c.next)) << c.col;
        EXPECT_EQ(c.stored(c.row), c.next) << c.col;
    }
    ExpectTheListsOfAFreshStart();
}

// Events for a press and release of `button` in cell (row, col), queued to arrive at the next
// pass of the event loop: during a cycle's pause.
void QueuePress(FlexGrid& grid, int row, int col, Qt::MouseButton button) {
    const QPoint at = Inside(grid, row, col) + grid.ClientOrigin();
    QWidget* target = grid.childAt(at);
    ASSERT_NE(target, nullptr);
    const QPointF local = target->mapFrom(&grid, at);
    const QPointF global = target->mapToGlobal(local);
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, local, global, button, button, {}));
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, local, global, button, {}, {}));
}

TEST_F(StoredRecordNumbers, APressDuringTheStateCyclesPauseIsIgnored) {
    Menu(4);
    Settle();
    QueuePress(ScheduleList(), 3, 6, Qt::RightButton);
    Mouse(ScheduleList(), "press", Inside(ScheduleList(), 3, 6), Qt::RightButton);
    Mouse(ScheduleList(), "release", Inside(ScheduleList(), 3, 6), Qt::RightButton);
    Settle();
    EXPECT_EQ(StoredState(3), "済");
    EXPECT_EQ(ScheduleList().Text(3, 6), "済");
    // Once the cycle is over, presses count again.
    PressCell(ScheduleList(), 3, 6, Qt::RightButton);
    EXPECT_EQ(StoredState(3), "Skip");
    ExpectTheListsOfAFreshStart();
}

}  // namespace
}  // namespace tavelin
