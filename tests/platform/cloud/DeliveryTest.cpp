/*
 * Runs a real CloudService against a loopback HTTP peer and compares three sides: what the peer
 * received, what stays in the queue or the dead letters, and what was logged. A test scripts the
 * peer's next answers, starts a service through Run, pushes records or events, and waits for idle
 * before it looks. Time is a counter in the fixture, so a backoff of minutes passes by adding to
 * it and waking the service. Services started one after another on the same dataPath play a
 * restart: the later one takes up what the earlier one left. The peer outlives them and its
 * request lists keep growing, so the expected counts are totals or are set against a count taken
 * earlier.
 */
#include "LoopbackPeer.h"
#include "engine/TerminalLogSink.h"
#include "platform/cloud/CloudService.h"
#include "platform/cloud/CurlTransport.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace mivora::platform::cloud {
namespace {

using namespace std::chrono_literals;
using Behaviours = testing::LoopbackPeer::Behaviours;
using nlohmann::json;

// The slash and the plus sign change under percent-encoding, so the token looks different in a
// query string than in the settings. The last test searches for an encoded piece as well as the
// raw text.
constexpr const char* token = "db-token-9f8e/7d+c";
constexpr const char* secret = "mp-secret-6c5b4a";

// The gender is the one field that varies, so tests use it to tell records apart. ordered_json
// keeps the fields in the order written here, which makes the text of equal records equal too.
nlohmann::ordered_json Record(int gender) {
    return nlohmann::ordered_json{{"UUserId", "user"}, {"Gender", gender}, {"BloodType", 1},
                                  {"BirthMonth", 3},   {"AnimalType", 8},  {"ColorType", 2}};
}

// Sends through a real transport, then acts as if the process died before it could hear the
// answer: the request stays unanswered until the service is stopped.
class DiesAfterSending : public HttpTransport {
public:
    explicit DiesAfterSending(std::shared_ptr<HttpTransport> inner) : inner(std::move(inner)) {}

    // The inner answer is dropped on purpose: the server has handled the request, but the caller
    // gets status 0 as if nothing came back. The lock is taken after the inner call, so Abort and
    // WaitUntilSent are not held up while the request is on the network. Blocks until another
    // thread calls Abort.
    HttpResponse Send(const HttpRequest& request) override {
        HttpResponse answer = inner->Send(request);
        std::unique_lock lock(mutex);
        sent = true;
        changed.notify_all();
        // Waiting on the flag, not just the signal, covers an Abort that came before this point as
        // well as a spurious wake-up.
        changed.wait(lock, [this] { return aborted; });
        return HttpResponse{0, "", "killed", {}};
    }
    // The flag stays set, so a later Send would return right after its inner call. The inner
    // transport is not told; in the test that uses this class its request has already returned by
    // then.
    void Abort() override {
        std::lock_guard lock(mutex);
        aborted = true;
        changed.notify_all();
    }
    // True means the inner transport has returned, so the peer is done with the request. Gives
    // false after 60 s instead of hanging the test.
    bool WaitUntilSent() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 60s, [this] { return sent; });
    }

private:
    std::shared_ptr<HttpTransport> inner;
    std::mutex mutex;
    std::condition_variable changed;
    bool sent = false;
    bool aborted = false;
};

// Reports itself unusable, so that complete settings still end in UnavailableOther. Its Send gives
// status 0, the same shape as a failed connection.
class UnusableTransport : public HttpTransport {
public:
    HttpResponse Send(const HttpRequest&) override { return HttpResponse{0, "", "unusable", {}}; }
    void Abort() override {}
    bool Usable() const override { return false; }
};

// What the user's terminal shows while it lives.
class Terminal {
public:
    Terminal() { engine::Log::AddSink(sink); }
    // The sink goes first: a line logged after fclose would otherwise be written to a closed
    // stream.
    ~Terminal() {
        engine::Log::RemoveSink(sink);
        std::fclose(file);
    }
    // Can be called repeatedly while the sink is in use. The flush brings buffered lines into the
    // file, and reading from the start up to EOF leaves the position at the end, so the next
    // logged line is appended and not written over an earlier one.
    std::string Text() const {
        std::fflush(file);
        std::rewind(file);
        std::string text;
        // c is an int so that EOF stays distinct from a byte of value 0xFF.
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
            text += static_cast<char>(c);
        }
        return text;
    }

