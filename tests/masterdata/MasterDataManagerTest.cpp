/*
 * Checks that MasterDataManager parses a table on first access and shares the result afterwards,
 * while a failed access leaves nothing behind. ParseCount is the witness in both tests, since it
 * tells a repeated parse from a cached answer.
 */
#include "masterdata/MasterDataManager.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/VirtualClock.h"
#include "masterdata/MasterDataError.h"
#include "masterdata/ResourceLoader.h"
#include "support/PackageFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mivora::masterdata {
namespace {

using MasterDataManagerTest = testing::PackageFixture;

TEST_F(MasterDataManagerTest, ParsesEachTableOnceAndHandsOutTheSameArray) {
    WriteTable("MQuestions", R"([{"Id": 1}])");
    WriteTable("MAnswers", "[]");
    auto& manager = MasterDataManager::Instance();
    auto first = manager.MQuestions();
    auto second = manager.MQuestions();
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(manager.ParseCount(), 1);
    EXPECT_TRUE(manager.MAnswers()->empty());
    // An empty table counts as loaded: the second access leaves the count at 2, so emptiness must
    // not be used as the sign for "not read yet".
    EXPECT_TRUE(manager.MAnswers()->empty());
    EXPECT_EQ(manager.ParseCount(), 2);
}

TEST_F(MasterDataManagerTest, FailuresAreNotKeptSoTheNextAccessTriesAgain) {
    auto& manager = MasterDataManager::Instance();
    EXPECT_THROW(manager.MAnimalResults(), engine::ResourceError);
    EXPECT_EQ(ResourceLoader::Instance().TextCacheSize(), 0u);
    EXPECT_THROW(manager.MAnimalResults(), engine::ResourceError);
    WriteTable("MColorResults", R"({"Id": 1})");
    EXPECT_THROW(manager.MColorResults(), MasterDataError);
    EXPECT_THROW(manager.MColorResults(), MasterDataError);
    // Only the two MColorResults attempts count. The missing MAnimalResults failed before there
    // was any text to parse, and a parse that throws is still counted.
    EXPECT_EQ(manager.ParseCount(), 2);
    WriteTable("MAnimalResults", R"([{"Id": 16, "MAnimalName": "スズメ", "Order": 3}])");
    EXPECT_EQ(manager.MAnimalResults()->at(0).Name(), "スズメ");
}

} // namespace
} // namespace mivora::masterdata
