#include "masterdata/ResourceLoader.h"

#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/ImageDecoder.h"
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
    if (engine::LateAssets::IsPending(path)) {
        return nullptr;
    }
    SpriteEntry& entry = spriteCache[path];
    if (entry.missing) {
        return nullptr;
    }
    if (!entry.held) {
        entry.held = entry.seen.lock();
    }
    if (!entry.held) {
        entry.held = engine::Engine::Current().Assets().LoadSprite(path);
        entry.seen = entry.held;
        entry.missing = entry.held == nullptr;
    }
    return entry.held;
}

void ResourceLoader::ReleaseUnused() {
    // Pictures that cannot be read a second time stay for the run.
    if (!engine::ImageDecoder::CurrentReadsAgain()) {
        return;
    }
    for (auto it = spriteCache.begin(); it != spriteCache.end();) {
        it->second.held.reset();
        if (!it->second.missing && it->second.seen.expired()) {
            it = spriteCache.erase(it);
        } else {
            ++it;
        }
    }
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
