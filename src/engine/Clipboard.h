#pragma once

#include <string>

namespace mivora::engine {

// The system clipboard's text. Headless runs log what would have been copied instead.
class Clipboard {
public:
    class Target {
    public:
        virtual ~Target() = default;
        virtual bool SetText(const std::string& text) = 0;
    };

    static bool SetText(const std::string& text);
    static void Install(Target* target);
    static void Uninstall(Target* target);
};

} // namespace mivora::engine
