#include "platform/failure.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tavelin {

namespace {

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
    case EACCES:
    case EPERM:
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return kFileInUse;
    default:
        return kPathAccessError;
    }
}

}  // namespace

Failure FailureFromErrno(int error, const std::string& path) {
    return Failure(NumberForErrno(error, path), std::string(std::strerror(error)) + ": " + path);
}

}  // namespace tavelin
