#pragma once

#include <map>
#include <memory>
#include <string>

namespace mivora::engine {
class AudioClip;
class Sprite;
} // namespace mivora::engine

namespace mivora::masterdata {

// Loads packaged resources by path through the engine and keeps the results, so each path is
// read from the package once while it is in use. Texts and clips are kept for the run. Sprites
// are kept until the engine releases unused assets (a scene was unloaded): then a sprite that
// no live object shows is let go, and read again should a later scene ask for it, so pictures
// of screens that are gone hold no memory. A text that fails is not kept: the next call tries
// again. A sprite or clip that is missing is kept as none, so a screen that asks for a missing
// picture every frame does not search the package every frame. A sprite or clip that the host
// still delivers (engine::LateAssets) is none until it arrives, and not kept as none.
class ResourceLoader {
public:
    static ResourceLoader& Instance();

    // The text at path; throws engine::ResourceError when there is none.
    const std::string& LoadText(const std::string& path);
    // The sprite or clip at path, or none; every caller of one path gets the same object.
    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);
    std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& path);

    // Lets go of the sprites no live object holds; those still shown stay the same objects.
    void ReleaseUnused();

    std::size_t TextCacheSize() const { return textCache.size(); }
    // Forgets everything: only for tests, which boot many engines in one process.
    void ResetForTests();

private:
    // A sprite held until the next release, and seen while anything else still holds it.
    struct SpriteEntry {
        std::shared_ptr<engine::Sprite> held;
        std::weak_ptr<engine::Sprite> seen;
        bool missing = false;
    };
    std::map<std::string, SpriteEntry> spriteCache;
    std::map<std::string, std::string> textCache;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> audioClipCache;
};

} // namespace mivora::masterdata
