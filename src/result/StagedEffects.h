#pragma once

#include "audio/SePlayer.h"

#include <cstddef>
#include <deque>

namespace mivora::result {

// Sound effects a screen plays later, decoded ahead behind the scene change's cover. Decoding an
// effect is work in proportion to its length; done when it first plays, it stalls a frame of
// the reveal on a slow phone. Staged, one effect a step is decoded while the cover hides the
// screen, after its pictures.
class StagedEffects {
public:
    void Add(audio::SePlayer::SeTypes seType) { pending_.push_back(seType); }
    // Decodes the next effect; true once none is left. An effect without a player or a clip
    // is dropped: its first play loads it as before.
    bool Step();
    std::size_t Left() const { return pending_.size(); }

private:
    std::deque<audio::SePlayer::SeTypes> pending_;
};

} // namespace mivora::result
