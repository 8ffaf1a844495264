#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "masterdata/Constant.h"
#include "rx/Observable.h"

#include <string>

namespace mivora::result {

// The diagnosed animal's head with the colour's item on a badge; it springs into place with
// the medal sound. Its starting place comes from the layout.
class AnimalIcon : public engine::Component {
public:
    static constexpr float MoveDuration = 1.0f;
    // For calmer screens the icon does not spring up: it fades in where it ends.
    static constexpr float CalmFadeDuration = 0.3f;

    // Set by the layout.
    engine::Image* IconImage() const { return iconImage.Get(); }
    void IconImage(engine::Image* value) { iconImage = engine::Ref<engine::Image>(value); }
    engine::Image* ItemImage() const { return itemImage.Get(); }
    void ItemImage(engine::Image* value) { itemImage = engine::Ref<engine::Image>(value); }

    // "Images/03_Result/02_Icon/03_02_icon_10": the type's number without leading zeros.
    static std::string IconPath(masterdata::Constant::AnimalTypes animalType);
    static std::string ItemPath(masterdata::Constant::ColorTypes colorType);

    // Subscribing sets both pictures, plays the medal sound and starts the spring to (0, 0);
    // one value when the move has finished. Disposing the subscription does not stop the move.
    rx::CompletionStream ShowAsObservable(masterdata::Constant::AnimalTypes animalType,
                                          masterdata::Constant::ColorTypes colorType);

protected:
    void OnAttach() override;

private:
    void SetPictures(masterdata::Constant::AnimalTypes animalType,
                     masterdata::Constant::ColorTypes colorType);

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> itemImage;
};

} // namespace mivora::result
