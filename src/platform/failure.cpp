/*
 * Turns failure numbers into the fixed texts of one table and errno values from file operations
 * into failure numbers. FailureFromErrno classifies the errno against the path, and the Failure
 * constructor then looks up the text and appends the path after one space.
 */
#include "platform/failure.h"

#include <cerrno>
#include <filesystem>

namespace tavelin {

namespace {

// One row of the description table. FailureText scans the rows in order, so if a number appeared
// twice only its first text would ever show.
struct FailureDescription {
    int number;
    const char* text;
};

// Every failure the program raises, described as the Japanese system describes that runtime
// error number.
constexpr FailureDescription kFailureDescriptions[] = {
    {kOverflow, "オーバーフローしました。"},
    {kOutOfMemory, "メモリが不足しています。"},
    {kTypeMismatch, "型が一致しません。"},
    {kInternalError, "内部エラーです。"},
    {kBadFileNumber, "ファイル名または番号が不正です。"},
    {kFileNotFound, "ファイルが見つかりません。"},
    {kDeviceIoError, "デバイス I/O エラーです。"},
    {kFileAlreadyExists, "既に同名のファイルが存在しています。"},
    {kDiskFull, "ディスクの空き容量が不足しています。"},
    {kInputPastEnd, "ファイルにこれ以上データがありません。"},
    {kBadRecordNumber, "レコード番号が不正です。"},
    {kDriveNotAvailable, "デバイスが準備されていません。"},
    {kFileInUse, "書き込みできません。"},
    {kPathAccessError, "パス名/ファイル名が無効です。"},
    {kFolderNotFound, "パスが見つかりません。"},
    {kInvalidFileFormat, "ファイル形式が不正です。"},
    {kSpreadsheetUnavailable, "ActiveX コンポーネントはオブジェクトを作成できません。"},
    {kPrinterError, "プリンタ エラーです。"},
};

// What the system says of an error number it has no description for.
constexpr const char* kUnknownFailureText = "アプリケーション定義またはオブジェクト定義のエラーです。";

// For ENOENT on "/a/b/c.txt", an existing /a/b gives 53 (file not found) and a missing one gives
// 76 (folder not found). A bare name has an empty parent and reads as 53, and a parent that cannot
// be checked reads as 76.
int NumberForErrno(int error, const std::string& path) {
    switch (error) {
    case ENOENT: {
        // A missing file in an existing folder is "file not found"; otherwise the folder is missing.
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        if (parent.empty() || std::filesystem::is_directory(parent, ec)) return kFileNotFound;
        return kFolderNotFound;
    }
    case ENOTDIR:
        return kFolderNotFound;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
        return kDriveNotAvailable;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kDiskFull;
    case EIO:
        return kDeviceIoError;
    case ENOMEM:
        return kOutOfMemory;
    case EEXIST:
        return kFileAlreadyExists;
    // Permission, read-only and busy errors all read as 70. Any errno not listed reads as 75.
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return kFileInUse;
    default:
        return kPathAccessError;
    }
}

// An empty detail leaves the table text alone. Number 53 with "x.csv" gives the file-not-found
// text, one space, then "x.csv".
std::string Described(int number, const std::string& detail) {
    const std::string text = FailureText(number);
    return detail.empty() ? text : text + ' ' + detail;
}

}  // namespace

// Scans the table linearly, so an unlisted number such as 0 falls through to kUnknownFailureText.
std::string FailureText(int number) {
    for (const FailureDescription& description : kFailureDescriptions)
        if (description.number == number) return description.text;
    return kUnknownFailureText;
}

Failure::Failure(int number, const std::string& detail)
    : std::runtime_error(Described(number, detail)), number_(number), detail_(detail) {}

Failure FailureFromErrno(int error, const std::string& path) { return Failure(NumberForErrno(error, path), path); }

}  // namespace tavelin
