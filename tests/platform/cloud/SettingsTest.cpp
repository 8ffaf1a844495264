#include "platform/cloud/CloudSettings.h"
#include "platform/cloud/Url.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace mivora::platform::cloud {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    void Write(const std::string& text, fs::perms mode = fs::perms::owner_read | fs::perms::owner_write) {
        std::string path = folder.File("settings.json");
        std::ofstream(path) << text;
        fs::permissions(path, mode);
    }

    testing::TempDataFolder folder;
};

TEST_F(SettingsTest, EnvironmentWinsOverThePrivateFile) {
    Write(R"({"databaseUrl": "https://file.example", "databaseAuth": "file-token", "analyticsSecret": "s"})");
    CloudSettings settings;
    {
        testing::ScopedEnvironment url("MIVORA_DATABASE_URL", "https://env.example");
        settings = CloudSettings::Read(folder.path);
    }
    EXPECT_EQ(settings.databaseUrl, "https://env.example");
    EXPECT_EQ(settings.databaseAuth, "file-token");
    EXPECT_EQ(settings.analyticsSecret, "s");
    EXPECT_EQ(settings.analyticsUrl, CloudSettings::DefaultAnalyticsUrl);
    EXPECT_EQ(folder.log->Size(), 0u);
}

TEST_F(SettingsTest, RefusedFilesWarnWithoutShowingWhatTheyHold) {
    struct Case {
        const char* name;
        std::string text;
        fs::perms mode;
        const char* warning;
    };
    const fs::perms privateMode = fs::perms::owner_read | fs::perms::owner_write;
    const Case cases[] = {
        {"readable by others", R"({"databaseAuth": "hunter2"})", privateMode | fs::perms::others_read,
         "settings.json is ignored because other users can access it"},
        {"readable by the group", R"({"databaseAuth": "hunter2"})", privateMode | fs::perms::group_read,
         "settings.json is ignored because other users can access it"},
        {"not JSON", R"({"databaseAuth": hunter2})", privateMode, "settings.json is not a JSON object"},
        {"not a string", R"({"databaseAuth": ["hunter2"]})", privateMode,
         "the value of \"databaseAuth\" is not a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.log->Clear();
        Write(c.text, c.mode);
        CloudSettings settings = CloudSettings::Read(folder.path);
        EXPECT_EQ(settings.databaseAuth, "");
        EXPECT_EQ(folder.log->Count(c.warning), 1);
        EXPECT_FALSE(folder.log->Contains("hunter2"));
    }
}

// A FIFO would hold the start up forever, a device or a huge file would be read whole.
TEST_F(SettingsTest, OnlyASmallRegularFileIsRead) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* warning;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         "settings.json is not a regular file; it is ignored."},
        {"a folder", [](const std::string& path) { fs::create_directory(path); },
         "settings.json is not a regular file; it is ignored."},
        {"a device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
         "settings.json is not a regular file; it is ignored."},
        {"over 64 KiB",
         [](const std::string& path) {
             std::ofstream(path) << R"({"databaseAuth": "hunter2", "pad": ")" << std::string(70000, 'x')
                                 << "\"}";
             fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
         },
         "settings.json is larger than 64 KiB; it is ignored."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.log->Clear();
        c.make(folder.File("settings.json"));
        CloudSettings settings = CloudSettings::Read(folder.path);
        EXPECT_EQ(settings.databaseAuth, "");
        EXPECT_EQ(folder.log->Count(c.warning), 1);
        fs::remove_all(folder.File("settings.json"));
    }
    Write(R"({"databaseAuth": "fits", "pad": ")" + std::string(60000, 'x') + "\"}");
    EXPECT_EQ(CloudSettings::Read(folder.path).databaseAuth, "fits");
}

// Refused when read, naming the setting and never its value: the app stays offline and keeps
// its outbox rather than sending records where they do not belong.
TEST_F(SettingsTest, AnAddressThatCouldMisleadTheRequestIsRefusedByName) {
    Write(R"({"databaseUrl": "http://127.0.0.1:1#@secret-host/", "databaseAuth": "tok"})");
    CloudSettings settings = CloudSettings::Read(folder.path);
    EXPECT_FALSE(settings.DatabaseAllowed());
    EXPECT_EQ(folder.log->Count("The setting databaseUrl is not used"), 1);
    EXPECT_FALSE(folder.log->Contains("secret-host"));
}

TEST_F(SettingsTest, PlainHttpOnlyToLoopbackHosts) {
    const std::pair<const char*, bool> cases[] = {
        {"https://mivora.example.com", true},
        {"HTTPS://Mivora.Example.com/path?ns=x", true},
        {"http://127.0.0.1:9000", true},
        {"http://127.10.0.1/", true},
        {"http://localhost:8080/x", true},
        {"http://[::1]:9000", true},
        {"http://mivora.example.com", false},
        {"http://127.0.0.1.example.com", false},
        {"http://localhost.example.com", false},
        {"https://user:pass@mivora.example.com", false},
        {"http://user@127.0.0.1", false},
        {"ftp://127.0.0.1", false},
        {"127.0.0.1", false},
        {"https://", false},
        {"", false},
        // What would cut the request line, or be read as another host by the HTTP library.
        {"http://127.0.0.1:9/\r\nX-Injected: 1", false},
        {"https://mivora.example.com/\n", false},
        {"https://mivora.example.com/a b", false},
        {"http://127.0.0.1:1#@mivora.example.com/", false},
        {"http://127.0.0.1:1?@mivora.example.com/", false},
        {"https://mivora.example.com/#x", false},
        {"http://127.0.0.1:1\\@mivora.example.com/", false},
    };
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(Url::IsAllowed(url), allowed) << url;
    }
    CloudSettings plain;
    plain.databaseUrl = "http://mivora.example.com";
    EXPECT_FALSE(plain.DatabaseAllowed());
}

TEST(UrlTest, QueryValuesAndPaths) {
    EXPECT_EQ(Url::EscapeQueryValue("a-Z_0.9~ /+&=?%é"), "a-Z_0.9~%20%2F%2B%26%3D%3F%25%C3%A9");
    EXPECT_EQ(Url::WithPathAndQuery("http://127.0.0.1:9/", "/.json", "print=silent"),
              "http://127.0.0.1:9/.json?print=silent");
    EXPECT_EQ(Url::WithPathAndQuery("http://127.0.0.1:9/?ns=demo", "/.json", "print=silent"),
              "http://127.0.0.1:9/.json?ns=demo&print=silent");
}

TEST(CloudSettingsTest, RedactBlanksCredentialsAsGivenAndEscaped) {
    CloudSettings settings;
    settings.databaseAuth = "tok/en";
    settings.analyticsSecret = "s3cr3t";
    EXPECT_EQ(settings.Redact("auth=tok%2Fen&x=tok/en api_secret=s3cr3t s3cr3ts3cr3t"),
              "auth=***&x=*** api_secret=*** ******");
}

} // namespace
} // namespace mivora::platform::cloud
