// The settings file 設定.int in the data folder: ten lines of code page 932 text ended by
// CR LF, each a label and a value separated by one comma, texts between double quotes, read
// back by position. It keeps what persists between runs: the current entry and applicant, the
// message side's keyword and selected saved message side, the three contest-site buttons.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// Failure number of a settings file that ends before its tenth line.
constexpr int kInputPastEnd = 62;

SettingsValues DefaultSettings();

// The file's bytes: the ten lines from `values`, line 10 holding `savedAt` ("yyyy/mm/dd hh:mm").
// A double quote inside a text cannot be stored between quotes and is left out.
std::string FormatSettingsFile(const SettingsValues& values, std::string_view savedAt);

// Reads the file's bytes into `values` line by line. A file that ends before its tenth line
// raises Failure 62 and a record number that is not a number Failure 13, after the values of
// the lines before it have been taken. A selected message side that is not a saved message
// side's name (see NamesSavedPostcard), "F0000.txt" or empty is read as "F0000.txt".
void ParseSettingsFile(std::string_view bytes, SettingsValues& values);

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
