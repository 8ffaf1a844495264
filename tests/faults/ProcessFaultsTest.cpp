#include "platform/cloud/Outbox.h"
#include "support/TempDataFolder.h"
#include "userdata/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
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

// The real program, started with `args`, its output going to files in `folder`.
class Program {
public:
    Program(const std::string& folder, std::vector<std::string> args, const std::string& name = "run")
        : out(folder + "/" + name + ".out"), err(folder + "/" + name + ".err") {
        args.insert(args.begin(), MIVORA_BINARY);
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
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~Program() {
        if (pid > 0 && !Exited(0ms)) {
            ::kill(pid, SIGKILL);
            Exited(5s);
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

// The title has read the user record, so the run is well under way.
bool WaitForUser(const std::string& dataDir, Program& program) {
    auto until = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < until && !program.Exited(0ms)) {
        if (fs::exists(dataDir + "/default.db") && fs::exists(dataDir + "/outbox.db")) {
            std::this_thread::sleep_for(200ms);
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

int Users(const std::string& dataDir) {
    SQLite::Database db(dataDir + "/" + userdata::Database::DatabaseName, SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT count(*) FROM UUser");
    return query.executeStep() ? query.getColumn(0).getInt() : -1;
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
        ASSERT_TRUE(program.Exited(5s)) << "a quit request must end the run";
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
        ASSERT_TRUE(second.Exited(20s));
        EXPECT_EQ(second.ExitCode(), 1);
        EXPECT_NE(second.Errors().find("is in use by another Mivora"), std::string::npos) << second.Errors();
        first.Signal(SIGTERM);
        ASSERT_TRUE(first.Exited(5s));
    }
    // Started together, over and over: each that plays counts every round it played.
    int played = 0;
    for (int i = 0; i < 4; ++i) {
        Program a(folder.path, {"--headless", "--autoplay=2", "--seed=1", "--data-dir", dataDir}, "a");
        Program b(folder.path, {"--headless", "--autoplay=2", "--seed=2", "--data-dir", dataDir}, "b");
        for (Program* p : {&a, &b}) {
            ASSERT_TRUE(p->Exited(60s));
            if (p->ExitCode() == 0) {
                played += 2;
            } else {
                EXPECT_EQ(p->ExitCode(), 1);
                EXPECT_NE(p->Errors().find("is in use by another Mivora"), std::string::npos) << p->Errors();
            }
        }
    }
    EXPECT_GE(played, 8);
    EXPECT_EQ(Users(dataDir), 1);
    EXPECT_EQ(StoredExeCount(dataDir), played);
}

// Gender, birth month and blood type are nobody else's business on a shared machine.
TEST(ProcessFaultsTest, TheDataFolderAndEverythingInItArePrivate) {
    testing::TempDataFolder folder;
    std::string dataDir = folder.File("data");
    Program program(folder.path, {"--headless", "--autoplay=1", "--data-dir", dataDir});
    ASSERT_TRUE(program.Exited(60s));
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

} // namespace
} // namespace mivora::faults

namespace mivora::faults {
namespace {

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
        ASSERT_TRUE(program.Exited(60s));
        std::string loader = program.Errors();
        ASSERT_EQ(program.ExitCode(), 0) << loader.substr(loader.size() > 2000 ? loader.size() - 2000 : 0);
        ASSERT_NE(loader.find("calling init:"), std::string::npos) << "the loader said nothing";
        EXPECT_EQ(loader.find("libcurl") != std::string::npos, c.loads);
    }
}

} // namespace
} // namespace mivora::faults