private:
    // Must be declared before sink, whose initializer uses it: members are initialized in the
    // order of declaration.
    std::FILE* file = std::tmpfile();
    std::shared_ptr<engine::TerminalLogSink> sink = std::make_shared<engine::TerminalLogSink>(file);
};

// Counts line ends, so a last line without a newline is not counted.
int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Services made by Run hold callbacks into this fixture, so they have to end before it does; the
// tests keep them as locals. The clock and the last status are atomic because those callbacks need
// not run on the test's thread.
class DeliveryTest : public ::testing::Test {
protected:
    // Database and analytics both point at the one peer, which lists their requests separately.
    // Tests copy these settings and change a single field to get a wrong token, another address or
    // analytics alone.
    CloudSettings Online() const {
        CloudSettings settings;
        settings.databaseUrl = peer.Url();
        settings.databaseAuth = token;
        settings.analyticsUrl = peer.Url();
        settings.analyticsAppId = "1:123:android:abc";
        settings.analyticsSecret = secret;
        return settings;
    }

    // Empty settings give an offline run. Without a transport a real CurlTransport is used, and
    // total then bounds how long a stalled request may hang in real time, whatever the fixture's
    // clock says. The version matters to rejected records, which a new version sends again.
    std::unique_ptr<CloudService> Run(CloudSettings settings,
                                      std::shared_ptr<HttpTransport> transport = nullptr,
                                      std::chrono::milliseconds total = 2000ms, std::string version = "1.0") {
        CloudService::Options options;
        options.dataPath = dataPath;
        options.appVersion = std::move(version);
        options.settings = std::move(settings);
        options.transport =
            transport ? transport : std::make_shared<CurlTransport>(CurlTransport::Timeouts{1000ms, total});
        // Read anew at each call, so a change of the counter takes effect without restarting the
        // service.
        options.nowMs = [this] { return now.load(); };
        options.random = [] { return 0u; }; // backoff at the low end of its range: 500, 1000, 2000 ms
        auto service = std::make_unique<CloudService>(std::move(options));
        service->Start([this](DependencyStatus status) { lastStatus = status; });
        return service;
    }

    // The limits here only end a test that would hang: a quiet machine needs milliseconds.
    void Settle(CloudService& service) { ASSERT_TRUE(service.WaitForIdle(60s)); }

    // The counter moves first, then the service is woken, because no real timer fires when the
    // counter changes. Call it on a settled service: the wait under test must already have been
    // reckoned from the old time.
    void Advance(CloudService& service, std::int64_t ms) {
        now += ms;
        service.Wake();
        Settle(service);
    }

    testing::TempDataFolder folder;
    // Tests may point this elsewhere before Run to start with an empty store, or leave it alone to
    // continue with the previous run's.
    std::string dataPath = folder.path;
    testing::LoopbackPeer peer{token, secret};
    std::atomic<std::int64_t> now{1700000000000};
    std::atomic<DependencyStatus> lastStatus{DependencyStatus::UnavailableOther};
};

