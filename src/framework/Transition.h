#pragma once

#include "rx/Observable.h"
#include "rx/Return.h"

namespace mivora::framework {

// The effect a change of scene plays: Begin covers the screen before the leaving scene is torn
// down, OnSceneAwakeFinished uncovers it once the new scene reported itself initialised.
// A transition object serves one request.
class Transition {
public:
    virtual ~Transition() = default;
    virtual rx::CompletionStream Begin() = 0;
    virtual void OnSceneLoadFinished() {}
    virtual void OnSceneUnloadFinished() {}
    virtual rx::CompletionStream OnSceneAwakeFinished() { return rx::ReturnUnit(); }
};

} // namespace mivora::framework
