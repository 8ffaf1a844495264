#pragma once

#include "platform/cloud/CloudSettings.h"
#include "platform/cloud/DependencyStatus.h"
#include "platform/cloud/HttpTransport.h"
#include "platform/cloud/MeasurementClient.h"
#include "platform/cloud/Outbox.h"
#include "platform/cloud/PushKeyGenerator.h"
#include "platform/cloud/RealtimeDatabaseClient.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace mivora::platform::cloud {

// The cloud stand-in: database records and analytics events go into the outbox at once (on the
// caller's thread, which never waits for the network) and one worker thread delivers them. The
// browser build has no threads: there the same delivery runs on the main thread, driven by the
// answers of the browser's fetch and by timers (CloudServiceBrowser.cpp), and WaitForIdle only
// reports whether nothing is in flight or due.
//
// Delivery keeps the order of each kind. An accepted item (2xx) leaves the outbox. No answer,
// 408, 429 and 5xx are retried with exponential backoff and jitter, the item staying first in
// line; a Retry-After the server sends (seconds or a date) is waited for, up to the longest
// backoff. Only the database's own verdict on a record (a 400 with its error object) moves that
// record to the dead letters, where it waits for other settings or another version of the app
// and is then tried again. Any other answer (401, 403, a wrong address's 404, a proxy's page,
// 409, 413, a redirect) says the settings are at fault: that kind pauses for the rest of the run
// and keeps everything for a run with working settings. Every failure is logged once,
// credentials blanked out, and a pause or a rejection is told to the user once a run.
class CloudService {
public:
    struct Options {
        std::string dataPath; // where outbox.db lives
        CloudSettings settings;
        std::shared_ptr<HttpTransport> transport;       // default: CurlTransport (browser: fetch)
        std::function<std::int64_t()> nowMs;            // wall-clock milliseconds
        std::function<std::uint32_t()> random;          // push keys and jitter; default random_device
        std::chrono::milliseconds firstRetry{1000};     // backoff before the second attempt
        std::chrono::milliseconds longestRetry{300000}; // backoff never grows beyond this
        std::string appVersion;                         // default: this build's version
    };

    explicit CloudService(Options options);
    ~CloudService();
    CloudService(const CloudService&) = delete;
    CloudService& operator=(const CloudService&) = delete;

    // Reads the outbox and starts the worker. It runs the dependency check, hands its status to
    // `continuation` on the worker thread, then delivers what waits in the outbox. Only the first
    // call counts. In the browser all of this waits until the start is over.
    void Start(std::function<void(DependencyStatus)> continuation);
    bool Started() const;

    // Queues `value` for "<parent>/<new push key>" and returns the key.
    std::string Push(const std::string& parent, const nlohmann::ordered_json& value);
    // Queues an analytics event; `params` is a JSON object (empty for none).
    void LogEvent(const std::string& name, const nlohmann::ordered_json& params);

    // Stops and joins the worker; a request in flight is abandoned and stays in the outbox.
    // Never call it from the continuation.
    void Stop();

    // Makes the worker look at the outbox and the clock again (tests that move a manual clock).
    void Wake();
    // Waits until the worker has nothing due (delivered everything it can, or waits for a
    // backoff, or was stopped). False when `limit` passed first.
    bool WaitForIdle(std::chrono::milliseconds limit);

    Outbox& Queue() { return outbox; }
    const CloudSettings& Settings() const { return options.settings; }

    // libcurl on the desktop, the browser's fetch in the web build.
    static std::shared_ptr<HttpTransport> DefaultTransport();

    // JSON text of `value`; bytes that are not UTF-8 become U+FFFD instead of an exception.
    static std::string SafeDump(const nlohmann::ordered_json& value);

private:
    struct Channel;
    static constexpr std::int64_t noDeadline = std::numeric_limits<std::int64_t>::max();

    void Loop(const std::function<void(DependencyStatus)>& continuation);
    DependencyStatus Check() const;
    void Ready();
    // Starts sending the oldest due item of the channel; false when there was nothing to send.
    bool Deliver(Channel& channel);
    // A request sent whose answer has not been handled yet.
    bool Sending() const;
    void Handle(Channel& channel, const std::vector<Outbox::Item>& items, const HttpResponse& response);
    // After an answer was handled: the worker's loop simply goes on; the browser's starts a turn.
    void Answered();
    std::int64_t Backoff(int attempts);
    // How long to wait before the next attempt after a failed one.
    std::int64_t RetryDelay(int attempts, const HttpResponse& response);
    // Where a kind's items go and which app sends them: its dead letters are tried again when
    // this changes.
    std::string Context(const Channel& channel) const;
    void Refused(Channel& channel, const std::string& status, const std::string& shortAnswer);
    void WaitForWork();
    bool StopRequested();

    Options options;
    Outbox outbox;
    RealtimeDatabaseClient database;
    MeasurementClient measurement;
    std::mutex keysMutex;
    PushKeyGenerator keys;

    std::unique_ptr<Channel> records;
    std::unique_ptr<Channel> events;
    std::int64_t nextDueMs = 0;

    mutable std::mutex mutex;
    std::condition_variable wakeSignal;
    std::condition_variable idleSignal;
    bool wakeRequested = false;
    bool stopping = false;
    bool idle = false;
    std::thread worker;
    // Browser build: answers that arrive after Stop find this false; the backoff timer; Start seen.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    int timer = 0;
    bool started = false;
    // Browser build: Start's work, run once the start is over.
    static void TakeFirstTurn(void* turn);
};

} // namespace mivora::platform::cloud
