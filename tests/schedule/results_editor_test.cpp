// The results editor on the whole program: the three grids loaded from the entry file, choosing
// and sorting entries, the editing rules, the developer views, the saves, the delete and the
// clear, checked on the grids, the message boxes and the entry file's bytes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <climits>
#include <filesystem>

#include "address_side/contest_screen.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "app/shared_services.h"
#include "data/entry_copy.h"
#include "data/entry_delete.h"
#include "data/entry_file.h"
#include "platform/atomic_file.h"
#include "platform/failure.h"
#include "platform/paths.h"
#include "schedule/results_grids.h"
#include "schedule/results_screen.h"
#include "schedule/schedule_screen.h"
#include "support/program_fixture.h"

namespace tavelin {
namespace {

const QColor kCyan(0, 255, 255);
const QColor kWhite(255, 255, 255);

std::string EntryPath() { return DataFolder() + "応募実績DB.dat"; }

// An entry with the given address lines, prize, saved message side and entry date; the other
// fields carry values that show where each one lands.
EntryRecord Entry(std::initializer_list<const char*> lines, const char* prize, const char* postcard = "",
                  const char* entryDate = "2024/03/01") {
    EntryRecord r;
    int i = 1;
    for (const char* line : lines) r.AddressLine[std::size_t(i++)] = line;
    for (int k = 1; k <= 7; ++k) {
        r.FSize[std::size_t(k)] = 10.5f;
        r.縦位置[std::size_t(k)] = float(10 + k);
        r.横位置[std::size_t(k)] = 5;
    }
    r.懸賞名懸賞 = prize;
    r.応募内容rtf = postcard;
    r.応募日 = entryDate;
    r.応募締切日 = "2024/03/31";
    r.当選発表日 = "2024/04/30";
    r.当選結果 = "未";
    r.備考 = "メモ";
    r.保存年月日 = "2024/3/2";
    r.当選連絡 = "未";
    r.自分_Rec = 99;  // the grids show the position in the file, not this
    r.応募者DB_Rec = 2;
    return r;
}

void WriteEntries(const std::vector<EntryRecord>& records) {
    std::string bytes;
    for (const EntryRecord& r : records) bytes += EncodeEntryRecord(r);
    WriteFileAtomically(EntryPath(), bytes);
}

std::vector<EntryRecord> StoredEntries() { return DecodeEntryRecords(ReadWholeFile(EntryPath())); }

void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A press or click at the centre of a grid cell, sent to the part of the grid showing it.
void MouseOnCell(FlexGrid& grid, int row, int col, bool clickIt, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint at = grid.CellRect(row, col).center() + grid.ClientOrigin();
    QWidget* target = grid.childAt(at);
    ASSERT_NE(target, nullptr);
    const QPoint local = target->mapFrom(&grid, at);
    if (clickIt)
        QTest::mouseClick(target, button, {}, local);
    else
        QTest::mouseMove(target, local);
}

class ResultsEditor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture.Start());
        fixture.program->main().resize(1400, 900);
        fixture.program->main().show();
        ReselectEntryRow = 0;
    }
    Form7& form7() { return *forms().form7; }
    FlexGrid& full() { return *form7().VSFlexGrid1; }
    FlexGrid& list() { return *form7().VSFlexGrid2; }
    FlexGrid& editor() { return *form7().VSFlexGrid3; }
    // Writes the entries and opens the editor as the schedule page does.
    void Open(const std::vector<EntryRecord>& records) {
        WriteEntries(records);
        HidePage(forms().form8);
        ShowPage(&form7());
        LoadResultsGrids();
        Settle();
    }
    // Presses a button with the answers queued for its boxes.
    void Press(CheckButton* button, std::initializer_list<int> answers = {}) {
        fixture.boxes.Clear();
        for (int answer : answers) fixture.boxes.QueueAnswer(answer);
        emit button->mouseDown(1, 0, 0, 0);
    }
    QStringList Shown() const {
        QStringList texts;
        for (const ShownMessage& m : fixture.boxes.shown()) texts << m.text;
        return texts;
    }
    QString Value(int row) { return editor().Text(row, 1); }
    int MarkedRows() {
        int marked = 0;
        for (int r = 1; r < list().Rows(); ++r) marked += list().CellBackColor(r, 1) == kCyan;
        return marked;
    }
    ProgramFixture fixture;
};

