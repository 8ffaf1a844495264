/*
 * Drives the client singleton against a loopback peer and checks both ends: what the peer
 * received, and what the queue and the log hold. Settings written before Init point the client at
 * the peer. Pushed records and logged events go through the queue and are sent away from the
 * test's thread, so the tests call Settle before they read what the peer got. The fixture resets
 * the singleton after each test, so the next one starts with a client of its own. The last test
 * needs none of this and checks only how a record turns into JSON.
 */
#include "cloud/FirebaseConnerctor.h"
#include "platform/cloud/CloudService.h"
#include "platform/cloud/LoopbackPeer.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace mivora::cloud {
namespace {

using namespace std::chrono_literals;
using Constant = masterdata::Constant;
using nlohmann::json;

// Notes which thread wrote each line.
class ThreadLogSink : public engine::LogSink {
public:
    // Called on whichever thread logs, the test's or the worker's, hence the lock; the id is taken
    // inside the call, so it names the thread that delivered the line.
    void Write(engine::LogLevel level, const std::string& message) override {
        std::lock_guard lock(mutex);
        lines.push_back({level, message, std::this_thread::get_id()});
    }
    struct Line {
        engine::LogLevel level;
        std::string message;
        std::thread::id thread;
    };
    // Gives copies made under the lock, so a test can look at them while the worker goes on
    // logging. Any line containing the text counts, not just an equal one.
    std::vector<Line> Matching(const std::string& text) const {
        std::lock_guard lock(mutex);
        std::vector<Line> found;
        for (const Line& line : lines) {
            if (line.message.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

private:
    // Mutable because Matching is const and still has to lock.
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

class FirebaseConnerctorTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the sink exists when it is added.
    FirebaseConnerctorTest() { engine::Log::AddSink(threads); }
    ~FirebaseConnerctorTest() override {
        FirebaseConnerctor::Reset(); // closes its connections before the peer goes
        engine::Log::RemoveSink(threads);
    }

    // Sends both services to the one peer, with the same token and secret the peer was built with.
    // The unnamed stream closes at the end of its statement, so the text is on disk before the
    // permissions are narrowed to the owner's read and write.
    void WriteSettings() {
        json settings = {{"databaseUrl", peer.Url()},
                         {"databaseAuth", "token"},
                         {"analyticsUrl", peer.Url()},
                         {"analyticsAppId", "app"},
                         {"analyticsSecret", "secret"}};
        std::string path = folder.File("settings.json");
        std::ofstream(path) << settings.dump();
        std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
    }

    FirebaseConnerctor& Client() { return FirebaseConnerctor::Instance(); }
    // Gives the client up to 60 seconds to fall idle.
    void Settle() { ASSERT_TRUE(Client().WaitForIdle(60s)); }

    testing::TempDataFolder folder;
    // Declared before the destructor's work matters: members go only after the destructor body, so
    // the peer still answers while Reset closes the client.
    testing::LoopbackPeer peer{"token", "secret"};
    std::shared_ptr<ThreadLogSink> threads = std::make_shared<ThreadLogSink>();
};

TEST_F(FirebaseConnerctorTest, AResultPushedBeforeTheCheckIsSentOnceTheClientIsReady) {
    WriteSettings();
    Client().PushResult(
        UResult("user-1", 2, 3, 12, Constant::AnimalTypes::Suzume, Constant::ColorTypes::Sun));
    // Before Init the record only waits in the queue; nothing has reached the peer's database.
    EXPECT_EQ(Client().Service().Queue().Items().size(), 1u);
    EXPECT_TRUE(peer.DatabaseRequests().empty());

    Client().Init();
    Settle();
    auto results = peer.Results();
    ASSERT_EQ(results.size(), 1u);
    // The keys arrive sorted by name, not in the order ToDictionary writes them. Suzume goes out
    // as 16 and Sun as 6.
    EXPECT_EQ(
        results[0].second.dump(),
        R"({"AnimalType":16,"BirthMonth":12,"BloodType":3,"ColorType":6,"Gender":2,"UUserId":"user-1"})")
        << "numbers, never names";
    ASSERT_EQ(peer.Events().size(), 1u);
    EXPECT_EQ(peer.Events()[0], json::parse(R"({"name":"app_open","params":{}})"));

    auto appOpen = threads->Matching("LogEvent: app_open");
    ASSERT_EQ(appOpen.size(), 1u);
    EXPECT_NE(appOpen[0].thread, std::this_thread::get_id()) << "the check's continuation runs on the worker";
}

TEST_F(FirebaseConnerctorTest, WithoutADatabaseAddressTheCheckFailsAndRecordsWait) {
    // No settings file exists yet, so the check fails on the worker and the record pushed after it
    // stays in the queue.
    Client().Init();
    Client().PushResult(UResult());
    Settle();
    auto failure = threads->Matching("Could not resolve all Firebase dependencies: ");
    ASSERT_EQ(failure.size(), 1u);
    EXPECT_EQ(failure[0].message, "Could not resolve all Firebase dependencies: UnavailableMissing");
    EXPECT_EQ(failure[0].level, engine::LogLevel::Error);
    EXPECT_NE(failure[0].thread, std::this_thread::get_id());
    EXPECT_FALSE(folder.log->Contains("app_open"));
    ASSERT_EQ(Client().Service().Queue().Items().size(), 1u);

    // A later run with settings sends what waited.
    WriteSettings();
    // The waiting record outlives the client that queued it: the next Instance finds it again, and
    // Init sends it without another push.
    FirebaseConnerctor::Reset();
    Client().Init();
    Settle();
    ASSERT_EQ(peer.Results().size(), 1u);
    // A record nobody filled in carries null as its user, not an empty string, and zeros
    // elsewhere.
    EXPECT_EQ(peer.Results()[0].second.dump(),
              R"({"AnimalType":0,"BirthMonth":0,"BloodType":0,"ColorType":0,"Gender":0,"UUserId":null})");
}

TEST_F(FirebaseConnerctorTest, TwoDiagnosesGiveTwoRecordsOfTheSameUser) {
    WriteSettings();
    Client().Init();
    for (auto animal : {Constant::AnimalTypes::Dog, Constant::AnimalTypes::Cat}) {
        auto result = std::make_shared<UResult>();
        result->UUserId = "same-user";
        Client().Result(result);
        // Changes the record after handing it over; the push below must see the change, so Result
        // gives back the held record itself.
        Client().Result()->AnimalType = animal;
        Client().PushResult(*Client().Result());
    }
    Settle();
    auto results = peer.Results();
    ASSERT_EQ(results.size(), 2u);
    // The same user must not overwrite the earlier record, so each push gets a key of its own.
    EXPECT_NE(results[0].first, results[1].first);
    EXPECT_LT(results[0].first, results[1].first) << "push keys sort in the order they were made";
    EXPECT_EQ(results[0].second["UUserId"], "same-user");
    EXPECT_EQ(results[1].second["UUserId"], "same-user");
    EXPECT_EQ(results[0].second["AnimalType"], 8);
    EXPECT_EQ(results[1].second["AnimalType"], 4);
}

TEST_F(FirebaseConnerctorTest, InitRunsOnlyOnceAndEventsCarryTheirParameters) {
    WriteSettings();
    Client().Init();
    Client().Init();
    Settle();
    Client().LogEvent("share", {{"content_type", "SNS"}, {"item_id", "Twitter"}});
    Settle();
    // The second Init adds no app_open, which leaves the peer with two events: app_open first,
    // then share.
    EXPECT_EQ(folder.log->Count("LogEvent: app_open"), 1);
    EXPECT_TRUE(folder.log->Contains(R"(LogEvent: share {"content_type":"SNS","item_id":"Twitter"})"));
    EXPECT_EQ(folder.log->CountAtLevel(engine::LogLevel::Warning), 1);
    auto events = peer.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1],
              json::parse(R"({"name":"share","params":{"content_type":"SNS","item_id":"Twitter"}})"));
}

TEST_F(FirebaseConnerctorTest, MissingRecordsAndBrokenTextNeverStopTheCaller) {
    // No result was ever set, so this passes on an absent record: one log line, nothing queued.
    Client().PushResult(Client().Result());
    EXPECT_EQ(folder.log->Count("PushResult: there is no result record to upload."), 1);
    EXPECT_TRUE(Client().Service().Queue().Items().empty());

    // An id read back from a tampered file need not be UTF-8.
    Client().PushResult(
        UResult(std::string("id\xff"), 1, 1, 1, Constant::AnimalTypes::Cat, Constant::ColorTypes::Book));
    Client().LogEvent("sign_up", {{"method", "id\xff"}});
    // Init was never called, so both items are still here, in the order they were made. The byte
    // ff has become U+FFFD, which is EF BF BD in UTF-8, so the bodies parse as JSON.
    auto items = Client().Service().Queue().Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(json::parse(items[0].Body)["UUserId"], "id\xEF\xBF\xBD");
    EXPECT_EQ(json::parse(items[1].Body)["params"]["method"], "id\xEF\xBF\xBD");
}

TEST(UResultTest, DictionaryHoldsTheSixValuesInOrderAsIntegers) {
    auto fresh = UResult().ToDictionary();
    EXPECT_EQ(fresh.dump(),
              R"({"UUserId":null,"Gender":0,"BloodType":0,"BirthMonth":0,"AnimalType":0,"ColorType":0})");

    auto full =
        UResult("id", 1, 4, 3, Constant::AnimalTypes::Suzume, Constant::ColorTypes::Sun).ToDictionary();
    EXPECT_EQ(full.dump(),
              R"({"UUserId":"id","Gender":1,"BloodType":4,"BirthMonth":3,"AnimalType":16,"ColorType":6})");
    // The enum values too must be JSON integers, neither names nor floating-point numbers.
    for (const char* key : {"Gender", "BloodType", "BirthMonth", "AnimalType", "ColorType"}) {
        EXPECT_TRUE(full[key].is_number_integer()) << key;
    }
}

} // namespace
} // namespace mivora::cloud
