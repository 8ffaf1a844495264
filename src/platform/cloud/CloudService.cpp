#include "platform/cloud/CloudService.h"

#include "engine/Files.h"
#include "engine/Fingerprint.h"
#include "engine/Log.h"
#include "platform/cloud/RetryAfter.h"
#include "platform/cloud/WallClock.h"

#include <algorithm>
#include <optional>
#include <random>

namespace mivora::platform::cloud {

using engine::Log;

namespace {

// Counted in bytes and applied to the log only; the dead letters get the whole redacted answer.
constexpr std::size_t longestLoggedAnswer = 500;

enum class Verdict { Accepted, Retry, Refused, Rejected };

Verdict Judge(Outbox::ItemTypes type, const HttpResponse& response) {
    int status = response.status;
    if (status >= 200 && status < 300) {
        return Verdict::Accepted;
    }
    if (status == 0 || status == 408 || status == 429 || (status >= 500 && status < 600)) {
        return Verdict::Retry;
    }
    // The measurement protocol accepts whatever comes, so no answer of its is about the events.
    if (type == Outbox::ItemTypes::DatabaseUpdate && RealtimeDatabaseClient::JudgedRecord(response)) {
        return Verdict::Rejected;
    }
    // Wrong credentials, a wrong address, a proxy in the way, or an answer that is no answer at
    // all (a redirect, say): the settings are at fault, not the item.
    return Verdict::Refused;
}

CloudService::Options WithDefaults(CloudService::Options options) {
    if (!options.transport) {
        options.transport = CloudService::DefaultTransport();
    }
    if (!options.nowMs) {
        options.nowMs = &WallClock::NowMs;
    }
    if (!options.random) {
        auto device = std::make_shared<std::random_device>();
        options.random = [device] { return (*device)(); };
    }
    if (options.appVersion.empty()) {
        options.appVersion = MIVORA_VERSION;
    }
    return options;
}

} // namespace

std::string CloudService::SafeDump(const nlohmann::ordered_json& value) {
    // A string that is not UTF-8 (a tampered user id, say) must not make the caller throw.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The delivery state of one kind of item; touched by the delivering thread only.
struct CloudService::Channel {
    Outbox::ItemTypes type;
    std::size_t batch;
    std::string label;
    std::string service;  // for the user: what refused
    std::string settings; // the settings that decide where it goes
    bool ready = false;
    bool paused = false;
    bool failing = false;
    bool told = false; // the user heard of a pause or a rejection this run
    // The item that attempts and nextAttemptMs belong to.
    std::int64_t headSeq = 0;
    int attempts = 0; // failed sends of the head item in this run
    std::int64_t nextAttemptMs = 0;
    bool inFlight = false; // sent, answer not yet handled (only ever seen by the browser build)
};

CloudService::CloudService(Options given)
    : options(WithDefaults(std::move(given))),
      outbox(engine::Files::Combine(options.dataPath, Outbox::FileName)), database(options.settings),
      measurement(options.settings), keys(options.random),
      records(new Channel{Outbox::ItemTypes::DatabaseUpdate, 1, "A cloud record", "the cloud database",
                          "databaseUrl and databaseAuth"}),
      events(new Channel{Outbox::ItemTypes::AnalyticsEvent, MeasurementClient::MaxEventsPerRequest,
                         "A batch of analytics events", "the analytics service",
                         "analyticsUrl, analyticsAppId and analyticsSecret"}) {}

CloudService::~CloudService() {
    Stop();
}

std::string CloudService::Push(const std::string& parent, const nlohmann::ordered_json& value) {
    std::string key;
    {
        // Guards the shared key generator against pushes from several threads; the outbox is
        // written after the lock is released.
        std::lock_guard lock(keysMutex);
        key = keys.Next(options.nowMs());
    }
    outbox.Add(Outbox::ItemTypes::DatabaseUpdate, parent + "/" + key, SafeDump(value));
    Wake();
    return key;
}

void CloudService::LogEvent(const std::string& name, const nlohmann::ordered_json& params) {
    nlohmann::ordered_json event;
    event["name"] = name;
    // Anything but an object, null or an array for instance, is replaced by an empty object, so
    // the event always carries one.
    event["params"] = params.is_object() ? params : nlohmann::ordered_json::object();
    outbox.Add(Outbox::ItemTypes::AnalyticsEvent, name, SafeDump(event));
    Wake();
}

// Judges the database side and the transport only. Analytics settings are tested apart in Ready,
// so events can be delivered even when this reports the database as unavailable.
DependencyStatus CloudService::Check() const {
    if (!options.settings.DatabaseConfigured()) {
        return DependencyStatus::UnavailableMissing;
    }
    if (!options.settings.DatabaseAllowed()) {
        return DependencyStatus::UnavailableInvalid;
    }
    return options.transport->Usable() ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
}

std::string CloudService::Context(const Channel& channel) const {
    const CloudSettings& settings = options.settings;
    std::string place = channel.type == Outbox::ItemTypes::DatabaseUpdate
                            ? settings.databaseUrl
                            : settings.analyticsUrl + "\n" + settings.analyticsAppId;
    // A fingerprint, so nothing of an address or an id has to be kept in the clear.
    return engine::Fingerprint::Of(options.appVersion + "\n" + place);
}

void CloudService::Ready() {
    records->ready = Check() == DependencyStatus::Available;
    events->ready = options.settings.AnalyticsReady() && options.transport->Usable();
    for (Channel* channel : {records.get(), events.get()}) {
        if (!channel->ready) {
            continue;
        }
        int revived = outbox.Revive(channel->type, Context(*channel));
        if (revived > 0) {
            Log::Info(std::to_string(revived) +
                      " item(s) of the dead letters are sent again: the settings or "
                      "the app changed since they were rejected.");
        }
    }
}

bool CloudService::Deliver(Channel& channel) {
    if (!channel.ready || channel.paused || channel.inFlight) {
        return false;
    }
    std::vector<Outbox::Item> items = outbox.Oldest(channel.type, channel.batch);
    if (items.empty()) {
        return false;
    }
    // A new first item starts with a clean count and no wait, while the same item keeps its
    // backoff from turn to turn.
    if (items.front().Seq != channel.headSeq) {
        channel.headSeq = items.front().Seq;
        channel.attempts = 0;
        channel.nextAttemptMs = 0;
    }
    std::int64_t now = options.nowMs();
    // A wait longer than the longest backoff means the clock was set back: do not sit it out.
    bool waiting = channel.nextAttemptMs > now && channel.nextAttemptMs - now <= options.longestRetry.count();
    if (waiting) {
        // Both channels lower the same value, which leaves the earlier of their due times for the
        // wait that follows.
        nextDueMs = std::min(nextDueMs, channel.nextAttemptMs);
        return false;
    }
    HttpRequest request = channel.type == Outbox::ItemTypes::DatabaseUpdate
                              ? database.Update(items.front())
                              : measurement.Collect(outbox.AppInstanceId(), items);
    // Set before the send, because the answer may be handled before SendThen returns and clears
    // the flag again.
    channel.inFlight = true;
    // The items are captured by value, so Handle acts on exactly what was sent even if more was
    // queued meanwhile. The copied token can still be read when the service itself is gone, which
    // is why it is tested before any member is touched.
    options.transport->SendThen(request,
                                [this, &channel, items, token = alive](const HttpResponse& response) {
                                    if (*token) {
                                        channel.inFlight = false;
                                        Handle(channel, items, response);
                                    }
                                });
    return true;
}

bool CloudService::Sending() const {
    return records->inFlight || events->inFlight;
}

void CloudService::Handle(Channel& channel, const std::vector<Outbox::Item>& items,
                          const HttpResponse& response) {
    if (response.status == 0 && StopRequested()) {
        return; // abandoned on the way out: the item simply waits for the next run
    }
    const CloudSettings& settings = options.settings;
    std::string answer = settings.Redact(response.status == 0 ? response.error : response.body);
    std::string shortAnswer = answer.substr(0, longestLoggedAnswer);
    std::string status = std::to_string(response.status);
    switch (Judge(channel.type, response)) {
    case Verdict::Accepted:
        outbox.Remove(items);
        if (channel.failing) {
            Log::Info(channel.label + " got through again.");
        }
        channel.failing = false;
        channel.headSeq = 0;
        break;
    case Verdict::Retry:
        outbox.CountAttempt(items);
        channel.nextAttemptMs = options.nowMs() + RetryDelay(++channel.attempts, response);
        if (!channel.failing) {
            Log::Warning(channel.label + " could not be delivered (" +
                         (response.status == 0 ? shortAnswer : "HTTP " + status) +
                         "); it stays in the outbox and is sent again later.");
        }
        channel.failing = true;
        break;
    case Verdict::Refused:
        Refused(channel, status, shortAnswer);
        break;
    case Verdict::Rejected:
        outbox.MoveToDeadLetters(items, response.status, answer);
        Log::Error(channel.label + " was rejected (HTTP " + status + ": " + shortAnswer +
                   ") and moved to the dead letters of the outbox.");
        if (!channel.told) {
            channel.told = true;
            Log::Tell(
                engine::LogLevel::Warning,
                channel.service + " rejected a result (HTTP " + status +
                    "); it is kept and sent again once the app is updated or sends to another address.");
        }
        break;
    }
}

void CloudService::Refused(Channel& channel, const std::string& status, const std::string& shortAnswer) {
    channel.paused = true;
    Log::Error(channel.label + " was refused (HTTP " + status + ": " + shortAnswer +
               "); check the cloud settings. The outbox keeps everything for a later run.");
    if (!channel.told) {
        channel.told = true;
        Log::Tell(engine::LogLevel::Warning,
                  channel.service + " takes nothing (HTTP " + status + "); check " + channel.settings +
                      " in the settings. Everything is kept and sent by a later run.");
    }
}

std::int64_t CloudService::RetryDelay(int attempts, const HttpResponse& response) {
    std::int64_t delay = Backoff(attempts);
    std::optional<std::int64_t> asked = RetryAfter::DelayMs(response.retryAfter, options.nowMs());
    if (asked) {
        // The server's wait is honoured, but a far date or a huge number (a clock gone wrong, a
        // misconfigured proxy) never parks the queue for longer than the longest backoff.
        delay = std::max(delay, std::min<std::int64_t>(*asked, options.longestRetry.count()));
    }
    return delay;
}

// Doubles firstRetry for each attempt after the first and caps it at longestRetry. With the
// defaults the third failure gives 4000 ms before jitter, and the tenth reaches 512000 and is cut
// to 300000. The loop ends once the cap is reached, so a large count cannot overflow the delay.
std::int64_t CloudService::Backoff(int attempts) {
    std::int64_t longest = options.longestRetry.count();
    std::int64_t delay = options.firstRetry.count();
    for (int i = 1; i < attempts && delay < longest; ++i) {
        delay *= 2;
    }
    delay = std::min(delay, longest);
    // Full delays would make many devices retry in step after an outage; spread them over the
    // upper half.
    std::int64_t half = delay / 2;
    // The modulus is half + 1 so that the full delay can come up too: 4000 ms turns into 2000 to
    // 4000 ms. Subtracting half, not halving again, keeps the upper end exact for odd delays.
    return delay - half + static_cast<std::int64_t>(options.random() % static_cast<std::uint32_t>(half + 1));
}

} // namespace mivora::platform::cloud
