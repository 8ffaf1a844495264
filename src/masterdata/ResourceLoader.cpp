#include "masterdata/ResourceLoader.h"

#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/LateAssets.h"
#include "engine/Sprite.h"

namespace mivora::masterdata {

namespace {

// None is a result like any other: it is kept, and the engine is not asked again.
template <class T, class Load>
std::shared_ptr<T> Cached(std::map<std::string, std::shared_ptr<T>>& cache, const std::string& path,
                          Load load) {
    // Still on its way: none for now, and nothing remembered, so a later call gets the file.
    if (engine::LateAssets::IsPending(path)) {
        return nullptr;
    }
    auto it = cache.find(path);
    if (it != cache.end()) {
        return it->second;
    }
    std::shared_ptr<T> loaded = load(engine::Engine::Current().Assets());
    cache.emplace(path, loaded);
    return loaded;
}

} // namespace

ResourceLoader& ResourceLoader::Instance() {
    static ResourceLoader instance;
    return instance;
}

const std::string& ResourceLoader::LoadText(const std::string& path) {
    auto it = textCache.find(path);
    if (it != textCache.end()) {
        return it->second;
    }
    std::string text = engine::Engine::Current().Assets().LoadText(path);
    return textCache.emplace(path, std::move(text)).first->second;
}

std::shared_ptr<engine::Sprite> ResourceLoader::LoadSprite(const std::string& path) {
    return Cached(spriteCache, path, [&path](engine::Resources& assets) { return assets.LoadSprite(path); });
}

std::shared_ptr<engine::AudioClip> ResourceLoader::LoadAudioClip(const std::string& path) {
    return Cached(audioClipCache, path,
                  [&path](engine::Resources& assets) { return assets.LoadAudioClip(path); });
}

void ResourceLoader::ResetForTests() {
    spriteCache.clear();
    textCache.clear();
    audioClipCache.clear();
}

} // namespace mivora::masterdata
