// The byte form of entry and applicant records: every field at its offset, texts in code page
// 932 cut at a character boundary, little-endian floats and integers.
#include <gtest/gtest.h>

#include "data/applicant_record.h"
#include "data/entry_record.h"
#include "support/hex.h"

namespace tavelin {
namespace {

// One overwrite for RecordBytes: the bytes spelled by hex are placed starting at offset.
struct Patch {
    int offset;
    const char* hex;
};

// A record of `size` bytes: spaces in its text fields, zero in its number fields, then patched.
std::string RecordBytes(int size, std::initializer_list<std::pair<int, int>> numberRanges,
                        std::initializer_list<Patch> patches) {
    // Text fields are padded with spaces, so every byte starts as a space. Number fields are then
    // zeroed.
    std::string bytes(size, ' ');
    // Each range is half-open, [from, to).
    for (auto [from, to] : numberRanges) std::fill(bytes.begin() + from, bytes.begin() + to, '\0');
    for (const Patch& p : patches) {
        const std::string b = FromHex(p.hex);
        // The replacement has the same length as b, so the record keeps its size.
        bytes.replace(p.offset, b.size(), b);
    }
    return bytes;
}

// "A" followed by twenty あ: 41 bytes, so the last あ would straddle byte 40.
const std::string kLongLine = "A" + [] { std::string s; for (int i = 0; i < 20; ++i) s += "あ"; return s; }();
// A text line field is 40 bytes. "A" plus twenty two-byte characters needs 41 bytes, so only 1 +
// 19 × 2 = 39 are kept: the twentieth character would be split.
const std::string kLongLineStored = "A" + [] { std::string s; for (int i = 0; i < 19; ++i) s += "あ"; return s; }();
// These bytes fill the 40-byte field exactly, ending in the one pad space.
const char* const kLongLineHex =
    "41 82a082a082a082a082a082a082a082a082a082a082a082a082a082a082a082a082a082a082a0 20";

// Sets fields of every kind: texts (one too long for its field), FSize, 縦位置 and 横位置 floats, and
// the two integers. The negative 応募者DB_Rec checks signed encoding.
EntryRecord SampleEntry() {
    EntryRecord r;
    r.AddressLine[1] = "〒100-0001";
    r.AddressLine[2] = kLongLine;
    r.AddressLine[7] = "山田太郎";
    r.FSize[1] = 10;
    r.横位置[1] = 9.75f;
    r.縦位置[7] = 17;
    r.懸賞名懸賞 = "景品";
    r.応募日 = "2024/05/01";
    r.応募内容rtf = "F0001.rtf";
    r.当選連絡 = "済";
    r.当選連絡日 = "2024/06/30";
    r.自分_Rec = 258;
    r.応募者DB_Rec = -2;
    return r;
}

// The zeroed range 280–364 holds three arrays of seven 4-byte floats (FSize, then 縦位置 at 308, then
// 横位置 at 336). The range 1221–1229 holds the two int32 fields.
const std::string kSampleEntryBytes = RecordBytes(
    EntryRecord::kSize, {{280, 364}, {1221, 1229}},
    {
        {0, "81a7 3130302d30303031"},          // 〒100-0001
        {40, kLongLineHex},                     // cut to 39 bytes and one space
        {240, "8e52936391be9859"},              // 山田太郎
        {280, "00002041"},                      // FSize(1) = 10
        {308 + 6 * 4, "00008841"},              // 縦位置(7) = 17
        {336, "00001c41"},                      // 横位置(1) = 9.75
        {566, "8c699569"},                      // 景品
        {628, "323032342f30352f3031"},          // 2024/05/01
        {1161, "46303030312e727466"},           // F0001.rtf
        {1191, "8dcf"},                         // 済
        {1206, "323032342f30362f3330"},         // 2024/06/30
        {1221, "02010000 feffffff"},            // 自分_Rec 258, 応募者DB_Rec -2
    });

TEST(EntryRecordCodec, WritesEveryFieldAtItsOffset) {
    EXPECT_EQ(EncodeEntryRecord(SampleEntry()), kSampleEntryBytes);
}

TEST(EntryRecordCodec, ReadsEveryFieldBack) {
    const std::vector<EntryRecord> read = DecodeEntryRecords(kSampleEntryBytes);
    ASSERT_EQ(read.size(), 1u);
    EntryRecord expected = SampleEntry();
    // Decoding returns the truncated line, not the text that was set.
    expected.AddressLine[2] = kLongLineStored;
    EntryRecord actual = read[0];
    // Field numbers run from 1 to kFieldCount. Each pair is compared through whichever pointer the
    // expected field sets: text, then single, then integer.
    for (int n = 1; n <= EntryRecord::kFieldCount; ++n) {
        FieldRef a = actual.Field(n), e = expected.Field(n);
        SCOPED_TRACE(EntryRecord::Layout()[n].name);
        if (e.text) {
            EXPECT_EQ(*a.text, *e.text);
        } else if (e.single) {
            EXPECT_EQ(*a.single, *e.single);
        } else {
            EXPECT_EQ(*a.integer, *e.integer);
        }
    }
}

TEST(EntryRecordCodec, ReadingDropsFromNulTrimsSpacesAndReplacesInvalidBytes) {
    std::string bytes = EncodeEntryRecord(EntryRecord{});
    // The NUL at index 4 ends the text at "  ab". The leading spaces are then trimmed away.
    bytes.replace(0, 8, std::string("  ab\0cd ", 8));   // line 1: NUL ends the text
    bytes.replace(40, 4, "\x81\x40x ");                  // line 2: an ideographic space stays
    // 0xFF and the lead byte 0x82 followed by a space are each replaced with U+FFFD. The trailing
    // space is trimmed.
    bytes.replace(80, 3, "\xff\x82\x20");                // line 3: 0xFF and a lone lead byte
    // 募集要項コピー spans bytes 364–565, so 364 + 201 is its last byte. A lead byte there has no trail
    // byte inside the field.
    bytes.replace(364 + 201, 1, "\x82");                 // paste area ends in a cut lead byte
    const EntryRecord r = DecodeEntryRecords(bytes)[0];
    EXPECT_EQ(r.AddressLine[1], "ab");
    EXPECT_EQ(r.AddressLine[2], "\u3000x");
    EXPECT_EQ(r.AddressLine[3], "\uFFFD\uFFFD");
    EXPECT_EQ(r.募集要項コピー, "\uFFFD");
    // The cut lead byte is not paired with the first byte of the next field.
    EXPECT_EQ(r.懸賞名懸賞, "");
}

// The 100 trailing bytes are less than one record and are ignored, not decoded as a third.
TEST(EntryRecordCodec, DecodesOnlyWholeRecords) {
    std::string bytes = EncodeEntryRecord(SampleEntry()) + EncodeEntryRecord(EntryRecord{});
    bytes += std::string(100, 'x');
    const std::vector<EntryRecord> read = DecodeEntryRecords(bytes);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].自分_Rec, 258);
    EXPECT_EQ(read[1].AddressLine[1], "");
}