TEST_F(DeliveryTest, OfflineRunKeepsEverythingAndAnOnlineRunDeliversItOnceInOrder) {
    std::vector<std::string> keys;
    {
        auto offline = Run(CloudSettings{});
        Settle(*offline);
        EXPECT_EQ(lastStatus, DependencyStatus::UnavailableMissing);
        // The middle record differs from its neighbours, so a swap of adjacent records would show
        // in the contents as well as in the keys.
        for (int gender : {1, 2, 1}) {
            keys.push_back(offline->Push("Results", Record(gender)));
        }
        Settle(*offline);
        EXPECT_EQ(offline->Queue().Items().size(), 3u);
    }
    EXPECT_TRUE(peer.DatabaseRequests().empty());

    auto online = Run(Online());
    Settle(*online);
    EXPECT_EQ(lastStatus, DependencyStatus::Available);
    auto results = peer.Results();
    ASSERT_EQ(results.size(), 3u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(results[i].first, keys[i]);
        // Parsing the dumped text turns the ordered record into plain json, whose comparison does
        // not depend on the order of the fields.
        EXPECT_EQ(results[i].second, json::parse(Record(i == 1 ? 2 : 1).dump()));
    }
    EXPECT_EQ(peer.DatabaseRequests().size(), 3u);
    EXPECT_TRUE(online->Queue().Items().empty());

    const auto request = peer.DatabaseRequests().front();
    EXPECT_EQ(request.method, "PATCH");
    EXPECT_EQ(request.params.at("print"), "silent");
    EXPECT_EQ(request.params.at("auth"), token);
    // The request addresses the record by a path inside the body: the first member is named after
    // the table and the key that Push returned.
    EXPECT_EQ(json::parse(request.body).begin().key(), "Results/" + keys[0]) << "no leading slash";
}

TEST_F(DeliveryTest, TheCheckFailsWithoutAUsableDatabaseAddressOrTransport) {
    CloudSettings plainHttp = Online();
    plainHttp.databaseUrl = "http://mivora.example.com";
    // A plain http address on a named host counts as invalid, while the peer's own address is
    // accepted in the last case. The unusable transport gets complete settings, so its status can
    // come from nothing but the transport.
    const struct {
        CloudSettings settings;
        std::shared_ptr<HttpTransport> transport;
        DependencyStatus status;
    } cases[] = {
        {CloudSettings{}, nullptr, DependencyStatus::UnavailableMissing},
        {plainHttp, nullptr, DependencyStatus::UnavailableInvalid},
        {Online(), std::make_shared<UnusableTransport>(), DependencyStatus::UnavailableOther},
        {Online(), nullptr, DependencyStatus::Available},
    };
    for (const auto& c : cases) {
        auto service = Run(c.settings, c.transport);
        Settle(*service);
        EXPECT_EQ(DependencyStatusName(lastStatus), DependencyStatusName(c.status));
    }
}

TEST_F(DeliveryTest, ServerErrorsStallsAndDropsAreRetriedAfterAGrowingBackoff) {
    // Three scripted failures; the fourth request finds the script used up and is accepted.
    peer.ScriptDatabase({Behaviours::Fail500, Behaviours::Stall, Behaviours::Drop});
    auto service = Run(Online());
    std::string key = service->Push("Results", Record(1));
    Settle(*service);
    ASSERT_EQ(peer.DatabaseRequests().size(), 1u);
    ASSERT_EQ(service->Queue().Items().size(), 1u);
    EXPECT_EQ(service->Queue().Items()[0].Attempts, 1);

    // Pairs of milliseconds to advance and total requests expected by then. Each wait is probed
    // one millisecond early and then on time: counted from the first failure, attempts fall due at
    // 500, 1500 and 3500 ms. The stalled attempt times out in real time, which does not move this
    // clock.
    const std::pair<std::int64_t, std::size_t> steps[] = {
        {499, 1},  {1, 2}, // 500 ms after the server error: the stalled attempt (timed out)
        {999, 2},  {1, 3}, // 1000 ms later: the dropped connection
        {1999, 3}, {1, 4}, // 2000 ms later: accepted
    };
    for (const auto& [ms, requests] : steps) {
        Advance(*service, ms);
        EXPECT_EQ(peer.DatabaseRequests().size(), requests) << "after " << ms << " ms more";
    }
    EXPECT_TRUE(service->Queue().Items().empty());
    ASSERT_EQ(peer.Results().size(), 1u);
    EXPECT_EQ(peer.Results()[0].first, key);
    EXPECT_EQ(folder.log->Count("A cloud record could not be delivered (HTTP 500)"), 1)
        << "one warning per outage";
    EXPECT_EQ(folder.log->Count("A cloud record got through again."), 1);
    EXPECT_EQ(folder.log->CountAtLevel(engine::LogLevel::Error), 0);
}

