#include "framework/SceneBase.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/VirtualClock.h"
#include "framework/PanelBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace mivora::framework {
namespace {

class PanelScene : public SceneBase {
public:
    using SceneBase::RegisterPanel;
    using SceneBase::ScenePanels;
};

// A panel destroyed while its scene still holds it is gone from the scene's list: starting the
// scene shows the panels that are left and never touches the freed one.
TEST(SceneBaseTest, APanelDestroyedAfterRegistrationIsLeftOutWhenTheSceneStarts) {
    engine::Engine engine(std::make_unique<engine::VirtualClock>());
    engine.Scenes().RegisterBuilder("Main", [](engine::Scene) {});
    engine.Scenes().RegisterBuilder("Common", [](engine::Scene scene) { scene.CreateRoot("SystemCanvas"); });
    engine.Scenes().LoadFirstScene("Main");
    auto* scene = engine.CreateEntity("Scene")->AddComponent<PanelScene>();
    auto* kept = engine.CreateEntity("Kept")->AddComponent<PanelBase>();
    auto* gone = engine.CreateEntity("Gone")->AddComponent<PanelBase>();
    scene->RegisterPanel(kept);
    scene->RegisterPanel(gone);
    engine.Destroy(&gone->GetEntity());
    engine.Step();
    EXPECT_EQ(scene->ScenePanels(), std::vector<PanelBase*>{kept});

    scene->SceneStart();
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step();
    }
    EXPECT_EQ(kept->CurrentStatus(), PanelBase::PanelStatus::Showed);
}

} // namespace
} // namespace mivora::framework
