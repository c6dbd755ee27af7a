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
                              "/mnt/データ/応募実績DB.dat.tavelin-old-r4T5y6"},
                             {"応募者.dat", FingerprintOf("a"), FingerprintOf(std::string(370, 'a')), "zZ9aA0", ""}}};
    for (const SetRecord& set : {kPair, data}) {
        const std::optional<SetRecord> read = ParseSetRecord(SetRecordBytes(set));
        ASSERT_TRUE(read);
        EXPECT_TRUE(SameSet(*read, set));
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

// Only plain names in the record's own folder, temp files of the program's own naming beside
// them, and kept files of its own naming where the set keeps old content, are read, whatever the
// checksum says.
TEST(SetRecord, ANameOutsideTheRecordsFolderOrAKeptPlaceNotOfTheProgramsReadsAsNone) {
    const std::string names[] = {"", ".", "..", "../F0001.rtf", "/tmp/F0001.rtf", "sub/F0001.rtf", "F0001\t.rtf", "F0001\n.rtf",
                                 std::string("F0001\0.rtf", 10)};
    for (const std::string& name : names) {
        SetRecord set = kPair;
        set.files[0].name = name;
        EXPECT_FALSE(ParseSetRecord(SetRecordBytes(set))) << name;
    }
    SetRecord noNewContent = kPair;
    noNewContent.files[1].after = Fingerprint{};
    EXPECT_FALSE(ParseSetRecord(SetRecordBytes(noNewContent)));
    for (const std::string tag : {"", "a8Kz0", "a8Kz0Q1", "../x/y", "a8Kz0-"}) {
        SetRecord set = kPair;
        set.files[1].tempTag = tag;
        EXPECT_FALSE(ParseSetRecord(SetRecordBytes(set))) << tag;
    }
    // The first file keeps its old content: its place must be a kept file's, plain or whole.
    const std::string places[] = {"", "F0001.rtf", "F0001.rtf.tavelin-tmp-Q1w2E3", "sub/F0001.rtf.tavelin-old-Q1w2E3",
                                  "../F0001.rtf.tavelin-old-Q1w2E3", "/tmp/F0001.rtf", "/tmp/\x01/F0001.rtf.tavelin-old-Q1w2E3",
                                  "/tmp/F0001.rtf.tavelin-old-Q1w2E"};
    for (const std::string& place : places) {
        SetRecord set = kPair;
        set.files[0].keptAt = place;
        EXPECT_FALSE(ParseSetRecord(SetRecordBytes(set))) << place;
    }
    SetRecord keptByTheLast = kPair;  // the last file's rename completes the set: it keeps nothing
    keptByTheLast.files[1].keptAt = "F0001.txt.tavelin-old-Q1w2E3";
    EXPECT_FALSE(ParseSetRecord(SetRecordBytes(keptByTheLast)));
}

// An order line changed and the checksum made again to match.
TEST(SetRecord, AnOrderThatIsNoWholeNumberReadsAsNone) {
    const std::string bytes = SetRecordBytes(kPair);
    const std::string order = "order " + std::to_string(kPair.order);
    for (const std::string changed : {"order 7", "order ", "order -1", "order 1x", "order 18446744073709551616", "Order 1", "order  1"}) {
        std::string body = bytes.substr(0, bytes.rfind("check "));
        body.replace(body.find(order), order.size(), changed);
        char check[17];
        std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(FingerprintOf(body).hash));
        const std::optional<SetRecord> read = ParseSetRecord(body + "check " + check + "\n");
        if (changed == "order 7")
            EXPECT_TRUE(read && read->order == 7);  // the checksum made again is right
        else
            EXPECT_FALSE(read) << changed;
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
