/*
 * Boots the app headless, runs it until the title scene wakes, and reads the hand-over from the
 * entry scene off the order of lines in the session's log.
 */
#include "app/HeadlessSession.h"
#include "engine/Engine.h"
#include "framework/SceneChanger.h"

#include <gtest/gtest.h>

namespace mivora {
namespace {

TEST(StartupTest, EntryHandsOverToTitleInOrder) {
    app::HeadlessSession session;
    ASSERT_TRUE(session.Booted());
    auto& log = session.Log();
    ASSERT_TRUE(session.RunUntil([&] { return log.Contains("OnSceneAwake TitleScene"); }, 5.0));

    int init = log.Find("FirebaseConnerctor.Init");
    int awake = log.Find("OnSceneAwake EntryScene");
    int destroyed = log.Find("Mivora.Entry.EntryScene is destoryed.");
    int unloaded = log.Find("OnSceneUnLoaded: Entry");
    int loaded = log.Find("OnSceneLoaded: Title");
    // With init at least 0 and each later position above the one before, a negative position
    // anywhere in the chain fails as well.
    ASSERT_GE(init, 0);
    EXPECT_LT(init, awake);
    EXPECT_LT(awake, destroyed);
    EXPECT_LT(destroyed, unloaded);
    EXPECT_LT(unloaded, loaded);
    EXPECT_EQ(log.Count("FirebaseConnerctor.Init"), 1);
    EXPECT_FALSE(log.Contains("OnSceneLoaded: Common"));
    EXPECT_TRUE(session.Engine().Scenes().GetSceneByName("Common").IsValid());
    EXPECT_EQ(session.Engine().Scenes().GetActiveScene().Name(), "Title");

    // The transition filters wait, hidden, on the system canvas.
    ASSERT_TRUE(session.Frames(2));
    EXPECT_EQ(session.Engine().Find("/SystemCanvas/FadePanel"), nullptr);
    EXPECT_EQ(session.Engine().Find("/SystemCanvas/ScalePanel"), nullptr);
    // Find passes over hidden objects, so its null could also mean a missing panel; the true here
    // makes FindAll count inactive ones too, and exactly one must exist.
    EXPECT_EQ(session.Engine().FindAll("/SystemCanvas/ScalePanel", true).size(), 1u);
    EXPECT_FALSE(framework::SceneChanger::Instance()->IsTransitioning());
}

} // namespace
} // namespace mivora
