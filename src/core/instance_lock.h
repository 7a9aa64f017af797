#pragma once
// Refuses a second running copy of the till on the same root: an exclusive flock on a lock
// file. The kernel drops the lock when the process ends, so a crashed copy never leaves it
// stuck.
#include <string>

namespace till {

class InstanceLock {
public:
    // Tries to take the lock on `path` (a Windows path under the till root).
    explicit InstanceLock(const std::string& path = "C:\\VARELO\\VARELO.LCK");
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    // True when this copy holds the lock. A lock file that cannot be opened at all (no folder,
    // read-only disk) does not stop the till: it counts as held.
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace till
