/*
 * Follows the credentials and the user id through whole runs of the app. One test looks for the
 * credentials in labels, log messages and stored files while the peer provokes errors that repeat
 * them. Another gives the settings file rights for other users and expects no request at all. The
 * last puts quotes and SQL into the stored user id and expects it back unchanged from the database
 * and the outbox. Settings are read from the data folder, so WriteSettings comes before the
 * AppRun.
 */
#include "AppRun.h"
#include "engine/Entity.h"
#include "engine/ui/Label.h"
#include "platform/cloud/LoopbackPeer.h"
#include "platform/cloud/Outbox.h"
#include "support/TempDataFolder.h"
#include "userdata/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mivora::faults {
namespace {

namespace fs = std::filesystem;
using Behaviours = testing::LoopbackPeer::Behaviours;
using platform::cloud::Outbox;

// The checks search for these exact strings, so they must be unlike anything else the app shows or
// writes.
constexpr const char* token = "tok-5f4e3d2c1b0a";
constexpr const char* secret = "sec-a0b1c2d3e4f5";

void WriteSettings(const std::string& folder, const std::string& url, fs::perms mode) {
    fs::create_directories(folder);
    std::string file = folder + "/settings.json";
    std::ofstream(file) << nlohmann::json{
        {"databaseUrl", url},
        {"databaseAuth", token},
        {"analyticsUrl", url},
        {"analyticsAppId", "1:123:android:abc"},
        {"analyticsSecret",
         secret}}.dump();
    // A new file gets its rights from the umask, so the wanted mode is set explicitly. The stream
    // above is a temporary and has already closed the file here.
    fs::permissions(file, mode);
}

// Reads raw bytes, zeros included, so database files can be searched like text.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Goes depth first, the entity's own label before those of its children. It does not ask whether
// an entity is active.
void CollectTexts(const engine::Entity& entity, std::vector<std::string>& out) {
    if (const auto* label = entity.GetComponent<engine::Label>()) {
        out.push_back(label->Text());
    }
    for (const auto& child : entity.Children()) {
        CollectTexts(*child, out);
    }
}

// What every label on screen says right now.
std::vector<std::string> TextsOnScreen(engine::Engine& engine) {
    std::vector<std::string> texts;
    for (const auto& scene : engine.Scenes().AllScenes()) {
        for (engine::Entity* root : scene.RootObjects()) {
            CollectTexts(*root, texts);
        }
    }
    return texts;
}

TEST(SecurityTest, AFullRunWithCredentialsShowsLogsAndStoresNoneOfThem) {
    testing::TempDataFolder folder;
    testing::LoopbackPeer peer{token, secret};
    // Readable and writable by the owner alone, the mode with which the app takes up the settings.
    WriteSettings(folder.path, peer.Url(), fs::perms::owner_read | fs::perms::owner_write);
    // A server error, then an answer that repeats the query with the credentials in it.
    peer.ScriptDatabase({Behaviours::Fail500, Behaviours::EchoQuery400});
    peer.ScriptAnalytics({Behaviours::EchoQuery400});
    long framesLooked = 0;
    {
        AppRun run(folder.path);
        ASSERT_TRUE(run.Booted());
        auto& engine = run.Session().Engine();
        // A failed ASSERT leaves only this lambda, not the test: the rounds play on and later
        // frames are still looked at.
        auto look = [&] {
            ++framesLooked;
            for (const auto& text : TextsOnScreen(engine)) {
                ASSERT_EQ(text.find(token), std::string::npos) << text;
                ASSERT_EQ(text.find(secret), std::string::npos) << text;
            }
        };
        ASSERT_EQ(run.Play(2, look), 2);
        // The first record meets both faults and ends in the dead letters; the second arrives.
        ASSERT_TRUE(run.RunUntil([&] { return peer.Results().size() >= 1; }));
        // Shows that the answer repeating the credentials did reach the log; without it the search
        // below could pass with nothing to find.
        ASSERT_TRUE(run.Log().Contains("(HTTP 400"));
        for (const auto& message : run.Log().Messages()) {
            EXPECT_EQ(message.find(token), std::string::npos) << message;
            EXPECT_EQ(message.find(secret), std::string::npos) << message;
        }
    }
    // Guards against a run in which `look` was hardly called and so found nothing.
    EXPECT_GT(framesLooked, 600);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path)) {
        // The settings file is where the credentials are meant to be, so it is the one regular
        // file left out.
        if (!entry.is_regular_file() || entry.path().filename() == "settings.json") {
            continue;
        }
        ++files;
        std::string bytes = Contents(entry.path());
        EXPECT_EQ(bytes.find(token), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(secret), std::string::npos) << entry.path();
    }
    // The screenshots went with their home taps; what they showed was read label by label above.
    EXPECT_GE(files, 2) << "the user database and the outbox were looked at";
    // Sent they were, where they belong.
    auto requests = peer.DatabaseRequests();
    ASSERT_FALSE(requests.empty());
    // A run that had not used the credentials would pass the searches above, so the last request
    // must carry the token.
    EXPECT_EQ(requests.back().params.at("auth"), token);
}

