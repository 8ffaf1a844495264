#pragma once

#include <cstdint>
#include <string>

namespace mivora::result {

// Where the screenshot of a diagnosis lives. One diagnosis has one file, numbered by the run
// (the user record's ExeCount), in the folder "Capture" of the persistent data folder; only
// the home button of that run's result screen removes it.
class CapturePaths {
public:
    static constexpr const char* FolderName = "Capture";

    // The folder, joined onto the persistent data folder.
    static std::string FolderPath();
    // The name the screen capture is asked for: relative to the persistent data folder.
    static std::string CaptureName(std::int32_t exeCount);
    // The file to test for, share and delete.
    static std::string FilePath(std::int32_t exeCount);
    // The run number, read from a new user database as every use needs it now.
    static std::int32_t CurrentExeCount();
};

} // namespace mivora::result
