#include "platform/temp_sweep.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <exception>
#include <map>
#include <new>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file_steps.h"
#include "platform/parallel.h"

namespace tavelin {

namespace {

constexpr int kMostLinks = 40;  // as the kernel follows at most

// What the link `name` in `folder`, open as `fd`, names: a path, from the folder when relative;
// empty when it is no link, or cannot be read (nor its path held in memory).
std::string LinkTargetIn(int fd, const std::string& folder, const std::string& name) noexcept {
    char target[PATH_MAX];
    const ssize_t n = ::readlinkat(fd, name.c_str(), target, sizeof target);
    if (n <= 0 || std::size_t(n) == sizeof target) return {};
    try {
        const std::string named(target, std::size_t(n));
        return named.starts_with('/') ? named : folder + "/" + named;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

// The files links lead to, swept folder by folder: each folder is listed once for all the links
// that lead into it, and a link found there under such a name is followed on, as far as the
// kernel follows links. A link costs one lookup, asked on a few threads at once.
class LinkSweep {
public:
    // Follows the links `names` in `folder` one step.
    void Follow(const std::string& folder, const std::vector<std::string>& names);
    // Removes the temp files beside every file the links lead to.
    void Sweep();

private:
    using FolderId = std::pair<dev_t, ino_t>;
    struct Folder {
        std::string path;
        std::unordered_set<std::string> names;  // whose temp files go
    };
    void Add(const std::string& file);

    std::map<std::string, FolderId> ids_;  // each spelling of a folder, looked up once
    std::map<FolderId, Folder> pending_;
};

// The folder needs only to be searched, not listed: links are read by name.
void LinkSweep::Follow(const std::string& folder, const std::vector<std::string>& names) {
    if (names.empty()) return;
    const struct Open {
        int fd;
        ~Open() {
            if (fd >= 0) ::close(fd);
        }
    } open{::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
    if (open.fd < 0) return;
    std::vector<std::string> targets(names.size());
    ForEachInParallel(names.size(), 1024, [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) targets[i] = LinkTargetIn(open.fd, folder, names[i]);
    });
    for (const std::string& target : targets)
        if (!target.empty()) Add(target);
}

// A file in a folder that cannot be looked at leads to no file of ours that could be swept now.
void LinkSweep::Add(const std::string& file) {
    const std::string folder = FolderOf(file);
    auto id = ids_.find(folder);
    if (id == ids_.end()) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0) return;
        id = ids_.emplace(folder, FolderId{st.st_dev, st.st_ino}).first;
    }
    Folder& pending = pending_[id->second];
    if (pending.path.empty()) pending.path = folder;
    pending.names.insert(NameOf(file));
}

void LinkSweep::Sweep() {
    for (int step = 0; step < kMostLinks && !pending_.empty(); ++step) {
        const std::map<FolderId, Folder> folders = std::move(pending_);
        pending_.clear();
        for (const auto& found : folders) {
            const Folder& folder = found.second;
            std::vector<std::string> onward;
            const int listed = ForEachEntry(folder.path, [&](const FolderEntry& entry) {
                if (const std::optional<OwnName> own = SplitOwnName(entry.name, kTempSuffix)) {
                    if (folder.names.count(std::string(own->target))) RemoveRegularFile(entry.path);
                } else if (entry.IsLink() && folder.names.count(entry.name)) {
                    onward.push_back(entry.name);
                }
            });
            // A folder that can be searched but not listed holds no temp file that could be found,
            // but its links may lead on: each name is asked.
            if (listed != 0) onward.assign(folder.names.begin(), folder.names.end());
            Follow(folder.path, onward);
        }
    }
}

}  // namespace

// Lists the folder and nothing more: `path` is a file, never followed as a link.
void RemoveLeftoverTempFiles(const std::string& path) {
    const std::string target = NameOf(path);
    ForEachEntry(FolderOf(path), [&](const FolderEntry& entry) {
        if (IsTempFileNameFor(entry.name, target)) RemoveRegularFile(entry.path);
    });
}

// A sweep cut short (memory or threads running out) leaves temp files, which the next write of
// their file removes.
void RemoveLeftoverTempFilesIn(const std::string& folder, const std::function<bool(std::string_view name)>& writtenHere) {
    try {
        std::vector<std::string> links;
        ForEachEntry(folder, [&](const FolderEntry& entry) {
            if (const std::optional<OwnName> own = SplitOwnName(entry.name, kTempSuffix)) {
                if (writtenHere(own->target)) RemoveRegularFile(entry.path);
            } else if (writtenHere(entry.name) && entry.IsLink()) {
                links.push_back(entry.name);
            }
        });
        // A symlinked file is rewritten beside the file it names.
        LinkSweep linked;
        linked.Follow(folder, links);
        linked.Sweep();
    } catch (const std::exception&) {
    }
}

}  // namespace tavelin
