/*
 * Derives the relative capture name and the full path of a run's screenshot from one shared file
 * name, so the two cannot drift apart.
 */
#include "result/CapturePaths.h"

#include "engine/Files.h"
#include "userdata/Database.h"

namespace mivora::result {

namespace {

std::string FileName(std::int32_t exeCount) {
    return "tavelin_" + std::to_string(exeCount) + ".png";
}

} // namespace

std::string CapturePaths::FolderPath() {
    return engine::Files::Combine(engine::Files::PersistentDataPath(), FolderName);
}

std::string CapturePaths::CaptureName(std::int32_t exeCount) {
    // Run 7 gives "Capture/tavelin_7.png"; FilePath puts the persistent data folder before it.
    return std::string(FolderName) + "/" + FileName(exeCount);
}

std::string CapturePaths::FilePath(std::int32_t exeCount) {
    return FolderPath() + "/" + FileName(exeCount);
}

std::int32_t CapturePaths::CurrentExeCount() {
    userdata::Database database;
    return database.UUser().ExeCount();
}

} // namespace mivora::result