// Three entries whose saved message sides order them F0012, F0003, none.
std::vector<EntryRecord> ThreeEntries() {
    return {Entry({"東京都"}, "米5kg", "F0003.rtf", "2020/1/5"),
            Entry({}, "空の宛先", ""),
            Entry({"〒200-0002", "大阪府", "北区", "ビル", "株式会社", "", "係"}, "旅行", "F0012.rtf")};
}

TEST_F(ResultsEditor, LoadFillsTheFullGridTheListAndTheEditor) {
    Open(ThreeEntries());
    ASSERT_EQ(full().Rows(), 4);
    ASSERT_EQ(full().Cols(), 45);
    EXPECT_EQ(full().Text(0, 1), QStringLiteral("郵便番号"));
    EXPECT_EQ(full().Text(0, 8), QStringLiteral("FSize1"));
    EXPECT_EQ(full().Text(0, 12), QStringLiteral("縦位置2"));
    EXPECT_EQ(full().Text(0, 44), QStringLiteral("応募者DB_Rec"));
    // Descending by the saved message side; numbered from the top; field 43 the file position.
    const char* const prizes[] = {"", "旅行", "米5kg", "空の宛先"};
    const char* const positions[] = {"", "3", "1", "2"};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(full().Text(r, 0), QString::number(r));
        EXPECT_EQ(full().Text(r, 30), QString::fromUtf8(prizes[r]));
        EXPECT_EQ(full().Text(r, 43), QString::fromUtf8(positions[r]));
    }
    EXPECT_EQ(full().Text(1, 8), QStringLiteral("10.5"));
    EXPECT_EQ(full().Text(1, 9), QStringLiteral("11"));
    EXPECT_EQ(full().Text(1, 12), QStringLiteral("12"));
    EXPECT_EQ(full().Text(2, 31), QStringLiteral("2020/01/05"));
    EXPECT_EQ(full().Text(2, 40), QStringLiteral("2024/03/02"));
    EXPECT_EQ(full().Text(2, 44), QStringLiteral("2"));

    // The list: line 7 after an empty line 6; line 1 alone; no address at all.
    const char* const expected[4][7] = {
        {},
        {"1", "", "係", "旅行", "2024/03/01", "2024/03/02", "3"},
        {"2", "", "東京都", "米5kg", "2020/01/05", "2024/03/02", "1"},
        {"", "", "", "", "", "", ""},
    };
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(list().Text(r, c), QString::fromUtf8(expected[r][c])) << r << "," << c;
    EXPECT_EQ(list().Text(0, 1), QStringLiteral("宛先1"));
    EXPECT_EQ(list().Text(0, 6), QStringLiteral("#Rec"));
    EXPECT_TRUE(list().ColHidden(5));
    EXPECT_TRUE(list().ColHidden(6));
    EXPECT_EQ(list().RowHeight(3), 550);

    // Row 1 is marked and shown; the editor names its rows after the full grid's headers.
    EXPECT_EQ(ReselectEntryRow, 1);
    EXPECT_EQ(MarkedRows(), 1);
    EXPECT_EQ(list().CellBackColor(1, 6), kCyan);
    EXPECT_EQ(editor().Text(0, 0), QStringLiteral("項目"));
    EXPECT_EQ(editor().Text(0, 1), QStringLiteral("内容"));
    for (int k = 1; k <= 44; ++k) {
        EXPECT_EQ(editor().Text(k, 0), full().Text(0, k));
        EXPECT_EQ(Value(k), full().Text(1, k));
    }
    for (int k : {1, 7, 29, 38, 40, 41}) EXPECT_FALSE(editor().RowHidden(k)) << k;
    for (int k : {8, 28, 39, 42, 43, 44}) EXPECT_TRUE(editor().RowHidden(k)) << k;
    EXPECT_EQ(editor().CellBackColor(43, 1), QColor(240, 240, 240));
    EXPECT_EQ(editor().RowHeight(29), 700);
}

TEST_F(ResultsEditor, EmptyEntryFileLeavesOnlyHeadersAndAnEmptyEditor) {
    Open(ThreeEntries());
    Open({});
    EXPECT_EQ(full().Rows(), 1);
    EXPECT_EQ(list().Rows(), 1);
    EXPECT_EQ(ReselectEntryRow, 0);
    for (int k = 1; k <= 44; ++k) EXPECT_EQ(Value(k), QString()) << k;
}

