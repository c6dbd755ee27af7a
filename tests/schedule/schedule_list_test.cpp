// The schedule list: the rows and per-day counts built from the entry file, the header sort,
// the result and report-state cycles written back into the records, and the workbook export.
#include <gtest/gtest.h>

#include <QDate>
#include <QMouseEvent>
#include <QUrl>

#include "app/shared_services.h"
#include "data/entry_delete.h"
#include "platform/desktop.h"
#include "schedule/results_screen.h"
#include "support/schedule_page.h"

namespace tavelin {
namespace {

using ScheduleList = SchedulePage;

// Sends a move with no button held at (2, 2) of `control` directly to it, so the control's own
// move handling runs at once without a real cursor; the bold-link and help-line tests read its
// effect right after the call.
void Hover(QWidget* control) {
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(control, &move);
}

// Four entries: one dated inside the range, one whose entry date and deadline fall before 2011,
// one whose deadline is in 2036, and one that shares the first entry's deadline. Every entry gets
// a row whatever its dates. Only dates from 2011 to 2035 add to the per-day tables, and each date
// is judged on its own.
TEST_F(ScheduleList, RowsShowEveryEntryAndOnlyDatesFrom2011To2035AreCounted) {
    std::vector<EntryRecord> entries = {
        Entry("旅行券", "2024/1/5", "2024/2/3", "2024/2/3", "当選", "未"),
        Entry("早すぎる", "2010/12/1", "2010/12/31", "2024/2/3"),
        Entry("遅すぎる", "2035/12/1", "2036/01/01", "未定"),
        Entry("同じ締切", "2024/01/06", "2024/02/03", ""),
    };
    // The report date is set after Entry() so that the hidden seventh column has a value; the list
    // shows it zero-padded, as 2024/03/01.
    entries[0].当選連絡日 = "2024/3/1";
    // A stored own number of 9 is shown as it stands in hidden column 8 of row 4, while column 0
    // of that row still shows the row's position, 4.
    entries[3].自分_Rec = 9;
    WriteEntries(entries);

    // One fixed header row plus one row per entry: 1 + 4 = 5.
    ASSERT_EQ(list().Rows(), 5);
    ASSERT_EQ(list().Cols(), 9);
    const QStringList headers = {"", "懸賞名・景品", "応募日", "応募締切日", "当選発表日", "当選結果", "当選連絡", "当選連絡日", "自分Rec"};
    for (int col = 0; col < 9; ++col) EXPECT_EQ(list().Text(0, col), headers[col]);
    // Dates written unpadded, such as 2024/1/5, come back padded as 2024/01/05. Column 0 is the
    // row number and column 8 is the stored own number.
    const QStringList first = {"1", "旅行券", "2024/01/05", "2024/02/03", "2024/02/03", "当選", "未", "2024/03/01", "1"};
    for (int col = 0; col < 9; ++col) EXPECT_EQ(list().Text(1, col), first[col]) << col;
    // Out-of-range dates are still shown as written, and text such as 未定 passes through unchanged;
    // only the counting leaves them out.
    EXPECT_EQ(list().Text(2, 3), QStringLiteral("2010/12/31"));
    EXPECT_EQ(list().Text(3, 3), QStringLiteral("2036/01/01"));
    EXPECT_EQ(list().Text(3, 4), QStringLiteral("未定"));
    EXPECT_EQ(list().Text(4, 0), QStringLiteral("4"));
    EXPECT_EQ(list().Text(4, 8), QStringLiteral("9"));

    // Entries one and four share 2024/02/03 as their deadline, and entries one and two share it as
    // their announcement date. Both tables therefore count 2. Entry two's announcement counts even
    // though its other dates are out of range.
    EXPECT_EQ(DeadlineCountTable.At(QDate(2024, 2, 3)), 2);
    EXPECT_EQ(AnnouncementCountTable.At(QDate(2024, 2, 3)), 2);
    // 2010/12/31 lies before the range and 2036/01/01 after it. 2035/12/1 is only the third
    // entry's entry date, which the deadline table never counts.
    EXPECT_EQ(DeadlineCountTable.At(QDate(2010, 12, 31)), 0);
    EXPECT_EQ(DeadlineCountTable.At(QDate(2036, 1, 1)), 0);
    EXPECT_EQ(DeadlineCountTable.At(QDate(2035, 12, 1)), 0);

    EXPECT_TRUE(list().ColHidden(7));
    EXPECT_TRUE(list().ColHidden(8));
    EXPECT_EQ(list().ColWidth(0), 600);
    EXPECT_EQ(list().ColWidth(1), 2000);
    EXPECT_EQ(list().ColWidth(6), 200);
    EXPECT_EQ(list().RowHeight(0), 350);
    EXPECT_EQ(list().RowHeight(1), 400);
    EXPECT_EQ(list().CellAlignment(1, 0), FlexAlign::RightCenter);
    EXPECT_EQ(list().CellAlignment(1, 1), FlexAlign::LeftCenter);
    EXPECT_EQ(list().CellAlignment(1, 5), FlexAlign::CenterCenter);
    EXPECT_EQ(list().BackColorFixed(), QColor(165, 34, 50));

    // Writing an empty file leaves only the header row and zeroes the earlier counts, so a rebuild
    // starts each table from nothing rather than adding to the old one.
    WriteEntries({});
    EXPECT_EQ(list().Rows(), 1);
    EXPECT_EQ(DeadlineCountTable.At(QDate(2024, 2, 3)), 0);
    EXPECT_EQ(AnnouncementCountTable.At(QDate(2024, 2, 3)), 0);
}

TEST_F(ScheduleList, HeaderPressesAlternateTheDirectionAndARebuildKeepsIt) {
    WriteEntries({Entry("B", "", "", ""), Entry("C", "", "", ""), Entry("A", "", "", "")});
    // A right press on a header leaves the file order, so B stays first.
    Mouse(list(), "press", Inside(list(), 0, 1), Qt::RightButton);
    EXPECT_EQ(list().Text(1, 1), QStringLiteral("B"));
    // The first left press on column 1 sorts ascending, shows ▲ in the corner cell and puts A on
    // top.
    Mouse(list(), "press", Inside(list(), 0, 1));
    EXPECT_EQ(list().Text(0, 0), QStringLiteral("▲"));
    EXPECT_EQ(list().Text(1, 1), QStringLiteral("A"));
    // A press on a different column, column 0, gives ▼. The direction alternates across columns,
    // and descending row numbers put entry 3 first.
    Mouse(list(), "press", Inside(list(), 0, 0));
    EXPECT_EQ(list().Text(0, 0), QStringLiteral("▼"));
    EXPECT_EQ(list().Text(1, 0), QStringLiteral("3"));
    // A rebuild clears the arrow and restores file order. The press after it gives ▲, the
    // direction that follows the ▼ set before the rebuild.
    LoadScheduleList();
    EXPECT_EQ(list().Text(0, 0), QString());
    EXPECT_EQ(list().Text(1, 1), QStringLiteral("B"));
    Mouse(list(), "press", Inside(list(), 0, 1));
    EXPECT_EQ(list().Text(0, 0), QStringLiteral("▲"));
}

TEST_F(ScheduleList, ResultPressesCycleAndWriteTheRecordNamedInTheRow) {
    WriteEntries({Entry("一", "", "", "", "当選"), Entry("二", "", "", "", "未")});
    Mouse(list(), "press", Inside(list(), 0, 1));  // "一" stays first, "二" second
    Mouse(list(), "press", Inside(list(), 0, 1));  // descending: "二" now stands in row 1
    ASSERT_EQ(list().Text(1, 1), QStringLiteral("二"));
    // Right presses on row 1's result cell, which holds entry 2 after the sort, step it 未 → 当選 →
    // 落選 → 未. Each step is written to record 2, so the write follows the record the row names, not
    // the row's position.
    const char* expected[] = {"当選", "落選", "未"};
    for (const char* result : expected) {
        Mouse(list(), "press", Inside(list(), 1, 5), Qt::RightButton);
        EXPECT_EQ(list().Text(1, 5), QString::fromUtf8(result));
        EXPECT_EQ(Stored(2).当選結果, result);
        // The cell stays white whatever result it shows.
        EXPECT_EQ(list().CellBackColor(1, 5), QColor(255, 255, 255));
    }
    // Record 1, now in row 2, keeps its 当選 through every step.
    EXPECT_EQ(Stored(1).当選結果, "当選");
    // After each write the entry file is closed again, so no handle stays open under its file
    // number.
    EXPECT_FALSE(OpenFiles().IsOpen(kEntryFileNumber));
}

TEST_F(ScheduleList, ReportStateCyclesOnlyForAWin) {
    WriteEntries({Entry("外れ", "", "", "", "落選", "未"), Entry("当たり", "", "", "", "当選", "")});
    // Row 1 holds a loss, so a press on its report cell leaves 未 both shown and stored, and Label2
    // is not shown.
    Mouse(list(), "press", Inside(list(), 1, 6));
    EXPECT_EQ(list().Text(1, 6), QStringLiteral("未"));
    EXPECT_EQ(Stored(1).当選連絡, "未");
    EXPECT_FALSE(form8().Label2->isVisible());

    // For the win in row 2, whose report field starts empty, the first press gives 未, then 済,
    // Skip, and 未 again.
    const char* expected[] = {"未", "済", "Skip", "未"};
    for (const char* state : expected) {
        Mouse(list(), "press", Inside(list(), 2, 6));
        EXPECT_EQ(list().Text(2, 6), QString::fromUtf8(state));
        EXPECT_EQ(Stored(2).当選連絡, state);
    }
    // Cycling the state never fills the report date, even after passing through 済.
    EXPECT_EQ(Stored(2).当選連絡日, "");
}

TEST_F(ScheduleList, ARowWhoseRecordNumberNamesNoRecordChangesNothing) {
    std::vector<EntryRecord> entries = {Entry("番号違い", "", "", "", "未", "")};
    // Own number 5 names no record in a file of one record. A press must change neither the cell
    // nor the file's bytes, and must show no message.
    entries[0].自分_Rec = 5;
    WriteEntries(entries);
    const std::string before = ReadWholeFile(DataFolder() + "応募実績DB.dat");
    fixture.boxes.Clear();
    Mouse(list(), "press", Inside(list(), 1, 5));
    EXPECT_EQ(list().Text(1, 5), QStringLiteral("未"));
    EXPECT_EQ(ReadWholeFile(DataFolder() + "応募実績DB.dat"), before);
    EXPECT_TRUE(fixture.boxes.shown().empty());
}

TEST_F(ScheduleList, ExportKeepsTheSortOrderAndGivesTheListItsLayoutBack) {
    WriteEntries({Entry("B", "2024/01/01", "", ""), Entry("A", "2024/01/02", "", "")});
    std::vector<QUrl> opened;
    SetDesktopOpenerForTests([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // Ascending by name puts A before B, the reverse of file order. The sheet read back therefore
    // shows that the export follows the list's sort.
    Mouse(list(), "press", Inside(list(), 0, 1));
    const double width6 = list().ColWidth(6);
    // The export is run directly. The opener hook records the URL instead of launching anything,
    // and it is reset right after.
    form8().Xls出力1_Click();
    SetDesktopOpenerForTests(nullptr);

    EXPECT_EQ(list().FixedRows(), 1);
    EXPECT_EQ(list().FixedCols(), 1);
    EXPECT_EQ(list().ColWidth(6), width6);
    // Hidden columns 7 and 8 end the export at width 1100, while column 6 gets its earlier width
    // back.
    EXPECT_EQ(list().ColWidth(7), 1100);
    EXPECT_EQ(list().ColWidth(8), 1100);
    ASSERT_EQ(opened.size(), 1u);
    // The workbook goes to the program folder under a fixed name, and that same path is the one
    // handed to the opener.
    const std::string book = AddBackslash(ProgramFolder()) + "応募スケジュール.xls";
    EXPECT_EQ(opened[0].toLocalFile().toStdString(), book);

    // With no fixed rows or columns, the sheet reads back with the header in row 0 and the entries
    // from row 1.
    FlexGrid sheet;
    sheet.SetFixedRows(0);
    sheet.SetFixedCols(0);
    sheet.LoadGrid(book, "応募スケジュール");
    EXPECT_EQ(sheet.Text(0, 1), QStringLiteral("懸賞名・景品"));
    EXPECT_EQ(sheet.Text(1, 1), QStringLiteral("A"));
    EXPECT_EQ(sheet.Text(2, 1), QStringLiteral("B"));
}

TEST_F(ScheduleList, ExportFailureIsReportedAfterTheLayoutIsBack) {
    WriteEntries({Entry("A", "", "", "")});
    MakeFolders(AddBackslash(ProgramFolder()) + "応募スケジュール.xls/");  // a folder where the workbook goes
    fixture.boxes.Clear();
    // A folder stands at the workbook's path, so the export fails. The layout is restored first,
    // and then exactly one message reports the failure.
    form8().Xls出力1_Click();
    EXPECT_EQ(list().FixedRows(), 1);
    EXPECT_EQ(list().ColWidth(8), 1100);
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_TRUE(fixture.boxes.shown()[0].text.contains(QStringLiteral("Sub エラー発生 :  エクセル出力：　2146  ")));
}

TEST_F(ScheduleList, LinksHighlightAndOpenTheirPages) {
    // Hovering Label6 makes it bold and hovering Image1 undoes it. A click on Label7 hides this
    // page and shows form7.
    Hover(form8().Label6);
    EXPECT_TRUE(form8().Label6->font().bold());
    Hover(form8().Image1);
    EXPECT_FALSE(form8().Label6->font().bold());
    QTest::mouseClick(form8().Label7, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(form8().isVisible());
    EXPECT_TRUE(forms().form7->isVisible());
}

TEST_F(ScheduleList, EachControlWritesItsHelpLine) {
    const QString help = QStringLiteral("前の説明");
    const struct {
        QWidget* control;
        QString text;
    } hovers[] = {
        {form8().Xls出力1, QStringLiteral("表示されている応募内容をエクセルに転送します。マイクロソフトエクセルが必要です。")},
        {form8().Check2, QStringLiteral("当選結果列が 当選 で 当選連絡が　未 の場合　当選連絡用メールを配信する準備をします。")},
        {form8().Label6, QStringLiteral("応募済のデータから期間別の当選率や当選利益を集計します。")},
        {form8().Label7, QStringLiteral("応募済のデータを修正または新規保存します。　座標、フォントサイズを除く全データを修正出来ます。")},
        {form8().Image1, help},
        {form8().Command2[0], QStringLiteral("本年に切り替えます。月は変更しません。")},
        {form8().Command2[1], QStringLiteral("今月に切り替えます。")},
        {form8().Image4[0], QStringLiteral("前年に切り替えます。")},
        {form8().Image4[1], QStringLiteral("次年に切り替えます。")},
        {form8().Image5[0], QStringLiteral("前月に切り替えます。")},
        {form8().Image5[1], QStringLiteral("次月に切り替えます。")},
        {form8().Text1[0], help},
        {form8().Label1[2], help},
        {form8().Frame2, help},
        {&form8(), QString()},
    };
    // Each hover first resets the main window's help line. An unchanged line therefore proves that
    // the control writes nothing, and the empty text expected for the form proves that it clears
    // the line.
    for (const auto& hover : hovers) {
        ShowMouseHelp(help);
        Hover(hover.control);
        // The class name in the failure output tells which control failed.
        EXPECT_EQ(fixture.program->main().Label1->text(), hover.text) << hover.control->metaObject()->className();
    }
    ShowMouseHelp(help);
    // Moves over the list and over VSFlexGrid2 go through Mouse. The list's help text is matched
    // only by its start.
    Mouse(list(), "move", Inside(list(), 1, 1));
    EXPECT_TRUE(fixture.program->main().Label1->text().startsWith(QStringLiteral("登録されている応募実績を表示しています。")));
    Mouse(*form8().VSFlexGrid2, "move", Inside(*form8().VSFlexGrid2, 3, 1));
    EXPECT_EQ(fixture.program->main().Label1->text(), QStringLiteral("応募データのうち応募締切日■と当選発表日★を表示します。"));
}

// The width the grid's own fitting gives a column holding `text` in `font`.
double FittedWidth(const QFont& font, const QString& text) {
    // A two-row grid with the text in row 1; AutoSizeCols on column 0 alone gives the width the
    // list's own fitting would give.
    FlexGrid probe;
    probe.setFont(font);
    probe.SetRows(2);
    probe.SetCols(1);
    probe.SetText(1, 0, text);
    probe.AutoSizeCols(0, 0);
    return probe.ColWidth(0);
}

TEST_F(ScheduleList, TheRowNumberColumnWidensJustEnoughForFiveDigits) {
    // 9999 rows need at most four digits and keep the laid-out width of 600. The 10000th row's
    // five digits force a wider column.
    std::vector<EntryRecord> entries(9999, Entry("x", "", "", ""));
    WriteEntries(entries);
    EXPECT_EQ(list().ColWidth(0), 600);
    entries.push_back(Entry("x", "", "", ""));
    WriteEntries(entries);
    ASSERT_EQ(list().Text(10000, 0), QStringLiteral("10000"));
    const double needed = FittedWidth(list().font(), QStringLiteral("10000"));
    EXPECT_GT(needed, 600);  // the replacement font needs more than the laid-out width
    // The widened width is exactly what the grid's fitting gives for "10000" in the list's font,
    // not a fixed number.
    EXPECT_EQ(list().ColWidth(0), needed);

    // The program's own delete and append are followed row by row; the column follows the count.
    DeleteEntryRecord(10000);
    // After record 10000 is deleted, the rebuilt list has 9999 entries plus the header, 10000
    // rows, and column 0 returns to 600.
    LoadScheduleList();
    EXPECT_EQ(list().Rows(), 10000);
    EXPECT_EQ(list().ColWidth(0), 600);
    // The append uses the file functions directly: open the file, fill the shared buffer with own
    // number 10000, write record 10000, close the file, then rebuild.
    OpenEntryDb();
    EntryBuffer = Entry("y", "", "", "");
    EntryBuffer.自分_Rec = 10000;
    WriteEntryRecord(10000);
    OpenFiles().Close(kEntryFileNumber);
    LoadScheduleList();
    ASSERT_EQ(list().Text(10000, 1), QStringLiteral("y"));
    // Five digits again, so the width returns to the fitted value.
    EXPECT_EQ(list().ColWidth(0), needed);
}

}  // namespace
}  // namespace tavelin
