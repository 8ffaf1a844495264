/*
 * Loads the pictures for an animal and a colour type and brings the icon in with a sound, as a
 * stream that ends with the entrance. The work sits inside rx::Create, so nothing is loaded,
 * played or moved until someone subscribes. OnAttach provides the rectangle that the entrance
 * later uses without a check.
 */
#include "result/AnimalIcon.h"

#include "audio/SePlayer.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/IfAlive.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rectangle.h"
#include "engine/ui/UiTweens.h"
#include "masterdata/ResourceLoader.h"
#include "rx/Rx.h"

#include <cstdint>

namespace mivora::result {

void AnimalIcon::OnAttach() {
    if (!GetEntity().GetComponent<engine::Rectangle>()) {
        GetEntity().AddComponent<engine::Rectangle>();
    }
}

// The enum's number goes in without padding: value 3 gives a path ending in 03_02_icon_3.
std::string AnimalIcon::IconPath(masterdata::Constant::AnimalTypes animalType) {
    return "Images/03_Result/02_Icon/03_02_icon_" + std::to_string(static_cast<std::int32_t>(animalType));
}

std::string AnimalIcon::ItemPath(masterdata::Constant::ColorTypes colorType) {
    return "Images/03_Result/03_Item/03_03_icon_item_" + std::to_string(static_cast<std::int32_t>(colorType));
}

void AnimalIcon::SetPictures(masterdata::Constant::AnimalTypes animalType,
                             masterdata::Constant::ColorTypes colorType) {
    auto& loader = masterdata::ResourceLoader::Instance();
    // Either image may be unset; its picture is then not loaded.
    if (iconImage) {
        iconImage->Sprite(loader.LoadSprite(IconPath(animalType)));
    }
    if (itemImage) {
        itemImage->Sprite(loader.LoadSprite(ItemPath(colorType)));
    }
}

rx::CompletionStream AnimalIcon::ShowAsObservable(masterdata::Constant::AnimalTypes animalType,
                                                  masterdata::Constant::ColorTypes colorType) {
    return rx::Create<rx::Unit>(
        engine::IfAlive(this, [animalType, colorType](AnimalIcon& icon, rx::ObserverPtr<rx::Unit> sink) {
            icon.SetPictures(animalType, colorType);
            if (auto* se = audio::SePlayer::Instance()) {
                se->Play(audio::SePlayer::SeTypes::Medal);
            }
            auto& rect = *icon.GetEntity().GetComponent<engine::Rectangle>();
            tween::TweenPtr entrance;
            // The calm form takes the final place at once and only fades. Otherwise the icon
            // slides to (0, 0) from wherever the rectangle stands, so its starting place has to be
            // set before subscribing.
            if (engine::Engine::Current().ReducedMotion()) {
                rect.AnchoredPosition({0.0f, 0.0f});
                entrance = engine::UiTweens::FadeIn(icon.GetEntity(), CalmFadeDuration);
            } else {
                entrance = engine::UiTweens::AnchorPos(rect, {0.0f, 0.0f}, MoveDuration);
                entrance->SetEase(tween::EaseType::OutElastic);
            }
            // The value and the end are sent only here, so a chain waiting on this stream goes on
            // after the entrance.
            entrance->OnComplete([sink] {
                sink->OnNext(rx::Unit{});
                sink->OnCompleted();
            });
        }));
}

} // namespace mivora::result
