#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace mivora::testing {

// A fresh, empty folder of its own under the system's temporary folder, removed with everything
// in it when the object goes. Its name is unique (mkdtemp), so tests running side by side, or one
// test making several, never share one; if none can be made the test stops here rather than
// writing somewhere else.
class TempFolder {
public:
    TempFolder() : path(Make()) {}

    ~TempFolder() {
        // A test may have taken its own write permission away to see a failure.
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder itself, or a path inside it.
    std::string Path(const std::string& relative = {}) const {
        return relative.empty() ? path : (std::filesystem::path(path) / relative).string();
    }

    // Entries below the folder, at any depth.
    std::size_t Count() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
            ++n;
        }
        return n;
    }

    const std::string path;

private:
    static std::string Make() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mivora-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        }
        return pattern;
    }
};

} // namespace mivora::testing
