// Workbook save and load: round trips through the grid, the saved file read back cell for cell
// by an independent reader, a BIFF5 workbook as older programs wrote it, damaged and hostile files.
#include "platform/workbook_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "platform/failure.h"
#include "platform/flex_grid.h"
#include "platform/numbers.h"
#include "support/biff_bytes.h"
#include "support/hex.h"
#include "support/xlrd_reader.h"

namespace tavelin {
namespace {

class WorkbookTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return QDir(dir_.path()).filePath(QString::fromUtf8(name)).toStdString(); }
    QTemporaryDir dir_;
};

// A grid of texts: Japanese, empty cells, a 255-character cell, numbers and texts that only look
// like numbers. Row 0 is the header.
void FillSample(FlexGrid& grid) {
    grid.SetRows(6);
    grid.SetCols(5);
    const char* cells[6][5] = {
        {"", "プレゼント", "コメントテンプレート", "金額", "備考"},
        {"1", "イベントチケット", "◯◯〔イベント名〕は一度行ってみたいと思っていました。当選したら自慢します！！ ", "1500", ""},
        {"2", "本・CD・DVD ", "", "10.5", "007"},
        {"3", "", "ﾊﾝｶｸ　全角スペース\t", "-3", "1,500"},
        {"4", "①～②", "x", "1e5", "2020/01/05"},
        {"", "", "", "", ""},
    };
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) grid.SetText(r, c, QString::fromUtf8(cells[r][c]));
    grid.SetText(5, 2, QString(255, u'長'));
}

TEST_F(WorkbookTest, GridRoundTripWithTheHeaderAsFirstSheetRow) {
    FlexGrid grid;
    FillSample(grid);
    grid.SetFixedRows(0);  // the header travels as the sheet's first row
    grid.SetFixedCols(1);  // column 0 (row numbers) does not travel
    const std::string path = Path("コメントテンプレート.xdt");
    grid.SaveGrid(path, "コメントテンプレート");

    // xlrd reads the file cell for cell: sheet row r is grid row r, sheet column c grid column c + 1.
    std::vector<std::vector<int>> types;
    const SheetCells direct = ReadWithXlrd(path, "コメントテンプレート", &types);
    ASSERT_EQ(direct.size(), 6u);
    ASSERT_EQ(direct[0].size(), 4u);
    for (int r = 0; r < 6; ++r)
        for (int c = 1; c < 5; ++c) EXPECT_EQ(direct[r][c - 1], grid.Text(r, c).toStdString()) << r << "," << c;
    EXPECT_EQ(types[1][2], kXlNumber);  // "1500" is written as a number
    EXPECT_EQ(types[2][2], kXlNumber);  // "10.5"
    EXPECT_EQ(types[2][3], kXlText);    // "007" stays a text
    EXPECT_EQ(types[3][3], kXlText);    // "1,500"
    EXPECT_EQ(types[4][2], kXlText);    // "1e5"
    EXPECT_EQ(types[2][1], kXlEmpty);   // an empty cell

    // Loading into another grid gives the same rows, columns and texts.
    FlexGrid other;
    other.SetRows(3);
    other.SetCols(9);
    other.SetText(1, 1, QStringLiteral("old"));
    other.SetCellBackColor(1, 1, 1, 1, QColor(255, 255, 0));
    other.SetFixedRows(0);
    other.SetFixedCols(1);
    other.LoadGrid(path, "コメントテンプレート");
    ASSERT_EQ(other.Rows(), grid.Rows());
    ASSERT_EQ(other.Cols(), grid.Cols());
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 1; c < grid.Cols(); ++c) EXPECT_EQ(other.Text(r, c), grid.Text(r, c)) << r << "," << c;
    EXPECT_TRUE(other.Text(1, 0).isEmpty());
    EXPECT_FALSE(other.CellBackColor(1, 1).isValid());
    EXPECT_EQ(other.Text(5, 2).size(), 255);
    EXPECT_EQ(other.Text(2, 1), QStringLiteral("本・CD・DVD "));
}

