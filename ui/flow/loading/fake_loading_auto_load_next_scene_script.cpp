/*
 * Waits a fixed number of end-of-frame passes and then asks for the next scene; destroying the
 * component cancels the waiting.
 */
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

#include <utility>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/waits.h"

namespace Loading {

void FakeLoadingAutoLoadNextSceneScript::Start() { LoadNextScene(destroyed_.Token()).Forget(); }

void FakeLoadingAutoLoadNextSceneScript::OnDestroy() { destroyed_.Cancel(); }

engine::tasks::Task<> FakeLoadingAutoLoadNextSceneScript::LoadNextScene(engine::tasks::CancellationToken token) {
  // Fetched before the first wait and kept in the coroutine, so the load request does not go back
  // to the component.
  engine::scene::SceneManager& scenes = GetScene().Manager();
  for (int i = 0; i < FramesBeforeHandOver; ++i) co_await engine::tasks::WaitForEndOfFrame(token);
  // The load destroys this component; nothing of it is touched afterwards.
  co_await scenes.LoadSceneAsync(NextSceneIndex);
}

}  // namespace Loading
