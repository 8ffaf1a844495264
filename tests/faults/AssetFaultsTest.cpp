#include "AppRun.h"
#include "engine/MemoryLogSink.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace mivora::faults {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// The shipped assets as links, apart from the one file a case damages, which is a real file.
void LinkAssets(const fs::path& to) {
    const fs::path from = MIVORA_SOURCE_ASSETS;
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            fs::create_symlink(entry.path(), target);
        }
    }
}

// The warning or error lines that name `resource`.
int LinesNaming(engine::MemoryLogSink& log, const std::string& resource) {
    int count = 0;
    for (const auto& line : log.Lines()) {
        count += line.level != LogLevel::Info && line.message.find(resource) != std::string::npos;
    }
    return count;
}

struct Damage {
    const char* name;
    const char* file;     // under the assets folder
    const char* contents; // nullptr: the file is missing
    const char* named;    // what the message must name
    bool roundsFinish;    // a user can still play whole rounds; otherwise the app refuses to start
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class AssetFaultsTest : public ::testing::TestWithParam<Damage> {};

TEST_P(AssetFaultsTest, TheMessageNamesTheFileAndTheAppCarriesOn) {
    const Damage damage = GetParam();
    testing::TempDataFolder folder;
    fs::path assets = fs::path(folder.path) / "assets";
    LinkAssets(assets);
    fs::remove(assets / damage.file);
    if (damage.contents) {
        std::ofstream(assets / damage.file, std::ios::binary) << damage.contents;
    }

    AppRun run(folder.path + "/data", assets.string());
    if (!damage.roundsFinish) {
        // A diagnosis could not finish: better no start than a start tap that does nothing.
        EXPECT_FALSE(run.Booted());
        EXPECT_EQ(run.Session().App().ExitCode(), 1);
        EXPECT_GE(LinesNaming(run.Log(), damage.named), 1) << "nothing names " << damage.named;
        return;
    }
    ASSERT_TRUE(run.Booted());
    EXPECT_EQ(run.Play(2), 2);
    EXPECT_GE(LinesNaming(run.Log(), damage.named), 1) << "nothing names " << damage.named;
}

INSTANTIATE_TEST_SUITE_P(
    Damages, AssetFaultsTest,
    ::testing::Values(
        Damage{"MissingTitleLogo", "Images/Title/title_logo.png", nullptr, "Images/Title/title_logo", true},
        Damage{"CorruptTitleLogo", "Images/Title/title_logo.png", "not a picture", "Images/Title/title_logo",
               true},
        Damage{"CorruptClickSound", "Sounds/se_click.ogg", "OggS but not really", "Sounds/se_click", true},
        Damage{"MissingResultMusic", "Sounds/bgm_result.ogg", nullptr, "Sounds/bgm_result", true},
        Damage{"CorruptQuestions", "MasterData/MQuestions.json", "[{\"Id\": 1,", "MasterData/MQuestions",
               false},
        Damage{"MissingAnimals", "MasterData/MAnimalResults.json", nullptr, "MasterData/MAnimalResults",
               false},
        Damage{"AWeightThatIsText", "MasterData/MAnswers.json",
               R"([{"Id": 7, "MQuestionId": 1, "Description": "a", )"
               R"("ResultId": 1, "Weight": "2"}])",
               R"(MasterData/MAnswers: element 0 (Id 7): "Weight" must be)", false},
        Damage{"AnAnimalWithoutDescription", "MasterData/MAnimalResults.json",
               R"([{"Id": 1, "MAnimalName": "ナマケモノ", "Order": 1}])",
               "MAnimalResults row 1: rule 1: one result row per type, "
               "distinct Order: no Description",
               false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace mivora::faults
