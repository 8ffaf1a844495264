/*
 * Checks what the resource loader remembers between calls: found objects, paths that had nothing,
 * and paths whose pack has yet to arrive. Most tests write a file into the fixture's package
 * folder before or after the first request, then see whether a later request notices it. Kinds
 * lets the same steps run for sprites and audio clips. The loader is a singleton, so its memory
 * spans the calls within a test until ReleaseUnused or ResetForTests changes it.
 */
#include "masterdata/ResourceLoader.h"
#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/LateAssets.h"
#include "engine/Sprite.h"
#include "engine/VirtualClock.h"
#include "support/PackageFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace mivora::masterdata {
namespace {

// The width of 8 is checked again after loading, to show that the picture was really read.
constexpr const char* Svg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4" fill="#f80"/></svg>)";

class ResourceLoaderTest : public testing::PackageFixture {
protected:
    // Expected packs are kept in static state, so they are cleared here or a later test would
    // inherit them.
    void TearDown() override {
        engine::LateAssets::ResetForTests();
        PackageFixture::TearDown();
    }
    // Takes a path relative to the package root and creates its folders first. A failed ASSERT
    // leaves only this helper, and the calling test runs on.
    void Write(const std::string& file, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(root + "/" + file).parent_path());
        ASSERT_TRUE(engine::Files::WriteAllAtomic(root + "/" + file, content));
    }
};

// The two kinds that keep "none" as a result, seen through one shape: load through the loader,
// load straight from the engine, and the file that makes the resource exist.
struct Kind {
    // Also used as the last part of the resource path, which gives each kind its own path within a
    // test.
    const char* name;
    const char* file;
    const char* content;
    std::function<bool(const std::string&)> loaderHas;
    // Gives the bare address, untyped so that both kinds fit, and meant for comparing identity.
    // That comparison relies on the loader keeping the object: a freed one could be replaced by
    // another at the same address.
    std::function<const void*(const std::string&)> loaderObject;
    // Asks the engine directly, past the loader's memory.
    std::function<bool(engine::Resources&, const std::string&)> engineHas;
};

// The clip's content is just the four letters OggS. That is enough for a non-null clip here, and
// nothing in these tests plays it.
std::vector<Kind> Kinds() {
    return {
        {"sprite", ".svg", Svg,
         [](const std::string& p) { return ResourceLoader::Instance().LoadSprite(p) != nullptr; },
         [](const std::string& p) -> const void* { return ResourceLoader::Instance().LoadSprite(p).get(); },
         [](engine::Resources& r, const std::string& p) { return r.LoadSprite(p) != nullptr; }},
        {"audio clip", ".ogg", "OggS",
         [](const std::string& p) { return ResourceLoader::Instance().LoadAudioClip(p) != nullptr; },
         [](const std::string& p) -> const void* {
             return ResourceLoader::Instance().LoadAudioClip(p).get();
         },
         [](engine::Resources& r, const std::string& p) { return r.LoadAudioClip(p) != nullptr; }},
    };
}

TEST_F(ResourceLoaderTest, AMissingResourceIsRememberedAsNoneAndTheEngineIsNotAskedAgain) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string path = std::string("Late/") + kind.name;
        EXPECT_FALSE(kind.loaderHas(path));
        // The file appears later in the run: the engine would find it now, the loader does not ask.
        Write(path + kind.file, kind.content);
        // Proves that the file is in place and loadable, so the miss that follows can come only
        // from the loader's memory.
        ASSERT_TRUE(kind.engineHas(engine->Assets(), path));
        EXPECT_FALSE(kind.loaderHas(path));
    }
}

TEST_F(ResourceLoaderTest, EveryCallerOfOnePathGetsTheSameObject) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string path = std::string("Here/") + kind.name;
        Write(path + kind.file, kind.content);
        const void* first = kind.loaderObject(path);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(kind.loaderObject(path), first);
        // Keys are exact: another spelling is another resource (and missing here).
        EXPECT_EQ(kind.loaderObject(std::string("here/") + kind.name), nullptr);
    }
}

