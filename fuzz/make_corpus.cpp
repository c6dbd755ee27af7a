// Writes the seed corpora of the fuzz targets with the program's own writers, and the hostile
// workbooks kept as regression inputs. Usage: fuzz_make_corpus <the fuzz/ folder>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "data/applicant_record.h"
#include "data/entry_record.h"
#include "data/settings_file.h"
#include "platform/cp932.h"
#include "platform/numbers.h"
#include "platform/rtf_codec.h"
#include "platform/set_record.h"
#include "platform/workbook_file.h"
#include "support/biff_bytes.h"

namespace {

using namespace tavelin;
namespace fs = std::filesystem;

// Set in main before any seed writer runs; every Write path is relative to it.
fs::path root;

// Creates the folder on every call and replaces any file of the same name.
void Write(const std::string& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(root / folder);
    std::ofstream(root / folder / name, std::ios::binary) << bytes;
}

// A workbook stream of globals and one worksheet named "S"; `version` 0x0600 (BIFF8) or 0x0500.
std::string OneSheetStream(unsigned version, const std::string& globals, const std::string& cells) {
    // The extra eight bytes are written only for version 0x0600, so a BIFF5 opening record is
    // eight bytes shorter than a BIFF8 one.
    const std::string bof = Le16(version) + Le16(0x0005) + Le32(0x07CC0DBB) + (version == 0x0600 ? Le32(0) + Le32(6) : "");
    const std::string head = Rec(0x0809, bof) + globals;
    const std::string name = version == 0x0600 ? std::string("\x01\x00S", 3) : std::string("\x01S", 2);
    // Offset of the sheet's first record, counted from the bytes written before it: the head, the
    // sheet-naming record (a 4-byte header, 4-byte position, 2 bytes, then the name) and the empty
    // record's 4-byte header. For BIFF8, with a 3-byte name, this is head.size() + 17.
    const std::size_t sheetAt = head.size() + 4 + 6 + name.size() + 4;
    std::string sheetBof = bof;
    // Byte 2 is the low byte of the second field, so the sheet's copy carries 0x0010 where the
    // globals carry 0x0005.
    sheetBof[2] = 0x10;
    return head + Rec(0x0085, Le32(static_cast<std::uint32_t>(sheetAt)) + Le16(0) + name) + Rec(0x000A, "") +
           Rec(0x0809, sheetBof) + cells + Rec(0x000A, "");
}

// Streams shorter than 4,096 bytes are filled out with zeros; longer ones pass through unchanged.
std::string Padded(std::string stream) {
    if (stream.size() < 4096) stream.resize(4096, '\0');
    return stream;
}

// The first document mixes fonts, sizes, bold, colour and alignments and ends with an empty
// paragraph. The second paragraph's text holds braces, a backslash, a line separator, an emoji and
// half-width katakana. The second file uses only the default format and no default font argument.
void RtfSeeds() {
    rtf::CharFormat plain;
    plain.font = QStringLiteral("ＭＳ Ｐゴシック");
    plain.size = 9.75;
    rtf::CharFormat bold = plain;
    bold.bold = true;
    bold.size = 14;
    bold.color = qRgb(255, 0, 0);
    rtf::CharFormat other;
    other.font = QStringLiteral("Meiryo UI");
    other.italic = other.underline = true;
    rtf::Document document;
    rtf::Paragraph first;
    rtf::AppendRun(first, QStringLiteral("〒100-0001\t東京都"), plain);
    rtf::AppendRun(first, QStringLiteral("◯◯〔景品名〕が欲しいです！"), bold);
    first.alignment = rtf::kAlignCenter;
    rtf::Paragraph second;
    rtf::AppendRun(second, QString::fromUtf8("ﾊﾝｶｸ①～\u2028😀 {braces} \\back"), other);
    second.alignment = rtf::kAlignRight;
    second.mark = other;
    document.paragraphs = {first, second, rtf::Paragraph{}};
    Write("corpus/rtf", "message_side.rtf", rtf::WriteRtf(document, QStringLiteral("Meiryo UI")));
    rtf::Document one;
    one.paragraphs.emplace_back();
    rtf::AppendRun(one.paragraphs[0], QStringLiteral("abc"), rtf::CharFormat{});
    Write("corpus/rtf", "plain.rtf", rtf::WriteRtf(one));
}

void RecordSeeds() {
    std::string entries, applicants;
    for (int i = 1; i <= 2; ++i) {
        EntryRecord e;
        e.AddressLine = {"", "〒100-0001", "東京都千代田区", "ﾊﾝｶｸ 1-2-3", "", "株式会社①", "", "懸賞係 行"};
        // The comma operator sets both arrays for each k from 1 to 7: sizes 11.5 to 17.5, and
        // positions 1, 2, 0, 1, 2, 0, 1.
        for (int k = 1; k <= 7; ++k) e.FSize[k] = 10.5f + k, e.横位置[k] = static_cast<float>(k % 3);
        e.懸賞名懸賞 = "電動自転車";
        e.応募日 = "2024/01/05";
        e.応募締切日 = "2024/02/29";
        // The two records of each kind differ in their result and in their own record number.
        e.当選結果 = i == 1 ? "当選" : "未";
        e.想定金額 = "1500";
        e.応募内容rtf = "F0001.rtf";
        e.自分_Rec = i;
        e.応募者DB_Rec = 1;
        entries += EncodeEntryRecord(e);
        ApplicantRecord a;
        a.AddressLine = {"", "100-0001", "東京都", "", "山田 太郎", "03-0000-0000", "", "taro@example.com"};
        a.自分Rec = i;
        a.RecordEnd = {'\r', '\n'};
        applicants += EncodeApplicantRecord(a);
    }
    Write("corpus/records", "entries.dat", entries);
    Write("corpus/records", "applicants.dat", applicants);
}

void SettingsSeeds() {
    Write("corpus/settings", "defaults.int", FormatSettingsFile(DefaultSettings(), "2024/01/01 12:00"));
    SettingsValues values = DefaultSettings();
    // 32767 is the entry count the benchmarks fill; the replacement term mixes a comma and double
    // quotes with full-width text.
    values.CurrentEntryNumber = 32767;
    values.ReplacementTerm = "ﾊﾝｶｸ,全角\"引用\"";
    values.SelectedPostcardFile = "F0012.rtf";
    Write("corpus/settings", "changed.int", FormatSettingsFile(values, "2025/12/31 23:59"));
}

// Kept places end in the tag Q1w2E3, the tag the set-record fuzzer passes. The second record keeps
// a full path with a tab, a percent sign and Japanese folder names.
void SetRecordSeeds() {
    Write("corpus/set_record", "saved_side.set",
          SetRecordBytes({1765432109876543210u,
                          {{"F0001.rtf", FingerprintOf("{\\rtf1 old}"), FingerprintOf("{\\rtf1 new}"), "a8Kz0Q", "F0001.rtf.tavelin-old-Q1w2E3"},
                           {"F0001.txt", FingerprintOf("old"), FingerprintOf("new"), "Zx9Yw8", ""}}}));
    Write("corpus/set_record", "sample_load.set",
          SetRecordBytes({7,
                          {{"応募実績DB.dat", FingerprintOf(std::string(1229, 'e')), FingerprintOf(""), "Q1w2E3",
                            "/mnt/データ\t100%/応募実績DB.dat.tavelin-old-Q1w2E3"},
                           {"応募者.dat", Fingerprint{}, FingerprintOf(std::string(370, 'a')), "r4T5y6", ""}}}));
    // A record of the build before: no order, no kept places.
    const std::string before = "tavelin-set 2\nF0001.rtf\t11:11313b8149ac4db1\t11:11434cffe6a91de4\ta8Kz0Q\n"
                               "F0001.txt\t3:24a979a808658e33\t3:24ccc862f3961d83\tZx9Yw8\n";
    // Sixteen lowercase hex digits of the hash over the text before it, plus the terminator: 17
    // bytes.
    char check[17];
    std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(FingerprintOf(before).hash));
    Write("corpus/set_record", "saved_side_before.set", before + "check " + check + "\n");
}

