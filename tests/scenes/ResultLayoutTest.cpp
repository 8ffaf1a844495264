/*
 * Builds the result scene from the shipped assets and writes the description of every colour and
 * animal pair into its label, 6 x 16 = 96 texts, to see that none overflows.
 */
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/VirtualClock.h"
#include "engine/ui/Label.h"
#include "masterdata/MasterDataManager.h"
#include "masterdata/ResourceLoader.h"
#include "result/ResultDetail.h"
#include "scenes/ResultSceneLayout.h"

#include <gtest/gtest.h>

namespace mivora {
namespace {

class ResultLayoutTest : public ::testing::Test {
protected:
    // The managers are singletons, so they are emptied first, and the asset root is set before the
    // scene is loaded; otherwise tables from an earlier test or another root could be used.
    void SetUp() override {
        masterdata::MasterDataManager::Instance().ResetForTests();
        masterdata::ResourceLoader::Instance().ResetForTests();
        engine.Assets().Root(MIVORA_SOURCE_ASSETS);
        engine.Scenes().RegisterBuilder(scenes::ResultSceneLayout::Name, scenes::ResultSceneLayout::Build);
        scene = engine.Scenes().LoadFirstScene(scenes::ResultSceneLayout::Name);
    }
    // Emptied again so that the next test does not find the shipped tables still loaded.
    void TearDown() override {
        masterdata::MasterDataManager::Instance().ResetForTests();
        masterdata::ResourceLoader::Instance().ResetForTests();
    }

    // Declared before the scene, so the engine is destroyed after the handle to it.
    engine::Engine engine{std::make_unique<engine::VirtualClock>()};
    engine::Scene scene;
};

TEST_F(ResultLayoutTest, EveryDescriptionFitsItsWindow) {
    auto* label =
        scene.Find("ResultCanvas/ResultDetail/MessageWindow/MessageLabel")->GetComponent<engine::Label>();
    auto colors = masterdata::MasterDataManager::Instance().MColorResults();
    auto animals = masterdata::MasterDataManager::Instance().MAnimalResults();
    // The sizes are asserted first because an empty table would let the loops pass without
    // checking a single text.
    ASSERT_EQ(colors->size(), 6u);
    ASSERT_EQ(animals->size(), 16u);
    for (const auto& color : *colors) {
        for (const auto& animal : *animals) {
            label->Text(result::ResultDetail::Description(color, animal));
            EXPECT_FALSE(label->Overflows()) << color.Name() << animal.Name();
        }
    }
}

} // namespace
} // namespace mivora