TEST_F(ResultsEditor, TheRememberedRowIsClampedAtEveryLoad) {
    const struct {
        std::int16_t before, after;
    } cases[] = {{0, 1}, {-5, 1}, {2, 2}, {99, 3}};
    for (const auto& c : cases) {
        ReselectEntryRow = c.before;
        Open(ThreeEntries());
        EXPECT_EQ(ReselectEntryRow, c.after) << c.before;
        EXPECT_EQ(list().CellBackColor(c.after, 1), kCyan);
        EXPECT_EQ(Value(43), full().Text(c.after, 43));
    }
}

TEST_F(ResultsEditor, ChoosingARowShowsItsEntryAlsoAfterAHeaderSort) {
    Open(ThreeEntries());
    MouseOnCell(list(), 2, 2, true);
    EXPECT_EQ(ReselectEntryRow, 2);
    EXPECT_EQ(Value(30), QStringLiteral("米5kg"));
    EXPECT_EQ(list().CellBackColor(1, 1), kWhite);
    EXPECT_EQ(list().CellBackColor(2, 3), kCyan);

    // First left press on the header: ascending by 景品, the empty row first.
    MouseOnCell(list(), 0, 3, true);
    EXPECT_EQ(list().Text(0, 0), QStringLiteral("▲"));
    EXPECT_EQ(form7().EntryListSortOrder.Direction(), 1);
    EXPECT_EQ(list().Text(3, 3), QStringLiteral("旅行"));
    // The marked entry stays marked; a row chosen now shows the entry it lists.
    EXPECT_EQ(list().CellBackColor(2, 1), kCyan);
    EXPECT_EQ(list().Text(2, 3), QStringLiteral("米5kg"));
    MouseOnCell(list(), 3, 1, true);
    EXPECT_EQ(ReselectEntryRow, 1);
    EXPECT_EQ(Value(30), QStringLiteral("旅行"));
    EXPECT_EQ(MarkedRows(), 1);
    EXPECT_EQ(full().Text(1, 30), QStringLiteral("旅行"));  // the full grid keeps its order
    // A right press changes nothing; the next left press sorts descending.
    MouseOnCell(list(), 0, 3, true, Qt::RightButton);
    EXPECT_EQ(list().Text(3, 3), QStringLiteral("旅行"));
    MouseOnCell(list(), 0, 3, true);
    EXPECT_EQ(list().Text(0, 0), QStringLiteral("▼"));
    EXPECT_EQ(list().Text(1, 3), QStringLiteral("旅行"));

    // The entry without address lines lists an empty row: choosing it empties the editor.
    for (int r = 1; r <= 3; ++r)
        if (list().Text(r, 0).isEmpty()) MouseOnCell(list(), r, 2, true);
    EXPECT_EQ(ReselectEntryRow, 0);
    EXPECT_EQ(Value(30), QString());

    // A reload brings the full grid's order back; the direction goes on alternating.
    Press(form7().Check1);
    EXPECT_EQ(list().Text(1, 3), QStringLiteral("旅行"));
    EXPECT_EQ(list().Text(0, 0), QString());
    MouseOnCell(list(), 0, 3, true);
    EXPECT_EQ(list().Text(0, 0), QStringLiteral("▲"));
}

TEST_F(ResultsEditor, EditingRulesOfTheFieldEditor) {
    Open(ThreeEntries());
    FlexGrid& e = editor();
    e.SetRow(42);
    EXPECT_EQ(e.Editable(), FlexEdit::None);
    e.SetRow(34);
    EXPECT_EQ(e.Editable(), FlexEdit::KeyboardMouse);
    EXPECT_EQ(e.ColComboList(1), QStringLiteral("|未|当選|落選"));
    e.SetRow(37);
    EXPECT_EQ(e.ColComboList(1), QString());

    const struct {
        int row;
        const char* typed;
        const char* kept;
    } cases[] = {
        {31, "２０２４／０３／０１", "2024/03/01"},
        {1, "〒１２３－４５６７", "〒123-4567"},
        {38, "ｈｔｔｐｓ：／／Ｅｘ．ｊｐ", "https://Ex.jp"},  // letters keep their case
        {37, "ＡＢＣ　メモ", "ＡＢＣ　メモ"},                  // notes stay as typed
        {30, "ＰＣ", "ＰＣ"},
    };
    for (const auto& c : cases) {
        e.SetText(c.row, 1, QString::fromUtf8(c.typed));
        emit e.afterEdit(c.row, 1);
        EXPECT_EQ(Value(c.row), QString::fromUtf8(c.kept)) << c.row;
    }
}

