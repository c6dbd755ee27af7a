#include "platform/single_instance.h"

#include <QDir>

namespace tavelin {

SingleInstance::SingleInstance(const QString& folder) {
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral(".tavelin.lock")));
    lock->setStaleLockTime(0);  // a lock left by a crashed instance is taken over
    if (lock->tryLock(0)) lock_ = std::move(lock);
}

}  // namespace tavelin
