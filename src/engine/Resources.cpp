/*
 * Turns a slash-separated resource path into a file under the root and loads it as text, a sprite
 * or an audio clip. Every loader starts at Resolve, which refuses malformed paths and picks the
 * first extension that exists. From there failures part ways: LoadText throws, TryLoadText comes
 * back empty, and sprites and clips give null after ReportMissing has noted the path. That list of
 * noted paths is the one thing the const loaders change.
 */
#include "engine/Resources.h"

#include "engine/AudioClip.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mivora::engine {

bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/' ||
        path.find('\\') != std::string_view::npos) {
        return false;
    }
    // Checks the text between slashes piece by piece: "a//b" fails on its empty middle segment,
    // "a/../b" on "..", and "a/b" passes once "b" has no slash after it.
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        std::string_view segment =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::Resolve(std::string_view path,
                                              std::initializer_list<const char*> extensions) const {
    if (!IsValidPath(path)) {
        return std::nullopt;
    }
    std::string base = Files::Combine(root_, path);
    for (const char* extension : extensions) {
        // The extension is appended, not substituted, so "ui/v1.2" with ".png" looks for
        // "ui/v1.2.png". A directory of that name is passed over and the next extension tried.
        std::string candidate = base + extension;
        if (Files::Exists(candidate) && !Files::IsDirectory(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::TryLoadText(std::string_view path) const {
    auto file = Resolve(path, TextExtensions);
    if (!file) {
        return std::nullopt;
    }
    // An unreadable file comes back empty just like a missing one; LoadText is the call that tells
    // the two apart.
    return Files::ReadAll(*file);
}

std::string Resources::LoadText(std::string_view path) const {
    auto file = Resolve(path, TextExtensions);
    if (!file) {
        throw ResourceError("Resource not found: " + std::string(path) + " (under " + root_ + ")");
    }
    std::string error;
    auto text = Files::ReadAll(*file, &error);
    if (!text) {
        throw ResourceError("Resource could not be read: " + *file + ": " + error);
    }
    return *text;
}

namespace {

// The next number of a whitespace-separated list; false at its end or at anything else.
bool NextNumber(const char*& at, float& out) {
    char* end = nullptr;
    float value = std::strtof(at, &end);
    // strtof leaves end at the start when nothing parses. It also accepts "inf" and "nan" and
    // gives infinity on overflow, which the finite test refuses.
    if (end == at || !std::isfinite(value)) {
        return false;
    }
    out = value;
    at = end;
    return true;
}

// "left bottom right top" in pixels, beside the picture; absent means no borders.
void ReadBorder(const std::string& base, Sprite& sprite) {
    auto text = Files::ReadAll(base + ".border");
    if (!text) {
        return;
    }
    const char* at = text->c_str();
    Sprite::Insets insets;
    // Reading stops at the first failure, so "4 4 4" sets no border at all rather than three sides
    // of one.
    if (NextNumber(at, insets.left) && NextNumber(at, insets.bottom) && NextNumber(at, insets.right) &&
        NextNumber(at, insets.top)) {
        sprite.Border(insets);
    } else {
        Log::Warning("Sprite border ignored, it needs four numbers: " + base + ".border");
    }
}

} // namespace

void Resources::ReportMissing(std::string_view kind, std::string_view path, const std::string& why) const {
    // The kind is part of the key, so a sprite and a clip missing at the same path each get their
    // own warning.
    std::string key = std::string(kind) + ":" + std::string(path);
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) {
        return;
    }
    reported_.push_back(key);
    Log::Warning(std::string(kind) + " not loaded: " + std::string(path) + " (" + why + ")");
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) const {
    auto file = Resolve(path, SpriteExtensions);
    if (!file) {
        ReportMissing("Sprite", path, "no .png, .webp or .svg under " + root_);
        return nullptr;
    }
    std::string error;
    auto sprite = Sprite::FromFile(*file, std::string(path), &error);
    if (!sprite) {
        ReportMissing("Sprite", path, *file + ": " + error);
        return nullptr;
    }
    // Resolve has just appended an extension, so the last dot is where it begins:
    // "assets/ui/button.png" gives "assets/ui/button", and the border is read from
    // "assets/ui/button.border".
    ReadBorder(file->substr(0, file->rfind('.')), *sprite);
    return sprite;
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) const {
    auto file = Resolve(path, AudioExtensions);
    if (!file) {
        ReportMissing("Audio clip", path, "no .ogg or .wav under " + root_);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::string(path), *file);
}

} // namespace mivora::engine