// Whether the text of a grid cell, wrapped in the cell, fits its height (the grid keeps a pixel
// above and below it, two at each side and the grid line).
bool ShowsWholeText(const FlexGrid& grid, int row, int col) {
    const QRect cell = grid.CellRect(row, col);
    const QRect needed =
        grid.fontMetrics().boundingRect(QRect(0, 0, cell.width() - 5, INT_MAX), Qt::TextWordWrap, grid.Text(row, col));
    return needed.height() <= cell.height() - 2;
}

// The editor's addressee text and URL rows grow to the lines their values wrap to (they were
// cut at the top and bottom), for the chosen entry and for an edit; a value that needs less
// gives the row back its laid-out height.
TEST_F(ResultsEditor, WrappedValuesOfTheFieldEditorShowWhole) {
    EntryRecord wordy = Entry({"〒000-0000"}, "キャベツ");
    wordy.募集要項コピー = "〒000-0000 サンプル郵便局私書箱1号 夏野菜サンプルキャンペーン事務局 「夏野菜サンプルキャンペーン」係";
    wordy.募集URL = "https://www.example.com/natsuyasai-campaign/";
    Open({wordy, Entry({"東京都"}, "短い")});
    for (int row : {29, 38}) {
        EXPECT_TRUE(ShowsWholeText(editor(), row, 1)) << row;
        EXPECT_GT(editor().RowHeight(row), row == 29 ? 700 : 340) << row;
    }
    MouseOnCell(list(), 2, 1, true);
    ASSERT_EQ(Value(30), QStringLiteral("短い"));
    EXPECT_EQ(editor().RowHeight(29), 700);
    EXPECT_EQ(editor().RowHeight(38), 340);
    editor().SetText(38, 1, QStringLiteral("ｈｔｔｐｓ：／／ｗｗｗ．ｅｘａｍｐｌｅ．ｃｏｍ／ｎａｔｓｕｙａｓａｉ－ｃａｍｐａｉｇｎ／"));
    emit editor().afterEdit(38, 1);
    Settle();
    EXPECT_EQ(Value(38), QStringLiteral("https://www.example.com/natsuyasai-campaign/"));
    EXPECT_TRUE(ShowsWholeText(editor(), 38, 1));
}

TEST_F(ResultsEditor, DeveloperViews) {
    Open(ThreeEntries());
    form7().Command5_Click();
    EXPECT_EQ(full().Text(0, 1), QStringLiteral("01 郵便番号"));
    EXPECT_EQ(full().Text(0, 44), QStringLiteral("44 応募者DB_Rec"));
    form7().Command5_Click();
    EXPECT_EQ(full().Text(0, 1), QStringLiteral("郵便番号"));

    form7().Command8_Click();
    EXPECT_FALSE(list().ColHidden(6));
    EXPECT_FALSE(editor().RowHidden(43));
    EXPECT_EQ(editor().Text(1, 0), QStringLiteral("1/郵便番号"));
    editor().SetRow(42);
    EXPECT_EQ(editor().Editable(), FlexEdit::None);
    Press(form7().Check1);
    EXPECT_TRUE(list().ColHidden(6));
    EXPECT_TRUE(editor().RowHidden(43));
    EXPECT_EQ(editor().Text(1, 0), QStringLiteral("郵便番号"));

    form7().Command4_Click();
    EXPECT_TRUE(full().isVisible());
    EXPECT_FALSE(list().isVisible());
    EXPECT_TRUE(form7().Command5->isVisible());
    form7().Command4_Click();
    EXPECT_FALSE(full().isVisible());
    EXPECT_TRUE(editor().isVisible());
    EXPECT_FALSE(form7().Command5->isVisible());
}