// The comment template file as CreateDefaultTemplates writes it and LoadCommentTemplates
// reads it, through the grid calls those steps name.
TEST_F(WorkbookTest, TemplateFileFlow) {
    const QStringList presents = {"イベントチケット", "キッチン用品・日用品", "文具", "本・CD・DVD ", "旅行・宿泊"};
    const std::string path = Path("コメントテンプレート.xdt");
    {
        FlexGrid editor;  // CreateDefaultTemplates, steps 3 to 5
        editor.SetRows(1 + 2 * presents.size());
        editor.SetCols(3);
        editor.SetText(0, 1, QStringLiteral("プレゼント"));
        editor.SetText(0, 2, QStringLiteral("コメントテンプレート"));
        for (int i = 0; i < presents.size(); ++i)
            for (int k = 0; k < 2; ++k) {
                editor.SetText(1 + 2 * i + k, 1, presents[i]);
                editor.SetText(1 + 2 * i + k, 2, QStringLiteral("◯◯〔景品名〕が欲しいです！%1 ").arg(k));
            }
        editor.SetFixedCols(1);
        editor.SetFixedRows(0);
        editor.SaveGrid(path, "コメントテンプレート");
        editor.SetFixedCols(1);
        editor.SetFixedRows(1);
    }
    // The file holds the header as its first row and the presents in column A.
    const SheetCells sheet = LoadWorkbookSheet(path, "コメントテンプレート");
    ASSERT_EQ(sheet.size(), 11u);
    EXPECT_EQ(sheet[0], (std::vector<std::string>{"プレゼント", "コメントテンプレート"}));
    EXPECT_EQ(sheet[7][0], "本・CD・DVD ");

    FlexGrid grid;  // LoadCommentTemplates, steps 3 to 12
    grid.resize(400, 600);
    grid.setVisible(false);
    grid.SetFixedRows(0);
    grid.SetFixedCols(1);
    grid.LoadGrid(path, "コメントテンプレート");
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetCols(3);
    grid.Sort(FlexSort::NoCaseAscending, 1);
    grid.SetCellFontSize(0, 0, grid.Rows() - 1, grid.Cols() - 1, 9);
    grid.SetCellBackColor(0, 0, 0, grid.Cols() - 1, QColor(165, 34, 50));
    grid.SetCellBackColor(0, 0, grid.Rows() - 1, 0, QColor(165, 34, 50));
    for (int r = 1; r < grid.Rows(); ++r) grid.SetText(r, 0, QString::number(r));
    grid.SetColWidth(0, 400);
    grid.SetColWidth(1, 1200);
    grid.SetColWidth(2, 50);
    grid.SetExtendLastCol(true);
    grid.SetWordWrap(true);
    grid.AutoSizeRows(1, 2, 350);
    grid.SetCellAlignment(0, 1, 0, 2, FlexAlign::CenterCenter);
    grid.SetRowHeight(0, 350);
    grid.SetMergeCells(FlexMerge::Free);
    grid.SetMergeCol(1, true);
    grid.SetHighLight(FlexHighLight::Never);
    grid.setVisible(true);
    grid.UpdateMerges();

    EXPECT_EQ(grid.Rows(), 11);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.Text(0, 1), QStringLiteral("プレゼント"));
    EXPECT_EQ(grid.Text(1, 1), QStringLiteral("イベントチケット"));
    EXPECT_EQ(grid.Text(10, 1), QStringLiteral("旅行・宿泊"));
    EXPECT_EQ(grid.Text(8, 1), QStringLiteral("本・CD・DVD "));
    EXPECT_EQ(grid.Text(10, 0), QStringLiteral("10"));
    EXPECT_EQ(grid.Text(1, 2), QStringLiteral("◯◯〔景品名〕が欲しいです！0 "));
    EXPECT_EQ(grid.MergedRowSpan(1, 1), 2);
    EXPECT_EQ(grid.MergedRowSpan(2, 1), 0);
    EXPECT_EQ(grid.RowHeight(0), 350);
    EXPECT_GE(grid.RowHeight(1), 350);
    EXPECT_EQ(grid.CellFontSize(5, 2), 9);
}

