/*
 * Works out what an entity inherits from the alpha groups on itself and its ancestors, by one
 * shared upward walk that skips disabled groups.
 */
#include "engine/ui/AlphaGroup.h"

#include "engine/Entity.h"

namespace mivora::engine {

namespace {

// Stops at the first enabled group that fails the test; with no groups the answer is true.
template <typename F> bool AllGroups(const Entity& entity, F test) {
    for (const Entity* e = &entity; e; e = e->Parent()) {
        for (AlphaGroup* group : e->GetComponents<AlphaGroup>()) {
            if (group->Enabled() && !test(*group)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

AlphaGroup& AlphaGroup::On(Entity& entity) {
    auto* group = entity.GetComponent<AlphaGroup>();
    return group ? *group : *entity.AddComponent<AlphaGroup>();
}

float AlphaGroup::HierarchyAlpha(const Entity& entity) {
    float alpha = 1.0f;
    // Returning true keeps the walk going to the root: 0.5 inside 0.5 gives 0.25.
    AllGroups(entity, [&alpha](const AlphaGroup& g) {
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool AlphaGroup::HierarchyBlocksRaycasts(const Entity& entity) {
    return AllGroups(entity, [](const AlphaGroup& g) { return g.BlocksRaycasts(); });
}

bool AlphaGroup::HierarchyInteractable(const Entity& entity) {
    return AllGroups(entity, [](const AlphaGroup& g) { return g.Interactable(); });
}

} // namespace mivora::engine
