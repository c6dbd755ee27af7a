// The test whether another instance of the program already runs from the same folder.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace tavelin {

class SingleInstance {
public:
    // Takes the lock file in `folder`; held until this object is destroyed.
    explicit SingleInstance(const QString& folder);
    bool AnotherInstanceRuns() const { return !lock_; }

private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace tavelin
