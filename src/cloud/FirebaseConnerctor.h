#pragma once

#include "cloud/UResult.h"

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mivora::platform::cloud {
class CloudService;
}

namespace mivora::cloud {

// The cloud result client: holds the result record of the diagnosis in progress, uploads every
// finished diagnosis as a new anonymous record under "Results", and is the one door to
// analytics.
//
// Every record and event goes into the durable outbox first (platform/cloud), so nothing here
// waits for the network, and a result pushed before the start-up check has finished, or while
// offline, is sent once the client is ready, in a later run if need be.
//
// Analytics for the other screens: call LogEvent with the event's standard name and
// parameters, for example
//     FirebaseConnerctor::Instance().LogEvent("share", {{"content_type", "SNS"}, {"item_id", "LINE"}});
// The app logs exactly these: "app_open" (logged here by Init), "sign_up" with "method" = the
// new user id (the user database), "share" with "content_type" = "SNS" and "item_id" =
// "Twitter" or "LINE" (the result detail, before the share opens).
//
// Main thread only, except where noted.
class FirebaseConnerctor {
public:
    using EventParameters = std::vector<std::pair<std::string, std::string>>;

    // The single instance, created on first use from the settings in the persistent data folder
    // (so set the data folder before), and kept for the whole run.
    static FirebaseConnerctor& Instance();
    // Stops and drops the single instance so the next Instance() makes a fresh one. For hosts
    // that start the app more than once in a process (tests); the app itself never calls it.
    static void Reset();

    ~FirebaseConnerctor();
    FirebaseConnerctor(const FirebaseConnerctor&) = delete;
    FirebaseConnerctor& operator=(const FirebaseConnerctor&) = delete;

    // Starts the client and returns at once. The dependency check's continuation runs on the
    // cloud worker thread: on failure it logs "Could not resolve all Firebase dependencies: "
    // and the status name at error level; on success it logs app_open. Call once per run.
    void Init();

    // The result record of the current diagnosis (none until the title screen sets one).
    std::shared_ptr<UResult> Result() const { return result; }
    void Result(std::shared_ptr<UResult> value) { result = std::move(value); }

    // Appends `result` as a new record under "Results" with a new push key. Fire and forget.
    void PushResult(const UResult& result);
    // The same for the current record as Result() hands it out; without one there is nothing to
    // upload, which is logged at error level instead of stopping the caller.
    void PushResult(const std::shared_ptr<UResult>& result);

    // Logs an analytics event (any thread).
    void LogEvent(const std::string& name, const EventParameters& parameters = {});

    // Stops the worker and joins it; call before leaving main. What was not delivered stays in
    // the outbox for the next run.
    void Shutdown();

    // For tests: waits until the worker has nothing due, at most `limit`.
    bool WaitForIdle(std::chrono::milliseconds limit);
    platform::cloud::CloudService& Service() { return *service; }

private:
    FirebaseConnerctor();

    std::string realtimeDatabeseUrl;
    std::shared_ptr<UResult> result;
    std::unique_ptr<platform::cloud::CloudService> service;
    bool initCalled = false;
};

} // namespace mivora::cloud
