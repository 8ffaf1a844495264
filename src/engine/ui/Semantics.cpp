/*
 * Tags an entity with a role and name, reusing its existing component; marking again replaces
 * both, even with an empty name.
 */
#include "engine/ui/Semantics.h"

#include "engine/Entity.h"

namespace mivora::engine {

Semantics& Semantics::Mark(Entity& entity, Roles role, std::string name) {
    Semantics* semantics = entity.GetComponent<Semantics>();
    if (!semantics) {
        semantics = entity.AddComponent<Semantics>();
    }
    semantics->Role(role);
    semantics->Name(std::move(name));
    return *semantics;
}

} // namespace mivora::engine
