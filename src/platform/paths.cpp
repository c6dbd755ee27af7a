#include "platform/paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/atomic_file.h"

namespace tavelin {

namespace {
std::string& ProgramFolderOverride() {
    static std::string folder;
    return folder;
}
}  // namespace

std::string ProgramFolder() {
    if (!ProgramFolderOverride().empty()) return ProgramFolderOverride();
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path().string();
    return exe.parent_path().string();
}

void SetProgramFolderForTests(const std::string& folder) { ProgramFolderOverride() = folder; }

std::string AddBackslash(const std::string& path) {
    if (!path.empty() && path.back() == '/') return path;
    return path + '/';
}

void MakeFolders(const std::string& path) {
    std::string p = AddBackslash(path);
    std::string sofar;
    std::size_t start = 0;
    for (std::size_t slash = p.find('/'); slash != std::string::npos; slash = p.find('/', start)) {
        sofar += p.substr(start, slash - start) + '/';
        start = slash + 1;
        ::mkdir(sofar.c_str(), 0755);  // an existing or uncreatable folder is passed over
    }
}

std::string DataFolder() { return AddBackslash(ProgramFolder()) + "DataCabinet/"; }

std::string PostcardFolder() { return DataFolder() + "応募葉書/"; }

bool IsMissing(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);  // ENOTDIR: a file stands where a folder would
}

void CopyFile(const std::string& source, const std::string& destination) {
    // Written beside the destination and renamed over it, so a failed copy never leaves the
    // destination half-written.
    WriteFileAtomically(destination, ReadWholeFile(source));
}

}  // namespace tavelin
