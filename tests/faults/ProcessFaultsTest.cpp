#include "platform/cloud/Outbox.h"
#include "platform/cloud/PushKeyGenerator.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDataFolder.h"
#include "userdata/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace mivora::faults {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How long a run of the real program may take before the test gives up on it. A run takes a
// second or two on a quiet machine, and ten times longer under the sanitizers on two busy
// cores; the limit only keeps a run that hangs from holding the suite until its own timeout.
constexpr auto processLimit = 10min;

// The real program, started with `args`, its output going to files in `folder`; under
// `wrapper` (a program and its arguments that start it) when one is given.
class Program {
public:
    Program(const std::string& folder, std::vector<std::string> args, const std::string& name = "run",
            const std::vector<std::string>& wrapper = {})
        : out(folder + "/" + name + ".out"), err(folder + "/" + name + ".err") {
        args.insert(args.begin(), MIVORA_BINARY);
        args.insert(args.begin(), wrapper.begin(), wrapper.end());
        pid = ::fork();
        if (pid == 0) {
            int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(o, 1);
            ::dup2(e, 2);
            std::vector<char*> argv;
            for (std::string& arg : args) {
                argv.push_back(arg.data());
            }
            argv.push_back(nullptr);
            // What the test harness ignores must not decide what the app does.
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGTERM, SIG_DFL);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~Program() {
        if (pid > 0 && !Exited(0ms)) {
            ::kill(pid, SIGKILL);
            Exited(60s);
        }
    }

    // True once the process has ended within `limit`; the limit only keeps a broken run from
    // hanging the suite.
    bool Exited(std::chrono::milliseconds limit) {
        if (done) {
            return true;
        }
        auto until = std::chrono::steady_clock::now() + limit;
        do {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                done = true;
                return true;
            }
            std::this_thread::sleep_for(5ms);
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }
    int ExitCode() const { return done && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
    // For a failure's message: how the run ended, and what it said.
    std::string Ending() const {
        std::string how = !done                 ? "still running"
                          : WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                                : "exit " + std::to_string(ExitCode());
        return how + "; stderr: " + Errors();
    }
    void Signal(int signal) const { ::kill(pid, signal); }
    std::string Errors() const { return Read(err); }
    std::string Output() const { return Read(out); }

private:
    static std::string Read(const std::string& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string out;
    std::string err;
    pid_t pid = -1;
    int status = 0;
    bool done = false;
};

int Users(const std::string& dataDir) {
    SQLite::Database db(dataDir + "/" + userdata::Database::DatabaseName, SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT count(*) FROM UUser");
    return query.executeStep() ? query.getColumn(0).getInt() : -1;
}

// The title has read the user record, so the run is well under way: the row is in the file,
// however slowly the machine got there.
bool WaitForUser(const std::string& dataDir, Program& program) {
    auto until = std::chrono::steady_clock::now() + processLimit;
    while (std::chrono::steady_clock::now() < until && !program.Exited(0ms)) {
        try {
            if (fs::exists(dataDir + "/outbox.db") && Users(dataDir) == 1) {
                return true;
            }
        } catch (const SQLite::Exception&) {
            // not made yet, or being written
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string Chunk(const std::string& type, const std::string& data) {
    return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data + BigEndian(Crc32(type + data));
}

// A 4 x 4 PNG whose rows name a filter that does not exist: the decoder's library reports
// "bad adaptive filter value" in its own words.
std::string PngWithABadFilter() {
    std::string rows;
    for (int y = 0; y < 4; ++y) {
        rows += '\x07' + std::string(12, '\x80');
    }
    // zlib around one stored deflate block, so nothing needs compressing.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (unsigned char c : rows) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    auto size = static_cast<std::uint16_t>(rows.size());
    std::string zlib = std::string("\x78\x01\x01", 3) + static_cast<char>(size & 0xff) +
                       static_cast<char>(size >> 8) + static_cast<char>(~size & 0xff) +
                       static_cast<char>((~size >> 8) & 0xff) + rows + BigEndian((b << 16) | a);
    std::string header = BigEndian(4) + BigEndian(4) + std::string("\x08\x02\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", zlib) +
           Chunk("IEND", "");
}

// The shipped assets as links, with `damaged` replaced by `contents`.
std::string AssetsWith(const std::string& folder, const std::string& damaged, const std::string& contents) {
    const fs::path from = MIVORA_SOURCE_ASSETS;
    const fs::path to = folder + "/assets";
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else if (entry.path() != from / damaged) {
            fs::create_symlink(entry.path(), target);
        }
    }
    std::ofstream(to / damaged, std::ios::binary) << contents;
    return to.string();
}

int StoredExeCount(const std::string& dataDir) {
    SQLite::Database db(dataDir + "/" + userdata::Database::DatabaseName, SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT ExeCount FROM UUser");
    return query.executeStep() ? query.getColumn(0).getInt() : -1;
}

// A quit request in every mode: the frame ends, the stores close cleanly (no journal left
// behind, the user record kept) and the process says 0.
TEST(ProcessFaultsTest, SigtermAndSigintEndEveryHeadlessModeCleanly) {
    struct Case {
        const char* name;
        int signal;
        std::vector<std::string> args;
    };
    testing::TempDataFolder folder;
    std::string script = folder.File("long.txt");
    std::ofstream(script) << "wait 100000\n";
    const Case cases[] = {
        {"SIGTERM, plain", SIGTERM, {"--headless"}},
        {"SIGINT, plain", SIGINT, {"--headless"}},
        {"SIGTERM, autoplay", SIGTERM, {"--headless", "--autoplay=100000"}},
        {"SIGINT, script", SIGINT, {"--headless", "--script", script}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dataDir = folder.File(std::string("data-") + std::to_string(&c - cases));
        std::vector<std::string> args = c.args;
        args.push_back("--data-dir");
        args.push_back(dataDir);
        Program program(folder.path, args);
        ASSERT_TRUE(WaitForUser(dataDir, program)) << program.Errors();
        program.Signal(c.signal);
        ASSERT_TRUE(program.Exited(processLimit)) << "a quit request must end the run";
        EXPECT_EQ(program.ExitCode(), 0) << program.Errors();
        EXPECT_EQ(Users(dataDir), 1);
        EXPECT_FALSE(fs::exists(dataDir + "/default.db-journal"));
        EXPECT_FALSE(fs::exists(dataDir + "/outbox.db-journal"));
    }
}

// One data folder, one app: a second start says so and leaves the folder alone, and whatever
// the timing, no user is split and no count is lost.
TEST(ProcessFaultsTest, TwoRunsOnOneFolderNeverSplitTheUserOrLoseACount) {
    testing::TempDataFolder folder;
    std::string dataDir = folder.File("data");
    {
        Program first(folder.path, {"--headless", "--data-dir", dataDir}, "first");
        ASSERT_TRUE(WaitForUser(dataDir, first)) << first.Errors();
        Program second(folder.path, {"--headless", "--autoplay=1", "--data-dir", dataDir}, "second");
        ASSERT_TRUE(second.Exited(processLimit));
        EXPECT_EQ(second.ExitCode(), 1);
        EXPECT_NE(second.Errors().find("is in use by another Mivora"), std::string::npos) << second.Errors();
        first.Signal(SIGTERM);
        ASSERT_TRUE(first.Exited(processLimit));
    }
    // Started together, over and over: each that plays counts every round it played.
    int played = 0;
    for (int i = 0; i < 4; ++i) {
        Program a(folder.path, {"--headless", "--autoplay=1", "--seed=1", "--data-dir", dataDir}, "a");
        Program b(folder.path, {"--headless", "--autoplay=1", "--seed=2", "--data-dir", dataDir}, "b");
        for (Program* p : {&a, &b}) {
            ASSERT_TRUE(p->Exited(processLimit));
            if (p->ExitCode() == 0) {
                played += 1;
            } else {
                EXPECT_EQ(p->ExitCode(), 1);
                EXPECT_NE(p->Errors().find("is in use by another Mivora"), std::string::npos) << p->Errors();
            }
        }
    }
    EXPECT_GE(played, 4);
    EXPECT_EQ(Users(dataDir), 1);
    EXPECT_EQ(StoredExeCount(dataDir), played);
}

// The terminal shows the app's own "mivora: " lines and nothing else: what a library prints
// about a damaged picture goes to the log.
TEST(ProcessFaultsTest, ALibrarysOwnLinesGoToTheLogAndOnlyTheAppsReachTheTerminal) {
    testing::TempDataFolder folder;
    std::string assets = AssetsWith(folder.path, "Images/Title/title_logo.png", PngWithABadFilter());
    std::string dataDir = folder.File("data");
    fs::create_directories(dataDir);
    // Readable by others, so the app refuses it and says so: one line of its own.
    std::ofstream(dataDir + "/settings.json") << "{}";
    fs::permissions(dataDir + "/settings.json", fs::perms::owner_read | fs::perms::owner_write |
                                                    fs::perms::group_read | fs::perms::others_read);
    std::string log = folder.File("run.log");
    Program program(folder.path, {"--headless", "--frames", "60", "--assets", assets, "--data-dir", dataDir,
                                  "--log", log});
    ASSERT_TRUE(program.Exited(processLimit));
    EXPECT_EQ(program.ExitCode(), 0) << program.Ending();
    std::ifstream in(log);
    std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Whether the decoder reports libpng's words itself or libpng prints them, they end in the log.
    EXPECT_NE(logged.find("bad adaptive filter value"), std::string::npos) << logged;
    std::istringstream terminal(program.Errors());
    int lines = 0;
    for (std::string line; std::getline(terminal, line); ++lines) {
        EXPECT_EQ(line.rfind("mivora: settings.json", 0), 0u) << line;
    }
    EXPECT_EQ(lines, 1) << program.Errors();
}

// Cloud keys are made on the device from its clock: whatever the clock says, each record gets a
// well-formed key of its own. Before 1970 the time is negative; past 2262 a count of nanoseconds
// in 64 bits has run over.
TEST(ProcessFaultsTest, KeysMadeUnderAClockBefore1970OrPast2262AreWellFormedAndNeverShared) {
    if (std::system("command -v faketime >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "faketime (Debian package faketime) is not installed";
    }
    // The sanitizers' runtime wants to be loaded first; the clock library comes before it here.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    testing::ScopedEnvironment environment(
        {{"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":verify_asan_link_order=0"},
         {"FAKETIME_DONT_FAKE_MONOTONIC", "1"}});
    testing::TempDataFolder folder;
    std::set<std::string> keys;
    for (const char* when : {"1969-06-01 00:00:00", "2263-01-01 00:00:00"}) {
        std::vector<std::unique_ptr<Program>> runs;
        for (const char* seed : {"1", "2"}) {
            std::string dataDir = folder.File(std::string(when).substr(0, 4) + "-" + seed);
            runs.push_back(std::make_unique<Program>(
                folder.path,
                std::vector<std::string>{"--headless", "--autoplay=1", "--seed", seed, "--data-dir", dataDir},
                dataDir.substr(folder.path.size() + 1), std::vector<std::string>{"faketime", when}));
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(when);
            ASSERT_TRUE(runs[i]->Exited(processLimit));
            ASSERT_EQ(runs[i]->ExitCode(), 0) << runs[i]->Ending();
            std::string dataDir = folder.File(std::string(when).substr(0, 4) + "-" + (i == 0 ? "1" : "2"));
            SQLite::Database outbox(dataDir + "/" + platform::cloud::Outbox::FileName, SQLite::OPEN_READONLY);
            SQLite::Statement query(outbox, "SELECT Key FROM Items WHERE Type = 1");
            ASSERT_TRUE(query.executeStep());
            std::string key = query.getColumn(0).getString();
            ASSERT_EQ(key.rfind("Results/", 0), 0u) << key;
            std::string push = key.substr(8);
            EXPECT_EQ(push.size(), 20u) << key;
            EXPECT_EQ(push.find_first_not_of(platform::cloud::PushKeyGenerator::Alphabet), std::string::npos)
                << "a byte outside the alphabet in " << key;
            EXPECT_TRUE(keys.insert(push).second) << "two devices made " << key;
        }
    }
    EXPECT_EQ(keys.size(), 4u);
}

// Gender, birth month and blood type are nobody else's business on a shared machine.
TEST(ProcessFaultsTest, TheDataFolderAndEverythingInItArePrivate) {
    testing::TempDataFolder folder;
    std::string dataDir = folder.File("data");
    Program program(folder.path, {"--headless", "--autoplay=1", "--data-dir", dataDir});
    ASSERT_TRUE(program.Exited(processLimit));
    ASSERT_EQ(program.ExitCode(), 0) << program.Errors();
    std::vector<std::string> checked;
    for (const auto& entry : fs::recursive_directory_iterator(dataDir)) {
        struct stat info {};
        ::stat(entry.path().c_str(), &info);
        EXPECT_EQ(info.st_mode & 077, 0u) << entry.path();
        checked.push_back(entry.path().filename().string());
    }
    struct stat top {};
    ::stat(dataDir.c_str(), &top);
    EXPECT_EQ(top.st_mode & 0777, 0700u);
    EXPECT_GE(checked.size(), 4u) << "default.db, outbox.db, Capture and its screenshot at least";
}

// The network library and everything it pulls in (TLS, logins) is loaded only by a run that
// has a database to talk to; an offline run never maps it.
TEST(ProcessFaultsTest, OnlyARunWithCloudSettingsLoadsTheNetworkLibrary) {
    struct Case {
        const char* name;
        const char* databaseUrl;
        const char* checked; // the log line that says the cloud client's check has run
        bool loads;
    };
    testing::TempDataFolder folder;
    for (const Case& c : {Case{"offline", "", "Could not resolve all Firebase dependencies", false},
                          Case{"with a database", "http://127.0.0.1:9/", "LogEvent: app_open", true}}) {
        SCOPED_TRACE(c.name);
        std::string script = folder.File(std::string(c.name) + ".txt");
        std::ofstream(script) << "wait-log \"" << c.checked << "\" 30\nquit\n";
        std::string dataDir = folder.File(std::string("data-") + c.name);
        ::setenv("LD_DEBUG", "files", 1);
        ::setenv("MIVORA_DATABASE_URL", c.databaseUrl, 1);
        Program program(folder.path, {"--headless", "--data-dir", dataDir, "--script", script});
        ::unsetenv("LD_DEBUG");
        ::unsetenv("MIVORA_DATABASE_URL");
        ASSERT_TRUE(program.Exited(processLimit));
        std::string loader = program.Errors();
        ASSERT_EQ(program.ExitCode(), 0) << loader.substr(loader.size() > 2000 ? loader.size() - 2000 : 0);
        ASSERT_NE(loader.find("calling init:"), std::string::npos) << "the loader said nothing";
        EXPECT_EQ(loader.find("libcurl") != std::string::npos, c.loads);
    }
}

} // namespace
} // namespace mivora::faults
