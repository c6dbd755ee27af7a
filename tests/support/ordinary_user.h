// Runs a part of a test as an ordinary user, for whom file modes hold. As root (CI may run as
// root, which modes do not stop), the effective user and group become nobody until the end of
// the scope, and the files the part needs are given to nobody first; as any other user, nothing
// changes.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavelin {

class AsOrdinaryUser {
public:
    static constexpr uid_t kNobody = 65534;

    // `owned`: the folders whose every file nobody is to own.
    explicit AsOrdinaryUser(const std::vector<std::string>& owned) {
        if (::geteuid() != 0) return;
        for (const std::string& folder : owned) {
            ::lchown(folder.c_str(), kNobody, kNobody);
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
                ::lchown(entry.path().c_str(), kNobody, kNobody);
        }
        if (::setegid(kNobody) != 0) return;
        if (::seteuid(kNobody) != 0) {
            (void)::setegid(0);
            return;
        }
        switched_ = true;
    }
    ~AsOrdinaryUser() {
        if (!switched_) return;
        (void)::seteuid(0);
        (void)::setegid(0);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    // False when root could not become an ordinary user.
    bool ok() const { return switched_ || ::geteuid() != 0; }

private:
    bool switched_ = false;
};

}  // namespace tavelin
