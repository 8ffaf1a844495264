/*
 * Tests scripts from text to exit code. Script::Parse turns source into numbered commands or an
 * error with its line; ScriptRunner then carries the commands out against a booted application,
 * returning 0 when they succeed and 1 with a message when one fails. The fixture boots a fresh
 * headless session on the demo scene for each test, so taps, log lines and time are real ones of
 * that engine. The last test goes through Application itself, where a script that does not parse
 * gives exit code 2.
 */
#include "app/Script.h"
#include "app/Application.h"
#include "app/Finger.h"
#include "app/HeadlessSession.h"
#include "app/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Files.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rectangle.h"
#include "scenes/DemoScene.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mivora::app {
namespace {

TEST(ScriptTest, ALineThatCannotBeParsedIsNamedByItsNumber) {
    struct Case {
        std::string source;
        int line;
    };
    // The cases fix the limits of the grammar: a wait may not be negative, a frame count must be
    // whole, a wait-for limit of 0 is refused and its target is a single word, and after a closing
    // quote only a number may follow.
    std::vector<Case> cases = {
        {"tapp PlayButton", 1},
        {"# comment\n\nwait", 3},
        {"wait soon", 1},
        {"wait -1", 1},
        {"frames 1.5", 1},
        {"frames 2\nwait-for", 2},
        {"wait-for A B 5", 1},
        {"wait-for A 0", 1},
        {"wait-log \"unterminated 3", 1},
        {"wait-log \"text\" soon", 1},
        {"tap", 1},
        {"tap two targets", 1},
        {"screenshot", 1},
        {"expect-log", 1},
        {"quit now", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        auto parsed = Script::Parse(c.source);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.errorLine, c.line);
        EXPECT_FALSE(parsed.error.empty());
    }
}

TEST(ScriptTest, ParsesEveryCommandWithItsArguments) {
    auto parsed = Script::Parse("  # setup\n"
                                "wait 0.5\n"
                                "frames 3\n"
                                "wait-for AnswerTwo/Answer0\n"
                                "wait-for /SystemCanvas/FadePanel 2.5\n"
                                "wait-log OpenURL: https://example.com 4\n"
                                "wait-log \"ColorType: 3\" 1\n"
                                "wait-log ExeCount 12 of them\n"
                                "tap Answer0\n"
                                "expect-log <color=#ff0000>赤</color>\n"
                                "expect-no-log Error\n"
                                "screenshot shots/title.png\n"
                                "quit\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    using C = Script::Commands;
    const auto& c = parsed.commands;
    ASSERT_EQ(c.size(), 12u);
    EXPECT_EQ(c[0].command, C::Wait);
    EXPECT_EQ(c[0].number, 0.5);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].number, 3.0);
    EXPECT_EQ(c[2].text, "AnswerTwo/Answer0");
    // No limit was written on this line, so the default is filled in.
    EXPECT_EQ(c[2].number, Script::DefaultLimitSeconds);
    EXPECT_EQ(c[3].number, 2.5);
    EXPECT_EQ(c[4].text, "OpenURL: https://example.com");
    // An unquoted text gives up its last word when that is a number: the 4 becomes the limit and
    // the address stays the text.
    EXPECT_EQ(c[4].number, 4.0);
    // The quotes keep the 3 inside the text; without them and the trailing 1 it would be read as
    // the limit.
    EXPECT_EQ(c[5].text, "ColorType: 3");
    EXPECT_EQ(c[5].number, 1.0);
    // The 12 is not the last word, so it stays part of the text.
    EXPECT_EQ(c[6].text, "ExeCount 12 of them");
    EXPECT_EQ(c[7].command, C::Tap);
    EXPECT_EQ(c[8].text, "<color=#ff0000>赤</color>");
    EXPECT_EQ(c[9].command, C::ExpectNoLog);
    EXPECT_EQ(c[10].text, "shots/title.png");
    EXPECT_EQ(c[11].command, C::Quit);
}

// Holds a session started on the demo scene and the runner of the latest script. The runner is a
// member so that a test can still ask for LastError after Run has returned.
class ScriptRunTest : public ::testing::Test {
protected:
    ScriptRunTest() : session(DemoOptions()) {}

    // Static because the constructor calls it to build the session, before the members exist.
    static Options DemoOptions() {
        Options options;
        options.firstScene = scenes::DemoScene::Name;
        return options;
    }

    // Parses and runs a script under the name test.txt, which then heads its error messages. Each
    // call replaces the runner, so LastError speaks of the latest script only. A parse error is
    // reported with EXPECT_TRUE, since ASSERT_TRUE cannot be used in a function that returns a
    // value.
    int Run(const std::string& source) {
        auto parsed = Script::Parse(source);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        runner = std::make_unique<ScriptRunner>(session.App(), session.Log(), "test.txt", nullptr);
        return runner->Run(parsed.commands);
    }

    // Needs the demo scene to be loaded: neither the entity nor its label is checked for null.
    std::string MessageText() {
        return session.Engine().Find("Message")->GetComponent<engine::Label>()->Text();
    }

    HeadlessSession session;
    std::unique_ptr<ScriptRunner> runner;
};

// The first expect-no-log shows that the sound found later comes from the tap. The last line names
// an object that does not exist, so the result 0 also proves that quit stops the script before it.
TEST_F(ScriptRunTest, ATapPressesTheButtonThroughTheInputPath) {
    ASSERT_TRUE(session.Booted());
    EXPECT_EQ(Run("frames 1\n"
                  "expect-no-log Play:\n"
                  "tap DemoButton\n"
                  "wait-log Play: Sounds/Demo/tap 1\n"
                  "expect-log Tap: /Canvas/DemoButton\n"
                  "quit\n"
                  "tap NotReachedAfterQuit\n"),
              0)
        << runner->LastError();
    EXPECT_EQ(MessageText(), scenes::DemoScene::TappedText);
}

