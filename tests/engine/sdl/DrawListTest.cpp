/*
 * Records draw calls into lists without a renderer and checks two properties: a call that surely
 * covers the whole target removes earlier drawing it hides, and two lists compare equal only if
 * their calls match. Frame builds the common start, and each case adds its own calls. The length
 * of the list then tells whether something was dropped.
 */
#include "engine/sdl/DrawList.h"

#include <gtest/gtest.h>

#include <functional>

namespace mivora::engine::sdl {
namespace {

// Never drawn: the list only keeps the pointer.
SDL_Texture* const Texture = reinterpret_cast<SDL_Texture*>(0x1000);
constexpr DrawList::Rgba Opaque{255, 255, 255, 255};

// A frame of 100×200: the clear, a red strip, then what the case adds.
DrawList Frame(const std::function<void(DrawList&)>& then) {
    // The clear and the strip count as two calls. One added call makes 3 if nothing is dropped and
    // 2 if it hides an earlier one.
    DrawList list;
    list.Begin(100, 200);
    list.Fill({0, 0, 0, 255});
    list.FillRect(SDL_Rect{0, 0, 100, 20}, {255, 0, 0, 255}, SDL_BLENDMODE_NONE);
    then(list);
    return list;
}

TEST(DrawListTest, AnUnblendedDrawOverTheWholeTargetDropsOnlyWhatItHides) {
    const SDL_FRect whole{0.0f, 0.0f, 100.0f, 200.0f};
    const SDL_Rect source{0, 0, 8, 8};
    struct Case {
        const char* what;
        std::function<void(DrawList&)> add;
        std::size_t size;
    };
    const Case cases[] = {
        {"opaque copy over everything",
         [&](DrawList& l) { l.Copy(Texture, 1, source, whole, Opaque, SDL_BLENDMODE_NONE); }, 2},
        {"larger than the target",
         [&](DrawList& l) {
             l.Copy(Texture, 1, source, {-5.0f, -5.0f, 110.0f, 210.0f}, Opaque, SDL_BLENDMODE_NONE);
         },
         2},
        {"plain fill over everything",
         [](DrawList& l) {
             l.FillRect(SDL_FRect{0.0f, 0.0f, 100.0f, 200.0f}, {1, 2, 3, 255}, SDL_BLENDMODE_NONE);
         },
         2},
        {"blended", [&](DrawList& l) { l.Copy(Texture, 1, source, whole, Opaque); }, 3},
        {"a pixel short",
         [&](DrawList& l) {
             // Row 199 stays uncovered, so the earlier calls must be kept.
             l.Copy(Texture, 1, source, {0.0f, 0.0f, 100.0f, 199.0f}, Opaque, SDL_BLENDMODE_NONE);
         },
         3},
        {"not at full alpha",
         [](DrawList& l) {
             l.FillRect(SDL_FRect{0.0f, 0.0f, 100.0f, 200.0f}, {1, 2, 3, 128}, SDL_BLENDMODE_NONE);
         },
         3},
        // Clipped to a part, it covers only that part; the clip itself is kept either way.
        {"clipped to a part",
         [&](DrawList& l) {
             // The clip is an entry too: clear, strip, clip and copy make 4. Clipped to the whole
             // target, the same four shrink to 3.
             l.Clip({0, 100, 100, 100});
             l.Copy(Texture, 1, source, whole, Opaque, SDL_BLENDMODE_NONE);
         },
         4},
        {"clipped to the whole target",
         [&](DrawList& l) {
             l.Clip({0, 0, 100, 200});
             l.Copy(Texture, 1, source, whole, Opaque, SDL_BLENDMODE_NONE);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Frame(c.add).Size(), c.size);
    }
}

TEST(DrawListTest, FramesAreEqualOnlyWithTheSameCallsOnTheSameTextures) {
    auto copy = [](std::uint64_t id, float x, DrawList::Rgba color) {
        // Captures by value, because the returned function runs after these parameters are gone.
        return [=](DrawList& l) { l.Copy(Texture, id, {0, 0, 8, 8}, {x, 0.0f, 8.0f, 8.0f}, color); };
    };
    EXPECT_TRUE(Frame(copy(1, 10.0f, Opaque)) == Frame(copy(1, 10.0f, Opaque)));
    // The same pointer may be a new texture once the old one is gone.
    EXPECT_FALSE(Frame(copy(1, 10.0f, Opaque)) == Frame(copy(2, 10.0f, Opaque)));
    // The comparison is exact: half a pixel, or one step of alpha, already makes another frame.
    EXPECT_FALSE(Frame(copy(1, 10.0f, Opaque)) == Frame(copy(1, 10.5f, Opaque)));
    EXPECT_FALSE(Frame(copy(1, 10.0f, Opaque)) == Frame(copy(1, 10.0f, {255, 255, 255, 254})));
    EXPECT_FALSE(Frame(copy(1, 10.0f, Opaque)) == Frame([](DrawList&) {}));
}

} // namespace
} // namespace mivora::engine::sdl
