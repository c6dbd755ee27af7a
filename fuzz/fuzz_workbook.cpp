// The workbook load as the program does it: any bytes as a file, through the compound file
// reader and the record reader, every sheet it names. A bad file fails with 321 only.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/failure.h"
#include "platform/workbook_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelin;
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/tavelin_fuzz_workbook_" + std::to_string(getpid()) + ".xls";
    }();
    static const struct RemoveAtExit {
        ~RemoveAtExit() { std::remove(path.c_str()); }
    } removeAtExit;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
    try {
        for (const std::string& name : WorkbookSheetNames(path)) LoadWorkbookSheet(path, name);
    } catch (const Failure& f) {
        if (f.number() != kInvalidFileFormat) std::abort();
    }
    return 0;
}
