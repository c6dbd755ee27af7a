// A settings file whose every value line differs from the defaults, with lines swapped for ones
// that cannot be read, and the values such a file leaves in effect.
#pragma once

#include <map>
#include <string>

#include "data/settings_file.h"
#include "platform/cp932.h"

namespace tavelin {

inline SettingsValues GoodSettings() {
    SettingsValues values;
    values.CurrentEntryNumber = 2;
    values.CurrentApplicantNumber = 2;
    values.ReplacementTerm = "ロードバイク, 赤";
    values.SelectedPostcardFile = "F0002.rtf";
    values.HonorificSetting = "2";
    values.SiteButtonNames = {"", "当確", "大王", "ディップ"};
    values.SiteButtonUrls = {"", "https://a.example/", "https://b.example/", "https://c.example/p"};
    return values;
}

// The good file's bytes with the lines numbered in `replaced` (1 to 10) swapped for the given
// texts.
inline std::string GoodSettingsFile(const std::map<int, std::string>& replaced = {}) {
    const std::string text = FromCp932(FormatSettingsFile(GoodSettings(), "2024/05/01 09:05"));
    std::string result;
    int number = 1;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2, ++number) {
        const auto swapped = replaced.find(number);
        result += (swapped != replaced.end() ? swapped->second : text.substr(start, end - start)) + "\r\n";
    }
    return ToCp932(result);
}

// The good values with those of the lines in `defaulted` at their defaults.
inline SettingsValues GoodSettingsWithDefaults(std::initializer_list<int> defaulted) {
    SettingsValues values = GoodSettings();
    const SettingsValues defaults = DefaultSettings();
    for (int line : defaulted) {
        switch (line) {
        case 1: values.CurrentEntryNumber = defaults.CurrentEntryNumber; break;
        case 2: values.CurrentApplicantNumber = defaults.CurrentApplicantNumber; break;
        case 3: values.ReplacementTerm = defaults.ReplacementTerm; break;
        case 5: values.SelectedPostcardFile = defaults.SelectedPostcardFile; break;
        case 6: values.HonorificSetting = defaults.HonorificSetting; break;
        case 7: case 8: case 9:
            values.SiteButtonNames[line - 6] = defaults.SiteButtonNames[line - 6];
            values.SiteButtonUrls[line - 6] = defaults.SiteButtonUrls[line - 6];
            break;
        default: break;
        }
    }
    return values;
}

}  // namespace tavelin