TEST_F(ResultsEditor, ScreenLayoutHelpAndResize) {
    Open(ThreeEntries());
    EXPECT_EQ(form7().Check3[1]->text(), QStringLiteral("修正保存"));
    EXPECT_EQ(form7().Check2->geometry(), QRect(896, 2, 69, 29));
    EXPECT_EQ(form7().Check7->palette().color(QPalette::Button), QColor(165, 34, 50));
    EXPECT_FALSE(form7().Command4->isVisible());
    MouseOnCell(editor(), 1, 1, false);
    EXPECT_EQ(forms().mdiForm1->Label1->text(), QStringLiteral("修正保存または新規保存で修正結果を確定して下さい。"));
    QTest::mouseMove(form7().Check3[2], QPoint(5, 5));
    EXPECT_EQ(forms().mdiForm1->Label1->text(),
              QStringLiteral("表示されている応募者実績データを新規に登録します。　重複防止機能はありませんのでご注意ください。"));
    QTest::mouseMove(&form7(), QPoint(2, 600));
    EXPECT_EQ(forms().mdiForm1->Label1->text(), QString());
    // The clear button, the developer buttons and the full grid leave the help line alone.
    form7().Command4->setVisible(true);
    form7().Command4_Click();
    ShowMouseHelp(QStringLiteral("x"));
    for (QWidget* quiet : std::initializer_list<QWidget*>{form7().Check6, form7().Command4, form7().Command5})
        QTest::mouseMove(quiet, QPoint(5, 5));
    MouseOnCell(full(), 1, 1, false);
    EXPECT_EQ(forms().mdiForm1->Label1->text(), QStringLiteral("x"));
    form7().Command4_Click();

    form7().resize(1000, 700);
    Settle();
    EXPECT_EQ(full().width(), 1000 - 12 - 47);
    EXPECT_EQ(full().height(), 700 - 44 - 27);
    EXPECT_EQ(list().height(), 700 - 46 - 27);
    EXPECT_EQ(list().width(), 549);
    form7().resize(100, 40);  // too small: the grids keep their sizes
    EXPECT_EQ(list().height(), 700 - 46 - 27);
}

TEST_F(ResultsEditor, AnEntryFileThatCannotBeReadIsReported) {
    Open(ThreeEntries());
    std::filesystem::remove(EntryPath());
    std::filesystem::create_directory(EntryPath());
    Press(form7().Check1);
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(fixture.boxes.shown()[0].title, QStringLiteral("エラー発生表示"));
    EXPECT_TRUE(Shown()[0].contains(QStringLiteral("Sub LoadResultsGrids :  7101   ")));
}

TEST_F(ResultsEditor, BackRebuildsTheSchedulePageAndShowsIt) {
    Open(ThreeEntries());
    Press(form7().Check2);
    Settle();
    EXPECT_FALSE(form7().isVisible());
    EXPECT_TRUE(forms().form8->isVisible());
}

// ---- Saves, delete and clear.

std::string Bytes(const EntryRecord& r) { return EncodeEntryRecord(r); }

// The list row that lists entry record `n`.
int ListRowOf(FlexGrid& list, int n) {
    for (int r = 1; r < list.Rows(); ++r)
        if (list.Text(r, 6) == QString::number(n)) return r;
    return 0;
}

TEST_F(ResultsEditor, NewSaveAppendsTheShownEntryAndChoosesIt) {
    Open(ThreeEntries());
    MouseOnCell(list(), ListRowOf(list(), 1), 2, true);
    Press(form7().Check3[2], {kAnswerYes});
    ASSERT_EQ(Shown(), QStringList{QStringLiteral("現在表示されているデータを新規に保存します。\r  \r注意：重複確認はしていません。"
                                                  "\r  \r実行しますか?\r  \r")});
    EXPECT_EQ(fixture.boxes.shown()[0].icon, MessageIcon::Question);
    const std::vector<EntryRecord> stored = StoredEntries();
    ASSERT_EQ(stored.size(), 4u);
    // Every field as the editor showed it: the dates as the grids format them, field 43 the
    // new record's position.
    EntryRecord expected = ThreeEntries()[0];
    expected.自分_Rec = 4;
    expected.応募日 = "2020/01/05";
    expected.保存年月日 = "2024/03/02";
    EXPECT_EQ(Bytes(stored[3]), Bytes(expected));
    for (int n = 0; n < 3; ++n) EXPECT_EQ(Bytes(stored[std::size_t(n)]), Bytes(ThreeEntries()[std::size_t(n)]));
    // The new record is the chosen entry after the reload.
    EXPECT_EQ(Value(43), QStringLiteral("4"));
    EXPECT_EQ(full().Text(ReselectEntryRow, 43), QStringLiteral("4"));
    EXPECT_EQ(list().CellBackColor(ListRowOf(list(), 4), 1), kCyan);
    EXPECT_EQ(MarkedRows(), 1);
}

