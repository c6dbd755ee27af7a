// ApplicantRecord: one applicant (a sender of postcards) as it lies in the applicant file, 370 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/record_codec.h"

namespace tavelin {

struct ApplicantRecord : LinesAndLayout {
    static constexpr int kSize = 370;
    static constexpr int kFieldCount = 29;

    // Fields 1 to 28: the sender lines 郵便番号, 住所1, 住所2, 応募者名, 電話番号, 携帯番号,
    // メールアドレス and their layout.
    std::int32_t 自分Rec = 0;  // 29: the record's number as its writer knew it; never read back
    // The two bytes that close the record, CR LF as the sample writers set them; no field number.
    std::array<char, 2> RecordEnd{};

    FieldRef Field(int n);
    static const std::vector<FieldLayout>& Layout();
};

std::string EncodeApplicantRecord(const ApplicantRecord& record);
std::vector<ApplicantRecord> DecodeApplicantRecords(std::string_view bytes);

}  // namespace tavelin
