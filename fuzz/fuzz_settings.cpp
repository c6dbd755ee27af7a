// The settings file reader over any bytes: a line it cannot read keeps its default, and whatever
// it reads must write back as a settings file that reads without a fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using namespace tavelin;
    const SettingsRead read = ParseSettingsFile(bytes);
    if (ParseSettingsFile(FormatSettingsFile(read.values, "2024/01/01 00:00")).failure) std::abort();
    return 0;
}
