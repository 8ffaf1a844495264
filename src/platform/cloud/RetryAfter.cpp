#include "platform/cloud/RetryAfter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace mivora::platform::cloud {

namespace {

constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

int MonthOf(const char* name) {
    for (std::size_t i = 0; i < months.size(); ++i) {
        if (std::strcmp(months[i], name) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    std::int64_t yearOfEra = year - era * 400;
    std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct Parts {
    int day = 0;
    char month[4] = {};
    int year = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

std::optional<std::int64_t> Millis(const Parts& p) {
    int month = MonthOf(p.month);
    if (month < 0 || p.day < 1 || p.day > 31 || p.hour > 23 || p.minute > 59 || p.second > 60) {
        return std::nullopt;
    }
    std::int64_t days = DaysFromCivil(p.year, month + 1, p.day);
    return ((days * 24 + p.hour) * 60 + p.minute) * 60000 + p.second * 1000;
}

} // namespace

std::optional<std::int64_t> RetryAfter::ParseDate(const std::string& text) {
    Parts p;
    char zone[4] = {};
    int used = 0;
    // IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT"
    if (std::sscanf(text.c_str(), "%*3s, %2d %3s %4d %2d:%2d:%2d %3s%n", &p.day, p.month, &p.year, &p.hour,
                    &p.minute, &p.second, zone, &used) == 7 &&
        std::strcmp(zone, "GMT") == 0 && static_cast<std::size_t>(used) == text.size()) {
        return Millis(p);
    }
    // The obsolete RFC 850 form: "Sunday, 06-Nov-94 08:49:37 GMT", a two-digit year.
    used = 0;
    if (std::sscanf(text.c_str(), "%*[A-Za-z], %2d-%3s-%2d %2d:%2d:%2d %3s%n", &p.day, p.month, &p.year,
                    &p.hour, &p.minute, &p.second, zone, &used) == 7 &&
        std::strcmp(zone, "GMT") == 0 && static_cast<std::size_t>(used) == text.size()) {
        p.year += p.year < 70 ? 2000 : 1900;
        return Millis(p);
    }
    // asctime: "Sun Nov  6 08:49:37 1994"
    used = 0;
    if (std::sscanf(text.c_str(), "%*3s %3s %2d %2d:%2d:%2d %4d%n", p.month, &p.day, &p.hour, &p.minute,
                    &p.second, &p.year, &used) == 6 &&
        static_cast<std::size_t>(used) == text.size()) {
        return Millis(p);
    }
    return std::nullopt;
}

std::optional<std::int64_t> RetryAfter::DelayMs(const std::string& value, std::int64_t nowMs) {
    std::string text = Trimmed(value);
    if (text.empty()) {
        return std::nullopt;
    }
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        // Anything past a day is as good as a day: the caller caps it far below that anyway.
        constexpr std::int64_t aDay = 86400;
        std::int64_t seconds = text.size() > 6 ? aDay : std::min<std::int64_t>(std::stoll(text), aDay);
        return seconds * 1000;
    }
    std::optional<std::int64_t> date = ParseDate(text);
    if (!date) {
        return std::nullopt;
    }
    return std::max<std::int64_t>(*date - nowMs, 0);
}

} // namespace mivora::platform::cloud
