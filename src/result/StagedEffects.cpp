/*
 * Prepares one queued effect per call; with three queued, the third call already returns true, as
 * does an empty queue.
 */
#include "result/StagedEffects.h"

namespace mivora::result {

bool StagedEffects::Step() {
    if (!pending_.empty()) {
        audio::SePlayer::SeTypes next = pending_.front();
        pending_.pop_front();
        if (auto* player = audio::SePlayer::Instance()) {
            player->Prepare(next);
        }
    }
    return pending_.empty();
}

} // namespace mivora::result
