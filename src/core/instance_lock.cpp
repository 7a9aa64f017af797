/*
 * Takes an exclusive, non-blocking flock on the lock file; when the path cannot be mapped or the
 * file cannot be opened, the lock counts as held.
 */
#include "core/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/paths.h"

namespace till {

InstanceLock::InstanceLock(const std::string& path) {
    auto real = plat::mapPath(path);
    if (!real) {
        held_ = true;
        return;
    }
    (void)plat::files::makeFolders(plat::folderOf(path));  // the open below fails and is reported
    fd_ = ::open(real->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        held_ = true;
        return;
    }
    // LOCK_NB makes a second copy fail at once instead of waiting for the first to end.
    held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace till
