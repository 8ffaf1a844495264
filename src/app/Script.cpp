/*
 * Turns script text into a list of commands and runs none of them. Parse cuts the source into
 * trimmed lines, separates the first word from the rest and gives both to ParseCommand, which
 * chooses the argument rule for that word and fills the command. The helpers report failure by
 * returning false; the reason travels back in a string, and Parse adds the line number.
 */
#include "app/Script.h"

#include <cmath>
#include <cstdlib>

namespace mivora::app {

namespace {

// Carriage returns count as blanks too, so scripts with Windows line endings parse the same.
std::string Trim(const std::string& s) {
    auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return {};
    }
    auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Accepts the text only when strtod uses all of it: "2.5" passes, "5s" does not, nor do negative,
// infinite or NaN values. The caller's value is left alone on failure.
bool ParseNumber(const std::string& text, double& out) {
    // For empty text strtod would stop at the terminator and give 0, which would pass as a number.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(value) || value < 0.0) {
        return false;
    }
    out = value;
    return true;
}

// Splits "TEXT [SECONDS]": a quoted TEXT is taken as written; otherwise a last word that is a
// number is the limit when something precedes it.
bool SplitTextAndLimit(const std::string& rest, std::string& text, double& limit, std::string& why) {
    limit = Script::DefaultLimitSeconds;
    std::string tail;
    if (!rest.empty() && rest.front() == '"') {
        // The next quote ends the text, so a quoted text cannot contain one. From "a 5" 3, with
        // the quotes, the text is a 5 and the limit 3.
        auto close = rest.find('"', 1);
        if (close == std::string::npos) {
            why = "the quoted text has no closing quote";
            return false;
        }
        text = rest.substr(1, close - 1);
        tail = Trim(rest.substr(close + 1));
    } else {
        auto space = rest.find_last_of(" \t");
        double number = 0.0;
        // title 2.5 gives the text title and a limit of 2.5. In loading done the last word is no
        // number, so all of it is the text and the default limit stays. A lone 5 has no blank
        // before it and is a text.
        if (space != std::string::npos && ParseNumber(rest.substr(space + 1), number)) {
            text = Trim(rest.substr(0, space));
            tail = rest.substr(space + 1);
        } else {
            text = rest;
        }
    }
    if (text.empty()) {
        why = "it needs a text";
        return false;
    }
    // ParseNumber lets 0 through, so the limit is tested again here: a wait with no time is
    // refused.
    if (!tail.empty() && (!ParseNumber(tail, limit) || limit <= 0.0)) {
        why = "the time limit must be a positive number of seconds, not \"" + tail + "\"";
        return false;
    }
    return true;
}

std::string Unquote(const std::string& text) {
    // The size test keeps a lone quote character from counting as both the opening and the closing
    // one. Quoting is how a text keeps blanks at its ends, since the line itself is trimmed.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

bool ParseCommand(const std::string& word, const std::string& rest, Script::Command& c, std::string& why) {
    using C = Script::Commands;
    if (word == "wait" || word == "frames") {
        c.command = word == "wait" ? C::Wait : C::Frames;
        // frames 3 passes and frames 2.5 fails; frames 0 is allowed and runs no frame.
        if (!ParseNumber(rest, c.number) || (c.command == C::Frames && c.number != std::floor(c.number))) {
            why = word == "wait" ? "wait needs a number of seconds" : "frames needs a whole number of frames";
            return false;
        }
        return true;
    }
    if (word == "wait-for" || word == "wait-log") {
        c.command = word == "wait-for" ? C::WaitFor : C::WaitLog;
        if (!SplitTextAndLimit(rest, c.text, c.number, why)) {
            why = word + ": " + why;
            return false;
        }
        // wait-for a b 3 splits into the text a b and the limit 3, and is refused here. Quotes do
        // not help: a target with a blank in it is not accepted.
        if (c.command == C::WaitFor && c.text.find_first_of(" \t") != std::string::npos) {
            why = "wait-for needs one target and an optional number of seconds";
            return false;
        }
        return true;
    }
    if (word == "tap" || word == "expect-log" || word == "expect-no-log" || word == "screenshot") {
        c.command = word == "tap"          ? C::Tap
                    : word == "expect-log" ? C::ExpectLog
                    : word == "screenshot" ? C::Screenshot
                                           : C::ExpectNoLog;
        c.text = Unquote(rest);
        if (c.text.empty()) {
            why = word + " needs " +
                  (word == "tap"          ? "a target"
                   : word == "screenshot" ? "a file"
                                          : "a text");
            return false;
        }
        if (c.command == C::Tap && c.text.find_first_of(" \t") != std::string::npos) {
            why = "tap needs exactly one target";
            return false;
        }
        return true;
    }
    if (word == "quit") {
        c.command = C::Quit;
        if (!rest.empty()) {
            why = "quit takes nothing after it";
            return false;
        }
        return true;
    }
    why = "unknown command \"" + word + "\"";
    return false;
}

} // namespace

// These words must match the ones ParseCommand accepts, because error messages name the command
// with them.
const char* Script::CommandName(Commands command) {
    switch (command) {
    case Commands::Wait:
        return "wait";
    case Commands::Frames:
        return "frames";
    case Commands::WaitFor:
        return "wait-for";
    case Commands::WaitLog:
        return "wait-log";
    case Commands::Tap:
        return "tap";
    case Commands::ExpectLog:
        return "expect-log";
    case Commands::ExpectNoLog:
        return "expect-no-log";
    case Commands::Screenshot:
        return "screenshot";
    case Commands::Quit:
        return "quit";
    }
    return "?";
}

Script::ParseResult Script::Parse(const std::string& source) {
    ParseResult result;
    int number = 0;
    for (std::size_t start = 0; start < source.size();) {
        std::size_t end = source.find('\n', start);
        if (end == std::string::npos) {
            end = source.size();
        }
        // Blank and comment lines are counted as well, so a reported number is the line an editor
        // shows.
        ++number;
        std::string line = Trim(source.substr(start, end - start));
        // At the last line this moves past the end of the source and ends the loop, with or
        // without a final newline.
        start = end + 1;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        auto space = line.find_first_of(" \t");
        std::string word = line.substr(0, space);
        std::string rest = space == std::string::npos ? std::string() : Trim(line.substr(space + 1));
        Command command;
        command.line = number;
        std::string why;
        if (!ParseCommand(word, rest, command, why)) {
            result.errorLine = number;
            result.error = why;
            // Drops what was already parsed, so a failed result never carries half a script.
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    result.ok = true;
    return result;
}

} // namespace mivora::app
