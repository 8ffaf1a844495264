#include "engine/Files.h"
#include "engine/ImageDecoder.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace mivora::engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // The text file holds just an empty JSON list; the tests care about finding it, not about what
    // it says.
    void SetUp() override {
        std::filesystem::create_directories(root + "/MasterData");
        ASSERT_TRUE(Files::WriteAllAtomic(root + "/MasterData/MQuestions.json", "[]"));
        resources.Root(root);
    }
    testing::TempFolder folder;
    // Must stay below folder, since members are initialised in the order they are declared and
    // this one reads the folder's path.
    std::string root = folder.path;
    Resources resources;
};

TEST_F(ResourcesTest, LooksUpByExactPathWithoutExtension) {
    EXPECT_EQ(resources.LoadText("MasterData/MQuestions"), "[]");
    // Differs only in the case of its first letters and must not be found. TryLoadText answers a
    // miss with nothing, where LoadText throws.
    EXPECT_FALSE(resources.TryLoadText("masterdata/MQuestions"));
    EXPECT_THROW(resources.LoadText("MasterData/Missing"), ResourceError);
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot) {
    // The fourth path would end up inside the root again, yet it is refused for its dots alone; a
    // doubled or trailing slash is refused as well.
    for (const char* bad : {"", "/etc/passwd", "../MasterData/MQuestions",
                            "MasterData/../MasterData/MQuestions", "MasterData//MQuestions", "MasterData/"}) {
        EXPECT_FALSE(resources.Resolve(bad, Resources::TextExtensions)) << bad;
    }
}

// Stands in for the page's decoder, which has the pixels of its packs' WebP pictures at hand.
class FileNamingDecoder : public ImageDecoder {
public:
    // Keeps the file name it was asked for and answers with a plain 8 by 8 picture, so the four
    // bytes "RIFF" are enough of a file.
    std::shared_ptr<Sprite> Load(const std::string& file, std::string path, std::string*) override {
        files.push_back(file);
        return Sprite::Solid(8, 8, 0xff000000u, std::move(path));
    }
    std::vector<std::string> files;
};

TEST_F(ResourcesTest, FindsWebpPicturesWithTheirBorders) {
    std::filesystem::create_directories(root + "/Images");
    ASSERT_TRUE(Files::WriteAllAtomic(root + "/Images/button.webp", "RIFF"));
    ASSERT_TRUE(Files::WriteAllAtomic(root + "/Images/button.border", "1 2 3 4"));
    FileNamingDecoder decoder;
    ImageDecoder* before = ImageDecoder::Current();
    ImageDecoder::Install(&decoder);
    auto sprite = resources.LoadSprite("Images/button");
    // Put back before the first assertion, which could leave the test early, and before the local
    // decoder goes out of scope.
    ImageDecoder::Install(before);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(decoder.files, std::vector<std::string>{root + "/Images/button.webp"});
    // The border file's numbers begin with the left edge and end with the top: "1 2 3 4" gives
    // left 1 and top 4.
    EXPECT_EQ(sprite->Border().left, 1.0f);
    EXPECT_EQ(sprite->Border().top, 4.0f);
}

TEST_F(ResourcesTest, AtomicWriteLeavesNoTemporaryAndReplacesWhole) {
    std::string path = root + "/Capture/a.txt";
    // Nobody created the Capture folder, so the write has to make it.
    ASSERT_TRUE(Files::WriteAllAtomic(path, "first"));
    ASSERT_TRUE(Files::WriteAllAtomic(path, "second"));
    EXPECT_EQ(*Files::ReadAll(path), "second");
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(root + "/Capture")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Exists(path));
    // Deleting a file that is already gone still counts as success.
    EXPECT_TRUE(Files::Delete(path));
}

// Where the app keeps its data never depends on the folder it was started from.
TEST(FilesTest, TheDataAndStateFoldersComeFromTheHomeNeverFromTheWorkingFolder) {
    // The user database knows the home folder whatever HOME says, which makes it the expected
    // answer when HOME is unusable.
    passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    // Copied at once, because a later getpwuid call may overwrite the record it points into.
    const std::string own = user->pw_dir;
    const struct {
        const char* name;
        std::optional<std::string> home, data, state;
        std::string dataPath, statePath;
    } cases[] = {
        {"HOME", "/home/someone", std::nullopt, std::nullopt, "/home/someone/.local/share/mivora",
         "/home/someone/.local/state/mivora"},
        {"the XDG folders", "/home/someone", "/xdg/data", "/xdg/state", "/xdg/data/mivora",
         "/xdg/state/mivora"},
        {"relative XDG folders are ignored", "/home/someone", "data", "./state",
         "/home/someone/.local/share/mivora", "/home/someone/.local/state/mivora"},
        {"no HOME: the user's own home", std::nullopt, std::nullopt, std::nullopt,
         own + "/.local/share/mivora", own + "/.local/state/mivora"},
        {"an empty or relative HOME counts as none", ".", "", "", own + "/.local/share/mivora",
         own + "/.local/state/mivora"},
    };
    // The environment object lives for one pass, so a case's variables do not reach the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScopedEnvironment environment(
            {{"HOME", c.home}, {"XDG_DATA_HOME", c.data}, {"XDG_STATE_HOME", c.state}});
        EXPECT_EQ(Files::DefaultPersistentDataPath(), c.dataPath);
        EXPECT_EQ(Files::StatePath(), c.statePath);
    }
}

TEST(FilesTest, CombineJoinsWithOneSeparator) {
    EXPECT_EQ(Files::Combine("a", "b"), "a/b");
    EXPECT_EQ(Files::Combine("a/", "/b"), "a/b");
    EXPECT_EQ(Files::Combine("", "b"), "b");
    EXPECT_EQ(Files::Combine("a", ""), "a");
}

TEST(FilesTest, ReadAllGivesEveryByteOrNothing) {
    testing::TempFolder folder;
    // Zero bytes and more than one read's worth must come back whole.
    std::string bytes;
    // The pattern repeats every 251 bytes, a prime, so a block of a power-of-two size that was
    // lost or read twice would shift it and show. It also puts zero bytes throughout the text.
    for (int i = 0; i < 70000; ++i) {
        bytes += static_cast<char>(i % 251);
    }
    ASSERT_TRUE(Files::WriteAllAtomic(folder.Path("blob"), bytes));
    EXPECT_EQ(Files::ReadAll(folder.Path("blob")), bytes);
    ASSERT_TRUE(Files::WriteAllAtomic(folder.Path("empty"), ""));
    // An empty file gives an empty string that is present, unlike the missing file below, which
    // gives no string and an error text.
    EXPECT_EQ(Files::ReadAll(folder.Path("empty")), std::string());

    std::string error;
    EXPECT_FALSE(Files::ReadAll(folder.Path("missing"), &error));
    EXPECT_FALSE(error.empty());
    // A folder is no file: it does not read as an empty text.
    error.clear();
    EXPECT_FALSE(Files::ReadAll(folder.path, &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace mivora::engine
