// A person's own files beside the program's: copies made with any name and with the owner-only
// permissions a copy made under umask 077 (or with cp -p of a 0600 file) has. Neither the
// start-up nor a write of any of the program's files removes or changes one of them; only a
// temp file of the program's own naming that a crash left beside one of its files goes.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <sys/stat.h>

#include "address_side/applicant_list_screen.h"
#include "address_side/contest_screen.h"
#include "app/settings_transfer.h"
#include "data/entry_delete.h"
#include "message_side/font_list.h"
#include "message_side/font_loader.h"
#include "message_side/template_editor.h"
#include "platform/desktop.h"
#include "platform/printer_dialog.h"
#include "schedule/statistics_screen.h"
#include "support/old_entries.h"

namespace tavelin {
namespace {

// Every file the program writes, below the program folder.
const char* const kProgramFiles[] = {
    "DataCabinet/応募実績DB.dat",     "DataCabinet/応募実績DB_Temp.dat", "DataCabinet/応募者.dat",
    "DataCabinet/応募者_Temp.dat",    "DataCabinet/設定.int",            "DataCabinet/MyFont.csv",
    "DataCabinet/コメントテンプレート.xdt", "DataCabinet/応募葉書/F0001.rtf", "DataCabinet/応募葉書/F0001.txt",
    "Temp1.rtf",                      "Temp2.rtf",                       "応募スケジュール.xls",
    "応募当選実績.xls",
};

// What a person may call a copy, with the permissions it may have.
const std::pair<const char*, mode_t> kCopies[] = {
    {".bak001", 0600}, {".abc124", 0600}, {".2024v1", 0600}, {".BAK001", 0644},
    {".copy01", 0600}, {".x1y2z3", 0644}, {".aB3xYz", 0600}, {".backup", 0644},
};

class UsersFiles : public ::testing::Test, public OldDataSession {
protected:
    std::string At(const std::string& name) const { return fixture.folder.path() + "/" + name; }

    // Puts every copy beside every program file; returns each copy's path with its bytes.
    std::map<std::string, std::string> MakeCopies() {
        std::map<std::string, std::string> copies;
        for (const char* file : kProgramFiles)
            for (const auto& [suffix, mode] : kCopies) {
                const std::string path = At(std::string(file) + suffix);
                const std::string bytes = std::string("the user's copy of ") + file + suffix;
                WriteFileAtomically(path, bytes);
                ::chmod(path.c_str(), mode);
                copies[path] = std::to_string(mode) + bytes;
            }
        return copies;
    }
    static std::string ModeAndBytes(const std::string& path) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return "(missing)";
        return std::to_string(st.st_mode & 07777) + ReadWholeFile(path);
    }

    // Makes the program write each of its files, as the user's actions do.
    void WriteEveryProgramFile() {
        Form1& contest = *forms().form1;
        Press(contest.Check6[1], {kAnswerYes});  // 新規保存: an entry record
        PrinterDialogSubstitute printer;
        emit contest.Check14->mouseDown(1, 0, 0, 0);  // Temp1.rtf
        Settle();
        ChooseInTheEditor(2);
        Press(Editor().Check7, {kAnswerYes, kAnswerOk});  // the delete and its scratch file
        SaveApplicantGrid();                               // the applicant file through its scratch file
        設定int_書込();
        WriteFontList(ReadFontList());
        int result = 0;
        forms().form91->LoadTemplateEditorGrid();
        forms().form91->SaveTemplates(result);
        Menu(2);
        MessageSide().Label5->setText(QStringLiteral("F0001.rtf"));
        MessageSide().RichTextBox1->SetText(QStringLiteral("書き直した裏面"));
        Press(MessageSide().Check16[2], {kAnswerYes});
        emit MessageSide().Check15->mouseDown(1, 0, 0, 0);  // Temp2.rtf
        Settle();
        SetDesktopOpenerForTests([](const QUrl&) { return true; });
        Menu(4);
        Schedule().Xls出力1->click();
        QTest::mouseClick(Schedule().Label6, Qt::LeftButton);
        Settle();
        forms().form92->Xls出力1_Click();
        SetDesktopOpenerForTests(nullptr);
        Settle();
    }
};

TEST_F(UsersFiles, NeitherTheStartUpNorAWriteOfAnyProgramFileTouchesThem) {
    ASSERT_TRUE(Start());
    WriteEveryProgramFile();  // every program file is there, but the applicants' scratch file, renamed into place
    for (const char* file : kProgramFiles)
        EXPECT_TRUE(std::string_view(file) == "DataCabinet/応募者_Temp.dat" || std::filesystem::exists(At(file))) << file;
    fixture.program.reset();

    const std::map<std::string, std::string> copies = MakeCopies();
    std::vector<std::string> leftovers;  // what a crash of a rewrite leaves (the applicants' scratch file is written in place)
    for (const char* file : kProgramFiles) {
        if (std::string_view(file) == "DataCabinet/応募者_Temp.dat") continue;
        leftovers.push_back(At(std::string(file) + ".tavelin-tmp-a1B2c3"));
        WriteFileAtomically(leftovers.back(), "left by a crash");
        ::chmod(leftovers.back().c_str(), 0600);
    }
    ASSERT_TRUE(fixture.Start());
    for (const std::string& path : leftovers)  // those in the data folders go at once
        EXPECT_TRUE(path.find("DataCabinet") == std::string::npos || !std::filesystem::exists(path)) << path;
    for (const auto& [path, bytes] : copies) EXPECT_EQ(ModeAndBytes(path), bytes) << path;

    fixture.program->main().resize(1400, 900);
    fixture.program->main().show();
    Settle();
    WriteEveryProgramFile();
    for (const std::string& path : leftovers) EXPECT_FALSE(std::filesystem::exists(path)) << path;
    for (const auto& [path, bytes] : copies) EXPECT_EQ(ModeAndBytes(path), bytes) << path;
}

// A rewrite keeps the permission bits the user gave the file.
TEST_F(UsersFiles, ARewriteKeepsTheFilesPermissionBits) {
    ASSERT_TRUE(Start());
    for (mode_t mode : {0600, 0640, 0664}) {
        ::chmod(At("DataCabinet/設定.int").c_str(), mode);
        ::chmod(At("DataCabinet/応募実績DB.dat").c_str(), mode);
        設定int_書込();
        DeleteEntryRecord(1);
        struct stat st {};
        ::stat(At("DataCabinet/設定.int").c_str(), &st);
        EXPECT_EQ(st.st_mode & 07777, mode);
        ::stat(At("DataCabinet/応募実績DB.dat").c_str(), &st);
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
}

}  // namespace
}  // namespace tavelin
