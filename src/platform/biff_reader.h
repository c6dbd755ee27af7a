// Reading the records of a workbook stream (BIFF5 and BIFF8): the sheet names, and the cells of
// one sheet as texts. Every length and position in the stream is checked against the bytes that
// are there; a stream that is damaged, cut short or encrypted raises Failure 321, never reads
// outside its bytes, and costs time and memory in proportion to its size.
// No Qt or glib header here: workbook_file.cpp includes this beside libgsf.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/workbook_file.h"

namespace tavelin {

class BiffWorkbook {
public:
    // Reads the workbook globals of `stream` (the content of the "Workbook" or "Book" stream),
    // which must stay alive as long as this object. Raises Failure 321.
    explicit BiffWorkbook(std::string_view stream);

    // The sheet names in workbook order.
    const std::vector<std::string>& SheetNames() const { return sheetNames_; }

    // The cells of sheet `index`: as many rows as reach the last cell present in the sheet
    // (the dimensions a sheet declares are not trusted), each row as long as its last cell.
    // Text cells give their text, number cells their shortest decimal text, or for a date
    // format "yyyy/mm/dd", "yyyy/mm/dd hh:mm:ss" or "hh:mm:ss"; cached formula results as
    // the same; empty and other cells "". Raises Failure 321.
    SheetCells ReadSheet(std::size_t index) const;

    // What a date format of a cell makes of its number.
    enum class DateKind : std::uint8_t { None, Date, Time, DateTime };

private:
    std::string_view stream_;
    bool biff8_ = true;
    // The code page of BIFF5 texts; a workbook without CODEPAGE record was written on a
    // Japanese system, whose code page is 932.
    unsigned codePage_ = 932;
    bool dates1904_ = false;
    std::vector<std::string> sheetNames_;
    std::vector<std::uint32_t> sheetPositions_;
    std::vector<DateKind> xfDateKinds_;  // by XF index
    std::vector<std::string> sharedStrings_;
};

}  // namespace tavelin
