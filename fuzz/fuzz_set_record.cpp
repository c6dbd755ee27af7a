// The record of a set of files, read at every start from whatever lies under a record's name:
// any bytes are refused or read as files with plain names, and whatever is read writes back as a
// record that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/set_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelin;
    const std::optional<std::vector<RecordedFile>> files = ParseSetRecord({reinterpret_cast<const char*>(data), size});
    if (!files) return 0;
    const std::optional<std::vector<RecordedFile>> again = ParseSetRecord(SetRecordBytes(*files));
    if (!again || again->size() != files->size()) std::abort();
    for (std::size_t i = 0; i < files->size(); ++i) {
        const RecordedFile& a = (*files)[i];
        const RecordedFile& b = (*again)[i];
        if (a.name != b.name || a.before != b.before || a.after != b.after || a.tempTag != b.tempTag ||
            a.name.find('/') != std::string::npos)
            std::abort();
    }
    return 0;
}
