// EntryRecord: one contest entry as it lies in the entry file, 1229 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/record_codec.h"

namespace tavelin {

struct EntryRecord : LinesAndLayout {
    static constexpr int kSize = 1229;
    static constexpr int kFieldCount = 44;

    // Fields 1 to 28: the addressee lines 郵便番号, 住所1, 住所2, 住所3, 会社名, 部署, 宛先氏名
    // and their layout (the indent in full-width spaces).
    std::string 募集要項コピー;  // 29: the addressee text as one line (the paste area)
    std::string 懸賞名懸賞;      // 30: prize or contest name
    std::string 応募日;          // 31: "yyyy/mm/dd"
    std::string 応募締切日;      // 32
    std::string 当選発表日;      // 33
    std::string 当選結果;        // 34: empty, "未", "当選", "落選" or as typed
    std::string 想定金額;        // 35
    std::string 応募経費;        // 36
    std::string 備考;            // 37
    std::string 募集URL;         // 38
    std::string 応募内容rtf;     // 39: saved message side file name; "F0000.txt" means none
    std::string 保存年月日;      // 40
    std::string 当選連絡;        // 41: "未", "済", "Skip" or empty
    std::string 当選連絡日;      // 42
    std::int32_t 自分_Rec = 0;       // 43: the record's own number as its writer placed it
    std::int32_t 応募者DB_Rec = 0;   // 44: the applicant who sent it; out of range means none

    // Field n (1 to 44); Layout()[n] gives its header text, offset, width and kind.
    FieldRef Field(int n);
    static const std::vector<FieldLayout>& Layout();
};

std::string EncodeEntryRecord(const EntryRecord& record);
// Every whole record of the bytes of an entry file, in file order.
std::vector<EntryRecord> DecodeEntryRecords(std::string_view bytes);

}  // namespace tavelin