TEST_F(WorkbookTest, FixedCellsTravelOnlyWhenAsked) {
    FlexGrid grid;
    FillSample(grid);  // one fixed row and one fixed column
    const std::string path = Path("応募スケジュール.xls");
    grid.SaveGrid(path, "応募スケジュール");
    SheetCells cells = LoadWorkbookSheet(path, "応募スケジュール");
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0][0], "イベントチケット");

    grid.SaveGrid(path, "応募スケジュール", true);
    cells = LoadWorkbookSheet(path, "応募スケジュール");
    ASSERT_EQ(cells.size(), 6u);
    ASSERT_EQ(cells[0].size(), 5u);
    EXPECT_EQ(cells[0][1], "プレゼント");
    EXPECT_EQ(cells[1][0], "1");

    FlexGrid other;  // one fixed row and column: the sheet lands at (1, 1)
    other.LoadGrid(path, "応募スケジュール");
    EXPECT_EQ(other.Rows(), 7);
    EXPECT_EQ(other.Cols(), 6);
    EXPECT_EQ(other.Text(1, 2), QStringLiteral("プレゼント"));
    other.LoadGrid(path, "応募スケジュール", true);
    EXPECT_EQ(other.Rows(), 6);
    EXPECT_EQ(other.Text(0, 1), QStringLiteral("プレゼント"));
}

TEST_F(WorkbookTest, SaveReplacesTheFileAndLeavesNothingBeside) {
    const std::string path = Path("応募当選実績.xls");
    SaveWorkbook(path, "当選実績", {{"old"}});
    SaveWorkbook(path, "当選実績", {{"new", "日本語"}, {"1", ""}});
    EXPECT_EQ(LoadWorkbookSheet(path, "当選実績"), (SheetCells{{"new", "日本語"}, {"1"}}));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1);
    try {
        SaveWorkbook(Path("missing/x.xls"), "S", {{"a"}});
        FAIL() << "saved into a missing folder";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), kFolderNotFound);
    }
}

TEST_F(WorkbookTest, LimitsAndSheetNames) {
    const std::string path = Path("limits.xls");
    EXPECT_THROW(SaveWorkbook(path, "", {{"a"}}), Failure);
    EXPECT_THROW(SaveWorkbook(path, "a/b", {{"a"}}), Failure);
    EXPECT_THROW(SaveWorkbook(path, std::string(32, 'x'), {{"a"}}), Failure);
    EXPECT_THROW(SaveWorkbook(path, "S", {std::vector<std::string>(257, "x")}), Failure);
    EXPECT_FALSE(std::filesystem::exists(path));
    // Long texts are split over SST continuation records and still read back whole.
    const std::string longText = std::string(4000, 'x') + "漢字" + std::string(3000, 'y');
    SheetCells many;
    for (int r = 0; r < 2000; ++r) many.push_back({"行" + std::to_string(r), r == 1000 ? longText : "", std::to_string(r)});
    SaveWorkbook(path, "Sheet1", many);
    EXPECT_EQ(LoadWorkbookSheet(path, "sheet1"), many);  // the sheet name is found ignoring case
    EXPECT_EQ(WorkbookSheetNames(path), std::vector<std::string>{"Sheet1"});
    EXPECT_THROW(SaveWorkbook(path, "S", {{std::string(8001, 'z')}}), Failure);
}

// A sheet is read as far as its cells reach, each row to its last cell; trailing empty rows
// and columns of a saved grid are kept by one empty cell in the last row and column, so the
// grid loads back as large as it was.
TEST_F(WorkbookTest, TrailingEmptyRowsAndColumnsTravel) {
    const std::string path = Path("empty_edges.xls");
    const SheetCells cells = {{"a", "", ""}, {"", "", ""}, {"", "", ""}};
    SaveWorkbook(path, "S", cells);
    EXPECT_EQ(LoadWorkbookSheet(path, "S"), (SheetCells{{"a"}, {}, {"", "", ""}}));
    EXPECT_EQ(ReadWithXlrd(path, "S"), cells);
    FlexGrid grid;
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.LoadGrid(path, "S");
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 3);
    SaveWorkbook(path, "S", {{"", ""}, {"", "b"}});  // the last cell holds a text: nothing extra
    EXPECT_EQ(LoadWorkbookSheet(path, "S"), (SheetCells{{}, {"", "b"}}));
}

