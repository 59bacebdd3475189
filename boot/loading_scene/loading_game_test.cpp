/*
 * Runs the loading scene on a test bed from its first frame to the switch to the main scene. The
 * fixture binds preferences and assets into a parent container, installs the game's bindings under
 * it, and keeps the objects the scene builder returns so tests can read the image, its material
 * and the timeline. A test stores its preferences first, then calls Start, then steps frames by
 * hand. One frame counter dates both the timeline's stop and the scene change, so the distance
 * between them can be checked.
 */
#include "boot/loading_scene/loading_game.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/core/log_stack_traces.h"
#include "engine/scene/rect_transform.h"
#include "engine/testing/test_bed.h"
#include "platform/testing/platform_test_kit.h"

namespace Boot::LoadingScene {
namespace {

using engine::scene::SceneBuilder;
using Themes::ColorsAndBackgroundsConfig;

// Theme i has background bg/i and a material with _Base 7. Themes 0 and 2 list _Strength twice, as
// 0.5 then 0.25 and as 2.5 then 2.25, to show which entry wins; theme 1 lists no floats, so its
// material should come through unchanged.
ColorsAndBackgroundsConfig ThreeThemes() {
  ColorsAndBackgroundsConfig config;
  for (int i = 0; i < 3; ++i) {
    ColorsAndBackGround theme;
    theme.BackgroundName = "bg/" + std::to_string(i);
    theme.BackgroundMaterialSpecialEffect = std::make_shared<engine::scene::Material>("Waves", "theme" + std::to_string(i));
    theme.BackgroundMaterialSpecialEffect->SetFloat("_Base", 7);
    if (i != 1) theme.BackgroundMaterialSpecialEffectFloatParams = {{"_Strength", 0.5f + i}, {"_Strength", 0.25f + i}};
    config.ColorsAndBackGrounds.push_back(std::move(theme));
  }
  return config;
}

/// Scene 0 over the real installer, scene 1 a marker; every asset known unless told.
class LoadingSceneTest : public ::testing::Test {
 protected:
  // Preferences have to be stored before this call, since the scene is loaded inside it.
  void Start(ColorsAndBackgroundsConfig config = ThreeThemes(), double timelineSeconds = 0.5) {
    for (int i = 0; i < 3; ++i)
      assets->PutJson("bg/" + std::to_string(i), {{"sprite", {{"texture", "t.png"}, {"size", {4, 4}}}}});
    auto parent = engine::di::Container::Create();
    parent->Bind<engine::io::IPreferences>().FromInstance(std::static_pointer_cast<engine::io::IPreferences>(bed.Preferences()));
    parent->Bind<engine::io::IAssetLoader>().FromInstance(std::static_pointer_cast<engine::io::IAssetLoader>(assets));
    parent->Start();
    bed.Scenes().SetParentContainer(parent);
    auto installer = std::make_shared<LoadingGameInstaller>(std::move(config));
    bed.Scenes().AddScene({"Loading",
                           [this, timelineSeconds](SceneBuilder& b) { objects = BuildLoadingScene(b, timelineSeconds); },
                           [installer](engine::di::Container& c) { installer->InstallBindings(c); }});
    bed.Scenes().AddScene({"Main", [](SceneBuilder& b) { b.Object("Marker"); }, {}});
    bed.Scenes().LoadSceneAsync(0).Forget();
    bed.RunFrames(1);
    // The scene's build callback fills objects, so the frame above has to run before the timeline
    // can be subscribed to.
    stopWatch = objects.timeline->Stopped().Subscribe([this](engine::scene::PlayableDirector*) { stopFrame = frame; });
  }
  bool InMainScene() { return bed.Scenes().ActiveScene()->Name() == "Main"; }
  /// Runs frames until scene 1 is active; the frame count.
  int RunToMainScene(int limit = 400) {
    // The scene is tested before each frame, so a switch that already happened costs no frame. If
    // the switch never comes the loop ends at the limit, which is why callers check InMainScene
    // afterwards.
    for (; frame < limit && !InMainScene(); ++frame) bed.RunFrames(1);
    return frame;
  }

