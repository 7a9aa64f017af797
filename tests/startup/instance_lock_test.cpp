// One running copy of the till per root: the lock is refused while another copy holds it, and a
// copy that dies (even killed) leaves it free.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/temp_root.h"
#include "core/instance_lock.h"

using till::InstanceLock;

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstGoes) {
    TempRoot root;
    auto first = std::make_unique<InstanceLock>();
    EXPECT_TRUE(first->held());
    {
        InstanceLock second;
        EXPECT_FALSE(second.held());
    }
    // Another till root is another till.
    {
        TempRoot other;
        InstanceLock elsewhere;
        EXPECT_TRUE(elsewhere.held());
    }
    first.reset();
    InstanceLock third;
    EXPECT_TRUE(third.held());
}

TEST(InstanceLock, AKilledCopyLeavesTheLockFree) {
    TempRoot root;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock lock;
        const char c = lock.held() ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        for (;;) ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_FALSE(InstanceLock().held());
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(InstanceLock().held());
}
