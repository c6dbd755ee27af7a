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
#include <thread>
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

// The seven lines and their layout that both records begin with (fields 1 to 28).
struct LinesAndLayout {
    std::array<std::string, 8> AddressLine;  // element 0 unused
    // Per line i: font size, vertical value (stored, not used to draw), indent.
    std::array<float, 8> FSize{};
    std::array<float, 8> 縦位置{};
    std::array<float, 8> 横位置{};

    // Field n (1 to 28); nothing for any other n.
    FieldRef LineOrLayoutField(int n);
};

// The raw fields of a record's bytes in field-number order, used by the codec templates.
void EncodeField(const FieldLayout& layout, const FieldRef& field, char* record);
void DecodeNumberField(const FieldLayout& layout, const FieldRef& field, const char* record);

// The bytes of a fixed text field up to its first NUL, without half-width spaces at either
// end. Neither 0x00 nor 0x20 is ever the second byte of a double-byte character, so this
// equals trimming the decoded text.
std::string_view TrimRawField(std::string_view raw);

// A 32-bit little-endian number at `p`, and its writing.
std::uint32_t ReadLittleEndian32(const char* p);
void WriteLittleEndian32(std::uint32_t v, char* p);

// A text field's bytes cut at their first NUL, trimmed of half-width spaces and decoded from
// code page 932 into `out` (bytes that are not valid code page 932 become U+FFFD).
void DecodeFixedText(std::string_view raw, std::string& out);

// How many slices a decode of `records` records is split into: one for a small file.
std::size_t DecodeSlices(std::size_t records);

// Encodes `record` into `size` bytes at `out`, every numbered field at its offset.
template <class Record>
void EncodeRecordFields(const Record& record, char* out) {
    Record& fields = const_cast<Record&>(record);  // read only: Field() hands out pointers
    const std::vector<FieldLayout>& layout = Record::Layout();
    for (std::size_t n = 1; n < layout.size(); ++n) EncodeField(layout[n], fields.Field(int(n)), out);
}

// Decodes records [first, last) of `bytes` into `records`.
template <class Record>
void DecodeRecordRange(std::string_view bytes, std::vector<Record>& records, std::size_t first, std::size_t last) {
    const std::vector<FieldLayout>& layout = Record::Layout();
    for (std::size_t r = first; r < last; ++r) {
        const char* raw = bytes.data() + r * Record::kSize;
        for (std::size_t n = 1; n < layout.size(); ++n) {
            const FieldRef field = records[r].Field(int(n));
            if (field.text)
                DecodeFixedText(std::string_view(raw + layout[n].offset, std::size_t(layout[n].bytes)), *field.text);
            else
                DecodeNumberField(layout[n], field, raw);
        }
    }
}

// Decodes every whole record of `bytes`; a partial record at the end is not decoded. A large
// file is decoded in slices on several threads, each record by one of them.
template <class Record>
std::vector<Record> DecodeRecords(std::string_view bytes) {
    std::vector<Record> records(bytes.size() / Record::kSize);
    const std::size_t slices = DecodeSlices(records.size());
    std::vector<std::jthread> workers;
    for (std::size_t s = 1; s < slices; ++s)
        workers.emplace_back([&, s] {
            DecodeRecordRange(bytes, records, records.size() * s / slices, records.size() * (s + 1) / slices);
        });
    DecodeRecordRange(bytes, records, 0, records.size() / slices);
    return records;  // the workers join first
}

}  // namespace tavelin
