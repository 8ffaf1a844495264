#pragma once

#include <memory>
#include <string>
#include <vector>

namespace mivora::engine {

class Entity;

// What the scene manager keeps of one loaded scene. Only the engine touches it; everyone else
// holds a Scene handle.
struct SceneData {
    std::string name;
    int handle = 0;
    bool loaded = false;
    std::vector<std::shared_ptr<Entity>> roots;
};

} // namespace mivora::engine
