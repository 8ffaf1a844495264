#pragma once

#include <map>
#include <memory>
#include <string>

namespace mivora::engine {
class AudioClip;
class Sprite;
} // namespace mivora::engine

namespace mivora::masterdata {

// Loads packaged resources by path through the engine and keeps every result for the run, so
// each path is read from the package at most once. A text that fails is not kept: the next
// call tries again. A sprite or clip that is missing is kept as none, so a screen that asks for
// a missing picture every frame does not search the package every frame. A sprite or clip that
// the host still delivers (engine::LateAssets) is none until it arrives, and not kept as none.
class ResourceLoader {
public:
    static ResourceLoader& Instance();

    // The text at path; throws engine::ResourceError when there is none.
    const std::string& LoadText(const std::string& path);
    // The sprite or clip at path, or none; every caller of one path gets the same object.
    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);
    std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& path);

    std::size_t TextCacheSize() const { return textCache.size(); }
    // Forgets everything: only for tests, which boot many engines in one process.
    void ResetForTests();

private:
    std::map<std::string, std::shared_ptr<engine::Sprite>> spriteCache;
    std::map<std::string, std::string> textCache;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> audioClipCache;
};

} // namespace mivora::masterdata
