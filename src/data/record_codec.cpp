/*
 * Moves single fields between fixed records and memory: field lists give each field number an
 * offset, width and kind, LineOrLayoutField maps numbers 1 to 28 to members, and the encode and
 * decode helpers move one field by its kind. Numbers are stored little-endian whatever the
 * machine's order, and texts as code page 932.
 */
#include "data/record_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "data/cp932_table.h"
#include "platform/cp932.h"

namespace tavelin {

std::uint32_t ReadLittleEndian32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

void WriteLittleEndian32(std::uint32_t v, char* p) {
    for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

// Example: a 40-byte field of "ABC" and 37 spaces skips the all-space words ending at 40, 32, 24
// and 16, stops at the word ending at 8, then trims byte by byte to "ABC".
std::string_view TrimRawField(std::string_view raw) {
    std::size_t end = raw.size();
    if (const void* nul = std::memchr(raw.data(), '\0', raw.size())) end = std::size_t(static_cast<const char*>(nul) - raw.data());
    // Fields are padded with spaces: the padding is passed over eight bytes at a time.
    constexpr std::uint64_t kEightSpaces = 0x2020202020202020;
    for (std::uint64_t word; end >= 8; end -= 8) {
        std::memcpy(&word, raw.data() + end - 8, 8);
        if (word != kEightSpaces) break;
    }
    std::size_t begin = 0;
    while (begin < end && raw[begin] == ' ') ++begin;
    while (end > begin && raw[end - 1] == ' ') --end;
    return raw.substr(begin, end - begin);
}

std::vector<FieldLayout> LinesAndLayoutFields(const std::vector<std::string>& lineNames) {
    std::vector<FieldLayout> fields(1);  // field numbers start at 1
    // lineNames needs at least seven names; the lines lie at 0, 40, ..., 240, so the layout values
    // start at 280.
    for (int i = 0; i < 7; ++i) fields.push_back({lineNames[i], 40 * i, 40, FieldKind::Text});
    for (int i = 1; i <= 7; ++i) {
        const std::string line = std::to_string(i);
        // On disk each kind keeps its seven values together (sizes 280 to 307, vertical values 308
        // to 335, indents 336 to 363), while field numbers interleave them line by line.
        fields.push_back({"FSize" + line, 280 + 4 * (i - 1), 4, FieldKind::Single});
        fields.push_back({"縦位置" + line, 308 + 4 * (i - 1), 4, FieldKind::Single});
        fields.push_back({"横位置" + line, 336 + 4 * (i - 1), 4, FieldKind::Single});
    }
    return fields;
}

FieldRef LinesAndLayout::LineOrLayoutField(int n) {
    if (n >= 1 && n <= 7) return {.text = &AddressLine[n]};
    if (n < 8 || n > kLastLayoutField) return {};
    std::array<float, 8>* kinds[] = {&FSize, &縦位置, &横位置};
    return {.single = &(*kinds[(n - 8) % 3])[(n - 8) / 3 + 1]};
}

void EncodeField(const FieldLayout& layout, const FieldRef& field, char* record) {
    char* out = record + layout.offset;
    switch (layout.kind) {
    case FieldKind::Text: {
        const std::string bytes = ToFixedCp932(*field.text, std::size_t(layout.bytes));
        std::memcpy(out, bytes.data(), bytes.size());
        break;
    }
    case FieldKind::Single: WriteLittleEndian32(std::bit_cast<std::uint32_t>(*field.single), out); break;
    case FieldKind::Long: WriteLittleEndian32(std::uint32_t(*field.integer), out); break;
    }
}

void DecodeNumberField(const FieldLayout& layout, const FieldRef& field, const char* record) {
    const std::uint32_t bits = ReadLittleEndian32(record + layout.offset);
    if (layout.kind == FieldKind::Single)
        *field.single = std::bit_cast<float>(bits);
    else
        *field.integer = std::int32_t(bits);
}

std::size_t DecodeSlices(std::size_t records) {
    constexpr std::size_t kRecordsPerSlice = 2048;
    // A reported 0 threads becomes 1, and more than 8 are capped. Example: 10,000 records give
    // 10000 / 2048 = 4 slices on 8 threads; 1,000 records give 0, raised to 1.
    const std::size_t threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    return std::clamp<std::size_t>(records / kRecordsPerSlice, 1, threads);
}

void DecodeFixedText(std::string_view raw, std::string& out) {
    out.clear();
    AppendFromCp932(TrimRawField(raw), out);
}

}  // namespace tavelin
