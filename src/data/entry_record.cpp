/*
 * Describes where each field of an entry record lies. Fields up to kLastLayoutField come from the
 * shared lines-and-layout part, the contest texts from kContestTexts, and the two record numbers
 * sit at 1221 and 1225, four bytes each, ending at 1229, the record size. Layout builds this list
 * once, and Field maps the same numbers to members through the same table, so the table order must
 * follow field numbers. Encoding and decoding go through the generic record codec.
 */
#include "data/entry_record.h"

namespace tavelin {

namespace {

// Fields 29 to 42: the contest texts, in field order, with offset and width.
struct TextField {
    const char* name;
    int offset;
    int bytes;
    std::string EntryRecord::*member;
};

// Each text starts where the one before it ends: 364 + 202 = 566, 566 + 62 = 628, and so on to
// 1206 + 15 = 1221, where 自分_Rec begins.
constexpr TextField kContestTexts[] = {
    {"募集要項コピー", 364, 202, &EntryRecord::募集要項コピー},
    {"懸賞名懸賞", 566, 62, &EntryRecord::懸賞名懸賞},
    {"応募日", 628, 15, &EntryRecord::応募日},
    {"応募締切日", 643, 15, &EntryRecord::応募締切日},
    {"当選発表日", 658, 15, &EntryRecord::当選発表日},
    {"当選結果", 673, 42, &EntryRecord::当選結果},
    {"想定金額", 715, 22, &EntryRecord::想定金額},
    {"応募経費", 737, 22, &EntryRecord::応募経費},
    {"備考", 759, 102, &EntryRecord::備考},
    {"募集URL", 861, 300, &EntryRecord::募集URL},
    {"応募内容rtf", 1161, 15, &EntryRecord::応募内容rtf},
    {"保存年月日", 1176, 15, &EntryRecord::保存年月日},
    {"当選連絡", 1191, 15, &EntryRecord::当選連絡},
    {"当選連絡日", 1206, 15, &EntryRecord::当選連絡日},
};
constexpr int kFirstContestText = kLastLayoutField + 1;
constexpr int kFirstNumberField = 43;

}  // namespace

const std::vector<FieldLayout>& EntryRecord::Layout() {
    static const std::vector<FieldLayout> layout = [] {
        std::vector<FieldLayout> fields =
            LinesAndLayoutFields({"郵便番号", "住所1", "住所2", "住所3", "会社名", "部署", "宛先氏名"});
        for (const TextField& text : kContestTexts)
            fields.push_back({text.name, text.offset, text.bytes, FieldKind::Text});
        fields.push_back({"自分_Rec", 1221, 4, FieldKind::Long});
        fields.push_back({"応募者DB_Rec", 1225, 4, FieldKind::Long});
        return fields;
    }();
    return layout;
}

FieldRef EntryRecord::Field(int n) {
    if (n <= kLastLayoutField) return LineOrLayoutField(n);
    // With the contest texts starting at 29, field 31 maps to kContestTexts[2], 応募日.
    if (n >= kFirstContestText && n < kFirstNumberField) return {.text = &(this->*kContestTexts[n - kFirstContestText].member)};
    if (n == kFirstNumberField) return {.integer = &自分_Rec};
    if (n == kFieldCount) return {.integer = &応募者DB_Rec};
    // Any number outside 1 to 44 gives an empty FieldRef.
    return {};
}

std::string EncodeEntryRecord(const EntryRecord& record) {
    // Starting from NUL bytes leaves every byte that no field writes as zero.
    std::string bytes(EntryRecord::kSize, '\0');
    EncodeRecordFields(record, bytes.data());
    return bytes;
}

std::vector<EntryRecord> DecodeEntryRecords(std::string_view bytes) { return DecodeRecords<EntryRecord>(bytes); }

}  // namespace tavelin
