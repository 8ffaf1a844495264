#include "engine/Resources.h"

#include "engine/Files.h"

namespace mivora::engine {

bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/' ||
        path.find('\\') != std::string_view::npos) {
        return false;
    }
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

} // namespace mivora::engine
