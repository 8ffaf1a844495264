#pragma once

#include "engine/Component.h"

namespace mivora::engine {
class Entity;
}

namespace mivora::engine {

// Fades an object and everything below it (the alphas of nested groups multiply), and can make
// the subtree ignore taps or make its buttons non-interactable.
class AlphaGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void Alpha(float value) { alpha_ = value; }
    // False: nothing in the subtree is hit by a tap; taps fall through to what lies beneath.
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void BlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    // False: buttons in the subtree still take taps but do not click.
    bool Interactable() const { return interactable_; }
    void Interactable(bool value) { interactable_ = value; }

    // The group on the object, added (at alpha 1, changing nothing) when it has none.
    static AlphaGroup& On(Entity& entity);

    // Product of the alphas of this object's groups and its parents' (1 when there are none).
    static float HierarchyAlpha(const Entity& entity);
    static bool HierarchyBlocksRaycasts(const Entity& entity);
    static bool HierarchyInteractable(const Entity& entity);

private:
    float alpha_ = 1.0f;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
};

} // namespace mivora::engine