TEST_F(ScriptRunTest, ABlockerOnTopTakesTheScriptedTap) {
    engine::Entity* canvas = session.Engine().Find("/Canvas");
    auto* blocker = canvas->CreateChild("Blocker")->AddComponent<engine::Image>();
    // Alpha 0 makes the image invisible, yet it still takes the press, as the log line checked at
    // the end shows.
    blocker->Color({0.0f, 0.0f, 0.0f, 0.0f});
    blocker->GetRectangle().Stretch();
    EXPECT_EQ(Run("tap DemoButton\nwait-log Play: 0.5\n"), 1);
    EXPECT_NE(runner->LastError().find("test.txt:2: wait-log: no log line containing \"Play:\""),
              std::string::npos)
        << runner->LastError();
    EXPECT_NE(MessageText(), scenes::DemoScene::TappedText);
    EXPECT_TRUE(session.Log().Contains("pressed /Canvas/Blocker"));
}

TEST_F(ScriptRunTest, AFailedCommandNamesItsLineAndWhy) {
    struct Case {
        std::string source;
        std::string error;
    };
    // The last case taps the caption inside the button. Its expect-no-log fails because the press
    // reached the button and played the sound.
    std::vector<Case> cases = {
        {"frames 1\n\ntap Nothing", "test.txt:3: tap: nothing is named Nothing"},
        {"wait-for Ghost 0.5", "test.txt:1: wait-for: Ghost did not become active within 0.5 s"},
        {"expect-log never logged", "test.txt:1: expect-log: no log line contains \"never logged\""},
        {"tap Canvas/DemoButton/Caption\nexpect-no-log Play:",
         "test.txt:2: expect-no-log: a log line contains \"Play:\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        double before = session.Engine().Time();
        EXPECT_EQ(Run(c.source), 1);
        // Only the beginning is compared, so a message may go on with further detail.
        EXPECT_EQ(runner->LastError().substr(0, c.error.size()), c.error);
        if (c.source.rfind("wait-for", 0) == 0) {
            // The limit runs on engine time, which moves in whole frames, so the wait may miss 0.5
            // by up to one frame of 1/60 s; the 1e-9 absorbs rounding.
            EXPECT_NEAR(session.Engine().Time() - before, 0.5, 1.0 / 60.0 + 1e-9);
        }
    }
}

// A target may leave out the front of its path, but each segment it gives must be a complete name.
// Several active matches are an error rather than a choice of the first.
TEST_F(ScriptRunTest, TargetsAreFoundByNameOrPartialPathAmongActiveObjects) {
    engine::Engine& engine = session.Engine();
    std::string why;
    EXPECT_NE(Finger::Find(engine, "DemoButton/Caption", why), nullptr) << why;
    EXPECT_NE(Finger::Find(engine, "/Canvas/DemoButton", why), nullptr) << why;
    EXPECT_EQ(Finger::Find(engine, "Button/Caption", why), nullptr) << "segments match whole names";
    engine::Entity* canvas = engine.Find("/Canvas");
    engine::Entity* first = canvas->CreateChild("Twin");
    engine::Entity* second = canvas->CreateChild("Twin");
    EXPECT_EQ(Finger::Find(engine, "Twin", why), nullptr);
    EXPECT_NE(why.find("ambiguous"), std::string::npos) << why;
    // With one twin inactive the name is no longer ambiguous, because inactive objects do not
    // compete with active ones.
    second->SetActive(false);
    EXPECT_EQ(Finger::Find(engine, "Twin", why), first) << "the active one of several";
    first->SetActive(false);
    EXPECT_EQ(Finger::Find(engine, "Twin", why), nullptr);
    // The reason tells an inactive target apart from one that does not exist.
    EXPECT_NE(why.find("not active"), std::string::npos) << why;
    EXPECT_EQ(Run("tap Twin"), 1);
}

TEST_F(ScriptRunTest, AScreenshotIsWrittenAsPng) {
    std::string file = engine::Files::Combine(session.DataDir(), "shots/demo.png");
    EXPECT_EQ(Run("screenshot " + file), 0) << runner->LastError();
    auto bytes = engine::Files::ReadAll(file);
    ASSERT_TRUE(bytes);
    // A PNG file starts with the byte 0x89, followed by the letters PNG, so the comparison skips
    // the first byte.
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
}

// Exit code 2 means that the script could not be parsed, 1 that a command failed while running.
// The two runs use the same options and differ only in the content of the script file.
TEST(ScriptExitTest, AnUnparsableScriptExitsWithTwoBeforeTheAppStarts) {
    mivora::testing::TempFolder dir;
    std::string script = dir.Path("bad.txt");
    ASSERT_TRUE(engine::Files::WriteAllAtomic(script, "frames 1\nbogus command\n"));
    Options options;
    options.headless = true;
    options.dataDir = dir.Path("data");
    options.scriptFile = script;
    Application app(options);
    ::testing::internal::CaptureStderr();
    int code = app.Run();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("bad.txt:2: unknown command \"bogus\""), std::string::npos) << err;
    // The data folder was named in the options but never created, which shows that the run ended
    // before the application set itself up.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("data"))) << "nothing ran";

    ASSERT_TRUE(engine::Files::WriteAllAtomic(script, "frames 2\ntap Nobody\n"));
    Application second(options);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(second.Run(), 1);
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bad.txt:2: tap: nothing is named Nobody"), std::string::npos) << err;
}

} // namespace
} // namespace mivora::app
