// The settings file reader over any bytes: a bad file may fail with the runtime's numbers, but
// whatever it reads must write back as a settings file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/settings_file.h"
#include "platform/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using namespace tavelin;
    SettingsValues values = DefaultSettings();
    try {
        ParseSettingsFile(bytes, values);
    } catch (const Failure&) {
    }
    FormatSettingsFile(values, "2024/01/01 00:00");
    return 0;
}
