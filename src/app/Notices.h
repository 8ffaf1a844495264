#pragma once

#include <deque>
#include <optional>
#include <string>

namespace mivora::engine {
class Engine;
}

namespace mivora::app {

// Tells the user, in the notice window over whatever screen is up, what the app cannot do for
// them: saved data that could not be read, results that cannot be saved (once a run, whichever
// store found it first) and master data that cannot be used. One message at a time; a tap on
// とじる puts it away, so the diagnosis goes on behind it. Main thread.
class Notices {
public:
    static constexpr const char* CannotSave = "診断の結果を書き込めません。\n"
                                              "空きが足りないか、書き込めない場所のようです。\n"
                                              "書き込めるようになると、自動で書き込みます。";
    static constexpr const char* CannotRead = "これまでの診断のデータを開けませんでした。\n"
                                              "このまま診断できますが、結果は書き込みません。\n"
                                              "ページを開き直すと、もう一度ためします。";
    static constexpr const char* BrokenData = "診断データに問題があるため、診断を始められません。\n"
                                              "アプリを入れ直してください。\n\n";

    explicit Notices(engine::Engine& engine);

    // Queues a message; with `exitOnClose` the run ends with that code once it is closed.
    void Add(std::string message, std::optional<int> exitOnClose = std::nullopt);
    // Once a frame: picks up what the stores could not save and shows the next message when
    // none is up (and the notice window exists: the common scene loads in the first frames).
    void AfterFrame();
    bool Showing() const { return showing; }

private:
    struct Pending {
        std::string message;
        std::optional<int> exitOnClose;
    };

    bool ShowNext();

    engine::Engine& engine;
    std::deque<Pending> queue;
    bool showing = false;
    bool cannotSaveTold = false;
};

} // namespace mivora::app
