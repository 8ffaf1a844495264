/*
 * Tests IfAlive, which wraps a callable so that it reaches a component only while that component
 * lives. A live target gets the call with its arguments; a destroyed one leads to a default
 * result, a given fallback value or a fallback function. The fixture makes one entity with a
 * Tally, and the tests destroy it between calls, both before and after the frame that frees it.
 */
#include "engine/IfAlive.h"
#include "EngineFixture.h"
#include "engine/Entity.h"
#include "rx/Return.h"
#include "rx/Subject.h"

#include <string>
#include <vector>

namespace mivora::engine {
namespace {

class Tally : public Component {
public:
    std::vector<int> seen;
};

class IfAliveTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->Scenes().RegisterBuilder("Main", [](Scene) {});
        engine->Scenes().LoadFirstScene("Main");
        entity = engine->CreateEntity("Tally");
        tally = entity->AddComponent<Tally>();
    }

    Entity* entity = nullptr;
    Tally* tally = nullptr;
};

TEST_F(IfAliveTest, PassesTheObjectAndTheArgumentsWhileItLives) {
    auto add = IfAlive(tally, [](Tally& t, int a, int b) {
        t.seen.push_back(a + b);
        return static_cast<int>(t.seen.size());
    });
    EXPECT_EQ(add(2, 3), 1);
    EXPECT_EQ(add(4, 5), 2);
    EXPECT_EQ(tally->seen, (std::vector<int>{5, 9}));
}

// Destroying marks the object at once, so a callback later in the same frame already does
// nothing; after the frame has freed it the callback still holds nothing that dangles.
TEST_F(IfAliveTest, DoesNothingOnceTheObjectIsDestroyedAndAfterItIsFreed) {
    int bodyRuns = 0;
    auto record = IfAlive(tally, [&bodyRuns](Tally&, int) { ++bodyRuns; });
    // This one returns a value, so without a fallback a dead target has to yield something: the
    // asserts below expect 0, the value-initialized int.
    auto count = IfAlive(tally, [&bodyRuns](Tally&) { return ++bodyRuns; });
    engine->Destroy(entity);
    record(1);
    EXPECT_EQ(count(), 0);
    Frames(1);
    // Confirms that the entity is gone after the frame, so the calls that follow test the state
    // after freeing.
    ASSERT_EQ(engine->Find("Tally"), nullptr);
    record(2);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(bodyRuns, 0);
}

TEST_F(IfAliveTest, AGoneObjectGetsTheFallbackValueOrTheFallbackFunctionInstead) {
    // A plain fallback value ignores the arguments: "a-" gives "a-live" before the destroy and
    // just "gone" after it.
    auto name = IfAlive(
        tally, [](Tally&, const std::string& prefix) { return prefix + "live"; }, std::string("gone"));
    // A fallback function receives the same arguments, so the prefix is kept and "b-" gives
    // "b-gone".
    auto echo = IfAlive(
        tally, [](Tally&, const std::string& prefix) { return prefix + "live"; },
        [](const std::string& prefix) { return prefix + "gone"; });
    // The live branch would never emit, so the 7 seen at the end can only come from the fallback
    // stream.
    auto stream = IfAlive(
        tally, [](Tally&) { return rx::Never<int>(); }, rx::Return(7));
    std::vector<int> letGo;
    // Shows a value being handed elsewhere when its receiver is gone: 1 goes to the tally and 2 to
    // letGo.
    auto release = IfAlive(
        tally, [](Tally& t, int v) { t.seen.push_back(v); }, [&letGo](int v) { letGo.push_back(v); });
    release(1);
    EXPECT_EQ(name("a-"), "a-live");
    EXPECT_EQ(echo("b-"), "b-live");
    engine->Destroy(entity);
    EXPECT_EQ(name("a-"), "gone");
    EXPECT_EQ(echo("b-"), "b-gone");
    release(2);
    EXPECT_EQ(tally->seen, (std::vector<int>{1}));
    EXPECT_EQ(letGo, (std::vector<int>{2}));
    std::vector<int> values;
    stream().Subscribe([&values](const int& v) { values.push_back(v); });
    EXPECT_EQ(values, (std::vector<int>{7}));
}

TEST_F(IfAliveTest, AStreamThatOutlivesItsSubscriberStopsReachingIt) {
    rx::Subject<int> numbers;
    auto subscription =
        numbers.AsObservable().Subscribe(IfAlive(tally, [](Tally& t, const int& v) { t.seen.push_back(v); }));
    numbers.OnNext(1);
    // Taken while the component lives. It may be read after Destroy because the memory stays until
    // the frame ends, but no longer after Frames(1).
    std::vector<int>* seen = &tally->seen;
    EXPECT_EQ(*seen, (std::vector<int>{1}));
    engine->Destroy(entity);
    numbers.OnNext(2);
    EXPECT_EQ(*seen, (std::vector<int>{1}));
    Frames(1);
    // The subscription is still active and the component is freed, so this would touch dead memory
    // if the wrapper did not check first.
    numbers.OnNext(3);
    subscription.Dispose();
}

} // namespace
} // namespace mivora::engine
