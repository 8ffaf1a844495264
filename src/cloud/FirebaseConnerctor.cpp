/*
 * Passes result records and analytics events on to a CloudService built from the settings in the
 * persistent data folder. Instance makes the client on first use, Init starts the service once,
 * and PushResult and LogEvent hand their data over as JSON. Shutdown, which the destructor also
 * runs, stops the service.
 */
#include "cloud/FirebaseConnerctor.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "platform/cloud/CloudService.h"

namespace mivora::cloud {

using engine::Log;
using platform::cloud::CloudService;
using platform::cloud::CloudSettings;
using platform::cloud::DependencyStatus;

namespace {

struct InstanceHolder {
    // The worker may still be logging while the process ends; making the log's state first
    // means it is torn down after the client has joined its worker.
    InstanceHolder() { Log::RemoveSink(nullptr); }
    std::unique_ptr<FirebaseConnerctor> instance;
};

InstanceHolder& Holder() {
    static InstanceHolder holder;
    return holder;
}

} // namespace

FirebaseConnerctor& FirebaseConnerctor::Instance() {
    InstanceHolder& holder = Holder();
    if (!holder.instance) {
        // Plain new, because the constructor is private and std::make_unique could not call it.
        holder.instance.reset(new FirebaseConnerctor());
    }
    return *holder.instance;
}

void FirebaseConnerctor::Reset() {
    Holder().instance.reset();
}

FirebaseConnerctor::FirebaseConnerctor() {
    std::string dataPath = engine::Files::PersistentDataPath();
    CloudService::Options options;
    options.dataPath = dataPath;
    options.settings = CloudSettings::Read(dataPath);
    // Copied out before the next line moves the options into the service.
    realtimeDatabeseUrl = options.settings.databaseUrl;
    service = std::make_unique<CloudService>(std::move(options));
}

FirebaseConnerctor::~FirebaseConnerctor() {
    Shutdown();
}

void FirebaseConnerctor::Init() {
    if (initCalled) {
        Log::Warning("FirebaseConnerctor.Init was called again; the client is already started.");
        return;
    }
    // Set before the start and never cleared, so a failed dependency check is not tried again on
    // this instance.
    initCalled = true;
    Log::Info("FirebaseConnerctor.Init: starting the cloud client");
    // The callback captures this and runs on the worker thread, so the worker must be stopped
    // before the object goes; the destructor sees to that through Shutdown.
    service->Start([this](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            Log::Error("Could not resolve all Firebase dependencies: " +
                       platform::cloud::DependencyStatusName(status));
            return;
        }
        LogEvent("app_open");
    });
}

void FirebaseConnerctor::PushResult(const UResult& result) {
    service->Push("Results", result.ToDictionary());
}

void FirebaseConnerctor::PushResult(const std::shared_ptr<UResult>& result) {
    if (!result) {
        Log::Error("PushResult: there is no result record to upload.");
        return;
    }
    PushResult(*result);
}

void FirebaseConnerctor::LogEvent(const std::string& name, const EventParameters& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        // A key given twice keeps its last value, at the position of its first.
        params[key] = value;
    }
    Log::Info("LogEvent: " + name +
              (parameters.empty() ? "" : " " + platform::cloud::CloudService::SafeDump(params)));
    service->LogEvent(name, params);
}

void FirebaseConnerctor::Shutdown() {
    // Runs again from the destructor after an explicit Shutdown, so Stop has to bear a second
    // call.
    service->Stop();
}

bool FirebaseConnerctor::WaitForIdle(std::chrono::milliseconds limit) {
    return service->WaitForIdle(limit);
}

} // namespace mivora::cloud
