#include "data/settings_file.h"

#include <QDateTime>
#include <algorithm>
#include <vector>

#include "data/applicant_file.h"
#include "data/entry_file.h"
#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "platform/failure.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace tavelin {

std::string ReplacementTerm;
std::string SelectedPostcardFile;
std::string HonorificSetting;
std::array<std::string, 4> SiteButtonNames;
std::array<std::string, 4> SiteButtonUrls;

namespace {

// The addresses of the three contest-information sites the site buttons open by default.
constexpr const char* kDefaultSiteUrls[] = {
    "https://kensho-toukaku.example/",
    "https://present-daiou.example/",
    "https://lucky-dip.example/hagaki/",
};

// A text between quotes, up to its first line break, which would end the setting's line.
std::string Quoted(std::string_view text) {
    text = FirstLine(text);
    std::string quoted = "\"";
    std::remove_copy(text.begin(), text.end(), std::back_inserter(quoted), '"');
    return quoted + '"';
}

// The file's lines; each ends at CR LF, a lone CR or a lone LF, or at the end of the text.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        const std::size_t next = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        text.remove_prefix(next);
    }
    return lines;
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One item of a line, whether its quote was closed and whether a comma followed it.
struct LineItem {
    std::string text;
    bool closed = true;
    bool commaFollows = false;
};

// Takes the next item off the front of `rest`: a text between double quotes up to its closing
// quote (what follows it up to the comma is passed over), otherwise everything up to the next
// comma, without blanks around it.
LineItem TakeItem(std::string_view& rest) {
    rest = rest.substr(std::min(rest.find_first_not_of(" \t"), rest.size()));
    LineItem item;
    std::size_t comma;
    if (!rest.empty() && rest.front() == '"') {
        const std::size_t close = rest.find('"', 1);
        item.closed = close != std::string_view::npos;
        item.text = rest.substr(1, std::min(close, rest.size()) - 1);
        comma = item.closed ? rest.find(',', close) : std::string_view::npos;
    } else {
        comma = rest.find(',');
        item.text = TrimBlanks(rest.substr(0, comma));
    }
    item.commaFollows = comma != std::string_view::npos;
    rest = item.commaFollows ? rest.substr(comma + 1) : std::string_view();
    return item;
}

// The two items of a line that carries values. A line without its second item or with a quote
// left open cannot be read: reading on past its end would run out of data.
std::array<std::string, 2> LineItems(std::string_view line) {
    LineItem first = TakeItem(line);
    if (!first.closed || !first.commaFollows) throw Failure(kInputPastEnd);
    LineItem second = TakeItem(line);
    if (!second.closed) throw Failure(kInputPastEnd);
    return {std::move(first.text), std::move(second.text)};
}

std::int32_t RecordNumberItem(const std::string& item) {
    return item.empty() ? 0 : RoundToLong(ToNumber(item));
}

std::string CheckedPostcardFile(const std::string& name) {
    if (name.empty() || name == kNoPostcardFile || NamesSavedPostcard(name)) return name;
    return std::string(kNoPostcardFile);
}

// Takes line `number`'s values into `values`, all of them or, when the line cannot be read,
// none.
void TakeLine(std::size_t number, std::string_view line, SettingsValues& values) {
    if (number == 4 || number == 10) return;  // read and dropped
    auto [first, second] = LineItems(line);
    switch (number) {
    case 1: values.CurrentEntryNumber = RecordNumberItem(second); break;
    case 2: values.CurrentApplicantNumber = RecordNumberItem(second); break;
    case 3: values.ReplacementTerm = std::move(second); break;
    case 5: values.SelectedPostcardFile = CheckedPostcardFile(second); break;
    case 6: values.HonorificSetting = std::move(second); break;
    default:  // the three site buttons
        values.SiteButtonNames[number - 6] = std::move(first);
        values.SiteButtonUrls[number - 6] = std::move(second);
        break;
    }
}

}  // namespace

SettingsValues DefaultSettings() {
    SettingsValues values;
    values.CurrentEntryNumber = 1;
    values.CurrentApplicantNumber = 1;
    values.ReplacementTerm = "電動自転車";
    values.SelectedPostcardFile = kNoPostcardFile;
    values.HonorificSetting = "1";
    values.SiteButtonNames = {"", "懸賞当確", "プレゼント大王", "Lucky Dip"};
    values.SiteButtonUrls = {"", kDefaultSiteUrls[0], kDefaultSiteUrls[1], kDefaultSiteUrls[2]};
    return values;
}

std::string FormatSettingsFile(const SettingsValues& values, std::string_view savedAt) {
    const std::string lines[10] = {
        Quoted("宛先") + ',' + std::to_string(values.CurrentEntryNumber),
        Quoted("応募者") + ',' + std::to_string(values.CurrentApplicantNumber),
        Quoted("置換用語") + ',' + Quoted(values.ReplacementTerm),
        Quoted("予備") + ',' + Quoted(""),
        Quoted("選択応募葉書") + ',' + Quoted(values.SelectedPostcardFile),
        Quoted("敬称") + ',' + std::string(FirstLine(values.HonorificSetting)),
        Quoted(values.SiteButtonNames[1]) + ',' + Quoted(values.SiteButtonUrls[1]),
        Quoted(values.SiteButtonNames[2]) + ',' + Quoted(values.SiteButtonUrls[2]),
        Quoted(values.SiteButtonNames[3]) + ',' + Quoted(values.SiteButtonUrls[3]),
        Quoted("保存時間") + ',' + Quoted(savedAt),
    };
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return ToCp932(text);
}

SettingsRead ParseSettingsFile(std::string_view bytes) {
    const std::string text = FromCp932(bytes);
    const std::vector<std::string_view> lines = SplitLines(text);
    SettingsRead read{DefaultSettings(), std::nullopt};
    for (std::size_t number = 1; number <= 10; ++number) {
        try {
            if (number > lines.size()) throw Failure(kInputPastEnd);
            TakeLine(number, lines[number - 1], read.values);
        } catch (const Failure& failure) {
            if (!read.failure) read.failure = failure;
        }
    }
    return read;
}

bool NamesSavedPostcard(std::string_view name) {
    const bool plain = name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos &&
                       std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    return plain && name.size() > 4 && name.ends_with(".rtf");
}

SettingsValues SharedSettings() {
    return {CurrentEntryNumber, CurrentApplicantNumber, ReplacementTerm, SelectedPostcardFile,
            HonorificSetting,   SiteButtonNames,        SiteButtonUrls};
}

void SetSharedSettings(const SettingsValues& values) {
    CurrentEntryNumber = values.CurrentEntryNumber;
    CurrentApplicantNumber = values.CurrentApplicantNumber;
    ReplacementTerm = values.ReplacementTerm;
    SelectedPostcardFile = values.SelectedPostcardFile;
    HonorificSetting = values.HonorificSetting;
    SiteButtonNames = values.SiteButtonNames;
    SiteButtonUrls = values.SiteButtonUrls;
}

std::string SettingsFilePath() { return DataFolder() + "設定.int"; }

void WriteSettingsFile(const SettingsValues& values) {
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm"));
    WriteFileAtomically(SettingsFilePath(), FormatSettingsFile(values, now.toStdString()));
}

void WriteDefaultSettings() {
    SetSharedSettings(DefaultSettings());
    MakeFolders(DataFolder());
    WriteSettingsFile(DefaultSettings());
}

}  // namespace tavelin
