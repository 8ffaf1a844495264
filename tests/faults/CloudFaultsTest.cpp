/*
 * Plays two rounds on a data folder while the cloud side fails in one chosen way, then starts the
 * app again on the same folder with a working peer and checks that three records arrive, each sent
 * once. The peer lives in the fixture and so outlasts both runs, while the folder's outbox file
 * carries the unsent records from one run to the next. Each AppRun reads its addresses from the
 * environment, so PointTheAppAt has to come before it is constructed.
 */
#include "AppRun.h"
#include "platform/cloud/LoopbackPeer.h"
#include "platform/cloud/Outbox.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mivora::faults {
namespace {

using Behaviours = testing::LoopbackPeer::Behaviours;
using platform::cloud::Outbox;

// Both the peer and the app's environment take these two values, so the two sides agree on them.
constexpr const char* token = "app-db-token-4d3c";
constexpr const char* secret = "app-mp-secret-2b1a";

// An address on which nothing listens: the port was free a moment ago and is closed again.
std::string RefusingUrl() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets bind pick a free one; getsockname then reads back which it
    // was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

// Reads the outbox file itself, not the app's memory. The attempts are added to what `failedSends`
// already holds, so the caller starts it at zero.
std::size_t WaitingResults(const std::string& folder, int* failedSends = nullptr) {
    Outbox outbox(folder + "/" + Outbox::FileName);
    std::size_t count = 0;
    for (const auto& item : outbox.Items()) {
        count += item.Type == Outbox::ItemTypes::DatabaseUpdate;
        if (failedSends) {
            *failedSends += item.Attempts;
        }
    }
    return count;
}

// Every "Results/<key>" path of the database requests from `from` on.
std::vector<std::string> SentKeys(const testing::LoopbackPeer& peer, std::size_t from) {
    // Repeats are kept on purpose: a record sent twice must show up as two entries.
    std::vector<std::string> keys;
    auto requests = peer.DatabaseRequests();
    for (std::size_t i = from; i < requests.size(); ++i) {
        nlohmann::json body = nlohmann::json::parse(requests[i].body);
        for (const auto& [path, value] : body.items()) {
            keys.push_back(path);
        }
    }
    return keys;
}

struct Fault {
    const char* name;
    Behaviours behaviour; // what the peer does to every request of the first run
    bool refuse;          // nothing listens at all during the first run
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class CloudFaultsTest : public ::testing::TestWithParam<Fault> {
protected:
    // The settings the next start of the app reads, until the test ends or points it elsewhere.
    void PointTheAppAt(const std::string& url) {
        settings.reset();
        settings.emplace(
            std::vector<testing::ScopedEnvironment::Setting>{{"MIVORA_DATABASE_URL", url},
                                                             {"MIVORA_DATABASE_AUTH", token},
                                                             {"MIVORA_ANALYTICS_URL", url},
                                                             {"MIVORA_ANALYTICS_APP_ID", "1:123:android:abc"},
                                                             {"MIVORA_ANALYTICS_SECRET", secret}});
    }

    testing::TempDataFolder folder;
    std::optional<testing::ScopedEnvironment> settings;
    testing::LoopbackPeer peer{token, secret};
};

TEST_P(CloudFaultsTest, EveryRecordArrivesExactlyOnceAfterTheCloudRecoversAcrossARestart) {
    const Fault fault = GetParam();
    // One entry per request, with plenty to spare for the retries of the first run.
    const std::vector<Behaviours> failing(10000, fault.behaviour);
    peer.ScriptDatabase(failing);
    peer.ScriptAnalytics(failing);
    PointTheAppAt(fault.refuse ? RefusingUrl() : peer.Url());
    {
        // The inner scope ends this run before its outbox is counted and before the folder is used
        // by a second run.
        AppRun run(folder.path);
        ASSERT_TRUE(run.Booted());
        // The screens never wait for the cloud: both rounds play to the end.
        ASSERT_EQ(run.Play(2), 2);
    }
    ASSERT_EQ(peer.Results().size(), 0u) << "nothing was accepted during the outage";
    int failedSends = 0;
    ASSERT_EQ(WaitingResults(folder.path, &failedSends), 2u);

    // The cloud is back; the next start delivers what waited, and a third round of its own.
    peer.ReleaseStalls();
    peer.ScriptDatabase({});
    peer.ScriptAnalytics({});
    // Needed even for the refusing case, whose settings still name the closed port.
    PointTheAppAt(peer.Url());
    // Taken before the second run starts, so that SentKeys skips the failed sends of the first.
    std::size_t requestsBefore = peer.DatabaseRequests().size();
    std::printf("cloud fault %s: %d sends of the two records failed in the first run (%zu requests reached "
                "the peer)\n",
                fault.name, failedSends, requestsBefore + peer.AnalyticsRequests().size());
    {
        AppRun run(folder.path);
        ASSERT_TRUE(run.Booted());
        ASSERT_EQ(run.Play(1), 1);
        // Play does not wait for deliveries, so frames go on until both conditions hold. A record
        // can reach the peer before the app has taken it out of the outbox, so the peer's count
        // alone would stop too early.
        ASSERT_TRUE(run.RunUntil([&] {
            return peer.Results().size() >= 3 && WaitingResults(folder.path) == 0;
        })) << peer.Results().size()
            << " of 3 records arrived";
    }
    std::vector<std::string> sent = SentKeys(peer, requestsBefore);
    std::set<std::string> distinct(sent.begin(), sent.end());
    // The two counts catch different mistakes: one record sent twice gives 4 sent and 3 distinct,
    // while two records sharing a key give 3 sent and 2 distinct.
    EXPECT_EQ(sent.size(), 3u) << "each record is sent once the cloud answers";
    EXPECT_EQ(distinct.size(), 3u);
    ASSERT_EQ(peer.Results().size(), 3u);
    std::set<std::string> users;
    for (const auto& [key, record] : peer.Results()) {
        users.insert(record.at("UUserId").get<std::string>());
    }
    EXPECT_EQ(users.size(), 1u) << "three records of one user";
}

// Refusing pairs with Accept because no request of its first run reaches the peer. The 4xx rows
// require a record to stay queued even after answers that a client could take as final.
INSTANTIATE_TEST_SUITE_P(Outages, CloudFaultsTest,
                         ::testing::Values(Fault{"Refusing", Behaviours::Accept, true},
                                           Fault{"Stalling", Behaviours::Stall, false},
                                           Fault{"Dropping", Behaviours::Drop, false},
                                           Fault{"Answering500", Behaviours::Fail500, false},
                                           Fault{"Answering429", Behaviours::TooMany429, false},
                                           // A wrong database address, a proxy, another server.
                                           Fault{"Answering404", Behaviours::NotFound404, false},
                                           Fault{"AProxyAnswering400", Behaviours::ProxyPage400, false},
                                           Fault{"Answering409", Behaviours::Conflict409, false},
                                           Fault{"Answering413", Behaviours::TooLarge413, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace mivora::faults
