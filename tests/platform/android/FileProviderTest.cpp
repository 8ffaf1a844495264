/*
 * Checks that FileProvider turns files under the data folder into content Uris and back, and how
 * it answers what lies outside. GetUriForFile throws for a path out of bounds or a foreign
 * authority, while FileForUri gives nullopt for a Uri that leads to no data file.
 */
#include "platform/android/AndroidFixture.h"

#include "platform/android/FileProvider.h"
#include "platform/android/JavaException.h"

#include <filesystem>

namespace mivora::platform::android {
namespace {

using FileProviderTest = testing::AndroidFixture;

TEST_F(FileProviderTest, OffersADataFileAsAContentUriAndFindsItAgain) {
    struct Case {
        const char* relative;
        const char* uri;
    };
    // Slashes stay as separators and other characters are escaped byte by byte: a space becomes
    // %20, # becomes %23, and each of the two kanji becomes three escaped UTF-8 bytes.
    const Case cases[] = {
        {"Capture/tavelin_3.png", "content://jp.mivora.app.fileprovider/files/Capture/tavelin_3.png"},
        {"Capture/my shot#1.png", "content://jp.mivora.app.fileprovider/files/Capture/my%20shot%231.png"},
        {"写真.png", "content://jp.mivora.app.fileprovider/files/%E5%86%99%E7%9C%9F.png"},
    };
    for (const auto& c : cases) {
        std::string path = WriteDataFile(c.relative);
        auto uri = FileProvider::GetUriForFile(FileProvider::Authority(), path);
        EXPECT_EQ(uri->ToString(), c.uri);
        auto back = FileProvider::FileForUri(*uri);
        ASSERT_TRUE(back) << c.relative;
        EXPECT_TRUE(std::filesystem::equivalent(*back, path)) << *back;
    }
}

TEST_F(FileProviderTest, RefusesFilesOutsideTheDataFolder) {
    // Begins with the same characters as dataDir, so comparing prefixes without the separator
    // would let it in.
    std::string outside = dataDir + "-outside.png";
    WriteDataFile("Capture/a.png");
    // Lies inside the folder but leads out of it, so links have to be resolved before the path is
    // compared with the root. The write above creates Capture, which the link needs.
    std::filesystem::create_symlink("/etc", dataDir + "/Capture/link");
    for (const std::string& path : {std::string("/etc/passwd"), dataDir, dataDir + "/Capture/../../x.png",
                                    outside, dataDir + "/Capture/link/passwd"}) {
        try {
            FileProvider::GetUriForFile(FileProvider::Authority(), path);
            ADD_FAILURE() << path;
        } catch (const JavaException& e) {
            EXPECT_EQ(e.JavaClassName(), JavaException::IllegalArgument);
            EXPECT_NE(std::string(e.what()).find("Failed to find configured root"), std::string::npos);
        }
    }
    // The file itself is acceptable, so only the foreign authority can cause this throw.
    EXPECT_THROW(FileProvider::GetUriForFile("com.example.fileprovider", dataDir + "/Capture/a.png"),
                 JavaException);
}

TEST_F(FileProviderTest, FindsNoFileForUrisItDidNotMake) {
    WriteDataFile("Capture/a.png");
    // %2e%2e becomes .. only when decoded, so the bounds have to be checked after decoding. %00
    // becomes a null byte, at which a C file call would stop reading and find the existing a.png.
    for (const char* text : {
             "content://com.example.fileprovider/files/Capture/a.png",
             "content://jp.mivora.app.fileprovider/cache/Capture/a.png",
             "content://jp.mivora.app.fileprovider/files/../../../etc/passwd",
             "content://jp.mivora.app.fileprovider/files/%2e%2e/%2e%2e/etc/passwd",
             "content://jp.mivora.app.fileprovider/files/Capture/a.png%00.txt",
             "content://jp.mivora.app.fileprovider/files/",
             "file:///etc/passwd",
         }) {
        EXPECT_EQ(FileProvider::FileForUri(*Uri::Parse(text)), std::nullopt) << text;
    }
}

} // namespace
} // namespace mivora::platform::android
