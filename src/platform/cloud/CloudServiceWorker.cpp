/*
 * Gives each kind of item one try per pass and sleeps only when neither had anything to send.
 * Callers and the worker share wakeRequested, stopping and idle under one mutex; idle tells
 * waiting callers that a pass found nothing due. The stopping flag stays set, so a stopped service
 * cannot be started again.
 */
#include "platform/cloud/CloudService.h"

#include "platform/cloud/CurlTransport.h"

#include <algorithm>

// The desktop's delivery loop: one worker thread that sends with libcurl and sleeps on a
// condition variable between turns.

namespace mivora::platform::cloud {

namespace {
// Caps a single sleep, so the clock and the outbox are looked at again even if nobody calls Wake.
constexpr std::int64_t longestIdleWaitMs = 60000;
} // namespace

std::shared_ptr<HttpTransport> CloudService::DefaultTransport() {
    return std::make_shared<CurlTransport>();
}

void CloudService::Answered() {}

void CloudService::Start(std::function<void(DependencyStatus)> continuation) {
    outbox.Open(); // a no-op once read
    std::lock_guard lock(mutex);
    if (worker.joinable() || stopping) {
        return;
    }
    worker = std::thread([this, continuation = std::move(continuation)] { Loop(continuation); });
}

bool CloudService::Started() const {
    std::lock_guard lock(mutex);
    return worker.joinable();
}

void CloudService::Stop() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wakeSignal.notify_all();
    // Comes after stopping is set, so that Handle recognises the aborted request and does not
    // count it as a failed attempt.
    options.transport->Abort();
    // Joined without holding the mutex, which the worker itself needs in order to finish.
    if (worker.joinable()) {
        worker.join();
    }
}

void CloudService::Wake() {
    {
        std::lock_guard lock(mutex);
        wakeRequested = true;
        // Clears a stale idle so that WaitForIdle after a Push waits for a new pass; once
        // stopping, it stays true, as no further pass may come.
        idle = idle && stopping;
    }
    wakeSignal.notify_all();
}

bool CloudService::WaitForIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    return idleSignal.wait_for(lock, limit, [this] { return idle; });
}

bool CloudService::StopRequested() {
    std::lock_guard lock(mutex);
    return stopping;
}

void CloudService::Loop(const std::function<void(DependencyStatus)>& continuation) {
    // Opens the channels first, but nothing is sent until the continuation has returned.
    Ready();
    if (continuation) {
        continuation(Check());
    }
    while (!StopRequested()) {
        nextDueMs = noDeadline;
        bool sentRecord = Deliver(*records);
        bool sentEvents = Deliver(*events);
        if (!sentRecord && !sentEvents) {
            WaitForWork();
        }
    }
    std::lock_guard lock(mutex);
    idle = true;
    idleSignal.notify_all();
}

void CloudService::WaitForWork() {
    std::unique_lock lock(mutex);
    // A Wake during the pass may have come after the outbox was read, so it leads to another pass,
    // not to a sleep.
    if (wakeRequested || stopping) {
        wakeRequested = false;
        return;
    }
    idle = true;
    idleSignal.notify_all();
    std::int64_t waitMs = longestIdleWaitMs;
    if (nextDueMs != noDeadline) {
        // At least 1 ms, since the due time may have passed meanwhile; a 150 s backoff is slept in
        // pieces of at most 60 s.
        waitMs = std::clamp<std::int64_t>(nextDueMs - options.nowMs(), 1, longestIdleWaitMs);
    }
    wakeSignal.wait_for(lock, std::chrono::milliseconds(waitMs),
                        [this] { return stopping || wakeRequested; });
    wakeRequested = false;
    idle = false;
}

} // namespace mivora::platform::cloud
