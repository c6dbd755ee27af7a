// The record of a set of files: what it writes reads back the same; anything cut, changed by a
// byte, or naming a file outside its folder reads as no record; fingerprints of a file read in
// pieces equal those of its bytes.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "platform/set_record.h"

namespace tavelin {
namespace {

const std::vector<RecordedFile> kPair = {
    {"F0001.rtf", FingerprintOf("{\\rtf1 old}"), FingerprintOf("{\\rtf1 new}"), "a8Kz0Q"},
    {"F0001.txt", Fingerprint{}, FingerprintOf("new"), "Zx9Yw8"},
};

bool SameFiles(const std::vector<RecordedFile>& a, const std::vector<RecordedFile>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].before != b[i].before || a[i].after != b[i].after || a[i].tempTag != b[i].tempTag)
            return false;
    return true;
}

TEST(SetRecord, WhatIsWrittenReadsBackTheSame) {
    const std::vector<RecordedFile> data = {{"応募実績DB.dat", FingerprintOf(std::string(1229 * 3, 'e')), FingerprintOf(""), "000000"},
                                            {"応募者.dat", FingerprintOf("a"), FingerprintOf(std::string(370, 'a')), "zZ9aA0"}};
    for (const auto& files : {kPair, data}) {
        const std::optional<std::vector<RecordedFile>> read = ParseSetRecord(SetRecordBytes(files));
        ASSERT_TRUE(read);
        EXPECT_TRUE(SameFiles(*read, files));
    }
}

// A record cut anywhere, or with any one byte changed, is no record: its checksum, its form or
// its names give it away.
TEST(SetRecord, ACutOrChangedRecordReadsAsNone) {
    const std::string bytes = SetRecordBytes(kPair);
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(ParseSetRecord(bytes.substr(0, length))) << "cut at " << length;
    for (std::size_t at = 0; at < bytes.size(); ++at)
        for (const char flip : {'\x01', '\x20'}) {
            std::string changed = bytes;
            changed[at] = char(changed[at] ^ flip);
            EXPECT_FALSE(ParseSetRecord(changed)) << "byte " << at << " changed";
        }
    EXPECT_FALSE(ParseSetRecord(bytes + bytes));
}

// Only plain names in the record's own folder, and temp files of the program's own naming beside
// them, are read, whatever the checksum says.
TEST(SetRecord, ANameOutsideTheRecordsFolderReadsAsNone) {
    const std::string names[] = {"", ".", "..", "../F0001.rtf", "/tmp/F0001.rtf", "sub/F0001.rtf", "F0001\t.rtf", "F0001\n.rtf",
                                 std::string("F0001\0.rtf", 10)};
    for (const std::string& name : names) {
        std::vector<RecordedFile> files = kPair;
        files[0].name = name;
        EXPECT_FALSE(ParseSetRecord(SetRecordBytes(files))) << name;
    }
    std::vector<RecordedFile> noNewContent = kPair;
    noNewContent[1].after = Fingerprint{};
    EXPECT_FALSE(ParseSetRecord(SetRecordBytes(noNewContent)));
    for (const std::string tag : {"", "a8Kz0", "a8Kz0Q1", "../x/y", "a8Kz0-"}) {
        std::vector<RecordedFile> files = kPair;
        files[1].tempTag = tag;
        EXPECT_FALSE(ParseSetRecord(SetRecordBytes(files))) << tag;
    }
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
