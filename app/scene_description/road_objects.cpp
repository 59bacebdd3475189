#include "app/scene_description/road_objects.h"
#include "app/scene_description/served_button.h"

#include <memory>
#include <string>

#include "board/scene/board_scene.h"
#include "engine/scene/director.h"
#include "engine/scene/text.h"
#include "engine/scene/timeline.h"

namespace Lettora::Scripts::Runtime::SceneDescription {
namespace {

using namespace engine::scene;

// The loading bar's fill is driven by the loading controller through its
// time; one second of timeline stands for the whole bar.
constexpr double kProgressBarSeconds = 1.0;

}  // namespace

void BuildLoadingMenu(SceneBuilder& b, GameObject& root) {
  GameObject& bar = b.Ui("ProgressBar", root, UiRect::At({0, -600}, {800, 60}));
  b.Bind("LoadingMenu/ProgressBar/Text", b.AddText(bar, "Text", UiRect::Stretch(), "0%"));
  auto asset = std::make_shared<TimelineAsset>("ProgressBarTimeline");
  asset->SetFixedDuration(kProgressBarSeconds);
  auto& director = b.Object("ProgressBarTimeline", &root).AddComponent<PlayableDirector>();
  director.SetPlayOnAwake(false);
  director.SetExtrapolationMode(DirectorWrapMode::Hold);
  director.SetPlayableAsset(asset);
  b.Bind("LoadingMenu/ProgressBarTimeline", director);
}

void BuildInGameMenu(SceneBuilder& b, GameObject& root) {
  AddServedButton(b, root, "PauseButton", "InGameMenu/PauseButton", {-420, 860}, {120, 120});
}

void BuildPauseMenu(SceneBuilder& b, GameObject& root) {
  AddServedButton(b, root, "ResumeButton", "PauseMenu/ResumeButton", {0, 0}, {500, 160});
}

void BuildThemeMenu(SceneBuilder& b, GameObject& root) {
  AddServedButton(b, root, "BackButton", "Menu/Themes/BackButton", {-420, 860}, {120, 120});
}

void BuildBoard(SceneBuilder& b) {
  Proto::BoardSceneOptions options;
  // Plain buttons: the feedback buttons' vibrations are not built yet.
  options.makeButton = [](SceneBuilder& builder, GameObject& parent, const std::string& name, const std::string& id) {
    auto& served = AddServedButton(builder, parent, name, id, {0, 0}, {120, 120});
    return served.Shared<ServedButton>();
  };
  Proto::BuildBoardObjects(b, options);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
