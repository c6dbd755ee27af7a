// The workbook record reader on its own: any bytes as the workbook stream, every sheet read.
// A bad stream fails with 321 only; a sheet is never larger than the format allows.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/biff_reader.h"
#include "platform/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelin;
    try {
        const BiffWorkbook book(std::string_view(reinterpret_cast<const char*>(data), size));
        for (std::size_t i = 0; i < book.SheetNames().size(); ++i) {
            const SheetCells cells = book.ReadSheet(i);
            if (cells.size() > kWorkbookMaxRows) std::abort();
            for (const auto& row : cells)
                if (row.size() > kWorkbookMaxColumns) std::abort();
        }
    } catch (const Failure& f) {
        if (f.number() != kInvalidFileFormat) std::abort();
    }
    return 0;
}
