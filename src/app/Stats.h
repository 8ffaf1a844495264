#pragma once

#include "engine/Terminal.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace mivora::app {

// What `--stats` measures, so a user can see on their own machine how fast the app runs: the
// wall time of every frame, overall and per active scene, the moment each scene's first frame
// was drawn, the resident memory each time the title opens (one sample per round) and the peak
// resident memory at exit. Presenting a window (and waiting for its vertical sync) is not part
// of a frame's time: it measures the display, not the app.
class Stats {
public:
    using Clock = std::chrono::steady_clock;

    struct Percentiles {
        std::size_t count = 0;
        double median = 0.0;
        double p90 = 0.0;
        double p99 = 0.0;
        double max = 0.0;
    };

    // `out` gets the first-drawn lines at the moment they happen (a launcher may time them)
    // and the report at the end.
    explicit Stats(std::FILE* out = engine::Terminal::Stream(), Clock::time_point start = ProcessStart());

    void FrameBegin();
    // `drawn`: the frame's pixels were drawn; `presentSeconds`: time spent presenting them.
    void FrameEnd(const std::string& activeScene, bool drawn, double presentSeconds);
    // Adds one frame of a known duration (what FrameBegin/FrameEnd do with the clock).
    void AddFrame(const std::string& activeScene, double milliseconds, bool drawn);

    Percentiles Overall() const { return Summarise(all_); }
    Percentiles Presenting() const { return Summarise(presents_); }
    Percentiles ForScene(const std::string& scene) const;
    const std::vector<double>& TitleResidentMegabytes() const { return titleResident_; }
    std::string Report() const;
    void PrintReport() const;

    // Nearest-rank percentile of `samples` (need not be sorted); 0 when there are none.
    static double Percentile(std::vector<double> samples, double fraction);
    static Percentiles Summarise(const std::vector<double>& samples);
    static double ResidentMegabytes();
    static double PeakResidentMegabytes();
    // As early as this program could note it: static initialisation, before main.
    static Clock::time_point ProcessStart();

private:
    void NoteScene(const std::string& activeScene, bool drawn);

    std::FILE* out_;
    Clock::time_point start_;
    Clock::time_point frameStart_{};
    std::vector<double> all_;
    std::vector<double> presents_;
    std::vector<std::pair<std::string, std::vector<double>>> scenes_;
    std::map<std::string, double> firstDrawnMs_;
    std::vector<double> titleResident_;
    std::string lastScene_;
};

} // namespace mivora::app