TEST_F(ResultsEditor, OverwriteSaveWritesTheEditedEntryOnlyAfterYes) {
    Open(ThreeEntries());
    MouseOnCell(list(), ListRowOf(list(), 3), 2, true);
    editor().SetText(34, 1, QStringLiteral("当選"));
    editor().SetText(37, 1, QStringLiteral("新しいメモ"));
    editor().SetText(44, 1, QStringLiteral("5"));
    const std::string before = ReadWholeFile(EntryPath());
    Press(form7().Check3[1], {kAnswerNo});
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("現在表示されているデータを上書保存します。\r  \r実行しますか?\r  \r")});
    EXPECT_EQ(ReadWholeFile(EntryPath()), before);

    Press(form7().Check3[1], {kAnswerYes});
    const std::vector<EntryRecord> stored = StoredEntries();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2].当選結果, "当選");
    EXPECT_EQ(stored[2].備考, "新しいメモ");
    EXPECT_EQ(stored[2].応募者DB_Rec, 5);
    EXPECT_EQ(stored[2].自分_Rec, 3);
    EXPECT_EQ(before.substr(0, 2 * EntryRecord::kSize), ReadWholeFile(EntryPath()).substr(0, 2 * EntryRecord::kSize));
    EXPECT_EQ(Value(37), QStringLiteral("新しいメモ"));
    EXPECT_EQ(Value(43), QStringLiteral("3"));
}

TEST_F(ResultsEditor, SavesRefuseADateRowThatIsNoDate) {
    const struct {
        int row;
        const char* text;
        bool refused;
    } cases[] = {
        {31, "", true}, {32, "2024/13/01", true}, {33, "いつか", true}, {31, "2020/1/5", false},
    };
    for (const auto& c : cases) {
        Open(ThreeEntries());
        const std::string before = ReadWholeFile(EntryPath());
        const QColor colour = editor().CellBackColor(c.row, 1);
        editor().SetText(c.row, 1, QString::fromUtf8(c.text));
        Press(form7().Check3[1], {kAnswerYes});
        if (c.refused) {
            ASSERT_EQ(Shown().size(), 1) << c.text;
            EXPECT_EQ(Shown()[0], QStringLiteral("無効な日付を指定しています。修正してください。   ") + QString::fromUtf8(c.text));
            EXPECT_EQ(fixture.boxes.shown()[0].icon, MessageIcon::None);
            EXPECT_EQ(editor().CellBackColor(c.row, 1), colour);
            EXPECT_EQ(ReadWholeFile(EntryPath()), before) << c.text;
        } else {
            EXPECT_EQ(StoredEntries()[2].応募日, c.text);  // stored as typed
        }
    }
}

TEST_F(ResultsEditor, ClearEmptiesTheEditorOrGivesItBack) {
    Open(ThreeEntries());
    QStringList shownBefore;
    for (int k = 1; k <= 44; ++k) shownBefore << Value(k);
    Press(form7().Check6, {kAnswerNo});
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown()[0].startsWith(QStringLiteral("現在表示されているデータを消去しました。\r  \rこのまま修正保存をクリックすると")));
    for (int k = 1; k <= 44; ++k) EXPECT_EQ(Value(k), shownBefore[k - 1]) << k;
    EXPECT_EQ(editor().CellBackColor(30, 1), kWhite);

    Press(form7().Check6, {kAnswerYes});
    for (int k = 1; k <= 43; ++k) EXPECT_EQ(Value(k), QString()) << k;
    EXPECT_EQ(Value(44), QStringLiteral("2"));  // the applicant number is never emptied
    EXPECT_EQ(editor().CellBackColor(43, 1), QColor(240, 240, 240));

    // After the clear: the delete has no record, the saves first meet the date check.
    const std::string before = ReadWholeFile(EntryPath());
    Press(form7().Check7);
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("選択したデータレコードが不適切です。\r  \r")});
    EXPECT_EQ(fixture.boxes.shown()[0].icon, MessageIcon::Question);
    Press(form7().Check3[1], {kAnswerYes});
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("無効な日付を指定しています。修正してください。   ")});
    for (int row : {31, 32, 33}) editor().SetText(row, 1, QStringLiteral("2025/01/01"));
    // 修正保存 without a record number is refused; nothing is written.
    Press(form7().Check3[1], {kAnswerYes});
    EXPECT_EQ(Shown().last(), QStringLiteral("選択したデータレコードが不適切です。\r  \r"));
    EXPECT_EQ(ReadWholeFile(EntryPath()), before);
    // 新規保存 appends the dates with the standard layout of a new entry's lines.
    Press(form7().Check3[2], {kAnswerYes});
    const std::vector<EntryRecord> stored = StoredEntries();
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[3].AddressLine[1], "");
    EXPECT_EQ(stored[3].応募日, "2025/01/01");
    EXPECT_EQ(stored[3].FSize[7], 10);
    EXPECT_EQ(stored[3].縦位置[3], 13);
    EXPECT_EQ(stored[3].横位置[1], 5);
    EXPECT_EQ(stored[3].自分_Rec, 4);
    EXPECT_EQ(stored[3].応募者DB_Rec, 2);
}

