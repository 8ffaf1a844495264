/*
 * Plays ads from a script per format and records loads and shows for tests to check. Fill answers
 * after the scripted delay, and Present queues the ad as open. CloseAd, called by the script's
 * timer or by the test, ends the oldest open ad and reports its result.
 */
#include "platform/ads/TestAdNetwork.h"

#include "rx/FrameScheduler.h"

#include <thread>

namespace mivora::platform::ads {

TestAdNetwork::Script TestAdNetwork::ScriptFor(Formats format) const {
    auto it = scripts_.find(format);
    // A format without a script gets the defaults of Script.
    return it == scripts_.end() ? Script{} : it->second;
}

bool TestAdNetwork::Offers(Formats format) const {
    return ScriptFor(format).offered;
}

int TestAdNetwork::Loads(const std::string& unitId) const {
    auto it = loads_.find(unitId);
    return it == loads_.end() ? 0 : it->second;
}

void TestAdNetwork::Fill(Formats format, const std::string& unitId, FillCallback done) {
    ++loads_[unitId];
    Script script = ScriptFor(format);
    // The outcome is fixed when the load starts; changing the script during the delay does not
    // alter it.
    FillResult result = script.fill ? FillResult{true, {}} : FillResult{false, script.error};
    rx::FrameScheduler::Current().Schedule(script.loadSeconds,
                                           [done = std::move(done), result] { done(result); });
}

void TestAdNetwork::Present(Formats format, const std::string& unitId, ClosedCallback closed) {
    auto& scheduler = rx::FrameScheduler::Current();
    shown_.push_back({format, unitId, scheduler.Now()});
    open_.push_back({format, std::move(closed)});
    Script script = ScriptFor(format);
    // A negative time sets no timer, so the ad stays open until CloseAd is called.
    if (script.closeSeconds >= 0.0) {
        std::weak_ptr<TestAdNetwork> weak = weak_from_this();
        scheduler.Schedule(script.closeSeconds, [weak] {
            if (auto self = weak.lock()) {
                self->CloseAd();
            }
        });
    }
}

bool TestAdNetwork::CloseAd() {
    // The result is read from the script at closing time, so a change made while the ad is open
    // still counts.
    return !open_.empty() && CloseAd(ScriptFor(open_.front().format).result);
}

bool TestAdNetwork::CloseAd(ShowResults result) {
    if (open_.empty()) {
        return false;
    }
    // Taken off the queue before the callback runs, so a callback that presents another ad finds
    // the queue in order.
    Open ad = std::move(open_.front());
    open_.erase(open_.begin());
    Raise(std::move(ad.closed), result, ScriptFor(ad.format).closeOnWorkerThread);
    return true;
}

void TestAdNetwork::Raise(ClosedCallback closed, ShowResults result, bool onWorker) {
    if (!onWorker) {
        closed(result);
        return;
    }
    // Like the phone's SDK thread: the event is raised there, and whoever listens must hand
    // the work to the main thread themselves. Joined at once, so no thread outlives a test.
    std::thread worker([closed = std::move(closed), result] { closed(result); });
    worker.join();
}

int TestAdNetwork::PresentBanner(const std::string& unitId, Positions) {
    int handle = nextBanner_++;
    banners_[handle] = unitId;
    return handle;
}

void TestAdNetwork::RemoveBanner(int handle) {
    banners_.erase(handle);
}

} // namespace mivora::platform::ads
