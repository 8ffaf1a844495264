/*
 * Turns the program's arguments into a ParseResult that holds either the filled options or the
 * message for the first argument that cannot be used. Parse makes a single pass with a Cursor,
 * which hands out the flags and, when a branch asks for it, consumes the argument that is the
 * flag's value. Numbers are checked in full before an option is written. Paths and scene names are
 * kept as plain text, and whether they exist is not looked up here.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace mivora::app {

namespace {

// Succeeds only when the whole text is one decimal number from min to max, both included; `out` is
// untouched otherwise. "12x" fails because strtoll stops at the x, while leading blanks or a plus
// sign pass.
bool ParseInteger(const std::string& text, long long min, long long max, long long& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old error would reject a good
    // number. The range check alone is not enough: 9223372036854775808 comes back clamped to
    // 9223372036854775807, which --seed allows.
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

// Splits at the first lower-case x, so "450x800" gives 450 and 800, and "450x800x2" fails on its
// second half, "800x2". Width and height change only together, once both are valid.
bool ParseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    long long w = 0;
    long long h = 0;
    if (x == std::string::npos || !ParseInteger(text.substr(0, x), 64, 8192, w) ||
        !ParseInteger(text.substr(x + 1), 64, 8192, h)) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Splits "--flag=value" and "--flag value" into the flag and its value.
struct Cursor {
    // Only a reference, so the list must outlive the cursor.
    const std::vector<std::string>& args;
    std::size_t index = 0;
    std::string flag;
    std::optional<std::string> inlineValue;

    // Only the first '=' splits, and only after a leading "--": "--log=a=b" is the flag "--log"
    // with the value "a=b". The inline value is reset for a plain argument, or the previous flag's
    // value would stick to it.
    bool Next() {
        if (index >= args.size()) {
            return false;
        }
        const std::string& arg = args[index++];
        auto eq = arg.find('=');
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            flag = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        } else {
            flag = arg;
            inlineValue.reset();
        }
        return true;
    }

    // Takes the next argument whatever it looks like, and moves past it so that Next does not read
    // it as a flag. "--log=" yields a present but empty value, which callers have to check for
    // themselves.
    std::optional<std::string> Value() {
        if (inlineValue) {
            return inlineValue;
        }
        if (index < args.size()) {
            return args[index++];
        }
        return std::nullopt;
    }

    // An optional value only counts when it does not look like the next flag.
    std::optional<std::string> OptionalValue() {
        if (inlineValue) {
            return inlineValue;
        }
        if (index < args.size() && args[index].rfind("--", 0) != 0) {
            return args[index++];
        }
        return std::nullopt;
    }
};

// Starts from a fresh result, so options gathered before the error are dropped.
ParseResult Fail(std::string error) {
    ParseResult result;
    result.error = std::move(error);
    return result;
}

} // namespace

// A repeated flag overwrites the earlier one: "--frames 5 --frames 9" leaves 9.
ParseResult CommandLine::Parse(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    Cursor cur{args, 0, {}, std::nullopt};
    while (cur.Next()) {
        const std::string& f = cur.flag;
        // A switch written with a value, such as "--headless=1", matches no branch and ends as an
        // unknown option.
        if (f == "--headless" && !cur.inlineValue) {
            o.headless = true;
        } else if (f == "--stats" && !cur.inlineValue) {
            o.stats = true;
        } else if (f == "--reduced-motion" && !cur.inlineValue) {
            o.reducedMotion = true;
        } else if (f == "--help" || f == "-h") {
            result.helpRequested = true;
        } else if (f == "--frames") {
            long long n = 0;
            auto v = cur.Value();
            if (!v || !ParseInteger(*v, 0, 1000000000LL, n)) {
                return Fail("--frames needs a whole number of frames (0 or more)");
            }
            // The upper limit of 1000000000 fits even a 32-bit long, so the cast loses nothing.
            o.frames = static_cast<long>(n);
        } else if (f == "--seed") {
            long long n = 0;
            auto v = cur.Value();
            if (!v || !ParseInteger(*v, 0, 9223372036854775807LL, n)) {
                return Fail("--seed needs a whole number (0 or more)");
            }
            o.seed = static_cast<std::uint64_t>(n);
            // Tells an explicit "--seed 0" from no seed at all.
            o.seedGiven = true;
        } else if (f == "--autoplay") {
            long long n = 1;
            // Only the "=N" form counts. In "--autoplay 3" one round is set, and the 3 is then
            // read as an argument of its own and refused.
            auto v = cur.inlineValue;
            if (v && !ParseInteger(*v, 1, 100000, n)) {
                return Fail("--autoplay=N needs a number of rounds from 1");
            }
            o.autoplayRounds = static_cast<int>(n);
        } else if (f == "--check-data") {
            o.checkData = true;
            if (auto v = cur.OptionalValue()) {
                o.checkDataDir = *v;
            }
        } else if (f == "--window-size") {
            auto v = cur.Value();
            if (!v || !ParseSize(*v, o.windowWidth, o.windowHeight)) {
                return Fail("--window-size needs WIDTHxHEIGHT, for example 450x800");
            }
            o.windowSizeGiven = true;
        } else if (f == "--scene") {
            auto v = cur.Value();
            if (!v || v->empty()) {
                return Fail("--scene needs the name of a scene");
            }
            o.firstScene = *v;
        } else if (f == "--data-dir" || f == "--assets" || f == "--log" || f == "--script") {
            auto v = cur.Value();
            if (!v || v->empty()) {
                return Fail(f + " needs a path");
            }
            // The last case has no test of its own, so a flag added to the condition above needs
            // its own case here, or its path lands in scriptFile.
            std::string& target = f == "--data-dir" ? o.dataDir
                                  : f == "--assets" ? o.assetsDir
                                  : f == "--log"    ? o.logFile
                                                    : o.scriptFile;
            target = *v;
        } else {
            return Fail("unknown option: " + cur.flag);
        }
    }
    // Checked after the loop because the two flags can come in either order.
    if (o.autoplayRounds > 0 && !o.scriptFile.empty()) {
        return Fail("--autoplay and --script cannot be combined");
    }
    result.ok = true;
    return result;
}

// Flags, defaults and keys are written out by hand, so a change to them elsewhere has to be
// repeated in this text.
std::string CommandLine::Usage() {
    return "usage: mivora [options]\n"
           "  --headless            run without a display on the virtual clock\n"
           "  --frames N            run N frames, then exit\n"
           "  --data-dir DIR        persistent data folder (default $XDG_DATA_HOME/mivora)\n"
           "  --assets DIR          packaged resources folder\n"
           "  --log FILE            write every log line with its level to FILE\n"
           "  --seed N              seed for everything random\n"
           "  --stats               print frame-time percentiles and peak memory at exit\n"
           "  --check-data [DIR]    check the master data and exit\n"
           "  --autoplay[=N]        play N rounds with seeded random answers (default 1)\n"
           "  --script FILE         run an automation script\n"
           "  --window-size WxH     window size (default 450x800; headless 640x1136)\n"
           "  --scene NAME          open this scene first instead of the entry scene (Demo shows the "
           "toolkit)\n"
           "  --reduced-motion      calmer screens: the crowd of the reveal, the wiggles and the zoom\n"
           "                        between screens become short fades\n"
           "  --help                show this text\n"
           "\n"
           "keys in the window (each presses a button, as a tap on it would):\n"
           "  1 ... 9, 0, -, ^      the 1st ... 12th button of the screen on top: a question's\n"
           "                        answers, a dialog's buttons, the result's ホーム シェア LINE,\n"
           "                        the help row once it is out (5 opens and closes it)\n"
           "  Enter, Space          the main button: 診断スタート, とじる, レビューを書く, the result's\n"
           "                        tap messages, the detail's ホーム\n"
           "  Escape, BackSpace     back or close: a dialog (the review prompt: あとで), the ad's ×,\n"
           "                        the detail back home, the open help row\n"
           "\n"
           "The terminal shows only what needs your attention; every log line goes to the --log\n"
           "file, or in a window without --log to mivora.log in the data folder.\n";
}

} // namespace mivora::app
