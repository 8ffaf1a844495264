#include "platform/cloud/CloudService.h"

#include "platform/web/FetchTransport.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <functional>
#include <memory>

// The browser's delivery loop. There are no threads: each turn runs on the main thread, when
// something was queued (Wake), when an answer arrived, or when a backoff timer fires, and sends
// at most one request per kind at a time.

namespace mivora::platform::cloud {

namespace {

// Runs `turn` once the start is over: after the first screen is drawn, when the page is idle
// (mivora-loader.js). Reading the outbox and the first sends then take nothing from the frames
// that bring up the title, which on a repeat visit run back to back.
using Turn = void (*)(void*);

EM_JS(void, AfterStart, (Turn turn, void* data), {
    var run = function() {
        getWasmTableEntry(turn)(data);
    };
    if (Module.mivoraAfterStart) {
        Module.mivoraAfterStart(run);
    } else {
        setTimeout(run, 0);
    }
});

struct FirstTurn {
    CloudService* service;
    std::shared_ptr<bool> alive;
    std::function<void(DependencyStatus)> continuation;
};

} // namespace

std::shared_ptr<HttpTransport> CloudService::DefaultTransport() {
    return std::make_shared<web::FetchTransport>();
}

void CloudService::Start(std::function<void(DependencyStatus)> continuation) {
    if (started || stopping) {
        return;
    }
    started = true;
    AfterStart(&CloudService::TakeFirstTurn, new FirstTurn{this, alive, std::move(continuation)});
}

void CloudService::TakeFirstTurn(void* data) {
    std::unique_ptr<FirstTurn> turn(static_cast<FirstTurn*>(data));
    if (!*turn->alive) {
        return;
    }
    CloudService& service = *turn->service;
    service.outbox.Open();
    service.Ready();
    if (turn->continuation) {
        turn->continuation(service.Check());
    }
    service.Wake();
}

bool CloudService::Started() const {
    return started;
}

void CloudService::Stop() {
    stopping = true;
    idle = true;
    *alive = false;
    if (timer != 0) {
        emscripten_clear_timeout(timer);
        timer = 0;
    }
    options.transport->Abort();
}

void CloudService::Wake() {
    if (!started || stopping) {
        return;
    }
    nextDueMs = noDeadline;
    Deliver(*records);
    Deliver(*events);
    idle = !Sending();
    if (timer != 0) {
        emscripten_clear_timeout(timer);
        timer = 0;
    }
    if (nextDueMs != noDeadline) {
        double delay = static_cast<double>(std::max<std::int64_t>(nextDueMs - options.nowMs(), 1));
        timer = static_cast<int>(emscripten_set_timeout(
            [](void* self) {
                auto* service = static_cast<CloudService*>(self);
                service->timer = 0;
                service->Wake();
            },
            delay, this));
    }
}

void CloudService::Answered() {
    Wake();
}

bool CloudService::WaitForIdle(std::chrono::milliseconds) {
    // Answers arrive only between frames, so waiting here could never end.
    return idle;
}

bool CloudService::StopRequested() {
    return stopping;
}

} // namespace mivora::platform::cloud
