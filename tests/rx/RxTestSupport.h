#pragma once

#include "rx/Rx.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace mivora::rx::testing {

// Records what a subscriber sees as short marks: the value, "E:<text>" or "C".
template <class T> class Recorder {
public:
    ObserverPtr<T> Sink() {
        auto events = events_;
        return MakeObserver<T>([events](const T& v) { events->push_back(Text(v)); },
                               [events](std::exception_ptr e) { events->push_back("E:" + ErrorMessage(e)); },
                               [events] { events->push_back("C"); });
    }
    const std::vector<std::string>& Events() const { return *events_; }

private:
    template <class V> static std::string Text(const V& v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }
    static std::string Text(const Unit&) { return "u"; }
    static std::string Text(const std::vector<int>& v) {
        std::string s = "[";
        for (std::size_t i = 0; i < v.size(); ++i) {
            s += (i ? "," : "") + std::to_string(v[i]);
        }
        return s + "]";
    }
    std::shared_ptr<std::vector<std::string>> events_ = std::make_shared<std::vector<std::string>>();
};

using Events = std::vector<std::string>;

// A frame loop on a manual clock: Frame() advances by one 1/60 s step and ticks the scheduler.
class ManualFrames {
public:
    ManualFrames() : scheduler_([this] { return now_; }) { FrameScheduler::SetCurrent(&scheduler_); }
    ~ManualFrames() { FrameScheduler::SetCurrent(nullptr); }

    void Frame() {
        ++frame_;
        now_ += 1.0 / 60.0; // summed like a frame loop does, drift included
        scheduler_.Tick();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    int FrameNumber() const { return frame_; }
    double Now() const { return now_; }
    void SetNow(double now) { now_ = now; }
    FrameScheduler& Scheduler() { return scheduler_; }

private:
    double now_ = 0.0;
    int frame_ = 0;
    FrameScheduler scheduler_;
};

// Captures what reaches the unhandled-error handler during a test.
class UnhandledErrors {
public:
    UnhandledErrors() {
        auto messages = messages_;
        SetUnhandledErrorHandler([messages](const std::string& m) { messages->push_back(m); });
    }
    ~UnhandledErrors() { SetUnhandledErrorHandler(nullptr); }
    const std::vector<std::string>& Messages() const { return *messages_; }

private:
    std::shared_ptr<std::vector<std::string>> messages_ = std::make_shared<std::vector<std::string>>();
};

} // namespace mivora::rx::testing
