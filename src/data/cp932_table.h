// Bulk decoding of code page 932 field text through a lookup table built once from FromCp932,
// so every byte sequence decodes exactly as FromCp932 decodes it, without a conversion call
// per field.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tavelin {

// The same text as UTF-16: equal to QString::fromStdString(FromCp932(bytes)).
QString QStringFromCp932(std::string_view bytes);

// Appends the UTF-8 form of the code page 932 bytes to `out`; equal to out += FromCp932(bytes).
void AppendFromCp932(std::string_view bytes, std::string& out);

}  // namespace tavelin
