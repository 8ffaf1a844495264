#include "framework/EntryProcess.h"

#include "cloud/FirebaseConnerctor.h"
#include "engine/Engine.h"

namespace mivora::framework {

using rx::Unit;

namespace {

// A changer made again after an earlier one was destroyed must neither load a second common
// scene nor start the cloud client twice in one run.
long& CloudStartedForEngine() {
    static long engineId = 0;
    return engineId;
}

} // namespace

rx::CompletionStream EntryProcess::ProcessAsObservable() {
    rx::CompletionStream loadCommon = rx::Create<Unit>([](rx::ObserverPtr<Unit> down) {
        auto& scenes = engine::Engine::Current().Scenes();
        if (scenes.GetSceneByName(CommonSceneName).IsValid()) {
            down->OnNext(Unit{});
            down->OnCompleted();
            return;
        }
        scenes.LoadSceneAsync(CommonSceneName)->OnCompleted([down](const engine::AsyncOperation&) {
            down->OnNext(Unit{});
            down->OnCompleted();
        });
    });
    return loadCommon.Tap([](const Unit&) {
        long engineId = engine::Engine::Current().Id();
        if (CloudStartedForEngine() != engineId) {
            CloudStartedForEngine() = engineId;
            cloud::FirebaseConnerctor::Instance().Init();
        }
    });
}

} // namespace mivora::framework
