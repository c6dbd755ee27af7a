// The byte form shared by both record files: fixed-length records without header, whose fields
// are code page 932 texts of fixed width, little-endian 32-bit floats and 32-bit integers.
// Each record type lists its fields by field number (the number other screens address them by)
// with name, offset, width and kind; the codec below encodes and decodes from that list.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavelin {

enum class FieldKind { Text, Single, Long };

struct FieldLayout {
    std::string name;  // the field's header text
    int offset;
    int bytes;
    FieldKind kind;
};

// One field of a record in memory; exactly one pointer is set, by the field's kind.
struct FieldRef {
    std::string* text = nullptr;
    float* single = nullptr;
    std::int32_t* integer = nullptr;
};

// The field list of a record whose seven lines come first: fields 1 to 7 the lines (40 bytes
// each, names given), then for line i fields 8 + 3(i-1) to 10 + 3(i-1) its size, vertical value
// and indent ("FSize1", "縦位置1", "横位置1", ...), which lie on disk by kind from offset 280.
std::vector<FieldLayout> LinesAndLayoutFields(const std::vector<std::string>& lineNames);
constexpr int kLastLayoutField = 28;

// Field n (1 to 28) of such a record; nothing for any other n.
FieldRef LineOrLayoutField(int n, std::array<std::string, 8>& lines, std::array<float, 8>& size,
                           std::array<float, 8>& vertical, std::array<float, 8>& indent);

// The raw fields of a record's bytes in field-number order, used by the codec templates.
void EncodeField(const FieldLayout& layout, const FieldRef& field, char* record);
void DecodeNumberField(const FieldLayout& layout, const FieldRef& field, const char* record);

// The text fields of many records decoded in one pass: `fields` holds the raw bytes of each
// field; each is cut at its first NUL, trimmed of half-width spaces and decoded from code page
// 932 (bytes that are not valid code page 932 become U+FFFD), in order, into `out`.
void DecodeFixedTexts(const std::vector<std::string_view>& fields, const std::vector<std::string*>& out);

// Encodes `record` into `size` bytes at `out`, every numbered field at its offset.
template <class Record>
void EncodeRecordFields(const Record& record, char* out) {
    Record& fields = const_cast<Record&>(record);  // read only: Field() hands out pointers
    const std::vector<FieldLayout>& layout = Record::Layout();
    for (std::size_t n = 1; n < layout.size(); ++n) EncodeField(layout[n], fields.Field(int(n)), out);
}

// Decodes every whole record of `bytes`; a partial record at the end is not decoded.
template <class Record>
std::vector<Record> DecodeRecords(std::string_view bytes) {
    const std::vector<FieldLayout>& layout = Record::Layout();
    std::vector<Record> records(bytes.size() / Record::kSize);
    std::vector<std::string_view> rawTexts;
    std::vector<std::string*> texts;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const char* raw = bytes.data() + r * Record::kSize;
        for (std::size_t n = 1; n < layout.size(); ++n) {
            FieldRef field = records[r].Field(int(n));
            if (field.text) {
                rawTexts.emplace_back(raw + layout[n].offset, layout[n].bytes);
                texts.push_back(field.text);
            } else {
                DecodeNumberField(layout[n], field, raw);
            }
        }
    }
    DecodeFixedTexts(rawTexts, texts);
    return records;
}

}  // namespace tavelin
