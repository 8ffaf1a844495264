#pragma once

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Ref.h"

namespace mivora::audio {

// What the two players share: the by-name lookup of their single instance and the audio
// source they cannot work without.
class SingleInstance {
public:
    // The cached component while it lives; otherwise the component of the active object with
    // that name, cached for next time. None when there is no engine, object or component.
    template <class T> static T* Resolve(engine::Ref<T>& cache, const char* objectName) {
        if (T* cached = cache.Get()) {
            return cached;
        }
        if (!engine::Engine::HasCurrent()) {
            return nullptr;
        }
        engine::Entity* entity = engine::Engine::Current().Find(objectName);
        T* found = entity ? entity->GetComponent<T>() : nullptr;
        cache = engine::Ref<T>(found);
        return found;
    }

    static void RequireAudioSource(engine::Entity& entity);
};

} // namespace mivora::audio
