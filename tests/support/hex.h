// Byte fixtures written as hex text.
#pragma once

#include <string>
#include <string_view>

namespace tavelin {

// "41 42" or "4142" as the bytes AB; spaces are ignored.
inline std::string FromHex(std::string_view hex) {
    std::string bytes;
    int high = -1;
    for (char c : hex) {
        if (c == ' ') continue;
        const int v = (c >= '0' && c <= '9') ? c - '0' : (c | 0x20) - 'a' + 10;
        if (high < 0) {
            high = v;
        } else {
            bytes += char(high << 4 | v);
            high = -1;
        }
    }
    return bytes;
}

}  // namespace tavelin
