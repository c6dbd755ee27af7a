// The record of a set of files, read at every start from whatever lies under a record's name:
// any bytes are refused or read as files with plain names and kept places of the record's own
// naming (also a record of the build before, which had neither), and whatever is read writes
// back as a record that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/set_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelin;
    constexpr std::string_view kTag = "Q1w2E3";  // as the seeds' records bear
    const std::optional<SetRecord> set = ParseSetRecord({reinterpret_cast<const char*>(data), size}, kTag);
    if (!set) return 0;
    const std::optional<SetRecord> again = ParseSetRecord(SetRecordBytes(*set), kTag);
    if (!again || again->order != set->order || again->files.size() != set->files.size()) std::abort();
    for (std::size_t i = 0; i < set->files.size(); ++i) {
        const RecordedFile& a = set->files[i];
        const RecordedFile& b = again->files[i];
        if (a.name != b.name || a.before != b.before || a.after != b.after || a.tempTag != b.tempTag || a.keptAt != b.keptAt ||
            a.name.find('/') != std::string::npos || (!a.keptAt.empty() && !a.keptAt.ends_with(std::string(kKeptSuffix) + std::string(kTag))))
            std::abort();
    }
    return 0;
}
