#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mivora::engine {

class AudioClip;
class Sprite;

// A resource that is not there, or cannot be read.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Packaged resources by path without extension, '/'-separated and case-sensitive, rooted at the
// assets folder ("MasterData/MQuestions" -> assets/MasterData/MQuestions.json).
class Resources {
public:
    static constexpr std::initializer_list<const char*> TextExtensions = {".json", ".txt", ".bytes"};
    static constexpr std::initializer_list<const char*> SpriteExtensions = {".png", ".webp", ".svg"};
    static constexpr std::initializer_list<const char*> AudioExtensions = {".ogg", ".wav"};

    const std::string& Root() const { return root_; }
    void Root(std::string root) { root_ = std::move(root); }

    // The file behind a resource path with one of the extensions, tried in order; none when
    // the path is malformed (empty, absolute, or climbing out with "..") or nothing exists.
    std::optional<std::string> Resolve(std::string_view path,
                                       std::initializer_list<const char*> extensions) const;

    // A missing or unreadable text is an error to the caller, naming the resource.
    std::string LoadText(std::string_view path) const;
    std::optional<std::string> TryLoadText(std::string_view path) const;

    // A sprite or clip that is missing or cannot be decoded is none; the first failure for a
    // path is logged with the path, later ones are silent. A sprite may carry its slicing
    // borders in a text file beside it ("button.border": left bottom right top, in pixels).
    std::shared_ptr<Sprite> LoadSprite(std::string_view path) const;
    std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path) const;

    static bool IsValidPath(std::string_view path);

private:
    void ReportMissing(std::string_view kind, std::string_view path, const std::string& why) const;

    std::string root_ = "assets";
    mutable std::vector<std::string> reported_;
};

} // namespace mivora::engine
