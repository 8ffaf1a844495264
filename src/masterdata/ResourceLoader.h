#pragma once

#include <map>
#include <string>

namespace mivora::masterdata {

// Loads packaged resources by path through the engine and keeps every result for the run, so
// each path is read from the package at most once. A text that fails is not kept: the next
// call tries again.
class ResourceLoader {
public:
    static ResourceLoader& Instance();

    // The text at path; throws engine::ResourceError when there is none.
    const std::string& LoadText(const std::string& path);

    std::size_t TextCacheSize() const { return textCache.size(); }
    // Forgets everything: only for tests, which boot many engines in one process.
    void ResetForTests();

private:
    std::map<std::string, std::string> textCache;
};

} // namespace mivora::masterdata