  // Declared before assets, whose initializer takes this bed's loop.
  engine::testing::TestBed bed;
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
  LoadingSceneObjects objects;
  // Counts the frames stepped by RunToMainScene and by the ten-frame test's own loop; the frame in
  // Start and direct RunFrames calls leave it alone.
  int frame = 0;
  std::optional<int> stopFrame;
  engine::rx::Disposable stopWatch;
};

TEST(LoadingThemeIndexTest, StoredIndexIsClampedToTheList) {
  struct Case {
    std::optional<int> stored;
    size_t themes;
    int expected;
  };
  for (const Case& c : {Case{std::nullopt, 3, 0}, Case{1, 3, 1}, Case{3, 3, 2}, Case{40, 3, 2}, Case{-5, 3, 0},
                        Case{std::nullopt, 0, -1}, Case{2, 0, -1}}) {
    // Fresh preferences for each case, so an unset key is really missing. Index 40 of 3 themes
    // becomes 2, -5 becomes 0, and an empty list gives -1 whether or not an index is stored.
    engine::io::MemoryPreferences preferences;
    if (c.stored) preferences.SetInt("CurrentBackground", *c.stored);
    EXPECT_EQ(LoadingGameController::ThemeIndex(preferences, c.themes), c.expected)
        << "stored " << c.stored.value_or(-99) << " of " << c.themes;
  }
}

TEST_F(LoadingSceneTest, ThemeBackgroundMaterialCopyAndFloatsThenTimelineThenMainScene) {
  bed.Preferences()->SetInt("CurrentBackground", 2);
  auto config = ThreeThemes();
  auto themeMaterial = config.ColorsAndBackGrounds[2].BackgroundMaterialSpecialEffect;
  // The configuration is copied but its materials are shared pointers, so themeMaterial is the
  // same object the installer receives and the inequality below means a copy was made.
  Start(config);
  bed.RunFrames(2);
  ASSERT_TRUE(objects.background->GetSprite());
  EXPECT_EQ(objects.background->GetSprite()->key, "bg/2");
  const auto& material = objects.background->GetMaterial();
  ASSERT_TRUE(material);
  EXPECT_NE(material, themeMaterial);  // the image's own copy
  EXPECT_EQ(material->Shader(), "Waves");
  EXPECT_FLOAT_EQ(material->GetFloat("_Base"), 7);
  EXPECT_FLOAT_EQ(material->GetFloat("_Strength"), 2.25f);  // array order: the later entry wins
  EXPECT_FALSE(themeMaterial->HasFloat("_Strength"));
  EXPECT_TRUE(objects.timeline->State() == engine::scene::PlayState::Playing);
  RunToMainScene();
  EXPECT_TRUE(InMainScene());
}

TEST_F(LoadingSceneTest, FromTheStartPlainMessagesAndWarningsCarryNoStackWhileErrorsKeepTheirs) {
  using engine::core::LogLevel;
  using engine::core::StackTraceLogType;
  const LogLevel levels[] = {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Exception};
  // Every level starts at Full, so a None read after Start comes from starting the scene.
  for (LogLevel level : levels) engine::core::SetStackTraceLogType(level, StackTraceLogType::Full);
  Start();
  EXPECT_EQ(engine::core::GetStackTraceLogType(LogLevel::Info), StackTraceLogType::None);
  EXPECT_EQ(engine::core::GetStackTraceLogType(LogLevel::Warning), StackTraceLogType::None);
  EXPECT_EQ(engine::core::GetStackTraceLogType(LogLevel::Error), StackTraceLogType::Full);
  EXPECT_EQ(engine::core::GetStackTraceLogType(LogLevel::Exception), StackTraceLogType::Full);
  // The setting is not held by the fixture, so it is put to None here for the tests that follow.
  for (LogLevel level : levels) engine::core::SetStackTraceLogType(level, StackTraceLogType::None);
}

TEST_F(LoadingSceneTest, TheBackgroundCoversTheScreenAtItsSpritesProportions) {
  Start();
  bed.RunFrames(2);
  ASSERT_TRUE(objects.background->GetSprite());
  const auto screen = objects.background->GetRectTransform()->Parent();
  const auto parent = static_cast<engine::scene::RectTransform*>(screen)->Rect();
  const auto picture = objects.background->GetRectTransform()->Rect();
  // The theme sprites are square: the side is the screen's longer one.
  EXPECT_FLOAT_EQ(picture.width, picture.height);
  EXPECT_FLOAT_EQ(picture.width, std::max(parent.width, parent.height));
}

TEST_F(LoadingSceneTest, ExactlyTenFramesBetweenTheStopAndTheSceneLoadAndOnlyOnce) {
  Start();
  while (!stopFrame && frame < 400) bed.RunFrames(1), ++frame;
  ASSERT_TRUE(stopFrame);
  // A second stop (the timeline played again) loads nothing more.
  objects.timeline->Play();
  objects.timeline->Stop();
  int loadedAt = RunToMainScene();
  // The tenth wait ends ten frames on; the load replaces the scene at the next dispatch.
  EXPECT_EQ(loadedAt - *stopFrame, LoadingGameController::kFramesBeforeMainScene + 1);
  // Thirty frames outlast another ten-frame wait, so one begun by the second stop would have ended
  // before the check below.
  bed.RunFrames(30);
  EXPECT_TRUE(InMainScene());
}

TEST_F(LoadingSceneTest, UnknownBackgroundKeyStillPlaysTheTimelineAndReachesMainScene) {
  auto config = ThreeThemes();
  // Start registers only bg/0 to bg/2, so this key finds no asset. With nothing stored the index
  // is 0, and the material still gets theme 0's later _Strength, 0.25.
  config.ColorsAndBackGrounds[0].BackgroundName = "../outside/secret.png";
  Start(config);
  bed.RunFrames(2);
  EXPECT_FALSE(objects.background->GetSprite());
  ASSERT_TRUE(objects.background->GetMaterial());
  EXPECT_FLOAT_EQ(objects.background->GetMaterial()->GetFloat("_Strength"), 0.25f);
  RunToMainScene();
  EXPECT_TRUE(InMainScene());
}

TEST_F(LoadingSceneTest, ThemeWithoutFloatsKeepsTheCopiedMaterialUnchanged) {
  bed.Preferences()->SetInt("CurrentBackground", 1);
  Start();
  bed.RunFrames(2);
  const auto& material = objects.background->GetMaterial();
  ASSERT_TRUE(material);
  EXPECT_EQ(material->Floats().size(), 1u);
  EXPECT_EQ(material->Name(), "theme1");
}

TEST_F(LoadingSceneTest, EmptyThemeListLogsOneErrorShowsNothingAndStillMovesOn) {
  bed.Log();  // capture from the start
  // An empty list gives theme index -1: there is no theme to apply, yet the timeline must still
  // lead on to the main scene.
  Start(ColorsAndBackgroundsConfig{});
  bed.RunFrames(2);
  EXPECT_FALSE(objects.background->GetSprite());
  EXPECT_FALSE(objects.background->GetMaterial());
  EXPECT_EQ(bed.Log().Count(engine::core::LogLevel::Error), 1u);
  RunToMainScene();
  EXPECT_TRUE(InMainScene());
}

}  // namespace
}  // namespace Boot::LoadingScene
