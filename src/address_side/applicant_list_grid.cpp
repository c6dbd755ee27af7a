// The applicant grid of Form6 as the editing surface of the applicant file: its layout, its
// filling from the file and the rebuild of the file from the grid through the scratch file.

#include "address_side/applicant_list_screen.h"

#include <unistd.h>

#include "app/forms.h"
#include "data/applicant_file.h"
#include "data/entry_file.h"
#include "data/record_file.h"
#include "platform/atomic_file.h"
#include "platform/failure.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace tavelin {

namespace {

constexpr int kApplicantCols = 31;
constexpr int kFirstLayoutCol = 8;
constexpr int kRecordCol = 29;
constexpr double kSpareTwips = 50;

FlexGrid& ApplicantGrid() { return *forms().form6->VSFlexGrid1; }

// The default of layout column `col` (8 to 28): size, vertical value 19 + line, indent 15.
QString DefaultLayoutText(int col) {
    const int line = (col - kFirstLayoutCol) / 3 + 1;
    const int defaults[] = {DefaultFontSize, 19 + line, 15};
    return QString::number(defaults[(col - kFirstLayoutCol) % 3]);
}

QString TrimSpaces(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

// Cell (row, col) as it is stored: postal codes without their marks, lines 1 to 6 upper case
// and half width, an empty layout cell its default. The grid keeps what was typed until the
// file it was saved to is listed again.
QString NormalisedCell(const FlexGrid& grid, int row, int col) {
    const QString text = grid.Text(row, col);
    if (col >= 1 && col <= 6) {
        QString narrow = QString::fromStdString(ToUpperNarrow(text.toStdString()));
        if (col == 1) narrow.remove(QStringLiteral("郵便番号")).remove(QStringLiteral("〒"));
        return narrow;
    }
    if (col >= kFirstLayoutCol && col <= kLastLayoutField && text.isEmpty()) return DefaultLayoutText(col);
    return text;
}

// True when one of the seven lines of row `row`, as typed or as stored, holds more than spaces.
bool RowHasLines(const FlexGrid& grid, int row, bool asStored) {
    for (int col = 1; col <= 7; ++col)
        if (!TrimSpaces(asStored ? NormalisedCell(grid, row, col) : grid.Text(row, col)).isEmpty()) return true;
    return false;
}

// Column widths to their contents with some room to spare; the row numbers narrow.
void FitApplicantColumns(FlexGrid& grid) {
    grid.AutoSizeCols(1, kApplicantCols - 1, kSpareTwips);
    grid.SetColWidth(0, 500);
}

// Row `row` of the grid as ApplicantBuffer: the lines as stored, numbers by their leading value.
void RowToApplicantBuffer(const FlexGrid& grid, int row) {
    for (int col = 1; col <= kLastLayoutField; ++col) {
        const FieldRef field = ApplicantBuffer.Field(col);
        const std::string text = NormalisedCell(grid, row, col).toStdString();
        if (field.text)
            *field.text = text;
        else
            *field.single = ToSingle(NumericValue(text));
    }
    ApplicantBuffer.自分Rec = RoundToLong(NumericValue(grid.Text(row, kRecordCol).toStdString()));
}

// The applicant file emptied: replaced by an empty file, never left missing.
void EmptyApplicantFile() {
    MakeFolders(DataFolder());
    OpenFiles().Close(kApplicantFileNumber);
    WriteFileAtomically(ApplicantFilePath(), {});
    OpenApplicantDb();
    OpenFiles().Close(kApplicantFileNumber);
}

// Writes the rows that hold a line into the scratch file as records 1 to n, in grid order.
void WriteScratchFile(const FlexGrid& grid) {
    OpenFiles().Close(kApplicantScratchNumber);
    RemoveIfPresent(ApplicantScratchPath());
    OpenApplicantTemp();
    std::int32_t n = 0;
    for (int row = 1; row < grid.Rows(); ++row) {
        ClearApplicantRecord();
        if (!RowHasLines(grid, row, true)) continue;
        RowToApplicantBuffer(grid, row);
        WriteApplicantRecord(++n, kApplicantScratchNumber);
    }
    OpenFiles().Close(kApplicantScratchNumber);
}

// The scratch file's records replace the applicant file whole, and the scratch file goes: at
// every moment one of the two complete files is 応募者.dat, which may be a symlink to a file in
// another folder or on another disk.
void ReplaceApplicantFileWithScratch() {
    OpenFiles().Close(kApplicantFileNumber);
    WriteFileAtomically(ApplicantFilePath(), ReadWholeFile(ApplicantScratchPath()));
    ::unlink(ApplicantScratchPath().c_str());
}

}  // namespace

void SetupApplicantListGrid() {
    FlexGrid& grid = ApplicantGrid();
    grid.SetRows(ApplicantCount + 2);
    grid.SetCols(kApplicantCols);
    grid.Clear(FlexClear::Everything);
    const std::vector<FieldLayout>& fields = ApplicantRecord::Layout();
    for (int col = 1; col <= kRecordCol; ++col) grid.SetText(0, col, QString::fromStdString(fields[col].name));
    grid.SetEditable(FlexEdit::KeyboardMouse);
    FitApplicantColumns(grid);
    grid.SetRowHeight(-1, 800);
    grid.SetRowHeight(0, 350);
    for (int col = 0; col < kApplicantCols; ++col) grid.SetColHidden(col, col >= kFirstLayoutCol);
    for (int row = 1; row < grid.Rows(); ++row) grid.SetText(row, 0, QString::number(row));
    grid.SetColAlignment(-1, FlexAlign::LeftCenter);
    grid.SetColAlignment(0, FlexAlign::RightCenter);
    grid.SetCellAlignment(0, 1, 0, kApplicantCols - 1, FlexAlign::CenterCenter);
}

void ListApplicants() {
    OpenApplicantDb();
    // Read before the grid is cleared: a file that cannot be read leaves the list as it was,
    // so that a later save cannot write an empty list over the applicants.
    std::vector<ApplicantRecord> records =
        DecodeApplicantRecords(ReadAllRecordBytes(kApplicantFileNumber, ApplicantRecord::kSize));
    SetupApplicantListGrid();
    FlexGrid& grid = ApplicantGrid();
    for (int row = 1; row <= int(records.size()); ++row) {
        ApplicantRecord& record = records[std::size_t(row - 1)];
        for (int col = 1; col <= kLastLayoutField; ++col) {
            const FieldRef field = record.Field(col);
            grid.SetText(row, col, QString::fromStdString(field.text ? *field.text : SingleText(*field.single)));
        }
        grid.SetText(row, kRecordCol, QString::number(row));
    }
    FitApplicantColumns(grid);
    OpenFiles().Close(kApplicantFileNumber);
}

void SaveApplicantGrid() {
    FlexGrid& grid = ApplicantGrid();
    bool anyLines = false;
    for (int row = 1; row < grid.Rows() && !anyLines; ++row) anyLines = RowHasLines(grid, row, false);
    if (!anyLines) {
        EmptyApplicantFile();
        return;
    }
    try {
        WriteScratchFile(grid);
        ReplaceApplicantFileWithScratch();
    } catch (const Failure&) {
        // The applicant file stays as it was, and no part-written scratch file is left.
        OpenFiles().Close(kApplicantScratchNumber);
        ::unlink(ApplicantScratchPath().c_str());
        throw;
    }
    ListApplicants();
}

}  // namespace tavelin
