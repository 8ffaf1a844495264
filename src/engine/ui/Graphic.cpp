/*
 * Ensures that a graphic's object has a Rectangle from attachment on, so that GetRectangle can
 * return a reference.
 */
#include "engine/ui/Graphic.h"

#include "engine/Entity.h"
#include "engine/ui/Rectangle.h"

namespace mivora::engine {

void Graphic::OnAttach() {
    if (!GetEntity().GetComponent<Rectangle>()) {
        GetEntity().AddComponent<Rectangle>();
    }
}

Rectangle& Graphic::GetRectangle() const {
    return *GetEntity().GetComponent<Rectangle>();
}

} // namespace mivora::engine
