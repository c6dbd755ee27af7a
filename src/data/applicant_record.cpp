/*
 * Lays an applicant out as 370 bytes: the seven sender lines and their layout come from the shared
 * LinesAndLayout helpers, 自分Rec is a 4-byte long at bytes 364 to 367, and RecordEnd sits at 368
 * and 369 with no field number, copied by hand on encode and decode.
 */
#include "data/applicant_record.h"

#include <cstring>

namespace tavelin {

namespace {
constexpr int kRecordEndOffset = 368;
}

const std::vector<FieldLayout>& ApplicantRecord::Layout() {
    static const std::vector<FieldLayout> layout = [] {
        std::vector<FieldLayout> fields = LinesAndLayoutFields(
            {"郵便番号", "住所1", "住所2", "応募者名", "電話番号", "携帯番号", "メールアドレス"});
        fields.push_back({"自分Rec", 364, 4, FieldKind::Long});
        return fields;
    }();
    return layout;
}

FieldRef ApplicantRecord::Field(int n) {
    if (n == kFieldCount) return {.integer = &自分Rec};
    return LineOrLayoutField(n);
}

std::string EncodeApplicantRecord(const ApplicantRecord& record) {
    std::string bytes(ApplicantRecord::kSize, '\0');
    EncodeRecordFields(record, bytes.data());
    std::memcpy(bytes.data() + kRecordEndOffset, record.RecordEnd.data(), record.RecordEnd.size());
    return bytes;
}

std::vector<ApplicantRecord> DecodeApplicantRecords(std::string_view bytes) {
    std::vector<ApplicantRecord> records = DecodeRecords<ApplicantRecord>(bytes);
    // Record r's closing bytes start at r * 370 + 368, so the second record (r = 1) has them at
    // bytes 738 and 739.
    for (std::size_t r = 0; r < records.size(); ++r)
        std::memcpy(records[r].RecordEnd.data(), bytes.data() + r * ApplicantRecord::kSize + kRecordEndOffset,
                    records[r].RecordEnd.size());
    return records;
}

}  // namespace tavelin
