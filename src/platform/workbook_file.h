// Excel 97-2003 workbooks (.xls) of one sheet of texts: written as BIFF8 records in the
// "Workbook" stream of an OLE2 compound file made by libgsf; read through libgsf and the
// program's own record reader (BIFF5 and BIFF8, so workbooks written by the spreadsheet program
// and by older grid controls load too).
// Texts are UTF-8. This file and its .cpp include no Qt header: glib's headers clash with Qt's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavelin {

// Rows of cells, each a UTF-8 text; rows may be shorter than the widest row.
using SheetCells = std::vector<std::vector<std::string>>;

struct WorkbookColumn {
    double widthTwips = -1;  // below 0: the sheet's default width
    bool hidden = false;
};

// Limits of the format: 65,536 rows, 256 columns, and 8,000 UTF-16 units in one cell.
constexpr std::size_t kWorkbookMaxRows = 65536;
constexpr std::size_t kWorkbookMaxColumns = 256;
constexpr std::size_t kWorkbookMaxCellUnits = 8000;

// The bytes of a whole .xls file holding one sheet named `sheetName` with `cells`, row 0 of
// `cells` the sheet's first row. Empty texts are left out, except that the last cell of the
// last row is written empty when no text reaches that row or column, so that a grid loading
// the sheet gets back as many rows and columns; a text that is exactly the shortest decimal text of a number ("1500",
// "10.5") is written as a number, every other text as text, so loading gives back the same texts. `columns`, when given, sets column widths and hidden
// columns. Raises a Failure (kInvalidFileFormat (321)) when the sheet exceeds the limits above
// or the sheet name is empty, longer than 31 characters or holds one of : \ / ? * [ ].
std::string BuildWorkbookBytes(const std::string& sheetName, const SheetCells& cells,
                               const std::vector<WorkbookColumn>& columns = {});

// The "Workbook" stream of BuildWorkbookBytes: its BIFF8 records, before the compound file.
std::string BuildWorkbookStream(const std::string& sheetName, const SheetCells& cells,
                                const std::vector<WorkbookColumn>& columns = {});

// Writes BuildWorkbookBytes to `path`: to a new file beside it, renamed over it, so the old file
// stays whole until the new one is complete. Raises a Failure on any error.
void SaveWorkbook(const std::string& path, const std::string& sheetName, const SheetCells& cells,
                  const std::vector<WorkbookColumn>& columns = {});

// The cells of the sheet named `sheetName` (exact name first, then ignoring ASCII letter case),
// as many rows as reach the sheet's last cell (not the dimensions the sheet declares), each
// row as long as its own last cell, so the cost follows the cells present. Text cells give their text, number cells their shortest
// decimal text (1500 gives "1500", 10.5 "10.5"), date cells "yyyy/mm/dd", date-time cells
// "yyyy/mm/dd hh:mm:ss", time cells "hh:mm:ss", formula cells their last result, empty cells
// "". Raises a Failure: 53 or 76 when the file or folder is missing, kInvalidFileFormat (321) when
// the file is not a readable workbook (damaged, truncated, encrypted) or has no such sheet.
SheetCells LoadWorkbookSheet(const std::string& path, const std::string& sheetName);

// The names of the sheets of the workbook at `path`, in order; failures as LoadWorkbookSheet.
std::vector<std::string> WorkbookSheetNames(const std::string& path);

// An OLE2 compound file holding one stream `streamName` with `stream` as its content
// (written with libgsf). Used by the save; tests use it to build workbooks of older formats.
std::string BuildCompoundFile(const std::string& streamName, std::string_view stream);

}  // namespace tavelin