TEST_F(ResultsEditor, NewSaveIntoAFullEntryFileIsReportedAndWritesNothing) {
    Open(ThreeEntries());
    std::filesystem::resize_file(EntryPath(), std::uintmax_t(32767) * EntryRecord::kSize);
    Press(form7().Check3[2], {kAnswerYes});
    ASSERT_EQ(Shown().size(), 2);
    EXPECT_EQ(fixture.boxes.shown()[1].title, QStringLiteral("エラー発生表示"));
    EXPECT_TRUE(Shown()[1].contains(QStringLiteral("　エラー番号： 6")));
    EXPECT_EQ(std::filesystem::file_size(EntryPath()), std::uintmax_t(32767) * EntryRecord::kSize);
}

std::vector<EntryRecord> FiveEntries() {
    std::vector<EntryRecord> records;
    for (int n = 1; n <= 5; ++n) {
        records.push_back(Entry({"宛先", QString::number(n).toUtf8().constData()}, "景品",
                                QStringLiteral("F%1.rtf").arg(n, 4, 10, QLatin1Char('0')).toUtf8().constData()));
        records.back().自分_Rec = n;
    }
    return records;
}

TEST_F(ResultsEditor, DeleteRemovesTheChosenEntryAndRenumbersTheRest) {
    // Record numbers held on the contest screen and in the win-report panel before the delete,
    // and afterwards.
    const struct {
        const char* held;
        const char* afterwards;
    } cases[] = {{"4", "3"}, {"3", "0"}, {"2", "2"}};
    for (const auto& c : cases) {
        Open(FiveEntries());
        forms().form1->Text7[10]->setText(QString::fromUtf8(c.held));
        forms().form8->Label4->setText(QString::fromUtf8(c.held));
        MouseOnCell(list(), ListRowOf(list(), 3), 2, true);
        Press(form7().Check7, {kAnswerYes, kAnswerOk});
        ASSERT_EQ(Shown().size(), 2);
        EXPECT_EQ(Shown()[0], QStringLiteral("現在選択されているデータを削除します。\r  \r削除すると元に戻せません。\r  \r"
                                             "また統計データの集計からも除外されます。\r  \r本当に削除しますか？\r  \r"));
        EXPECT_EQ(Shown()[1], QStringLiteral("選択したデータを削除しました。\r  \r"));
        EXPECT_EQ(fixture.boxes.shown()[1].icon, MessageIcon::Question);
        const std::vector<EntryRecord> stored = StoredEntries();
        ASSERT_EQ(stored.size(), 4u);
        const int kept[] = {1, 2, 4, 5};
        for (int k = 0; k < 4; ++k) {
            EntryRecord expected = FiveEntries()[std::size_t(kept[k] - 1)];
            expected.自分_Rec = k + 1;
            EXPECT_EQ(Bytes(stored[std::size_t(k)]), Bytes(expected)) << k;
        }
        // The scratch copy stays on disk holding the kept records.
        EXPECT_EQ(ReadWholeFile(DataFolder() + "応募実績DB_Temp.dat"), ReadWholeFile(EntryPath()));
        EXPECT_EQ(list().Rows(), 5);
        EXPECT_EQ(forms().form1->Text7[10]->text(), QString::fromUtf8(c.afterwards));
        EXPECT_EQ(CurrentEntryNumber, QString::fromUtf8(c.afterwards).toInt());
        EXPECT_EQ(forms().form8->Label4->text(), QString::fromUtf8(c.afterwards));
        EXPECT_EQ(forms().form8->VSFlexGrid1->Rows(), 5);  // the schedule list is rebuilt
    }
}

