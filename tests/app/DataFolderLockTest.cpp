#include "app/DataFolderLock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace mivora::app {
namespace {

using Results = DataFolderLock::Results;

// Two runs on one folder would split the user: neither deleting the lock file during the run
// nor an older version that only knows the file lets a second one in.
TEST(DataFolderLockTest, OneRunPerFolderEvenWhenTheLockFileIsDeleted) {
    testing::TempFolder folder;
    std::string file = folder.Path(DataFolderLock::FileName);
    {
        DataFolderLock first;
        ASSERT_EQ(first.Acquire(folder.path), Results::Held);
        DataFolderLock second;
        EXPECT_EQ(second.Acquire(folder.path), Results::InUse);
        ASSERT_TRUE(std::filesystem::remove(file));
        DataFolderLock afterDelete;
        EXPECT_EQ(afterDelete.Acquire(folder.path), Results::InUse) << "the file is gone, the folder is held";
    }
    DataFolderLock next;
    EXPECT_EQ(next.Acquire(folder.path), Results::Held) << "free once the first run ended";
}

TEST(DataFolderLockTest, ARunThatLocksOnlyTheFileStillKeepsOthersOut) {
    testing::TempFolder folder;
    int older = ::open(folder.Path(DataFolderLock::FileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(older, 0);
    ASSERT_EQ(::flock(older, LOCK_EX | LOCK_NB), 0);
    DataFolderLock lock;
    EXPECT_EQ(lock.Acquire(folder.path), Results::InUse);
    ::close(older);
    DataFolderLock after;
    EXPECT_EQ(after.Acquire(folder.path), Results::Held);
}

} // namespace
} // namespace mivora::app
