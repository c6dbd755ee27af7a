// The failure model: every operation that fails raises a Failure carrying the failure number
// and description that the common error report shows.
#pragma once

#include <stdexcept>
#include <string>

namespace tavelin {

// Failure numbers the error report knows by name.
enum FailureNumber : int {
    kFileNotFound = 53,
    kDriveNotAvailable = 68,
    kFileInUse = 70,
    kPathAccessError = 75,
    kFolderNotFound = 76,
    kInvalidFileFormat = 321,
    kPrinterError = 482,
    kSpreadsheetUnavailable = 429,
};

class Failure : public std::runtime_error {
public:
    Failure(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }
    std::string description() const { return what(); }

private:
    int number_;
};

// The failure for a file operation on `path` that failed with the given errno.
Failure FailureFromErrno(int error, const std::string& path);

}  // namespace tavelin
