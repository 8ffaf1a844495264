#pragma once

#include "engine/Ref.h"
#include "engine/ui/Image.h"

#include <cstddef>
#include <deque>
#include <string>

namespace mivora::result {

// Pictures a screen needs from its first uncovered frame but not while the scene change still
// covers it. Turning a big picture into a sprite, and its first draw into a texture, is work in
// proportion to its pixels; loaded all in the frame that builds the scene, the result screen's
// crowd and background stall that frame for a long moment on a slow phone. Staged, they come in
// a share of pixels per frame behind the cover. An image draws nothing until its picture is in,
// so no plain rectangle stands in for it should the cover be missing.
class StagedPictures {
public:
    // About what a slow phone turns into sprites and textures in a few tens of milliseconds.
    static constexpr std::size_t DefaultPixelsPerStep = 256 * 1024;

    explicit StagedPictures(std::size_t pixelsPerStep = DefaultPixelsPerStep)
        : pixelsPerStep_(pixelsPerStep) {}

    // The packaged sprite `path` for `image`, loaded in its turn; the image shows it as
    // the layouts do (`Image::ShowPicture`; a plain colour when it is missing).
    void Add(engine::Image& image, std::string path);
    // Loads the next pictures in their order until a step's pixels are in (at least one picture);
    // true once none is left.
    bool Step();
    std::size_t Left() const { return pending_.size(); }

private:
    struct Entry {
        engine::Ref<engine::Image> image;
        std::string path;
    };
    // The pixels it brought in; none for an image gone meanwhile.
    static std::size_t Load(const Entry& entry);

    std::size_t pixelsPerStep_;
    std::deque<Entry> pending_;
};

} // namespace mivora::result
