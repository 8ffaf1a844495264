#pragma once

#include "rx/Observer.h"
#include "rx/Unit.h"

#include <any>

namespace mivora::framework {

// What the scene changer calls on the components of a scene. A context or history object is
// a std::any holding a std::shared_ptr to a record, so the receiver gets the very same object.
class ISceneEventHandler {
public:
    virtual ~ISceneEventHandler() = default;
    // The scene is loaded and active. The handler reports it initialised by sending one value
    // and then completion to the sink, at once or later.
    virtual void SceneAwake(std::any context, std::any history,
                            rx::ObserverPtr<rx::Unit> onSceneInitialized) = 0;
    // The change of scene has finished: the scene may begin its flow.
    virtual void SceneStart() = 0;
    // The scene is about to be unloaded because another one is entered with Next.
    virtual void SceneDestroy() = 0;
};

} // namespace mivora::framework