// Hostile workbooks kept beside the fuzz targets: an SST entry claiming 0xFFFF characters inside
// a 75-byte record, a compound-file directory entry whose name length is 65,534, and a 5.6 KB
// workbook declaring a 65,536 x 216 sheet. Each fails with 321 or loads what it holds, within
// a second and without growing the process by 200 MB.
TEST_F(WorkbookTest, HostileWorkbooksFailOrLoadCheaply) {
    const std::string folder = std::string(TAVELIN_TEST_DATA) + "/../../fuzz/regression/workbook/";
    const SheetCells small = {
        {"プレゼント", "コメントテンプレート"}, {"本・CD・DVD ", "◯◯〔景品名〕が欲しいです！"}, {"1500", "10.5"}};
    struct Case {
        const char* name;
        bool mayLoad;        // false: only failure 321 is right
        bool mayFail;        // false: only a load of `small` is right
    };
    const Case cases[] = {
        {"sst_entry_longer_than_record.xls", false, true},
        {"directory_name_length_65534.xls", true, true},
        {"declares_65536x216.xls", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + c.name;
        ASSERT_TRUE(std::filesystem::exists(path));
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        QElapsedTimer timer;
        timer.start();
        try {
            const SheetCells cells = LoadWorkbookSheet(path, WorkbookSheetNames(path).at(0));
            EXPECT_TRUE(c.mayLoad);
            EXPECT_EQ(cells, small);
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), kInvalidFileFormat);
            EXPECT_TRUE(c.mayFail) << f.description();
        }
        EXPECT_LT(timer.elapsed(), 1000);
        getrusage(RUSAGE_SELF, &after);
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 200 * 1024);  // kilobytes
    }
}

// A BIFF5 workbook (Excel 95), as older grid controls and the spreadsheet program wrote it:
// code page 932 texts, RK and NUMBER cells, a date cell. Record bodies in hex.
std::string Biff5Workbook() {
    const std::string sheetName = ToCp932("応募実績DB");
    EXPECT_EQ(sheetName, FromHex("899E 95E5 8EC0 90D1 44 42"));
    std::string globals = Rec(0x0809, FromHex("0005 0500 BB0D CC07"))  // BOF: BIFF5, workbook globals
                          + Rec(0x0042, FromHex("A403"))               // CODEPAGE 932
                          + Rec(0x00E0, FromHex("0000 0000 0100 2000 0000 0000 0000 0000"))   // XF 0: General
                          + Rec(0x00E0, FromHex("0000 0E00 0100 2000 0000 0000 0000 0000"));  // XF 1: format 14 (date)
    const std::string boundSheetBody = FromHex("0000 0000") + FromHex("0000") + static_cast<char>(sheetName.size()) + sheetName;
    const std::size_t sheetAt = globals.size() + 4 + boundSheetBody.size() + 4;
    globals += Rec(0x0085, Le32(static_cast<std::uint32_t>(sheetAt)) + boundSheetBody.substr(4));
    globals += Rec(0x000A, "");
    const std::string present = ToCp932("プレゼント");
    EXPECT_EQ(present, FromHex("8376 838C 835B 8393 8367"));
    const std::string media = ToCp932("本・CD・DVD ");
    std::string sheet = Rec(0x0809, FromHex("0005 1000 BB0D CC07"))                 // BOF: worksheet
                        + Rec(0x0200, FromHex("0000 0300 0000 0400 0000"))         // DIMENSIONS: 3 rows, 4 columns
                        + Rec(0x0204, FromHex("0000 0000 0000") + Le16(present.size()) + present)  // LABEL A1
                        + Rec(0x0204, FromHex("0000 0100 0000 0300") + "ABC")      // LABEL B1
                        + Rec(0x0204, FromHex("0000 0200 0000") + Le16(media.size()) + media)      // LABEL C1
                        + Rec(0x027E, FromHex("0100 0000 0000 7217 0000"))         // RK A2: integer 1500
                        + Rec(0x027E, FromHex("0100 0100 0000 0000 2540"))         // RK B2: float 10.5
                        + Rec(0x0203, FromHex("0100 0200 0000") + Le64(100000))    // NUMBER C2
                        + Rec(0x027E, FromHex("0100 0300 0000 4B13 0000"))         // RK D2: 1234 / 100
                        + Rec(0x0203, FromHex("0200 0000 0100") + Le64(43831))     // NUMBER A3 as a date
                        + Rec(0x000A, "");
    return BuildCompoundFile("Book", globals + sheet);
}

