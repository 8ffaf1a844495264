#pragma once

#include <string>

namespace mivora::framework {

// Finds the transition filters on the system canvas of the common scene. The lookup runs at
// every call: nothing is cached across scene changes.
class SystemPanels {
public:
    static constexpr const char* CanvasPath = "/SystemCanvas";
    static constexpr const char* FadePanelName = "FadePanel";
    static constexpr const char* ScalePanelName = "ScalePanel";

    // The component T on the canvas child `childName`, or none.
    template <typename T> static T* Find(const std::string& childName);
};

} // namespace mivora::framework

#include "engine/Engine.h"
#include "engine/Entity.h"

namespace mivora::framework {

template <typename T> T* SystemPanels::Find(const std::string& childName) {
    engine::Entity* canvas = engine::Engine::Current().Find(CanvasPath);
    engine::Entity* child = canvas ? canvas->Find(childName) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

} // namespace mivora::framework
