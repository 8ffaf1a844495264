/*
 * Loads queued pictures in order against a pixel budget checked before each one, so the last may
 * overshoot it. With the default 262144, two pictures of 400 by 400 (160000 each) load in one step
 * and a third waits.
 */
#include "result/StagedPictures.h"

#include "engine/Sprite.h"
#include "masterdata/ResourceLoader.h"

#include <utility>

namespace mivora::result {

void StagedPictures::Add(engine::Image& image, std::string path) {
    image.Enabled(false);
    pending_.push_back({engine::Ref<engine::Image>(&image), std::move(path)});
}

bool StagedPictures::Step() {
    std::size_t pixels = 0;
    while (!pending_.empty() && pixels < pixelsPerStep_) {
        Entry entry = std::move(pending_.front());
        pending_.pop_front();
        pixels += Load(entry);
    }
    return pending_.empty();
}

std::size_t StagedPictures::Load(const Entry& entry) {
    engine::Image* image = entry.image.Get();
    if (!image) {
        return 0;
    }
    auto sprite = masterdata::ResourceLoader::Instance().LoadSprite(entry.path);
    image->ShowPicture(sprite);
    image->Enabled(true);
    // A missing sprite counts as no pixels, so the same step goes on to the next entry.
    return sprite ? static_cast<std::size_t>(sprite->PixelWidth()) *
                        static_cast<std::size_t>(sprite->PixelHeight())
                  : 0;
}

} // namespace mivora::result