// The single scripted rejection hits the first record, and the second must still go out in the
// same run without a clock advance.
TEST_F(DeliveryTest, RejectedRecordMovesToTheDeadLettersAndTheNextOneStillArrives) {
    peer.ScriptDatabase({Behaviours::Reject400});
    auto service = Run(Online());
    std::string rejected = service->Push("Results", Record(1));
    std::string accepted = service->Push("Results", Record(2));
    Settle(*service);

    auto letters = service->Queue().DeadLetters();
    ASSERT_EQ(letters.size(), 1u);
    // The stored key carries the table name in front, while Push returns the bare key.
    EXPECT_EQ(letters[0].Original.Key, "Results/" + rejected);
    EXPECT_EQ(letters[0].Status, 400);
    EXPECT_NE(letters[0].Answer.find("Invalid data"), std::string::npos);
    ASSERT_EQ(peer.Results().size(), 1u);
    EXPECT_EQ(peer.Results()[0].first, accepted);
    EXPECT_TRUE(service->Queue().Items().empty());
    EXPECT_EQ(folder.log->Count("A cloud record was rejected (HTTP 400: {\"error\":\"Invalid data"), 1);
}

// Only the database's own error object is a verdict on the record. A wrong address, a proxy or
// another server answers for the settings: delivery pauses, every record stays queued, the
// user hears of it once, and a run that reaches the database delivers them all.
TEST_F(DeliveryTest, AnswersAboutTheSettingsPauseDeliveryKeepEveryRecordAndAreToldOnce) {
    // The status text also names the case's data folder, so it has to differ from row to row;
    // otherwise a case would start with another's queue.
    const struct {
        const char* name;
        Behaviours behaviour;
        const char* status;
    } answers[] = {
        {"a wrong address", Behaviours::NotFound404, "404"},
        {"a proxy's 400 page", Behaviours::ProxyPage400, "400"},
        {"409", Behaviours::Conflict409, "409"},
        {"413", Behaviours::TooLarge413, "413"},
        {"a redirect", Behaviours::Moved301, "301"},
        {"wrong credentials", Behaviours::Reject401, "401"},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.name);
        dataPath = folder.File(answer.status);
        std::size_t sent = peer.DatabaseRequests().size();
        // Ten copies are more than the three records need, so a service that went on sending would
        // meet the same answer again and show up in the request count.
        peer.ScriptDatabase(std::vector<Behaviours>(10, answer.behaviour));
        {
            Terminal terminal;
            auto service = Run(Online());
            for (int gender : {1, 2, 1}) {
                service->Push("Results", Record(gender));
            }
            Settle(*service);
            // Ten minutes, twice the longest backoff of 300 s: a mere backoff would have led to
            // another request by now, a pause does not.
            Advance(*service, 600000);
            EXPECT_EQ(peer.DatabaseRequests().size(), sent + 1) << "no point in sending the rest";
            EXPECT_EQ(service->Queue().Items().size(), 3u);
            EXPECT_TRUE(service->Queue().DeadLetters().empty());
            EXPECT_EQ(Lines(terminal.Text()), 1) << terminal.Text();
            EXPECT_NE(terminal.Text().find(std::string("the cloud database takes nothing (HTTP ") +
                                           answer.status + "); check databaseUrl and databaseAuth"),
                      std::string::npos)
                << terminal.Text();
        }
        // One of the ten answers was used, so the rest must be cleared before the healthy run, or
        // it would be refused as well.
        peer.ScriptDatabase({});
        std::size_t delivered = peer.Results().size();
        auto healthy = Run(Online());
        Settle(*healthy);
        EXPECT_EQ(peer.Results().size(), delivered + 3);
        EXPECT_TRUE(healthy->Queue().Items().empty());
    }
}

