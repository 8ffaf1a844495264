#include "framework/EntryProcess.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/LateAssetsWait.h"

#include <utility>

namespace mivora::framework {

using rx::Unit;

namespace {

// A changer made again after an earlier one was destroyed must neither load a second common
// scene nor start the cloud client twice in one run.
long& CloudStartedForEngine() {
    static long engineId = 0;
    return engineId;
}

std::shared_ptr<ICloudClient>& Client() {
    static std::shared_ptr<ICloudClient> client;
    return client;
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
    // On the page the common scene's fonts and pictures may still be on their way while the
    // program starts; it waits for them here, behind the page's launch screen.
    return LateAssetsWait::For(CommonSceneName)
        .FlatMap([loadCommon](const Unit&) { return loadCommon; })
        .Tap([](const Unit&) {
            long engineId = engine::Engine::Current().Id();
            if (CloudStartedForEngine() != engineId) {
                CloudStartedForEngine() = engineId;
                if (Client()) {
                    Client()->Init();
                } else {
                    engine::Log::Info("EntryProcess: no cloud client to start; the run stays offline");
                }
            }
        });
}

void EntryProcess::CloudClient(std::shared_ptr<ICloudClient> client) {
    Client() = std::move(client);
}

} // namespace mivora::framework