// 懸賞名懸賞 spans bytes 566–627 (62 bytes). Thirty two-byte characters take 60 bytes and leave two pad
// spaces. Thirty-two characters need 64 bytes, so only the thirty-first fits.
TEST(EntryRecordCodec, FullWidthPrizeNameFitsOrLosesItsLastCharacter) {
    std::string thirty, thirtyTwo;
    for (int i = 0; i < 30; ++i) thirty += "景";
    thirtyTwo = thirty + "品品";
    EntryRecord r;
    r.懸賞名懸賞 = thirty;
    EXPECT_EQ(EncodeEntryRecord(r).substr(566 + 60, 2), "  ");
    EXPECT_EQ(DecodeEntryRecords(EncodeEntryRecord(r))[0].懸賞名懸賞, thirty);
    r.懸賞名懸賞 = thirtyTwo;
    EXPECT_EQ(DecodeEntryRecords(EncodeEntryRecord(r))[0].懸賞名懸賞, thirty + "品");
}

// The field list covers the record exactly: no gap, no overlap.
template <class Record>
void ExpectFieldsTile(int end) {
    // Layout index 0 is unused, which is why the size is kFieldCount + 1.
    const std::vector<FieldLayout>& layout = Record::Layout();
    ASSERT_EQ(int(layout.size()), Record::kFieldCount + 1);
    // owner[b] holds the number of the field covering byte b; 0 means no field covers it.
    std::vector<int> owner(end, 0);
    for (int n = 1; n <= Record::kFieldCount; ++n)
        for (int b = layout[n].offset; b < layout[n].offset + layout[n].bytes; ++b) {
            ASSERT_LT(b, end) << layout[n].name;
            EXPECT_EQ(owner[b], 0) << layout[n].name << " overlaps " << layout[owner[b]].name;
            owner[b] = n;
        }
    // Any byte still owned by 0 is a gap in the layout.
    EXPECT_EQ(std::count(owner.begin(), owner.end(), 0), 0);
}