// A record the database did judge waits in the dead letters, not sent again by the same app to
// the same place; another address or another version of the app sends it once more.
TEST_F(DeliveryTest, ARejectedRecordIsSentAgainOnceTheAddressOrTheAppVersionChanges) {
    peer.ScriptDatabase({Behaviours::Reject400});
    std::string key;
    {
        Terminal terminal;
        auto service = Run(Online());
        key = service->Push("Results", Record(1));
        Settle(*service);
        EXPECT_EQ(service->Queue().DeadLetters().size(), 1u);
        EXPECT_EQ(Lines(terminal.Text()), 1) << terminal.Text();
        EXPECT_NE(terminal.Text().find("the cloud database rejected a result (HTTP 400)"), std::string::npos);
    }
    // The next run sends nothing, so this answer stays unused until the run at the other address
    // takes it. The run with the new version then finds the script empty and is accepted.
    peer.ScriptDatabase({Behaviours::Reject400});
    {
        auto same = Run(Online());
        Settle(*same);
        EXPECT_EQ(peer.DatabaseRequests().size(), 1u) << "the same app, the same place: no second try";
    }
    CloudSettings moved = Online();
    // Same server under another name: the text after the last colon is the peer's port, put behind
    // localhost. The request still arrives at this peer, but the address in the settings differs.
    moved.databaseUrl = "http://localhost:" + peer.Url().substr(peer.Url().rfind(':') + 1);
    {
        auto elsewhere = Run(moved);
        Settle(*elsewhere);
        EXPECT_EQ(peer.DatabaseRequests().size(), 2u) << "another address";
        EXPECT_EQ(elsewhere->Queue().DeadLetters().size(), 1u) << "judged again, kept again";
    }
    {
        // The second verdict is remembered for the new address, so a restart there sends nothing.
        auto same = Run(moved);
        Settle(*same);
        EXPECT_EQ(peer.DatabaseRequests().size(), 2u);
    }
    {
        auto updated = Run(moved, nullptr, 2000ms, "1.1");
        Settle(*updated);
        EXPECT_EQ(peer.DatabaseRequests().size(), 3u) << "another version: accepted this time";
        EXPECT_TRUE(updated->Queue().DeadLetters().empty());
        EXPECT_TRUE(updated->Queue().Items().empty());
    }
    ASSERT_EQ(peer.Results().size(), 1u);
    EXPECT_EQ(peer.Results()[0].first, key);
}

// A busy server's Retry-After is waited for, as seconds or until its date, and a far one never
// parks the queue beyond the longest backoff (300 s here).
TEST_F(DeliveryTest, RetryAfterIsWaitedForInSecondsOrUntilItsDateButNeverBeyondTheLongestBackoff) {
    // The wait is counted from the fixture's start time. The date lies 3 s after it, giving 3000
    // ms; a day would be 86,400,000 ms and is cut to 300,000.
    const struct {
        const char* name;
        std::string retryAfter;
        std::int64_t waitMs; // after the first 429, before the next attempt
    } cases[] = {
        {"seconds", "2", 2000},
        {"a date", "Tue, 14 Nov 2023 22:13:23 GMT", 3000}, // the clock stands at 22:13:20.000
        {"a day", "86400", 300000},
        {"a value that is neither", "soon", 500}, // the backoff's own first wait
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The index in the table names the folder, which gives each case its own queue. This needs
        // c to be a reference into the array.
        dataPath = folder.File(std::to_string(&c - cases));
        // Earlier cases moved the clock, and the date case is right only from this instant.
        now = 1700000000000;
        peer.RetryAfter(c.retryAfter);
        peer.ScriptDatabase({Behaviours::TooMany429});
        std::size_t sent = peer.DatabaseRequests().size();
        auto service = Run(Online());
        service->Push("Results", Record(1));
        Settle(*service);
        ASSERT_EQ(peer.DatabaseRequests().size(), sent + 1);
        // One millisecond short of the wait must send nothing; the one added below makes it due.
        Advance(*service, c.waitMs - 1);
        EXPECT_EQ(peer.DatabaseRequests().size(), sent + 1) << "sent before the wait was over";
        Advance(*service, 1);
        EXPECT_EQ(peer.DatabaseRequests().size(), sent + 2);
        EXPECT_TRUE(service->Queue().Items().empty());
    }
}

