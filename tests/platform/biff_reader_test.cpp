// The workbook record reader on record streams built here byte by byte: the cell records and
// string layouts that spreadsheet programs write, number formats, sheet sizing, and damaged
// or oversized streams, each of which must fail with 321 without reading outside its bytes.
#include "platform/biff_reader.h"

#include <gtest/gtest.h>

#include <QString>

#include "platform/failure.h"
#include "support/biff_bytes.h"
#include "support/hex.h"

namespace tavelin {
namespace {

// A BIFF8 string after its 16-bit count: option byte 0 and one byte a character (ASCII only).
std::string Narrow(const std::string& s) { return Le16(static_cast<unsigned>(s.size())) + '\0' + s; }
std::string Utf16Le(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out += Le16(c);
    return out;
}

const std::string kEof = Rec(0x000A, "");

// A BIFF8 workbook stream: the globals with `globals` inside, then one worksheet substream per
// sheet holding its records, each named (ASCII) and placed by a BOUNDSHEET record.
std::string Stream(const std::string& globals, const std::vector<std::pair<std::string, std::string>>& sheets) {
    const std::string head = Rec(0x0809, FromHex("0006 0500 BB0D CC07 0000 0000 0600 0000")) + globals;
    std::size_t bound = 0;
    for (const auto& [name, cells] : sheets) bound += 4 + 8 + name.size();
    std::size_t pos = head.size() + bound + kEof.size();
    std::string bounds, bodies;
    for (const auto& [name, cells] : sheets) {
        bounds += Rec(0x0085, Le32(static_cast<std::uint32_t>(pos)) + Le16(0) + static_cast<char>(name.size()) + '\0' + name);
        const std::string sheet = Rec(0x0809, FromHex("0006 1000 BB0D CC07 0000 0000 0600 0000")) + cells + kEof;
        bodies += sheet;
        pos += sheet.size();
    }
    return head + bounds + kEof + bodies;
}

SheetCells ReadOnlySheet(const std::string& stream) { return BiffWorkbook(stream).ReadSheet(0); }

TEST(BiffReader, CellRecordsOfOtherWritersAndRowsAsFarAsTheirCells) {
    // Shared strings: "one" narrow and "二" wide.
    const std::string table = Rec(0x00FC, Le32(2) + Le32(2) + Narrow("one") + Le16(1) + '\x01' + Utf16Le(u"二"));
    const std::string cells =
        Rec(0x0200, Le32(0) + Le32(65536) + Le16(0) + Le16(216) + Le16(0))  // declared: 65536 x 216
        + Rec(0x00FD, Cell(0, 0) + Le32(1))                                 // LABELSST "二"
        + Rec(0x0204, Cell(0, 1) + Le16(2) + '\x01' + Utf16Le(u"ラベ"))     // LABEL, wide
        + Rec(0x0204, Cell(0, 2) + Narrow("plain"))                         // LABEL, narrow
        + Rec(0x027E, Cell(1, 0) + Le32(1500u << 2 | 2))                     // RK integer
        + Rec(0x027E, Cell(1, 1) + Le32((1234u << 2) | 3))                   // RK integer / 100
        + Rec(0x00BD, Le16(2) + Le16(0) + Le16(0) + Le32(0x40250000) + Le16(0) + Le32(static_cast<std::uint32_t>(-7) << 2 | 2) +
              Le16(1))                                                       // MULRK 10.5, -7
        + Rec(0x0203, Cell(2, 2) + Le64(0.001))                             // NUMBER
        + Rec(0x0006, Cell(3, 0) + Le64(42) + Le16(0) + Le32(0) + Le16(0))  // FORMULA, number result
        + Rec(0x0006, Cell(3, 1) + FromHex("0000 0000 0000 FFFF") + Le16(8) + Le32(0) + Le16(0))  // string result
        + Rec(0x04BC, std::string(10, '\0'))                                // SHRFMLA before its STRING
        + Rec(0x0207, Narrow("result"))                                     // STRING
        + Rec(0x0006, Cell(3, 2) + FromHex("0100 0100 0000 FFFF") + Le16(0) + Le32(0) + Le16(0))  // boolean result
        + Rec(0x00FD, Cell(0, 0) + Le32(0))                                 // a later cell replaces an earlier one
        + Rec(0x0201, Cell(4, 3));                                          // BLANK: the sheet reaches row 4, column 3
    // The workbook reads the stream where it lies, so the stream outlives it.
    const std::string stream = Stream(table, {{"First", cells}, {"Second", Rec(0x0204, Cell(0, 0) + Narrow("x"))}});
    const BiffWorkbook book(stream);
    EXPECT_EQ(book.SheetNames(), (std::vector<std::string>{"First", "Second"}));
    const SheetCells expected = {
        {"one", "ラベ", "plain"},
        {"1500", "12.34"},
        {"10.5", "-7", "0.001"},
        {"42", "result", ""},
        {"", "", "", ""},
    };
    EXPECT_EQ(book.ReadSheet(0), expected);
    EXPECT_EQ(book.ReadSheet(1), (SheetCells{{"x"}}));
}

// Shared strings split over CONTINUE records as spreadsheet programs write them: characters that
// go on in the next record after a new option byte (which may switch between one and two bytes
// a character), and rich-text runs and phonetic data that run on without one.
TEST(BiffReader, SharedStringsAcrossContinueRecords) {
    const std::string first = Le32(4) + Le32(4) + Narrow("abc")  //
                              + Le16(5) + '\0' + "de";           // "de" then on in the next record
    const std::string second = std::string(1, '\x01') + Utf16Le(u"ｆｇｈ")  // the rest, two bytes a character
                               + Le16(2) + '\x08' + Le16(2) + "rt" + Le32(0);  // rich: two runs ...
    const std::string third = Le32(0)                                          // ... the second in the next record
                              + Le16(2) + '\x05' + Le32(6) + Utf16Le(u"漢字") + std::string(6, 'p');  // phonetic
    const std::string globals = Rec(0x00FC, first) + Rec(0x003C, second) + Rec(0x003C, third);
    std::string cells;
    for (unsigned i = 0; i < 4; ++i) cells += Rec(0x00FD, Cell(i, 0) + Le32(i));
    EXPECT_EQ(ReadOnlySheet(Stream(globals, {{"S", cells}})), (SheetCells{{"abc"}, {"deｆｇｈ"}, {"rt"}, {"漢字"}}));
}

// Number cells show as dates or times by the number format of their XF: built-in formats
// (among them the Japanese ones) and format codes of FORMAT records.
TEST(BiffReader, NumberFormatsMakeDatesAndTimes) {
    struct Case {
        unsigned format;        // built-in number, or 164 with `code`
        const char* code;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, nullptr, 43831, "43831"},
        {14, nullptr, 43831.75, "2020/01/01"},
        {22, nullptr, 43831.5, "2020/01/01 12:00:00"},
        {20, nullptr, 0.75, "18:00:00"},
        {31, nullptr, 45000, "2023/03/15"},  // yyyy年m月d日 of Japanese Excel
        {32, nullptr, 0.5, "12:00:00"},      // h時mm分
        {164, "yyyy/mm/dd hh:mm", 45000.25, "2023/03/15 06:00:00"},
        {164, "[$-411]ggge\"年\"m\"月\"d\"日\"", 45000, "2023/03/15"},
        {164, "m\"月\"", 45000, "2023/03/15"},
        {164, "[h]:mm", 0.25, "06:00:00"},
        {164, "0.00E+00", 12345, "12345"},
        {164, "\"Day\" 0", 7, "7"},
        {164, "General", 7, "7"},
        {164, "#,##0;[Red]-#,##0", -5, "-5"},
        {14, nullptr, -1, "-1"},          // no date before 1900
        {14, nullptr, 3e6, "3000000"},    // nor after 9999
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string globals = Rec(0x00E0, Le16(0) + Le16(c.format) + std::string(16, '\0'));
        if (c.code) {
            const std::u16string code = QString::fromUtf8(c.code).toStdU16String();
            globals = Rec(0x041E, Le16(164) + Le16(static_cast<unsigned>(code.size())) + '\x01' + Utf16Le(code)) + globals;
        }
        EXPECT_EQ(ReadOnlySheet(Stream(globals, {{"S", Rec(0x0203, Cell(0, 0, 0) + Le64(c.value))}})),
                  (SheetCells{{c.text}}));
    }
    // The 1904 date system counts from 1904-01-01.
    const std::string globals = Rec(0x0022, Le16(1)) + Rec(0x00E0, Le16(0) + Le16(14) + std::string(16, '\0'));
    EXPECT_EQ(ReadOnlySheet(Stream(globals, {{"S", Rec(0x0203, Cell(0, 0) + Le64(1))}})), (SheetCells{{"1904/01/02"}}));
}

TEST(BiffReader, DamagedOrOversizedStreamsFailWith321) {
    const std::string label = Rec(0x0204, Cell(0, 0) + Narrow("x"));
    std::vector<std::pair<std::string, std::string>> bad = {
        {"empty", ""},
        {"BIFF4", Rec(0x0409, FromHex("0000 1000 0000 0000")) + kEof},
        {"worksheet without globals", Rec(0x0809, FromHex("0006 1000 0000 0000")) + kEof},
        {"encrypted", Stream(Rec(0x002F, Le16(0) + std::string(4, '\0')), {{"S", label}})},
        {"shared string longer than its record",
         Stream(Rec(0x00FC, Le32(1) + Le32(1) + Le16(0xFFFF) + '\x01' + std::string(65, 'a')), {{"S", label}})},
        {"character split between records",
         Stream(Rec(0x00FC, Le32(1) + Le32(1) + Le16(2) + '\x01' + "a") + Rec(0x003C, "\x01" "bcd"), {{"S", label}})},
        {"phonetic data past the end", Stream(Rec(0x00FC, Le32(1) + Le32(1) + Le16(1) + '\x04' + Le32(0x7FFFFFFF) + "a"), {{"S", label}})},
        {"shared string not in the table", Stream("", {{"S", Rec(0x00FD, Cell(0, 0) + Le32(0))}})},
        {"label longer than its record", Stream("", {{"S", Rec(0x0204, Cell(0, 0) + Le16(300) + '\0' + "abc")}})},
        {"cell beyond column 256", Stream("", {{"S", Rec(0x0204, Cell(0, 256) + Narrow("x"))}})},
        {"MULRK past column 256", Stream("", {{"S", Rec(0x00BD, Le16(0) + Le16(255) + std::string(12, '\0') + Le16(256))}})},
        {"MULRK of odd length", Stream("", {{"S", Rec(0x00BD, Le16(0) + Le16(0) + std::string(5, '\0') + Le16(0))}})},
        {"formula without result", Stream("", {{"S", Rec(0x0006, Cell(0, 0) + "\1\2")}})},
        {"number cut short", Stream("", {{"S", Rec(0x0203, Cell(0, 0) + "\1\2\3")}})},
    };
    {
        // One shared string of 8,000 characters named by 10,000 cells: 80 MB of text from a
        // stream of 150 KB.
        std::string cells;
        for (unsigned r = 0; r < 10000; ++r) cells += Rec(0x00FD, Cell(r, 0) + Le32(0));
        bad.emplace_back("one long shared string in many cells",
                         Stream(Rec(0x00FC, Le32(1) + Le32(1) + Narrow(std::string(8000, 'z'))), {{"S", cells}}));
    }
    {
        std::string s = Stream("", {{"S", label}});
        s.resize(s.size() - 2);  // the last EOF cut
        bad.emplace_back("sheet without EOF", s);
        s = Stream("", {{"S", label}});
        s[s.find(label) + 2] = '\x7F';  // a record longer than the stream
        bad.emplace_back("record past the end", s);
        s = Stream("", {{"S", label}});
        s.replace(s.find('\x85') + 4, 4, Le32(0x00FFFFFF));  // the sheet placed beyond the stream
        bad.emplace_back("sheet position outside the stream", s);
        s = Stream("", {{"S", label}});
        s.replace(s.find('\x85') + 4, 4, Le32(static_cast<std::uint32_t>(s.size() - 4)));  // at the EOF
        bad.emplace_back("no BOF at the sheet position", s);
    }
    for (const auto& [name, stream] : bad) {
        SCOPED_TRACE(name);
        try {
            ReadOnlySheet(stream);
            ADD_FAILURE() << "read";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), kInvalidFileFormat);
        }
    }
}

}  // namespace
}  // namespace tavelin
