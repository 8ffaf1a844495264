#pragma once

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Ref.h"

namespace mivora::engine {

// The single instances that live on a scene object of a known name ("BgmPlayer", "AdMob"):
// the cached component while it lives, otherwise the component of the active object with that
// name, cached for next time. None when there is no engine, object or component.
class NamedInstance {
public:
    template <class T> static T* Resolve(Ref<T>& cache, const char* objectName) {
        if (T* cached = cache.Get()) {
            return cached;
        }
        if (!Engine::HasCurrent()) {
            return nullptr;
        }
        Entity* entity = Engine::Current().Find(objectName);
        T* found = entity ? entity->GetComponent<T>() : nullptr;
        cache = Ref<T>(found);
        return found;
    }
};

} // namespace mivora::engine
