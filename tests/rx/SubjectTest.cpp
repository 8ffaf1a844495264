/*
 * Checks how Subject and AsyncSubject pass values and endings to their subscribers. The tests
 * subscribe a Recorder or a lambda, push values and an end, and compare what was seen. Whether a
 * subscriber joins before or after a value or the end decides what it gets. Delivery happens
 * inside the call that sends the event, so no scheduler is set up.
 */
#include "rx/RxTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace mivora::rx {
namespace {

using testing::Events;
using testing::Recorder;

std::exception_ptr Failure(const char* text) {
    return std::make_exception_ptr(std::runtime_error(text));
}

TEST(SubjectTest, DeliversToPresentSubscribersOnlyAndEndsOnce) {
    Subject<int> subject;
    Recorder<int> early;
    subject.AsObservable().Subscribe(early.Sink());
    subject.OnNext(1);
    Recorder<int> later;
    subject.AsObservable().Subscribe(later.Sink());
    subject.OnNext(2);
    subject.OnCompleted();
    // The completion has ended the subject, so this value and the error after it leave no mark,
    // and no observer stays registered.
    subject.OnNext(3);
    subject.OnError(Failure("ignored"));
    EXPECT_EQ(early.Events(), (Events{"1", "2", "C"}));
    EXPECT_EQ(later.Events(), (Events{"2", "C"}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(SubjectTest, LateSubscriberReceivesOnlyTheEnd) {
    struct Case {
        const char* name;
        void (*end)(const Subject<int>&);
        Events expected;
    };
    const Case cases[] = {
        {"completed", [](const Subject<int>& s) { s.OnCompleted(); }, {"C"}},
        {"failed", [](const Subject<int>& s) { s.OnError(Failure("boom")); }, {"E:boom"}},
    };
    for (const auto& c : cases) {
        Subject<int> subject;
        subject.OnNext(1);
        c.end(subject);
        Recorder<int> late;
        subject.AsObservable().Subscribe(late.Sink());
        EXPECT_EQ(late.Events(), c.expected) << c.name;
    }
}

TEST(AsyncSubjectTest, HandsTheLastValueOnlyWhenCompleted) {
    AsyncSubject<int> subject;
    Recorder<int> early;
    subject.AsObservable().Subscribe(early.Sink());
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_TRUE(early.Events().empty()) << "nothing may arrive before the completion";
    // Completion releases the held 2, then the end. The later 3 and the second completion change
    // nothing, and a subscriber arriving afterwards gets the same pair.
    subject.OnCompleted();
    subject.OnNext(3);
    subject.OnCompleted();
    Recorder<int> late;
    subject.AsObservable().Subscribe(late.Sink());
    EXPECT_EQ(early.Events(), (Events{"2", "C"}));
    EXPECT_EQ(late.Events(), (Events{"2", "C"}));
}

TEST(AsyncSubjectTest, EndsWithoutValueOrWithError) {
    AsyncSubject<int> empty;
    empty.OnCompleted();
    Recorder<int> a;
    empty.AsObservable().Subscribe(a.Sink());
    EXPECT_EQ(a.Events(), (Events{"C"}));

    AsyncSubject<int> failing;
    Recorder<int> b;
    failing.AsObservable().Subscribe(b.Sink());
    failing.OnNext(1);
    // An error discards the held 1, and the completion after it cannot replace the error for late
    // subscribers.
    failing.OnError(Failure("broken"));
    failing.OnCompleted();
    Recorder<int> c;
    failing.AsObservable().Subscribe(c.Sink());
    EXPECT_EQ(b.Events(), (Events{"E:broken"}));
    EXPECT_EQ(c.Events(), (Events{"E:broken"}));
}

// Callbacks that change the subscriber list while the subject walks it: the walk must neither
// skip nor repeat anyone, a disposed subscriber gets nothing more, a new one waits for the next value.
TEST(SubjectTest, SubscribingAndDisposingFromCallbacksIsSafe) {
    Subject<int> subject;
    Events seen;
    Disposable second;
    Disposable first = subject.AsObservable().Subscribe([&](int v) {
        seen.push_back("first " + std::to_string(v));
        // second comes after first in this walk, so it must miss the 1 although the walk has
        // begun. Only the new subscriber is left for the 2.
        second.Dispose();
        // The next line still uses this closure's captures, so the closure has to outlive its own
        // disposal.
        first.Dispose();
        subject.AsObservable().Subscribe([&](int w) { seen.push_back("new " + std::to_string(w)); });
    });
    second = subject.AsObservable().Subscribe([&](int v) { seen.push_back("second " + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen, (Events{"first 1", "new 2"}));
}

TEST(SubjectTest, ASubscriberMayDropTheLastReferenceToItsSubjectWhileBeingCalled) {
    auto subject = std::make_unique<Subject<int>>();
    int seen = 0;
    subject->AsObservable().Subscribe([&](int) {
        ++seen;
        // This destroys the Subject while its OnNext is still running, so the delivery must not
        // touch the object afterwards.
        subject.reset();
    });
    subject->OnNext(1);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(subject, nullptr);
}

TEST(SubjectTest, ServesAsASinkForCodeThatTakesAnObserver) {
    Subject<Unit> subject;
    Recorder<Unit> recorder;
    subject.AsObservable().Subscribe(recorder.Sink());
    // Events sent through the sink must reach subscribers just as calls on the subject do.
    ObserverPtr<Unit> sink = subject.AsObserver();
    sink->OnNext(Unit{});
    sink->OnCompleted();
    EXPECT_EQ(recorder.Events(), (Events{"u", "C"}));
}

} // namespace
} // namespace mivora::rx