// Each text goes to its own file, text1 to text14, so every seed starts with a different text.
void NumberSeeds() {
    const char* texts[] = {"1500", "10.5", "-3", "1,500", "1e5", " 3 ", "0.001", "2.5e-07", "1e+20",
                           "2020/01/05", "2024-5-1", "12abc", "007", "-0"};
    int n = 0;
    for (const char* text : texts) Write("corpus/numbers", "text" + std::to_string(++n), text);
    // An input of at least eight bytes, so the fuzzer's branch that reads raw bytes as a double
    // and a float also runs.
    Write("corpus/numbers", "double", Le64(0.1));
}

// Workbooks: the program's own, a BIFF5 one as older programs wrote it, a BIFF8 one with the
// records other spreadsheet programs write, and the hostile ones.
void WorkbookSeeds() {
    // The large sheet has 40 rows of three cells, one of which is 5,000 kanji, and a last row of
    // four empty cells.
    const SheetCells small = {{"プレゼント", "コメントテンプレート"}, {"本・CD・DVD ", "◯◯〔景品名〕が欲しいです！"}, {"1500", "10.5"}};
    SheetCells large;
    std::string wide;  // 10,000 bytes as UTF-16: split over two records
    for (int i = 0; i < 5000; ++i) wide += "漢";
    for (int r = 0; r < 40; ++r) large.push_back({"行" + std::to_string(r), r == 20 ? wide : "", std::to_string(r)});
    large.push_back({"", "", "", ""});
    const std::string ownSmall = BuildWorkbookStream("コメントテンプレート", small);
    const std::string ownLarge = BuildWorkbookStream("Sheet1", large);

    // The BIFF5 text cell holds its text as code page 932 bytes, preceded by their byte count.
    const std::string present = ToCp932("プレゼント");
    const std::string biff5Globals = Rec(0x0042, Le16(932)) + Rec(0x041E, Le16(164) + "\x0Ayyyy/mm/dd") +
                                     Rec(0x00E0, Le16(0) + Le16(0) + std::string(12, '\0')) +
                                     Rec(0x00E0, Le16(0) + Le16(164) + std::string(12, '\0'));
    const std::string biff5 = OneSheetStream(
        0x0500, biff5Globals,
        Rec(0x0200, Le16(0) + Le16(3) + Le16(0) + Le16(4) + Le16(0)) + Rec(0x0204, Cell(0, 0) + Le16(present.size()) + present) +
            Rec(0x027E, Cell(1, 0) + Le32(1500u << 2 | 2)) + Rec(0x0203, Cell(1, 1, 1) + Le64(43831)) +
            Rec(0x0006, Cell(2, 0) + std::string("\0\0\0\0\0\0\xFF\xFF", 8) + std::string(8, '\0')) + Rec(0x0207, Le16(2) + "ok"));

    // Three strings are declared and three are written. The second claims 4 characters but holds
    // only "de"; its rest, ｆ and ｇ as 16-bit characters, follows in the continuing record. The
    // third carries a run count of 1 and 4 extra bytes around its two characters.
    const std::string sst = Rec(0x00FC, Le32(3) + Le32(3) + Le16(3) + '\0' + "abc" + Le16(4) + '\0' + "de") +
                            Rec(0x003C, std::string("\x01", 1) + Le16(u'ｆ') + Le16(u'ｇ') + Le16(2) + '\x0D' + Le16(1) + Le32(4) +
                                            Le16(u'漢') + Le16(u'字') + Le32(0) + "ruby");
    const std::string biff8Globals = Rec(0x0042, Le16(1200)) + Rec(0x0022, Le16(0)) +
                                     Rec(0x041E, Le16(165) + Le16(16) + '\0' + "yyyy/mm/dd hh:mm") +
                                     Rec(0x00E0, Le16(0) + Le16(0) + std::string(16, '\0')) +
                                     Rec(0x00E0, Le16(0) + Le16(165) + std::string(16, '\0')) + sst;
    // Cells in row 0 refer to shared strings 0, 1 and 2, so each string is looked up, including
    // the split one.
    const std::string biff8 = OneSheetStream(
        0x0600, biff8Globals,
        Rec(0x00FD, Cell(0, 0) + Le32(0)) + Rec(0x00FD, Cell(0, 1) + Le32(1)) + Rec(0x00FD, Cell(0, 2) + Le32(2)) +
            Rec(0x0204, Cell(1, 0) + Le16(2) + '\x01' + Le16(u'ラ') + Le16(u'ベ')) +
            Rec(0x00BD, Le16(2) + Le16(0) + Le16(0) + Le32(0x40250000) + Le16(1) + Le32(45000u << 2 | 2) + Le16(1)) +
            Rec(0x0006, Cell(3, 0) + Le64(42) + std::string(8, '\0')) +
            Rec(0x0006, Cell(3, 1) + std::string("\0\0\0\0\0\0\xFF\xFF", 8) + std::string(8, '\0')) + Rec(0x0207, Le16(1) + '\0' + "s") +
            Rec(0x00BE, Le16(4) + Le16(0) + Le16(0) + Le16(0) + Le16(1)) + Rec(0x0201, Cell(5, 3)));

    // An SST entry claiming 0xFFFF characters inside a 75-byte record.
    const std::string longClaim = OneSheetStream(
        0x0600, Rec(0x00FC, Le32(1) + Le32(1) + Le16(0xFFFF) + '\x01' + std::string(64, 'a')), Rec(0x00FD, Cell(0, 0) + Le32(0)));
    // The program's own small workbook declaring a 65,536 x 216 sheet.
    std::string declaresHuge = Padded(ownSmall);
    // Searches for the 4-byte header of the 14-byte record in the program's own stream, then
    // rewrites that body with the sizes below.
    const std::size_t dimensions = declaresHuge.find(std::string("\x00\x02\x0E\x00", 4));
    declaresHuge.replace(dimensions + 4, 14, Le32(0) + Le32(65536) + Le16(0) + Le16(216) + Le16(0));

    const std::pair<const char*, const std::string*> seeds[] = {
        {"own_small", &ownSmall}, {"own_large", &ownLarge}, {"biff5", &biff5}, {"biff8_other_writers", &biff8}};
    // Each seed is written twice: as a bare stream, and wrapped in a compound file. The BIFF5
    // stream is named "Book" and the others "Workbook".
    for (const auto& [name, stream] : seeds) {
        Write("corpus/workbook_stream", name, *stream);
        Write("corpus/workbook", std::string(name) + ".xls", BuildCompoundFile(name == std::string("biff5") ? "Book" : "Workbook", Padded(*stream)));
    }
    Write("regression/workbook_stream", "sst_entry_longer_than_record", Padded(longClaim));
    Write("regression/workbook_stream", "declares_65536x216", declaresHuge);
    // One shared string of 8,000 wide characters named by 3,000 cells: 72 MB of text.
    std::string manyCells;
    // All 3,000 cells name string 0.
    for (unsigned r = 0; r < 3000; ++r) manyCells += Rec(0x00FD, Cell(r, 0) + Le32(0));
    // One unique string out of 3,000 references, claiming 8,000 characters: 4,000 are in this
    // record, and the other 4,000 follow in the continuing record after its flag byte. As UTF-8
    // that is 8,000 × 3 bytes × 3,000 cells, about 72,000,000 bytes.
    std::string wideSst = Le32(3000) + Le32(1) + Le16(8000) + '\x01';
    for (int i = 0; i < 4000; ++i) wideSst += Le16(u'漢');
    std::string wideRest = "\x01";
    for (int i = 0; i < 4000; ++i) wideRest += Le16(u'字');
    Write("regression/workbook_stream", "shared_string_in_many_cells",
          OneSheetStream(0x0600, Rec(0x00FC, wideSst) + Rec(0x003C, wideRest), manyCells));
    Write("regression/workbook", "sst_entry_longer_than_record.xls", BuildCompoundFile("Workbook", Padded(longClaim)));
    Write("regression/workbook", "declares_65536x216.xls", BuildCompoundFile("Workbook", declaresHuge));

    // A compound-file directory entry (the workbook stream's) whose name length is 65,534 bytes.
    std::string file = BuildCompoundFile("Workbook", Padded(ownSmall));
    std::uint32_t directorySector;
    std::memcpy(&directorySector, file.data() + 0x30, 4);
    // The first 512 bytes are the header, so sector s starts at 512 × (s + 1); directory entries
    // are 128 bytes, so +128 reaches the second one. For sector 1 this gives 1,152.
    const std::size_t entry = 512 * (static_cast<std::size_t>(directorySector) + 1) + 128;  // entry 1, after the root
    // Overwrites the 2-byte name length at offset 0x40 of that entry with 0xFFFE.
    file.replace(entry + 0x40, 2, Le16(0xFFFE));
    Write("regression/workbook", "directory_name_length_65534.xls", file);
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument, the fuzz folder; anything else exits with status 2 and writes nothing.
    if (argc != 2) {
        std::cerr << "usage: fuzz_make_corpus <fuzz folder>\n";
        return 2;
    }
    // root must be set before any seed writer runs, since each one writes beneath it.
    root = argv[1];
    RtfSeeds();
    RecordSeeds();
    SettingsSeeds();
    SetRecordSeeds();
    NumberSeeds();
    WorkbookSeeds();
    return 0;
}
