// The entries held in memory: decoded as a read of the file decodes them, kept equal to the file
// by the program's own writes without reading it again, and read again when the file was
// changed by anything else.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/entry_copy.h"
#include "data/entry_file.h"
#include "platform/atomic_file.h"
#include "platform/failure.h"
#include "platform/file_table.h"
#include "support/hex.h"
#include "support/temp_program_folder.h"

namespace tavelin {
namespace {

EntryRecord Entry(const char* prize) {
    EntryRecord r;
    r.AddressLine[2] = "東京都";
    r.懸賞名懸賞 = prize;
    r.応募日 = "2024/05/01";
    r.FSize[3] = 10.5f;
    r.自分_Rec = 7;
    r.応募者DB_Rec = -1;
    return r;
}

std::string Records(std::initializer_list<const char*> prizes) {
    std::string bytes;
    for (const char* prize : prizes) bytes += EncodeEntryRecord(Entry(prize));
    return bytes;
}

class EntryCopyTest : public ::testing::Test {
protected:
    void SetUp() override { MakeFolders(DataFolder()); }
    void Write(std::int32_t n, const char* prize) {
        OpenEntryDb();
        EntryBuffer = Entry(prize);
        WriteEntryRecord(n);
        OpenFiles().Close(kEntryFileNumber);
    }
    static QStringList Prizes() {
        QStringList prizes;
        for (const CopiedEntry& entry : Entries()) prizes << entry.Text(k懸賞名懸賞);
        return prizes;
    }
    TempProgramFolder folder;
};

// Every text field as EntryRecord decodes it (NUL cut, spaces trimmed, a double-byte character
// cut by the field's end, bytes that are no character), every number as stored.
TEST_F(EntryCopyTest, FieldsDecodeAsARecordReadDecodesThem) {
    std::string record = EncodeEntryRecord(Entry("景品"));
    const struct {
        int offset;
        const char* hex;
    } patches[] = {
        {0, "20 41 00 42"},             // " A" NUL "B": cut at the NUL, trimmed
        {80, "82a0 82"},                // あ, then a lead byte without its trail byte
        {566, "ff 80 a0 fd 8140 20"},   // single bytes that are no character, an ideographic space
        {1161, "46303030312e727466"},   // F0001.rtf
    };
    for (const auto& p : patches) {
        const std::string bytes = FromHex(p.hex);
        record.replace(std::size_t(p.offset), bytes.size(), bytes);
    }
    WriteFileAtomically(EntryFilePath(), record + EncodeEntryRecord(Entry("二")));
    const EntryRecord expected = DecodeEntryRecords(record).front();
    EntryRecord decoded = expected;
    const CopiedEntry& entry = Entries().at(0);
    for (int n = 1; n <= EntryRecord::kFieldCount; ++n) {
        const FieldRef field = decoded.Field(n);
        if (field.text) {
            EXPECT_EQ(entry.Text(n), QString::fromStdString(*field.text)) << n;
        } else if (field.single) {
            EXPECT_EQ(entry.Single(n), *field.single) << n;
        }
    }
    EXPECT_EQ(entry.自分_Rec, 7);
    EXPECT_EQ(entry.応募者DB_Rec, -1);
    EXPECT_EQ(EncodeEntryRecord(EntryRecordOf(1)), EncodeEntryRecord(expected));
}

TEST_F(EntryCopyTest, TheProgramsWritesChangeTheCopyWithoutAnotherRead) {
    WriteFileAtomically(EntryFilePath(), Records({"一", "二", "三"}));
    ASSERT_EQ(Prizes(), QStringList({"一", "二", "三"}));
    const int reads = EntryFileReads();
    const std::uint64_t before = EntriesGeneration();
    Write(2, "二改");
    Write(4, "四");
    EXPECT_EQ(Prizes(), QStringList({"一", "二改", "三", "四"}));
    EXPECT_EQ(EntryFileBytes(), ReadWholeFile(EntryFilePath()));
    EXPECT_EQ(EntryChangesSince(before),
              (std::vector<EntryChange>{{EntryChange::Rewritten, 2}, {EntryChange::Appended, 4}}));
    EXPECT_EQ(EntryFileReads(), reads);
}

// A file replaced, grown or removed behind the program's back is read again at the next use,
// and the changes since then are no longer known one by one.
TEST_F(EntryCopyTest, AFileChangedByAnythingElseIsReadAgain) {
    WriteFileAtomically(EntryFilePath(), Records({"一", "二"}));
    ASSERT_EQ(Prizes().size(), 2);
    std::uint64_t generation = EntriesGeneration();
    WriteFileAtomically(EntryFilePath(), Records({"甲", "乙"}));
    EXPECT_EQ(Prizes(), QStringList({"甲", "乙"}));
    EXPECT_EQ(EntryChangesSince(generation), std::nullopt);

    generation = EntriesGeneration();
    OpenEntryDb();
    OpenFiles().Get(kEntryFileNumber)->WriteAt(2 * EntryRecord::kSize, Records({"丙"}));
    OpenFiles().Close(kEntryFileNumber);
    EXPECT_EQ(Prizes(), QStringList({"甲", "乙", "丙"}));
    EXPECT_EQ(EntryChangesSince(generation), std::nullopt);

    std::filesystem::remove(EntryFilePath());
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(std::filesystem::exists(EntryFilePath()));  // reading creates nothing
}

TEST_F(EntryCopyTest, ARefusedWriteChangesNothing) {
    WriteFileAtomically(EntryFilePath(), Records({"一"}));
    ASSERT_EQ(Prizes().size(), 1);
    const int reads = EntryFileReads();
    EXPECT_THROW(Write(3, "三"), Failure);  // past the end + 1: nothing is written
    EXPECT_EQ(Prizes(), QStringList({"一"}));
    EXPECT_EQ(EntryFileReads(), reads);
}

// A list that showed some entries learns what to take out, add and write again, whatever
// order the changes came in.
TEST(EntryChangePlanTest, ChangesBecomeRemovalsAppendsAndRewrites) {
    using C = EntryChange;
    const struct {
        std::vector<EntryChange> changes;
        std::int32_t shown;
        EntryChangePlan plan;
    } cases[] = {
        {{{C::Rewritten, 2}, {C::Rewritten, 2}, {C::Appended, 6}}, 5, {{}, {6}, {2}}},
        // A rewrite before a removal is numbered as the entry then stands; the removed one goes.
        {{{C::Rewritten, 4}, {C::Rewritten, 2}, {C::Removed, 2}}, 5, {{2}, {}, {3}}},
        // An appended entry removed again never reaches the list; later ones move up.
        {{{C::Appended, 4}, {C::Appended, 5}, {C::Removed, 4}, {C::Rewritten, 4}}, 3, {{}, {4}, {}}},
        {{{C::Appended, 4}, {C::Removed, 1}, {C::Removed, 1}}, 3, {{1, 1}, {2}, {}}},
    };
    for (const auto& c : cases) {
        const EntryChangePlan plan = PlanEntryChanges(c.changes, c.shown);
        EXPECT_EQ(plan.removed, c.plan.removed);
        EXPECT_EQ(plan.appended, c.plan.appended);
        EXPECT_EQ(plan.rewritten, c.plan.rewritten);
    }
}

}  // namespace
}  // namespace tavelin
