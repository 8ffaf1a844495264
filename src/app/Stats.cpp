/*
 * Collects frame durations and sums them up as percentiles. FrameBegin and FrameEnd enclose a
 * frame; FrameEnd takes out the presenting time and hands the rest to AddFrame, which files it
 * under the whole run and under the active scene, then lets NoteScene watch for scene changes and
 * first drawn frames. The raw samples are kept for the whole run and are only summarised when
 * asked for, so they grow with the number of frames.
 */
#include "app/Stats.h"

#include "masterdata/Constant.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace mivora::app {

namespace {

// Set during static initialisation, whose order between source files is not fixed, so a global in
// another file must not rely on it while being constructed.
const Stats::Clock::time_point processStart = Stats::Clock::now();

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", decimals, value);
    return text;
}

std::string Describe(const Stats::Percentiles& p) {
    return std::to_string(p.count) + " frames, median " + Fixed(p.median, 2) + ", 90% " + Fixed(p.p90, 2) +
           ", 99% " + Fixed(p.p99, 2) + ", max " + Fixed(p.max, 2) + " ms";
}

} // namespace

Stats::Stats(std::FILE* out, Clock::time_point start) : out_(out), start_(start) {}

Stats::Clock::time_point Stats::ProcessStart() {
    return processStart;
}

void Stats::FrameBegin() {
    frameStart_ = Clock::now();
}

void Stats::FrameEnd(const std::string& activeScene, bool drawn, double presentSeconds) {
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart_).count();
    // Zero means nothing was presented, and such frames stay out of the presenting figures. A 20
    // ms frame with 0.012 s of presenting adds 12 ms there and 8 ms to the frame times.
    if (presentSeconds > 0.0) {
        presents_.push_back(presentSeconds * 1000.0);
    }
    AddFrame(activeScene, std::max(0.0, ms - presentSeconds * 1000.0), drawn);
}

void Stats::AddFrame(const std::string& activeScene, double milliseconds, bool drawn) {
    all_.push_back(milliseconds);
    // A vector keeps the scenes in the order they were first seen, which is the order of the
    // report. Coming back to a scene adds to its existing entry.
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const auto& entry) { return entry.first == activeScene; });
    if (it == scenes_.end()) {
        scenes_.emplace_back(activeScene, std::vector<double>{});
        it = scenes_.end() - 1;
    }
    it->second.push_back(milliseconds);
    NoteScene(activeScene, drawn);
}

void Stats::NoteScene(const std::string& activeScene, bool drawn) {
    // Samples memory only on the change to the title, not on each of its frames. This and the
    // update of the last scene come before the early return, so an undrawn frame also counts as
    // entering a scene.
    if (activeScene != lastScene_ && activeScene == masterdata::Constant::SceneNames::Title) {
        titleResident_.push_back(ResidentMegabytes());
    }
    lastScene_ = activeScene;
    // An undrawn frame records nothing, which leaves the first drawn one of that scene to be timed
    // later.
    if (!drawn || firstDrawnMs_.count(activeScene) != 0) {
        return;
    }
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
    firstDrawnMs_[activeScene] = ms;
    if (out_) {
        std::fprintf(out_, "stats: first frame of %s drawn %s ms after start\n", activeScene.c_str(),
                     Fixed(ms, 1).c_str());
        // Flushed at once so that a process reading the stream gets the line when it happens.
        std::fflush(out_);
    }
}

Stats::Percentiles Stats::ForScene(const std::string& scene) const {
    for (const auto& entry : scenes_) {
        if (entry.first == scene) {
            return Summarise(entry.second);
        }
    }
    return {};
}

// Takes a copy because the selection below reorders the samples.
double Stats::Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) {
        return 0.0;
    }
    // With 5 samples, 0.5 gives 2.5, rounded up to rank 3 and index 2, the middle one; 0.9 gives
    // 4.5, rank 5 and index 4, the largest. A fraction of 0 gives rank 0, which is kept at the
    // first index, and the upper bound is clamped too.
    auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    std::size_t index = std::min(samples.size() - 1, rank == 0 ? 0 : rank - 1);
    // Puts just the wanted element in its sorted place, which is cheaper than a full sort.
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
    return samples[index];
}

Stats::Percentiles Stats::Summarise(const std::vector<double>& samples) {
    Percentiles p;
    p.count = samples.size();
    p.median = Percentile(samples, 0.5);
    p.p90 = Percentile(samples, 0.9);
    p.p99 = Percentile(samples, 0.99);
    p.max = samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end());
    return p;
}

double Stats::ResidentMegabytes() {
    // statm: total and resident size in pages.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) {
        return 0.0;
    }
    long total = 0;
    long resident = 0;
    int read = std::fscanf(statm, "%ld %ld", &total, &resident);
    std::fclose(statm);
    if (read != 2) {
        return 0.0;
    }
    // 25600 resident pages of 4096 bytes come to 100 MB. Where the figures cannot be read the
    // result is 0, not an error.
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double Stats::PeakResidentMegabytes() {
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0) {
        return 0.0;
    }
    // Linux reports the peak in kilobytes.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::string Stats::Report() const {
    std::string text = "stats: frame time (update + draw): " + Describe(Overall()) + "\n";
    for (const auto& entry : scenes_) {
        text += "stats:   in " + (entry.first.empty() ? std::string("(no scene)") : entry.first) + ": " +
                Describe(Summarise(entry.second)) + "\n";
    }
    // Left out when no frame was presented, rather than printing a row of zeros.
    if (!presents_.empty()) {
        text += "stats: presenting the window (vertical sync included): " + Describe(Presenting()) + "\n";
    }
    if (!titleResident_.empty()) {
        text += "stats: resident memory each time the title opened:";
        for (double mb : titleResident_) {
            text += " " + Fixed(mb, 1);
        }
        text += " MB\n";
    }
    text += "stats: peak resident memory " + Fixed(PeakResidentMegabytes(), 1) + " MB\n";
    return text;
}

void Stats::PrintReport() const {
    if (out_) {
        std::fputs(Report().c_str(), out_);
        std::fflush(out_);
    }
}

} // namespace mivora::app
