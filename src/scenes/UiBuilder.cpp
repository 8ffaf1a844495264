/*
 * Creates entities and attaches the components that a layout written in code needs, set up before
 * they are handed back. Canvas makes a root, Node and Fill hang children below a parent, and the
 * Add functions put a visible or clickable component on an entity the caller already has. Nothing
 * is kept here between calls: the entity tree holds the result, and the returned pointers serve
 * for further setup.
 */
#include "scenes/UiBuilder.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rectangle.h"
#include "framework/CanvasScaleAdjuster.h"
#include "masterdata/ResourceLoader.h"
#include "scenes/Palette.h"

namespace mivora::scenes {

using engine::Entity;

Entity* UiBuilder::Canvas(engine::Scene scene, const std::string& name, int sortOrder) {
    Entity* root = scene.CreateRoot(name);
    root->AddComponent<engine::Canvas>()->SortOrder(sortOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->ReferenceResolution({Palette::CanvasWidth, Palette::CanvasHeight});
    // The adjuster gets the same resolution as the scaler above; change both together, or the two
    // would work from different layout sizes.
    root->AddComponent<framework::CanvasScaleAdjuster>()->resolution = {Palette::CanvasWidth,
                                                                        Palette::CanvasHeight};
    return root;
}

Entity* UiBuilder::Node(Entity* parent, const std::string& name, Vector2 anchor, Vector2 size,
                        Vector2 position) {
    Entity* child = parent->CreateChild(name);
    child->AddComponent<engine::Rectangle>()->Place(anchor, size, position);
    return child;
}

Entity* UiBuilder::Fill(Entity* parent, const std::string& name) {
    Entity* child = parent->CreateChild(name);
    child->AddComponent<engine::Rectangle>()->Stretch();
    return child;
}

engine::Image* UiBuilder::AddImage(Entity* entity, const std::string& spritePath, Color tint) {
    auto* image = entity->AddComponent<engine::Image>();
    image->ShowPicture(masterdata::ResourceLoader::Instance().LoadSprite(spritePath));
    image->Color(tint);
    return image;
}

// Sets no picture, so the colour alone is what shows.
engine::Image* UiBuilder::AddColor(Entity* entity, Color color) {
    auto* image = entity->AddComponent<engine::Image>();
    image->Color(color);
    return image;
}

engine::Label* UiBuilder::AddLabel(Entity* entity, const std::string& text, int size, Color color,
                                   engine::Label::Alignments alignment, bool bold) {
    auto* label = entity->AddComponent<engine::Label>();
    label->Text(text);
    label->FontSize(size);
    label->Color(color);
    label->Alignment(alignment);
    label->FontStyle(bold ? engine::Label::FontStyles::Bold : engine::Label::FontStyles::Regular);
    return label;
}

engine::Button* UiBuilder::AddButton(Entity* entity, const std::string& spritePath, const std::string& text,
                                     int textSize, Color textColor) {
    AddImage(entity, spritePath);
    auto* button = entity->AddComponent<engine::Button>();
    // An empty text creates no caption child at all, so a search for "Text" under such a button
    // finds nothing.
    if (!text.empty()) {
        Entity* caption = Fill(entity, "Text");
        auto* label =
            AddLabel(caption, text, textSize, textColor, engine::Label::Alignments::MiddleCenter, true);
        // The caption stretches over the whole button, so it is kept out of raycasts and leaves
        // taps to the button's own image.
        label->RaycastTarget(false);
    }
    return button;
}

} // namespace mivora::scenes
