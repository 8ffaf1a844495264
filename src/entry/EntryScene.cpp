/*
 * Asks the scene changer for the title scene with an immediate transition, then passes the
 * context, history and initialization observer on to the base class's SceneAwake.
 */
#include "entry/EntryScene.h"

#include "framework/ImmediateTransition.h"
#include "framework/SceneChanger.h"
#include "masterdata/Constant.h"

namespace mivora::entry {

void EntryScene::SceneAwake(std::any context, std::any history,
                            rx::ObserverPtr<rx::Unit> onSceneInitialized) {
    framework::SceneChanger::Instance()->Next(masterdata::Constant::SceneNames::Title,
                                              std::make_shared<framework::ImmediateTransition>(), false);
    framework::SceneBase::SceneAwake(std::move(context), std::move(history), std::move(onSceneInitialized));
}

} // namespace mivora::entry
