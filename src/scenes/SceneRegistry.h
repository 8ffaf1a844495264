#pragma once

namespace mivora::engine {
class SceneManager;
}

namespace mivora::scenes {

// Registers the builder of every scene of the app by its name.
class SceneRegistry {
public:
    static constexpr const char* FirstScene = "Entry";
    static void RegisterAll(engine::SceneManager& scenes);
};

} // namespace mivora::scenes