TEST_F(ResourceLoaderTest, LoadedResourcesCarryTheirPathAndTheKindsStayApart) {
    // One path, two files that differ in extension: the kind asked for picks the file, and neither
    // result may stand in for the other.
    Write("Both/thing.svg", Svg);
    Write("Both/thing.ogg", "OggS");
    auto sprite = ResourceLoader::Instance().LoadSprite("Both/thing");
    auto clip = ResourceLoader::Instance().LoadAudioClip("Both/thing");
    ASSERT_TRUE(sprite && clip);
    EXPECT_EQ(sprite->Path(), "Both/thing");
    EXPECT_EQ(sprite->Width(), 8.0f);
    EXPECT_EQ(clip->Path(), "Both/thing");
    // Sprites and clips must not be counted in the cache for texts.
    EXPECT_EQ(ResourceLoader::Instance().TextCacheSize(), 0u);
}

TEST_F(ResourceLoaderTest, ResetForgetsMissingEntriesToo) {
    // This miss is remembered, so without the reset the request below would still give null
    // although the file now exists.
    EXPECT_EQ(ResourceLoader::Instance().LoadSprite("Late/icon"), nullptr);
    Write("Late/icon.svg", Svg);
    ResourceLoader::Instance().ResetForTests();
    EXPECT_NE(ResourceLoader::Instance().LoadSprite("Late/icon"), nullptr);
}

// A scene unloaded: what no live object shows goes, what is still shown stays the same object,
// and what was missing stays none.
TEST_F(ResourceLoaderTest, ReleasingLetsGoOfTheSpritesNobodyShows) {
    ResourceLoader& loader = ResourceLoader::Instance();
    Write("Pics/shown.svg", Svg);
    Write("Pics/gone.svg", Svg);
    // Held by a shared pointer for the whole test, which is what makes this sprite count as shown.
    auto shown = loader.LoadSprite("Pics/shown");
    // A weak pointer watches the sprite without keeping it alive, so until the release the loader
    // is its sole known holder.
    std::weak_ptr<engine::Sprite> gone = loader.LoadSprite("Pics/gone");
    EXPECT_FALSE(gone.expired()) << "kept until the release, whoever holds it";
    EXPECT_EQ(loader.LoadSprite("Pics/missing"), nullptr);
    // Written after the miss, so the last check can tell a remembered "none" from a file that is
    // simply absent.
    Write("Pics/missing.svg", Svg);

    loader.ReleaseUnused();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(loader.LoadSprite("Pics/shown"), shown);
    auto again = loader.LoadSprite("Pics/gone");
    ASSERT_NE(again, nullptr) << "read again when asked for again";
    // The sprite read again is cached like the first one, so a second request gives the same
    // object.
    EXPECT_EQ(loader.LoadSprite("Pics/gone"), again);
    EXPECT_EQ(loader.LoadSprite("Pics/missing"), nullptr);
}

TEST_F(ResourceLoaderTest, AResourceStillOnItsWayIsNoneUntilItArrivesAndIsThenLoaded) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string path = std::string("Pack/") + kind.name;
        // Both rounds use the same pack name, so the second one announces it again, with a new
        // path, after the first has arrived.
        engine::LateAssets::Expect({"pack", {path}, {"Result"}});
        // Unlike an ordinary miss, this one must not be remembered, or the path would stay none
        // after the pack has arrived.
        EXPECT_FALSE(kind.loaderHas(path));
        // The host writes the file, then says the pack is in.
        Write(path + kind.file, kind.content);
        EXPECT_FALSE(kind.loaderHas(path)) << "nothing is read before the pack is complete";
        engine::LateAssets::Arrived("pack");
        EXPECT_TRUE(kind.loaderHas(path));
        // Once loaded, the resource is cached as usual and repeated requests share one object.
        EXPECT_EQ(kind.loaderObject(path), kind.loaderObject(path));
    }
}

} // namespace
} // namespace mivora::masterdata