TEST(RecordFieldNumbers, CoverEachRecord) {
    ExpectFieldsTile<EntryRecord>(EntryRecord::kSize);
    // ApplicantRecord::kSize is 370, so the numbered fields end two bytes early, at the
    // end-of-record pair.
    ExpectFieldsTile<ApplicantRecord>(368);  // RecordEnd follows the numbered fields
}

// Fields are numbered line by line: line k has FSize at 8 + 3(k−1), 縦位置 at 9 + 3(k−1) and 横位置 at
// 10 + 3(k−1). Their bytes sit in one array per kind. Field 11, FSize2, lies at 280 + 4 = 284.
TEST(RecordFieldNumbers, RunLineByLineWhileTheBytesLieByKind) {
    const auto& layout = EntryRecord::Layout();
    const std::pair<int, const char*> names[] = {{1, "郵便番号"}, {7, "宛先氏名"}, {8, "FSize1"},
                                                 {9, "縦位置1"}, {10, "横位置1"}, {11, "FSize2"},
                                                 {28, "横位置7"}, {29, "募集要項コピー"},
                                                 {42, "当選連絡日"}, {43, "自分_Rec"}, {44, "応募者DB_Rec"}};
    for (auto [n, name] : names) EXPECT_EQ(layout[n].name, name) << n;
    EXPECT_EQ(layout[11].offset, 284);
    EXPECT_EQ(layout[27].offset, 308 + 24);
    EntryRecord r;
    EXPECT_EQ(r.Field(27).single, &r.縦位置[7]);
    EXPECT_EQ(r.Field(10).single, &r.横位置[1]);
    EXPECT_EQ(ApplicantRecord::Layout()[4].name, "応募者名");
    EXPECT_EQ(ApplicantRecord::Layout()[29].name, "自分Rec");
}

ApplicantRecord SampleApplicant() {
    ApplicantRecord r;
    r.AddressLine[1] = "100-0001";
    r.AddressLine[4] = kLongLine;
    r.FSize[1] = 10;
    r.縦位置[7] = 17;
    r.横位置[7] = 9.75f;
    r.自分Rec = 3;
    r.RecordEnd = {'\r', '\n'};
    return r;
}

// The range 280–370 zeroes the three float arrays, 自分Rec and RecordEnd before they are patched.
const std::string kSampleApplicantBytes = RecordBytes(
    ApplicantRecord::kSize, {{280, 370}},
    {
        {0, "3130302d30303031"},
        {120, kLongLineHex},
        {280, "00002041"},
        {308 + 24, "00008841"},
        {336 + 24, "00001c41"},
        {364, "03000000 0d0a"},
    });

TEST(ApplicantRecordCodec, WritesAndReadsEveryField) {
    EXPECT_EQ(EncodeApplicantRecord(SampleApplicant()), kSampleApplicantBytes);
    // The ten extra bytes are less than a record and are dropped. at(0) throws if nothing was
    // decoded.
    const ApplicantRecord r = DecodeApplicantRecords(kSampleApplicantBytes + "0123456789").at(0);
    EXPECT_EQ(r.AddressLine[1], "100-0001");
    EXPECT_EQ(r.AddressLine[4], kLongLineStored);
    EXPECT_EQ(r.AddressLine[7], "");
    EXPECT_EQ(r.FSize[1], 10);
    EXPECT_EQ(r.縦位置[7], 17);
    EXPECT_EQ(r.横位置[7], 9.75f);
    EXPECT_EQ(r.自分Rec, 3);
    EXPECT_EQ(r.RecordEnd, (std::array<char, 2>{'\r', '\n'}));
}

}  // namespace
}  // namespace tavelin

namespace tavelin {
namespace {

// 5000 records of 1229 bytes each make a 6,145,000-byte input. Each record must come back in order
// with its own number and note.
TEST(EntryRecordCodec, LargeFileDecodesEveryRecordInPlace) {
    EntryRecord r;
    std::string bytes;
    const int count = 5000;  // enough for the decode to be split into slices
    for (int n = 1; n <= count; ++n) {
        r.自分_Rec = n;
        r.備考 = "備考" + std::to_string(n);
        bytes += EncodeEntryRecord(r);
    }
    const std::vector<EntryRecord> read = DecodeEntryRecords(bytes);
    ASSERT_EQ(read.size(), std::size_t(count));
    for (int n = 1; n <= count; ++n) {
        ASSERT_EQ(read[n - 1].自分_Rec, n);
        ASSERT_EQ(read[n - 1].備考, "備考" + std::to_string(n));
    }
}

}  // namespace
}  // namespace tavelin