// Nothing is scripted here: the peer was built with the right token and refuses the other by
// itself. The second run uses the same folder and so finds both records.
TEST_F(DeliveryTest, WrongCredentialsPauseDeliveryAndKeepEverythingForALaterRun) {
    CloudSettings wrong = Online();
    wrong.databaseAuth = "expired";
    {
        auto service = Run(wrong);
        service->Push("Results", Record(1));
        service->Push("Results", Record(2));
        Settle(*service);
        EXPECT_EQ(peer.DatabaseRequests().size(), 1u) << "no point in sending the rest";
        EXPECT_EQ(service->Queue().Items().size(), 2u);
        EXPECT_TRUE(service->Queue().DeadLetters().empty());
        EXPECT_EQ(folder.log->Count("A cloud record was refused (HTTP 401"), 1);
    }
    auto fixed = Run(Online());
    Settle(*fixed);
    EXPECT_EQ(peer.Results().size(), 2u);
    EXPECT_TRUE(fixed->Queue().Items().empty());
}

TEST_F(DeliveryTest, ARunKilledBetweenSendingAndDeletingLeavesNoDuplicate) {
    std::string key;
    {
        auto dying = std::make_shared<DiesAfterSending>(std::make_shared<CurlTransport>());
        auto service = Run(Online(), dying);
        key = service->Push("Results", Record(1));
        // Without this wait the scope could end before the request reached the server, and there
        // would be no applied but undeleted record to test.
        ASSERT_TRUE(dying->WaitUntilSent());
    } // the run ends with the record applied on the server but still in the outbox
    ASSERT_EQ(peer.Results().size(), 1u);

    auto next = Run(Online());
    Settle(*next);
    auto requests = peer.DatabaseRequests();
    ASSERT_EQ(requests.size(), 2u) << "sent again";
    // Equal bodies mean the same key and the same contents, so the second write replaces the first
    // with itself.
    EXPECT_EQ(requests[0].body, requests[1].body);
    ASSERT_EQ(peer.Results().size(), 1u) << "the same key twice is still one record";
    EXPECT_EQ(peer.Results()[0].first, key);
    EXPECT_TRUE(next->Queue().Items().empty());
}

TEST_F(DeliveryTest, EventsTravelInBatchesOfAtMost25UnderOneInstanceId) {
    {
        auto offline = Run(CloudSettings{});
        // Thirty events make one full batch of 25 and a rest of 5.
        for (int i = 0; i < 30; ++i) {
            offline->LogEvent("share", {{"content_type", "SNS"}, {"item_id", std::to_string(i)}});
        }
        Settle(*offline);
    }
    EXPECT_TRUE(peer.AnalyticsRequests().empty());

    CloudSettings analyticsOnly = Online();
    // With no database address, the events must still go out on their own.
    analyticsOnly.databaseUrl.clear();
    std::string instanceId;
    {
        auto service = Run(analyticsOnly);
        Settle(*service);
        auto requests = peer.AnalyticsRequests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(json::parse(requests[0].body)["events"].size(), 25u);
        EXPECT_EQ(json::parse(requests[1].body)["events"].size(), 5u);
        EXPECT_EQ(requests[0].params.at("firebase_app_id"), "1:123:android:abc");
        instanceId = json::parse(requests[0].body)["app_instance_id"];
        EXPECT_TRUE(std::regex_match(instanceId, std::regex("[0-9a-f]{32}")));
        EXPECT_EQ(json::parse(requests[1].body)["app_instance_id"], instanceId);
    }
    // Taken over both batches together, so the numbering 0 to 29 also proves the order across the
    // batch border.
    auto events = peer.Events();
    ASSERT_EQ(events.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(events[i], json::parse(R"({"name":"share","params":{"content_type":"SNS","item_id":")" +
                                         std::to_string(i) + "\"}}"));
    }

    // A new service on the same folder must report the id stored by the earlier run, not draw a
    // fresh one.
    auto next = Run(analyticsOnly);
    next->LogEvent("app_open", nlohmann::ordered_json::object());
    Settle(*next);
    EXPECT_EQ(json::parse(peer.AnalyticsRequests().back().body)["app_instance_id"], instanceId) << "kept";
    EXPECT_EQ(peer.Events().back(), json::parse(R"({"name":"app_open","params":{}})"));
}

