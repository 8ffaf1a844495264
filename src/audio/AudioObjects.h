#pragma once

#include "engine/Scene.h"

namespace mivora::audio {

class BgmPlayer;
class SePlayer;

// Puts the app's two sound objects into a scene that stays loaded for the whole run: "BgmPlayer"
// with a looping music source and "SePlayer" with an effect source.
class AudioObjects {
public:
    // Raw: what Create has just made, for its caller to use at once; the scene owns them.
    struct Objects {
        BgmPlayer* bgmPlayer = nullptr;
        SePlayer* sePlayer = nullptr;
    };

    static Objects Create(const engine::Scene& scene);
};

} // namespace mivora::audio