TEST_F(ResultsEditor, DeletingTheOnlyEntryLeavesAnEmptyFile) {
    Open({FiveEntries()[0]});
    Press(form7().Check7, {kAnswerYes, kAnswerOk});
    EXPECT_EQ(Shown().last(), QStringLiteral("選択したデータを削除しました。\r  \r"));
    EXPECT_EQ(ReadWholeFile(EntryPath()), std::string());
    EXPECT_EQ(list().Rows(), 1);
    EXPECT_EQ(MarkedRows(), 0);
    for (int k = 1; k <= 44; ++k) EXPECT_EQ(Value(k), QString()) << k;
}

TEST_F(ResultsEditor, DeleteRefusalsAndNoWriteNothing) {
    Open(FiveEntries());
    const std::string before = ReadWholeFile(EntryPath());
    Press(form7().Check7, {kAnswerNo});
    EXPECT_EQ(Shown().size(), 1);
    // A record number that names no record of the file is refused like an empty one.
    for (const char* number : {"6", "2.5", "-1"}) {
        editor().SetText(43, 1, QString::fromUtf8(number));
        Press(form7().Check7, {kAnswerYes});
        EXPECT_EQ(Shown(), QStringList{QStringLiteral("選択したデータレコードが不適切です。\r  \r")}) << number;
    }
    list().SetCellBackColor(1, 1, list().Rows() - 1, 6, kWhite);
    Press(form7().Check7, {kAnswerYes});
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("削除するデータの行を選択してください。\r  \r")});
    EXPECT_EQ(ReadWholeFile(EntryPath()), before);
}

TEST(EntryDelete, ANumberOutsideTheFileChangesNothing) {
    TempProgramFolder folder;
    MakeFolders(DataFolder());
    WriteEntries(FiveEntries());
    const std::string before = ReadWholeFile(EntryPath());
    for (int n : {0, 6, -3}) {
        try {
            DeleteEntryRecord(n);
            ADD_FAILURE() << n;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), 63);
        }
        EXPECT_EQ(ReadWholeFile(EntryPath()), before);
    }
}

// The delete writes the kept records into the scratch file, which replaces a left-over one and
// stays on disk, before it replaces the entry file; when the scratch file cannot be written the
// entry file and the entries in memory stay as they were.
TEST(EntryDelete, TheScratchFileTakesTheKeptRecordsAfterTheDelete) {
    TempProgramFolder folder;
    MakeFolders(DataFolder());
    WriteEntries(FiveEntries());
    const std::string scratch = DataFolder() + "応募実績DB_Temp.dat";
    WriteFileAtomically(scratch, std::string(10 * EntryRecord::kSize, 'x'));
    DeleteEntryRecord(2);
    const std::string kept = ReadWholeFile(EntryPath());
    EXPECT_EQ(kept.size(), 4u * EntryRecord::kSize);
    EXPECT_EQ(ReadWholeFile(scratch), kept);
    ASSERT_EQ(Entries().size(), 4u);
    EXPECT_EQ(Entries()[1].Text(2), QStringLiteral("3"));
    EXPECT_EQ(Entries()[1].自分_Rec, 2);
    EXPECT_EQ(EntryFileBytes(), kept);

    // The scratch copy follows the delete: when it cannot be written, the delete is still done
    // and what stands in the scratch file's place is left alone.
    std::filesystem::remove(scratch);
    std::filesystem::create_directories(scratch + "/in the way");
    EXPECT_NO_THROW(DeleteEntryRecord(1));
    EXPECT_EQ(ReadWholeFile(EntryPath()).size(), 3u * EntryRecord::kSize);
    EXPECT_EQ(EntryFileBytes(), ReadWholeFile(EntryPath()));
    EXPECT_TRUE(std::filesystem::is_directory(scratch + "/in the way"));
}

}  // namespace
}  // namespace tavelin
