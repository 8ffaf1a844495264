#include "masterdata/MasterDataManager.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/VirtualClock.h"
#include "masterdata/MasterDataError.h"
#include "masterdata/ResourceLoader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mivora::masterdata {
namespace {

class MasterDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root + "/MasterData");
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::VirtualClock>());
        engine->Assets().Root(root);
        MasterDataManager::Instance().ResetForTests();
        ResourceLoader::Instance().ResetForTests();
    }
    void TearDown() override {
        MasterDataManager::Instance().ResetForTests();
        ResourceLoader::Instance().ResetForTests();
        engine.reset();
    }
    void Write(const std::string& table, const std::string& json) {
        ASSERT_TRUE(engine::Files::WriteAllAtomic(root + "/MasterData/" + table + ".json", json));
    }
    testing::TempFolder package;
    std::string root = package.path;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(MasterDataManagerTest, ParsesEachTableOnceAndHandsOutTheSameArray) {
    Write("MQuestions", R"([{"Id": 1}])");
    Write("MAnswers", "[]");
    auto& manager = MasterDataManager::Instance();
    auto first = manager.MQuestions();
    auto second = manager.MQuestions();
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(manager.ParseCount(), 1);
    EXPECT_TRUE(manager.MAnswers()->empty());
    EXPECT_TRUE(manager.MAnswers()->empty());
    EXPECT_EQ(manager.ParseCount(), 2);
}

TEST_F(MasterDataManagerTest, FailuresAreNotKeptSoTheNextAccessTriesAgain) {
    auto& manager = MasterDataManager::Instance();
    EXPECT_THROW(manager.MAnimalResults(), engine::ResourceError);
    EXPECT_EQ(ResourceLoader::Instance().TextCacheSize(), 0u);
    EXPECT_THROW(manager.MAnimalResults(), engine::ResourceError);
    Write("MColorResults", R"({"Id": 1})");
    EXPECT_THROW(manager.MColorResults(), MasterDataError);
    EXPECT_THROW(manager.MColorResults(), MasterDataError);
    EXPECT_EQ(manager.ParseCount(), 2);
    Write("MAnimalResults", R"([{"Id": 16, "MAnimalName": "スズメ", "Order": 3}])");
    EXPECT_EQ(manager.MAnimalResults()->at(0).Name(), "スズメ");
}

} // namespace
} // namespace mivora::masterdata
