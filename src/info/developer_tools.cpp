#include "info/developer_tools.h"

#include <QDate>
#include <filesystem>

#include "address_side/address_preview.h"
#include "address_side/contest_screen.h"
#include "app/app_state.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "app/shared_services.h"
#include "app/startup.h"
#include "data/applicant_file.h"
#include "data/applicant_record.h"
#include "data/entry_file.h"
#include "data/entry_record.h"
#include "info/info_screen.h"
#include "platform/date_text.h"
#include "platform/failure.h"
#include "platform/file_set.h"
#include "platform/file_table.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/workbook_file.h"

namespace tavelin {

namespace {

constexpr int kSaveDateField = 40;
constexpr int kReportDateField = 42;

// A date cell as the program writes dates: a text that reads as a date, or a day count from
// 1899-12-30, becomes "yyyy/mm/dd"; anything else stays as it is.
std::string DateCell(const std::string& text) {
    const QString cell = QString::fromStdString(text);
    if (ParseDateText(cell)) return FormatAsDate(cell).toStdString();
    if (const std::optional<double> days = ParseNumberText(text))
        return DateText(QDate(1899, 12, 30).addDays(static_cast<qint64>(*days))).toStdString();
    return text;
}

void SetField(const FieldRef& field, const std::string& cell, bool dateText) {
    if (field.text) *field.text = dateText ? DateCell(cell) : cell;
    if (field.single) *field.single = ToSingle(NumericValue(cell));
    if (field.integer) *field.integer = RoundToLong(NumericValue(cell));
}

std::string EncodeRecord(const EntryRecord& r) { return EncodeEntryRecord(r); }
std::string EncodeRecord(const ApplicantRecord& r) { return EncodeApplicantRecord(r); }

template <class Record>
std::string BuildRecords(const SheetCells& sheet, bool withDates, Record blank) {
    std::string bytes;
    const int fields = static_cast<int>(Record::Layout().size()) - 1;
    for (std::size_t r = 1; r < sheet.size(); ++r) {
        Record record = blank;
        for (int k = 1; k <= fields && k < static_cast<int>(sheet[r].size()); ++k)
            SetField(record.Field(k), sheet[r][k], withDates && (k == kSaveDateField || k == kReportDateField));
        bytes += EncodeRecord(record);
    }
    return bytes;
}

// The program comes back as after its own start, from the data files as they now are.
void RestartProgram() {
    ShowPage(forms().form1);
    StartUp();
    StartingUp = 0;
    ComposeAddressPreview();
}

// Deletes the file at `path`, or the folder with everything in it; true when it was there and
// is gone. A deletion that fails goes to the error report and is not counted as done, even when
// it removed part of a folder.
bool DeleteForReset(const std::string& path, bool folder) {
    std::error_code ec;
    if (folder ? !std::filesystem::is_directory(path, ec) : !std::filesystem::exists(path, ec)) return false;
    if (folder)
        std::filesystem::remove_all(path, ec);
    else
        std::filesystem::remove(path, ec);
    if (!ec) return true;
    ShowErrorReport(QStringLiteral("Sub エラー発生 :  データ削除  "), FailureFromErrno(ec.value(), path));
    return false;
}

}  // namespace

SampleFiles BuildSampleFiles(const std::string& path) {
    ApplicantRecord applicant;
    applicant.RecordEnd = {'\r', '\n'};
    return {BuildRecords(LoadWorkbookSheet(path, "応募実績DB"), true, EntryRecord{}),
            BuildRecords(LoadWorkbookSheet(path, "応募者DB"), false, applicant)};
}

void Form93::Command6_Click() {
    ShowMessageLines({"デバッグ用の機能です。", "データを削除してインストール直後の状態にします。", "削除データは",
                           "応募実績DB.dat 応募者.dat 設定.int", "と　応募葉書ディレクトリ内全データ　の４件です。", "実行しますか?"},
                          MessageButtons::YesNo, MessageIcon::Critical);
    if (LastAnswer == kAnswerNo) return;
    QString deleted;
    const std::pair<const char*, const char*> files[] = {
        {"応募実績DB.dat", "応募実績DB.dat"}, {"応募者.dat", "応募者.dat"}, {"設定.int", "設定.Int"}};
    for (const auto& [file, listName] : files) {
        OpenFiles().CloseAll();
        if (DeleteForReset(DataFolder() + file, false)) deleted += QString::fromUtf8(listName) + QStringLiteral("  ");
    }
    ShowMessageLines({"\\応募葉書\\ 内のリッチテキスト全データを", "を削除しますか？"}, MessageButtons::YesNo,
                          MessageIcon::Critical);
    if (LastAnswer != kAnswerNo && DeleteForReset(DataFolder() + "応募葉書", true))
        deleted += QStringLiteral("  応募葉書\\");
    if (deleted.isEmpty()) {
        ShowMessageBox(QStringLiteral("削除をスキップしました。"), MessageButtons::Ok, MessageIcon::None);
        return;
    }
    ShowMessageBox(deleted + QStringLiteral("  を削除しました。\rアプリを再起動します。"), MessageButtons::Ok, MessageIcon::None);
    RestartProgram();
}

void Form93::Command8_Click() {
    const std::string path = DataFolder() + "サンプルデータ.xls";
    std::error_code unreadable;
    if (!std::filesystem::is_regular_file(path, unreadable)) {
        const QString missing = QString::fromStdString(AddBackslash(ProgramFolder()) + "DataCabinet/サンプルデータ.xls");
        MessageLines[1] = QStringLiteral("デバッグ担当者様");
        MessageLines[2] = missing + QStringLiteral("にアクセス出来ません。");
        MessageLines[3] = QStringLiteral("このデータファイルはインストーラーには組み込まれていないで");
        MessageLines[4] = QStringLiteral("お手数ですが　コピーをお願いいたします、");
        MessageLines[5] = QStringLiteral("*");
        LastAnswer = ShowMessageBox(BuildMessageText(), MessageButtons::Ok, MessageIcon::Critical);
        return;
    }
    ShowMessageLines({"デバッグ担当者様", "サンプルデータを読み込みます。入力したデータは削除されます。",
                           "この機能はデバッグ用です。リリース時は削除します。", "実行しますか?"},
                          MessageButtons::YesNo, MessageIcon::Question);
    if (LastAnswer == kAnswerNo) return;
    try {
        // Both files are built whole before either is replaced, and replaced together, so an
        // unreadable workbook or a failed write leaves the data as it was.
        const SampleFiles files = BuildSampleFiles(path);
        OpenFiles().CloseAll();
        MakeFolders(DataFolder());
        WriteFilesAtomically({{.path = EntryFilePath(), .bytes = files.entries}, {.path = ApplicantFilePath(), .bytes = files.applicants}});
    } catch (const Failure& failure) {
        ShowErrorReport(QStringLiteral("Sub サンプルデータ読込 :  6103   "), failure);
        return;
    }
    ShowMessageLines({"サンプルデータを読み込み完了しました。", "アプリを再起動します。"}, MessageButtons::Ok,
                          MessageIcon::Information);
    RestartProgram();
}

}  // namespace tavelin
