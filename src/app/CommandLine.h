#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mivora::app {

// What `mivora` was asked to do. Every field has its default when the flag is absent.
struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::string dataDir;
    std::string assetsDir;
    std::string logFile;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    bool stats = false;
    bool checkData = false;
    std::string checkDataDir;
    int autoplayRounds = 0;
    std::string scriptFile;
    int windowWidth = 450;
    int windowHeight = 800;
    // Headless screens default to the reference 640 x 1136 unless a size was given.
    bool windowSizeGiven = false;
    // The scene opened first (a development aid: "Demo", or a screen on its own).
    std::string firstScene;
    // No flag: the browser's page could not fill the data folder from its storage, so this run
    // takes nothing in it for the truth and writes nothing back.
    bool savedDataUnread = false;
    // Calmer screens: the long motions become short fades.
    bool reducedMotion = false;
};

struct ParseResult {
    bool ok = false;
    Options options;
    std::string error;
    bool helpRequested = false;
};

class CommandLine {
public:
    static ParseResult Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

} // namespace mivora::app
