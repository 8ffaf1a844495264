#pragma once

#include "masterdata/Constant.h"

namespace mivora::result {

// The outcome of one diagnosis: what the result screen reveals. The question screen hands the
// very object it got from the diagnosis to the result screen as the request's context.
struct ResultSceneParameters {
public:
    using ColorTypes = masterdata::Constant::ColorTypes;
    using AnimalTypes = masterdata::Constant::AnimalTypes;

    ColorTypes ColorType() const { return colorType; }
    void ColorType(ColorTypes value) { colorType = value; }
    AnimalTypes AnimalType() const { return animalType; }
    void AnimalType(AnimalTypes value) { animalType = value; }

private:
    ColorTypes colorType = static_cast<ColorTypes>(0);
    AnimalTypes animalType = static_cast<AnimalTypes>(0);
};

} // namespace mivora::result