TEST_F(WorkbookTest, LoadsBiff5WorkbooksOfOlderPrograms) {
    const std::string path = Path("サンプルデータ.xls");
    WriteFileAtomically(path, Biff5Workbook());
    EXPECT_EQ(WorkbookSheetNames(path), std::vector<std::string>{"応募実績DB"});
    const SheetCells expected = {
        {"プレゼント", "ABC", "本・CD・DVD "},
        {"1500", "10.5", "100000", "12.34"},
        {"2020/01/01"},
    };
    EXPECT_EQ(LoadWorkbookSheet(path, "応募実績DB"), expected);
    FlexGrid grid;
    grid.SetFixedRows(0);
    grid.LoadGrid(path, "応募実績DB");
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 5);
    EXPECT_EQ(grid.Text(0, 1), QStringLiteral("プレゼント"));
    EXPECT_EQ(grid.Text(1, 4), QStringLiteral("12.34"));
}

TEST_F(WorkbookTest, DamagedOrTruncatedWorkbooksFailCleanly) {
    const std::string good = Path("good.xls");
    SheetCells cells;
    for (int r = 0; r < 300; ++r) cells.push_back({"テンプレート" + std::to_string(r), std::to_string(r * 7)});
    SaveWorkbook(good, "S", cells);
    const std::string bytes = ReadWholeFile(good);
    ASSERT_GT(bytes.size(), 4096u);

    std::vector<std::pair<std::string, std::string>> bad = {
        {"empty file", ""},
        {"text file", "プレゼント,コメントテンプレート\r\n"},
        {"only the OLE2 signature", bytes.substr(0, 8)},
        {"cut after the header", bytes.substr(0, 512)},
        {"cut in half", bytes.substr(0, bytes.size() / 2)},
        {"last byte missing", bytes.substr(0, bytes.size() - 1)},
        {"BIFF5 cut short", Biff5Workbook().substr(0, 1500)},
    };
    {
        std::string damaged = bytes;  // a record length inside the workbook stream made huge
        const std::size_t bof = damaged.find(FromHex("0908 1000 0006 0500"));
        ASSERT_NE(bof, std::string::npos);
        damaged[bof + 2] = '\xFF';
        damaged[bof + 3] = '\x7F';
        bad.emplace_back("damaged record length", damaged);
    }
    {
        std::string damaged = bytes;  // the first record is no BOF
        const std::size_t bof = damaged.find(FromHex("0908 1000 0006 0500"));
        damaged[bof] = '\x01';
        bad.emplace_back("no BOF", damaged);
    }
    {
        std::string damaged = bytes;  // the sector allocation table overwritten
        for (std::size_t i = 76; i < 76 + 40; ++i) damaged[i] = '\x5A';
        bad.emplace_back("damaged allocation table", damaged);
    }
    for (const auto& [name, content] : bad) {
        SCOPED_TRACE(name);
        const std::string path = Path("bad.xls");
        WriteFileAtomically(path, content);
        try {
            LoadWorkbookSheet(path, "S");
            ADD_FAILURE() << "loaded";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), kInvalidFileFormat);
            EXPECT_FALSE(f.description().empty());
        }
        // The grid reports the same failure and keeps what it showed.
        FlexGrid grid;
        grid.SetText(1, 1, QStringLiteral("kept"));
        EXPECT_THROW(grid.LoadGrid(path, "S"), Failure);
        EXPECT_EQ(grid.Rows(), 50);
        EXPECT_EQ(grid.Text(1, 1), QStringLiteral("kept"));
    }
    // A missing file and a missing sheet.
    try {
        LoadWorkbookSheet(Path("none.xls"), "S");
        ADD_FAILURE();
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), kFileNotFound);
    }
    try {
        LoadWorkbookSheet(good, "コメントテンプレート");
        ADD_FAILURE();
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), kInvalidFileFormat);
    }
}

}  // namespace
}  // namespace tavelin
