/*
 * Pins down the contract of the stream operators: which events come out, in what order, and when a
 * chain lets go of its sources. Subjects are pushed by hand and a Recorder turns what arrives into
 * short texts: the value, "u" for a unit, "C" for completion and "E:" with the message for an
 * error. Everything runs synchronously, so each expectation can follow directly on the push that
 * causes it. HasObservers is the check for leaks: a finished, failed or disposed chain must have
 * left its subjects.
 */
#include "rx/RxTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace mivora::rx {
namespace {

using testing::Events;
using testing::Recorder;
using testing::UnhandledErrors;

// Wraps the text in a runtime_error without throwing, so it can be handed to OnError and read back
// as the message.
std::exception_ptr Failure(const char* text) {
    return std::make_exception_ptr(std::runtime_error(text));
}

// Each case pushes 1, 2, 3 and then the given end into a subject and reads the operator's output.
TEST(OperatorTest, ValueOperatorsOnOneInput) {
    // First and Take(2) are complete before the input ends, so the remaining pushes and the given
    // end must add nothing. Last holds its value back until completion, and so on an error the 3
    // is dropped and only the error arrives.
    struct Case {
        const char* name;
        std::function<Observable<int>(Observable<int>)> apply;
        bool fail;
        Events expected;
    };
    const Case cases[] = {
        {"Map",
         [](Observable<int> s) { return s.Map([](int v) { return v * 10; }); },
         false,
         {"10", "20", "30", "C"}},
        {"Filter",
         [](Observable<int> s) { return s.Filter([](int v) { return v != 2; }); },
         false,
         {"1", "3", "C"}},
        {"First", [](Observable<int> s) { return s.First(); }, false, {"1", "C"}},
        {"Take(2)", [](Observable<int> s) { return s.Take(2); }, false, {"1", "2", "C"}},
        {"Last", [](Observable<int> s) { return s.Last(); }, false, {"3", "C"}},
        {"Map passes errors",
         [](Observable<int> s) { return s.Map([](int v) { return -v; }); },
         true,
         {"-1", "-2", "-3", "E:end"}},
        {"Last on error", [](Observable<int> s) { return s.Last(); }, true, {"E:end"}},
        {"selector throws",
         [](Observable<int> s) {
             // An exception from the selector becomes the stream's error: 1 passes, 2 ends the
             // chain, and neither 3 nor the completion is seen.
             return s.Map([](int v) {
                 if (v == 2) {
                     throw std::runtime_error("no two");
                 }
                 return v;
             });
         },
         false,
         {"1", "E:no two"}},
    };
    for (const auto& c : cases) {
        Subject<int> input;
        Recorder<int> out;
        c.apply(input.AsObservable()).Subscribe(out.Sink());
        for (int v : {1, 2, 3}) {
            input.OnNext(v);
        }
        c.fail ? input.OnError(Failure("end")) : input.OnCompleted();
        EXPECT_EQ(out.Events(), c.expected) << c.name;
        EXPECT_FALSE(input.HasObservers()) << c.name << ": a finished chain must let go of its source";
    }
}

TEST(OperatorTest, TapRunsBeforeTheValueGoesOn) {
    Events order;
    ReturnUnit().Tap([&](Unit) { order.push_back("tap"); }).Subscribe([&](Unit) { order.push_back("next"); });
    EXPECT_EQ(order, (Events{"tap", "next"}));
}

// The values themselves are swallowed. Two go in, and one unit comes out only on completion.
TEST(OperatorTest, AsSingleUnitDeliversOneValueWhenTheSourceCompletes) {
    Subject<int> input;
    Recorder<Unit> out;
    input.AsObservable().AsSingleUnit().Subscribe(out.Sink());
    input.OnNext(1);
    input.OnNext(2);
    EXPECT_TRUE(out.Events().empty());
    input.OnCompleted();
    EXPECT_EQ(out.Events(), (Events{"u", "C"}));
}

// Building the stream runs nothing. Each Subscribe calls the function anew, so the second recorder
// gets 2 and not a replay of 1.
TEST(OperatorTest, ColdStreamRunsItsSubscribeFunctionPerSubscription) {
    int runs = 0;
    auto stream = Create<int>([&](ObserverPtr<int> o) {
        ++runs;
        o->OnNext(runs);
        o->OnCompleted();
    });
    EXPECT_EQ(runs, 0);
    Recorder<int> a, b;
    stream.Subscribe(a.Sink());
    stream.Subscribe(b.Sink());
    EXPECT_EQ(a.Events(), (Events{"1", "C"}));
    EXPECT_EQ(b.Events(), (Events{"2", "C"}));
}

TEST(OperatorTest, NothingArrivesAfterDisposal) {
    Subject<int> input;
    Recorder<int> out;
    // The Map in between makes sure disposal travels through an operator to the subject and does
    // not merely silence the end.
    Disposable d = input.AsObservable().Map([](int v) { return v; }).Subscribe(out.Sink());
    input.OnNext(1);
    d.Dispose();
    input.OnNext(2);
    input.OnCompleted();
    EXPECT_EQ(out.Events(), (Events{"1"}));
    EXPECT_FALSE(input.HasObservers());
    EXPECT_TRUE(d.IsDisposed());
}

TEST(OperatorTest, FirstLetsGoOfEverythingUpstream) {
    Subject<int> input;
    Recorder<int> out;
    // A subject keeps nothing for later subscribers, so this 5 is lost and the first value seen is
    // 8.
    input.OnNext(5);
    Disposable d = Return(7).FlatMap([&](int) { return input.AsObservable(); }).First().Subscribe(out.Sink());
    input.OnNext(8);
    EXPECT_EQ(out.Events(), (Events{"8", "C"}));
    EXPECT_FALSE(input.HasObservers());
    // Nobody called Dispose here; the subscription counts as disposed because First finished it.
    EXPECT_TRUE(d.IsDisposed());
}

// The chain of a diagnosis stage: each step starts only when the previous one has delivered.
TEST(FlatMapTest, NextStreamStartsWhenThePreviousDelivers) {
    Subject<Unit> firstStep, secondStep;
    Events log;
    ReturnUnit()
        .FlatMap([&](Unit) {
            log.push_back("first started");
            return firstStep.AsObservable();
        })
        .FlatMap([&](Unit) {
            log.push_back("second started");
            return secondStep.AsObservable();
        })
        .Subscribe([&](Unit) { log.push_back("done"); }, [&] { log.push_back("C"); });
    EXPECT_EQ(log, (Events{"first started"}));
    firstStep.OnNext(Unit{});
    EXPECT_EQ(log, (Events{"first started", "second started"}));
    // The end of the first step must not end the chain while the second stream, started from its
    // value, is still open.
    firstStep.OnCompleted();
    secondStep.OnNext(Unit{});
    EXPECT_EQ(log.back(), "done");
    secondStep.OnCompleted();
    EXPECT_EQ(log, (Events{"first started", "second started", "done", "C"}));
}

// The source ends while the inner stream is open, so 4 still comes through, and completion waits
// until the inner stream has ended too.
TEST(FlatMapTest, CompletesWhenSourceAndEveryInnerHaveEnded) {
    Subject<int> source;
    Subject<int> inner;
    Recorder<int> out;
    Disposable d =
        source.AsObservable().FlatMap([&](int) { return inner.AsObservable(); }).Subscribe(out.Sink());
    source.OnNext(1);
    source.OnCompleted();
    inner.OnNext(4);
    EXPECT_EQ(out.Events(), (Events{"4"}));
    inner.OnCompleted();
    EXPECT_EQ(out.Events(), (Events{"4", "C"}));
}

// One failing inner stream ends the whole and releases the source, though the source itself never
// failed. The second half disposes from outside and expects both levels to be let go.
TEST(FlatMapTest, InnerErrorEndsEverythingAndDisposalReachesInnerStreams) {
    Subject<int> source, inner;
    Recorder<int> out;
    source.AsObservable().FlatMap([&](int) { return inner.AsObservable(); }).Subscribe(out.Sink());
    source.OnNext(1);
    inner.OnError(Failure("inner"));
    EXPECT_EQ(out.Events(), (Events{"E:inner"}));
    EXPECT_FALSE(source.HasObservers());

    Subject<int> source2, inner2;
    Disposable d = source2.AsObservable().FlatMap([&](int) { return inner2.AsObservable(); }).Subscribe();
    source2.OnNext(1);
    EXPECT_TRUE(inner2.HasObservers());
    d.Dispose();
    EXPECT_FALSE(inner2.HasObservers());
    EXPECT_FALSE(source2.HasObservers());
}

// The result follows the order of the list and not of arrival: b delivers first, yet its value
// stands second. Only the first value of a stream counts, so the 20 is ignored. With the last
// stream's first value the whole completes and leaves both subjects, although neither has ended.
TEST(WhenAllTest, DeliversOnceWhenEveryStreamHasDelivered) {
    Subject<int> a, b;
    Recorder<std::vector<int>> out;
    WhenAll(std::vector<Observable<int>>{a, b}).Subscribe(out.Sink());
    b.OnNext(2);
    b.OnNext(20);
    EXPECT_TRUE(out.Events().empty());
    a.OnNext(1);
    EXPECT_EQ(out.Events(), (Events{"[1,2]", "C"}));
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
}

// With nothing to wait for, the empty list delivers immediately, so a stage without steps does not
// hang.
TEST(WhenAllTest, EmptyListDeliversAtOnceAndErrorsEndIt) {
    Recorder<Unit> empty;
    WhenAll(std::vector<CompletionStream>{}).Subscribe(empty.Sink());
    EXPECT_EQ(empty.Events(), (Events{"u", "C"}));

    Subject<Unit> a, b;
    Recorder<Unit> failed;
    WhenAll({a, b}).Subscribe(failed.Sink());
    a.OnError(Failure("ad"));
    EXPECT_EQ(failed.Events(), (Events{"E:ad"}));
    EXPECT_FALSE(b.HasObservers());

    Subject<Unit> c, silent;
    Recorder<Unit> cut;
    WhenAll({c, silent}).Subscribe(cut.Sink());
    // This stream ends without a value, so the whole completes empty at once instead of waiting
    // for the other.
    silent.OnCompleted();
    EXPECT_EQ(cut.Events(), (Events{"C"}))
        << "a stream that ends without a value can never let the whole deliver";
}

// Both ways of failing end in the same report: an error that reaches a subscriber without an error
// handler, and an exception thrown by the value handler itself.
TEST(ErrorTest, ErrorWithoutHandlerIsReportedWithItsText) {
    UnhandledErrors unhandled;
    Throw<Unit>(Failure("disk full")).Subscribe([](Unit) {});
    Return(1).Subscribe([](int) { throw std::runtime_error("handler broke"); });
    EXPECT_EQ(unhandled.Messages(), (Events{"disk full", "handler broke"}));
}

// The exception must not escape from OnNext. The good subscriber still gets the same 1 after the
// bad one has thrown, and the bad one is gone before 2 is pushed.
TEST(ErrorTest, ThrowingSubscriberEndsItsOwnSubscriptionOnly) {
    UnhandledErrors unhandled;
    Subject<int> input;
    Events seen;
    Disposable bad = input.AsObservable().Subscribe([&](int v) {
        seen.push_back("bad " + std::to_string(v));
        throw std::logic_error("oops");
    });
    input.AsObservable().Subscribe([&](int v) { seen.push_back("good " + std::to_string(v)); });
    input.OnNext(1);
    input.OnNext(2);
    EXPECT_EQ(seen, (Events{"bad 1", "good 1", "good 2"}));
    EXPECT_EQ(unhandled.Messages(), (Events{"oops"}));
    EXPECT_TRUE(bad.IsDisposed());
}

TEST(ErrorTest, ErrorHandlerReceivesTheErrorInsteadOfTheLog) {
    UnhandledErrors unhandled;
    std::string got;
    Throw<int>(Failure("net")).Subscribe([](int) {}, [&](std::exception_ptr e) { got = ErrorMessage(e); });
    // A default-constructed Observable has no source; subscribing reports an error through the
    // handler and does not crash. The text is appended, so the final string shows that both
    // handlers ran, in order.
    Observable<int>().Subscribe([](int) {}, [&](std::exception_ptr) { got += "+empty"; });
    EXPECT_EQ(got, "net+empty");
    EXPECT_TRUE(unhandled.Messages().empty());
}

} // namespace
} // namespace mivora::rx
