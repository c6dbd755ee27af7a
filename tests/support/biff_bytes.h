// Little-endian numbers and workbook records as bytes, for building workbook streams by hand.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace tavelin {

inline std::string Le16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
inline std::string Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
inline std::string Le64(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return Le32(static_cast<std::uint32_t>(bits)) + Le32(static_cast<std::uint32_t>(bits >> 32));
}
// A record: its type, the length of its body, the body.
inline std::string Rec(unsigned type, const std::string& body) {
    return Le16(type) + Le16(static_cast<unsigned>(body.size())) + body;
}
// The row, column and XF index that begin every cell record.
inline std::string Cell(unsigned row, unsigned col, unsigned xf = 0) { return Le16(row) + Le16(col) + Le16(xf); }

}  // namespace tavelin