TEST(SecurityTest, SettingsOthersCanReadAreRefusedAndTheAppStaysOffline) {
    testing::TempDataFolder folder;
    testing::LoopbackPeer peer{token, secret};
    // Mode 0644: group and others get no more than reading, and that is enough for the file to be
    // ignored.
    WriteSettings(folder.path, peer.Url(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read);
    AppRun run(folder.path);
    ASSERT_TRUE(run.Booted());
    ASSERT_EQ(run.Play(1), 1);
    EXPECT_GE(run.Log().Count("settings.json is ignored because other users can access it"), 1);
    EXPECT_TRUE(run.Log().Contains("Could not resolve all Firebase dependencies"));
    // The round played to its end, yet nothing was sent to either service.
    EXPECT_TRUE(peer.DatabaseRequests().empty());
    EXPECT_TRUE(peer.AnalyticsRequests().empty());
}

TEST(SecurityTest, AUserIdWithQuotesStaysOneBoundValueThroughTheWholeRound) {
    testing::TempDataFolder folder;
    // The single quote would end an SQL text, the double quote a JSON string, and the rest would
    // run as a statement if the id were pasted into a query.
    const std::string id = "o'brien\"); DROP TABLE UUser; --";
    {
        // This run creates the user row and brings its ExeCount to 1; it must be over before the
        // test writes to the database.
        AppRun run(folder.path);
        ASSERT_TRUE(run.Booted());
        ASSERT_EQ(run.Play(1), 1);
    }
    {
        SQLite::Database db(folder.File(userdata::Database::DatabaseName), SQLite::OPEN_READWRITE);
        SQLite::Statement update(db, "UPDATE UUser SET Id = ?");
        update.bind(1, id);
        // There is no WHERE, so the number of changed rows also shows that exactly one user
        // exists.
        ASSERT_EQ(update.exec(), 1);
    }
    {
        AppRun run(folder.path);
        ASSERT_TRUE(run.Booted());
        ASSERT_EQ(run.Play(1), 1);
    }
    SQLite::Database db(folder.File(userdata::Database::DatabaseName), SQLite::OPEN_READONLY);
    SQLite::Statement rows(db, "SELECT Id, ExeCount FROM UUser");
    ASSERT_TRUE(rows.executeStep());
    EXPECT_EQ(rows.getColumn(0).getString(), id);
    // One round before the id was changed and one after: 1 + 1 = 2. A count that missed the row
    // with the new id would stay at 1.
    EXPECT_EQ(rows.getColumn(1).getInt(), 2);
    EXPECT_FALSE(rows.executeStep()) << "still one row";

    // This folder was given no settings file, so the records of both rounds are expected to be
    // still waiting here.
    Outbox outbox(folder.File(Outbox::FileName));
    std::vector<std::string> users;
    for (const auto& item : outbox.Items()) {
        if (item.Type == Outbox::ItemTypes::DatabaseUpdate) {
            users.push_back(nlohmann::json::parse(item.Body).at("UUserId").get<std::string>());
        }
    }
    ASSERT_EQ(users.size(), 2u);
    // users[0] is from the round before the change, users[1] from the one after it, so only the
    // second is compared with the new id.
    EXPECT_EQ(users[1], id) << "the record carries the id exactly as stored";
}

} // namespace
} // namespace mivora::faults
