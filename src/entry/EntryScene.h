#pragma once

#include "framework/SceneBase.h"

namespace mivora::entry {

// The controller of the first scene: its only work is to hand over to the title screen.
class EntryScene : public framework::SceneBase {
public:
    void SceneAwake(std::any context, std::any history,
                    rx::ObserverPtr<rx::Unit> onSceneInitialized) override;
};

} // namespace mivora::entry
