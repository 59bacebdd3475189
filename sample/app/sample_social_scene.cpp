#include "sample/app/sample_social_scene.h"

#include <string>

#include "sample/features/leaderboard/sample_leaderboard_scene.h"
#include "sample/features/profile/sample_profile_scene.h"
#include "sample/root/game_screen_scene.h"

namespace SampleGame::Scripts::SceneDescription {

using namespace engine::scene;

namespace {

/// A home screen button, bound under "SplashMenu/<name>".
void AddHomeButton(SceneBuilder& b, GameObject& root, const std::string& name, const std::string& label, engine::core::Vector2 at) {
  Button& button = Game::AddSampleButton(b, root, name, label, UiRect::At(at, {400, 120}), 36);
  b.Bind("SplashMenu/" + name, button);
}

}  // namespace

void BuildSocialMenuContent(SceneBuilder& b, GameObject& root, std::string_view menu) {
  if (menu == "SplashMenu") {
    AddHomeButton(b, root, "OpenLeaderboardButton", "Ranking", {-225, 0});
    AddHomeButton(b, root, "OpenProfileButton", "Profile", {225, 0});
  } else if (menu == "LeaderboardMenu") {
    Runtime::GameServices::Leaderboard::Scene::BuildLeaderboardMenu(b, root);
  } else if (menu == "ProfileMenu") {
    Runtime::Profile::Scene::BuildProfileMenu(b, root);
  }
}

}  // namespace SampleGame::Scripts::SceneDescription
