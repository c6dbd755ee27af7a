// The settings file 設定.int in the data folder: ten lines of code page 932 text ended by
// CR LF, each a label and a value separated by one comma, texts between double quotes, read
// back by position. It keeps what persists between runs: the current entry and applicant, the
// message side's keyword and selected saved message side, the three contest-site buttons.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/failure.h"

namespace tavelin {

// The values the settings file holds (element 0 of the site-button arrays unused).
struct SettingsValues {
    std::int32_t CurrentEntryNumber = 0;
    std::int32_t CurrentApplicantNumber = 0;
    std::string ReplacementTerm;
    std::string SelectedPostcardFile;
    std::string HonorificSetting;  // read and written back, used by nothing else
    std::array<std::string, 4> SiteButtonNames;
    std::array<std::string, 4> SiteButtonUrls;
};

// The shared values read from and written to the file besides the two current record numbers.
extern std::string ReplacementTerm;
extern std::string SelectedPostcardFile;
extern std::string HonorificSetting;
extern std::array<std::string, 4> SiteButtonNames;
extern std::array<std::string, 4> SiteButtonUrls;

// The name that means no saved message side is selected.
inline constexpr std::string_view kNoPostcardFile = "F0000.txt";

SettingsValues DefaultSettings();

// The file's bytes: the ten lines from `values`, line 10 holding `savedAt` ("yyyy/mm/dd hh:mm").
// A double quote inside a text cannot be stored between quotes and is left out; a value keeps
// only what comes before its first line break, so every setting stays on its own line.
std::string FormatSettingsFile(const SettingsValues& values, std::string_view savedAt);

// What a read of the file's bytes took, and the first fault it met.
struct SettingsRead {
    SettingsValues values;
    std::optional<Failure> failure;
};

// Reads the file's bytes line by line. A line that cannot be read leaves its values at the
// defaults while every other line is still taken; the first such fault is kept: Failure 62 for
// a line that is missing (the file ends before it), lacks its second item or holds a quote that
// is not closed, 13 for a record number that is not a number, 6 for one beyond 32 bits. Lines 4
// and 10 are read and dropped, so only their absence is a fault. A selected message side that
// is not a saved message side's name (see NamesSavedPostcard), "F0000.txt" or empty is read as
// "F0000.txt".
SettingsRead ParseSettingsFile(std::string_view bytes);

// True when `name` can name a saved message side's rich-text file in its folder: a plain file
// name ending in ".rtf", with no folder part, no "..", and no control character. Besides the
// program's own F0001.rtf to F9999.rtf, the user may have copied in a side under any name.
bool NamesSavedPostcard(std::string_view name);

// The shared values as one set, and back.
SettingsValues SharedSettings();
void SetSharedSettings(const SettingsValues& values);

std::string SettingsFilePath();
// Replaces the settings file with `values` and the current time, atomically; the data folder
// must exist.
void WriteSettingsFile(const SettingsValues& values);
// Sets the shared values to the defaults and writes them as the file, creating the data folder.
void WriteDefaultSettings();

}  // namespace tavelin