TEST_F(DeliveryTest, StoppingDuringAStalledRequestNeitherWaitsForItNorLosesAnything) {
    peer.ScriptDatabase({Behaviours::Stall});
    // The long limit keeps the request hanging through the later pushes and the stop; the default
    // of 2 s could end it first and log a failure.
    auto service = Run(Online(), nullptr, 60s);
    service->Push("Results", Record(1));
    // Settle would not do here, as the service cannot become idle while the request hangs. Waiting
    // for the peer to see it makes sure the stop falls in the middle of a request.
    ASSERT_TRUE(peer.WaitForDatabaseRequests(1, 60s));
    // The caller's side never waits for the network, even with a request hanging.
    service->Push("Results", Record(2));
    service->LogEvent("share", {{"content_type", "SNS"}, {"item_id", "LINE"}});
    service->Stop();
    // Two records and one event: the record in flight counts too, since it leaves the queue on an
    // answer and none came.
    EXPECT_EQ(service->Queue().Items().size(), 3u);
    EXPECT_EQ(folder.log->Size(), 0u) << "a stop is no failure";
}

// Credentials may come back in a server's answer or a transport error; none of it may reach a
// log line or a file.
TEST_F(DeliveryTest, NoCredentialReachesTheLogOrTheDataFolder) {
    json file = {{"databaseUrl", peer.Url()},
                 {"databaseAuth", token},
                 {"analyticsUrl", peer.Url()},
                 {"analyticsAppId", "1:123:android:abc"},
                 {"analyticsSecret", secret}};
    std::string settingsPath = folder.File("settings.json");
    std::ofstream(settingsPath) << file.dump();
    std::filesystem::permissions(settingsPath,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The first record gets the echoed query, the second the server error. The second is then
    // accepted on its retry, 500 ms later on the clock.
    peer.ScriptDatabase({Behaviours::EchoQuery400, Behaviours::Fail500});
    peer.ScriptAnalytics({Behaviours::EchoQuery400});
    {
        auto service = Run(CloudSettings::Read(folder.path));
        service->Push("Results", Record(1));
        service->Push("Results", Record(2));
        service->LogEvent("share", {{"content_type", "SNS"}, {"item_id", "Twitter"}});
        Settle(*service);
        Advance(*service, 500);
        EXPECT_EQ(peer.Results().size(), 1u);
        // The database's own verdict on the record: a dead letter, with the answer that said so.
        auto letters = service->Queue().DeadLetters();
        ASSERT_EQ(letters.size(), 1u);
        EXPECT_NE(letters[0].Answer.find("auth=***"), std::string::npos) << letters[0].Answer;
    }
    // Proves that the log did quote an answer. Without it the search below could pass because
    // nothing was written.
    ASSERT_EQ(folder.log->Count("was rejected"), 1);
    // The analytics service accepts whatever comes, so its 400 pauses the events instead; the
    // answer quoted in the log is blanked out all the same.
    EXPECT_NE(
        folder.log->Find(
            "A batch of analytics events was refused (HTTP 400: {\"error\":\"Bad request: api_secret=***"),
        -1);
    std::string everything;
    for (const std::string& line : folder.log->Messages()) {
        everything += line + "\n";
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path)) {
        // The settings file is left out because it holds the credentials by design; every other
        // regular file below the folder is searched.
        if (entry.is_regular_file() && entry.path() != settingsPath) {
            std::ifstream in(entry.path(), std::ios::binary);
            everything += std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    // The third entry is a part of the token with its slash percent-encoded, as it would appear in
    // a quoted URL.
    for (const std::string& credential :
         {std::string(token), std::string(secret), std::string("9f8e%2F7d")}) {
        EXPECT_EQ(everything.find(credential), std::string::npos) << credential;
    }
}

} // namespace
} // namespace mivora::platform::cloud
