#include "masterdata/ResourceLoader.h"

#include "engine/Engine.h"

namespace mivora::masterdata {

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

void ResourceLoader::ResetForTests() {
    textCache.clear();
}

} // namespace mivora::masterdata
