// The entry and applicant record decoders over any bytes, with their code page 932 texts, and
// the fixed-width encoding of what they decode.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/applicant_record.h"
#include "data/entry_record.h"
#include "platform/cp932.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using namespace tavelin;
    const std::vector<EntryRecord> entries = DecodeEntryRecords(bytes);
    if (entries.size() != size / EntryRecord::kSize) std::abort();
    for (const EntryRecord& e : entries)
        if (EncodeEntryRecord(e).size() != EntryRecord::kSize) std::abort();
    const std::vector<ApplicantRecord> applicants = DecodeApplicantRecords(bytes);
    if (applicants.size() != size / ApplicantRecord::kSize) std::abort();
    for (const ApplicantRecord& a : applicants)
        if (EncodeApplicantRecord(a).size() != ApplicantRecord::kSize) std::abort();

    // Code page 932 on its own: decoding never fails; a fixed field is exactly its width and
    // never ends inside a double-byte character.
    const std::string text = FromCp932(bytes);
    const std::size_t width = size % 64;
    const std::string field = ToFixedCp932(text, width);
    if (field.size() != width || CutCp932(field, width).size() != width) std::abort();
    return 0;
}
