// The record of a set of files: what it writes reads back the same; anything cut, changed by a
// byte, naming a file outside its folder or a kept place that is not one of the program's kept
// files reads as no record; fingerprints of a file read in pieces equal those of its bytes.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>

#include "platform/set_record.h"

namespace tavelin {
namespace {

constexpr std::string_view kTag = "Q1w2E3";  // of the record, in its file name

const SetRecord kPair = {1765432109876543210u,
                         {{"F0001.rtf", FingerprintOf("{\\rtf1 old}"), FingerprintOf("{\\rtf1 new}"), "a8Kz0Q", "F0001.rtf.tavelin-old-Q1w2E3"},
                          {"F0001.txt", Fingerprint{}, FingerprintOf("new"), "Zx9Yw8", ""}}};

bool SameSet(const SetRecord& a, const SetRecord& b) {
    if (a.order != b.order || a.files.size() != b.files.size()) return false;
    for (std::size_t i = 0; i < a.files.size(); ++i) {
        const RecordedFile& x = a.files[i];
        const RecordedFile& y = b.files[i];
        if (x.name != y.name || x.before != y.before || x.after != y.after || x.tempTag != y.tempTag || x.keptAt != y.keptAt) return false;
    }
    return true;
}

TEST(SetRecord, WhatIsWrittenReadsBackTheSame) {
    const SetRecord data = {0,
                            {{"応募実績DB.dat", FingerprintOf(std::string(1229 * 3, 'e')), FingerprintOf(""), "000000",
                              "/mnt/データ\t100%\r/応募実績DB.dat.tavelin-old-Q1w2E3"},
                             {"応募者.dat", FingerprintOf("a"), FingerprintOf(std::string(370, 'a')), "zZ9aA0", ""}}};
    for (const SetRecord& set : {kPair, data}) {
        const std::optional<SetRecord> read = ParseSetRecord(SetRecordBytes(set), kTag);
        ASSERT_TRUE(read);
        EXPECT_TRUE(SameSet(*read, set));
    }
}

// A record cut anywhere, or with any one byte changed, is no record: its checksum, its form or
// its names give it away.
TEST(SetRecord, ACutOrChangedRecordReadsAsNone) {
    const std::string bytes = SetRecordBytes(kPair);
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(ParseSetRecord(bytes.substr(0, length), kTag)) << "cut at " << length;
    for (std::size_t at = 0; at < bytes.size(); ++at)
        for (const char flip : {'\x01', '\x20'}) {
            std::string changed = bytes;
            changed[at] = char(changed[at] ^ flip);
            EXPECT_FALSE(ParseSetRecord(changed, kTag)) << "byte " << at << " changed";
        }
    EXPECT_FALSE(ParseSetRecord(bytes + bytes, kTag));
}

// Only plain names in the record's own folder, temp files of the program's own naming beside
// them, and kept files of its own naming where the set keeps old content, are read, whatever the
// checksum says.
TEST(SetRecord, ANameOutsideTheRecordsFolderOrAKeptPlaceNotOfTheProgramsReadsAsNone) {
    const std::string names[] = {"", ".", "..", "../F0001.rtf", "/tmp/F0001.rtf", "sub/F0001.rtf", "F0001\t.rtf", "F0001\n.rtf",
                                 std::string("F0001\0.rtf", 10)};
    for (const std::string& name : names) {
        SetRecord set = kPair;
        set.files[0].name = name;
        EXPECT_FALSE(ParseSetRecord(SetRecordBytes(set), kTag)) << name;
    }
    SetRecord noNewContent = kPair;
    noNewContent.files[1].after = Fingerprint{};
    EXPECT_FALSE(ParseSetRecord(SetRecordBytes(noNewContent), kTag));
    for (const std::string tag : {"", "a8Kz0", "a8Kz0Q1", "../x/y", "a8Kz0-"}) {
        SetRecord set = kPair;
        set.files[1].tempTag = tag;
        EXPECT_FALSE(ParseSetRecord(SetRecordBytes(set), kTag)) << tag;
    }
    // The first file keeps its old content: its place must be a kept file of this record's, plain
    // or whole.
    const std::string places[] = {"", "F0001.rtf", "F0001.rtf.tavelin-tmp-Q1w2E3", "sub/F0001.rtf.tavelin-old-Q1w2E3",
                                  "../F0001.rtf.tavelin-old-Q1w2E3", "/tmp/F0001.rtf", "/tmp/F0001.rtf.tavelin-old-Q1w2E",
                                  "F0001.rtf.tavelin-old-Zz9Zz9", std::string("/tmp\0/F0001.rtf.tavelin-old-Q1w2E3", 34)};
    for (const std::string& place : places) {
        SetRecord set = kPair;
        set.files[0].keptAt = place;
        EXPECT_FALSE(ParseSetRecord(SetRecordBytes(set), kTag)) << place;
    }
    SetRecord keptByTheLast = kPair;  // the last file's rename completes the set: it keeps nothing
    keptByTheLast.files[1].keptAt = "F0001.txt.tavelin-old-Q1w2E3";
    EXPECT_FALSE(ParseSetRecord(SetRecordBytes(keptByTheLast), kTag));
}

// `body` with the checksum that makes it a whole record.
std::string Checked(const std::string& body) {
    char check[17];
    std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(FingerprintOf(body).hash));
    return body + "check " + check + "\n";
}

// A line of the record changed and the checksum made again to match: an order that is no whole
// number, or a kept place whose escapes are not whole or stand for a NUL, reads as none.
TEST(SetRecord, AnOrderOrAKeptPlaceNotWrittenAsTheProgramWritesThemReadsAsNone) {
    const std::string bytes = SetRecordBytes(kPair);
    const std::string body = bytes.substr(0, bytes.rfind("check "));
    const auto changed = [&](const std::string& from, const std::string& to) {
        std::string changed = body;
        return Checked(changed.replace(changed.find(from), from.size(), to));
    };
    const std::string order = "order " + std::to_string(kPair.order), place = "F0001.rtf.tavelin-old-Q1w2E3";
    const std::optional<SetRecord> seven = ParseSetRecord(changed(order, "order 7"), kTag);
    EXPECT_TRUE(seven && seven->order == 7);  // the checksum made again is right
    for (const std::string other : {"order ", "order -1", "order 1x", "order 9223372036854775808", "order 18446744073709551616", "Order 1",
                                    "order  1"})
        EXPECT_FALSE(ParseSetRecord(changed(order, other), kTag)) << other;
    const std::optional<SetRecord> escaped = ParseSetRecord(changed(place, "/a%25b%09/" + place), kTag);
    EXPECT_TRUE(escaped && escaped->files[0].keptAt == "/a%b\t/" + place);
    for (const std::string& other : {"/a%2/" + place, "/a%zz/" + place, "/a%00/" + place, place + "%4"})
        EXPECT_FALSE(ParseSetRecord(changed(place, other), kTag)) << other;
}

// A record of the build before bears no order and no kept places: its old content was kept
// beside each file, under the record's tag.
TEST(SetRecord, ARecordOfTheBuildBeforeReadsWithItsOldContentKeptBesideEachFile) {
    const std::string rtf = "F0001.rtf\t11:11313b8149ac4db1\t11:11434cffe6a91de4\ta8Kz0Q\n";
    const std::string txt = "F0001.txt\t3:24a979a808658e33\t3:24ccc862f3961d83\tZx9Yw8\n";
    const std::optional<SetRecord> read = ParseSetRecord(Checked("tavelin-set 2\n" + rtf + txt), kTag);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->order, 0u);
    ASSERT_EQ(read->files.size(), 2u);
    EXPECT_EQ(read->files[0].keptAt, "F0001.rtf.tavelin-old-Q1w2E3");
    EXPECT_EQ(read->files[1].keptAt, "");
    EXPECT_EQ(read->files[0].before.size, 11);
    EXPECT_FALSE(ParseSetRecord(Checked("tavelin-set 2\norder 1\n" + rtf + txt), kTag));
    EXPECT_FALSE(ParseSetRecord(Checked("tavelin-set 3\n" + rtf + txt), kTag));
}

TEST(SetRecord, AFileReadInPiecesHasTheFingerprintOfItsBytes) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("file")).toStdString();
    std::string bytes;
    for (std::size_t i = 0; i < 200001; ++i) bytes += char(i * 31 % 251);
    for (const std::size_t size : {std::size_t(0), std::size_t(7), std::size_t(8), std::size_t(65535), std::size_t(65537), bytes.size()}) {
        const std::string content = bytes.substr(0, size);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        EXPECT_EQ(FingerprintOfFile(path, path), FingerprintOf(content)) << size;
        Fingerprinter pieces;
        for (std::size_t at = 0; at < size; at += 3) pieces.Add(std::string_view(content).substr(at, 3));
        EXPECT_EQ(pieces.Done(), FingerprintOf(content)) << size;
    }
    std::string changed = bytes;
    changed[100000] ^= 1;
    EXPECT_NE(FingerprintOf(changed), FingerprintOf(bytes));
    EXPECT_NE(FingerprintOf(std::string(8, '\0')), FingerprintOf(std::string(9, '\0')));
}

}  // namespace
}  // namespace tavelin
