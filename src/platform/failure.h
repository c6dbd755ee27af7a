// The failure model: every operation that fails raises a Failure carrying the failure number
// and the description that the common error report shows. Descriptions come from one table,
// in the wording the Japanese system gives those runtime error numbers.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace tavelin {

// The failure numbers the program raises.
enum FailureNumber : int {
    kOverflow = 6,
    kOutOfMemory = 7,
    kTypeMismatch = 13,
    kInternalError = 51,
    kBadFileNumber = 52,
    kFileNotFound = 53,
    kDeviceIoError = 57,
    kFileAlreadyExists = 58,
    kDiskFull = 61,
    kInputPastEnd = 62,
    kBadRecordNumber = 63,
    kDriveNotAvailable = 68,
    kFileInUse = 70,
    kPathAccessError = 75,
    kFolderNotFound = 76,
    kInvalidFileFormat = 321,
    kSpreadsheetUnavailable = 429,
    kPrinterError = 482,
};

// The description of failure `number` ("ファイルが見つかりません。" for 53). A number without a
// description of its own reads as the system's text for an error it does not know.
std::string FailureText(int number);

class Failure : public std::runtime_error {
public:
    // The description is FailureText(number); a `detail` such as a path follows it after one
    // space.
    explicit Failure(int number, const std::string& detail = {});
    int number() const { return number_; }
    std::string description() const { return what(); }
    // What the failure concerns, such as a path; empty when nothing is named.
    const std::string& detail() const { return detail_; }

    // The files that hold the old content of files a failed write could not put back as they
    // were; the report names them, since they are then the only copies of it.
    const std::vector<std::string>& keptOldContent() const { return keptOldContent_; }
    Failure& KeepingOldContentIn(std::vector<std::string> paths) {
        keptOldContent_ = std::move(paths);
        return *this;
    }

private:
    int number_;
    std::string detail_;
    std::vector<std::string> keptOldContent_;
};

// The failure for a file operation on `path` that failed with the given errno; the path follows
// the description.
Failure FailureFromErrno(int error, const std::string& path);

}  // namespace tavelin
