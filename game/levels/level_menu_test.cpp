#include "game/levels/level_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "platform/config/config_values.h"

namespace Lettora::Scripts::Runtime::Levels {
namespace {

using ::DefaultConfig::Runtime::ConfigValuesInitializedInfo;

// Drops the observer and returns an empty subscription, so whoever waits for config values through
// this stream is never told.
class NoConfigValuesSignal final : public Common::IObservable<ConfigValuesInitializedInfo> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<ConfigValuesInitializedInfo>) override { return {}; }
};

// Answers as if no key existed: the Has methods say false and the getters return empty or zero
// values.
class NoConfigValues final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  std::string GetStringValue(std::string_view) const override { return {}; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view) const override { return false; }
  int32_t GetIntValue(std::string_view) const override { return 0; }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }
};

// Binds a property holding a default-constructed T under its read-only interface. The cast gives
// the pointer the exact type of the bound contract.
template <class T>
void BindProperty(engine::di::Container& c) {
  c.Bind<engine::rx::IReadOnlyReactiveProperty<T>>().FromInstance(
      std::static_pointer_cast<engine::rx::IReadOnlyReactiveProperty<T>>(std::make_shared<engine::rx::ReactiveProperty<T>>()));
}

TEST(LevelMenuInstallerTest, BindsItsEightEntriesOverTheirUpstreamContracts) {
  engine::testing::TestBed bed;
  auto c = engine::di::Container::Create();
  // LevelService and LevelClickedController both depend on this save property. It has to be bound
  // before Start, like the other contracts the installer does not bind itself.
  BindProperty<User::CurrentUserSaveData<float>>(*c);
  BindProperty<Common::LevelConfig::CurrentGameConfiguration<LevelConfigData, CategoryConfigurationData>>(*c);
  c->Bind<UnlockableContents::IUnlockableContentService<UnlockableLevel>>().FromInstance(
      std::make_shared<UnlockableLevelService>());
  c->Bind<Common::IObservable<ConfigValuesInitializedInfo>>().To<NoConfigValuesSignal>().AsSingle();
  c->Bind<::DefaultConfig::Runtime::IConfigValuesService>().To<NoConfigValues>().AsSingle();
  LevelMenuInstaller<LevelConfigData, float, CategoryConfigurationData, float> installer;
  installer.InstallBindings(*c);
  c->Start();

  auto clicked = c->Resolve<ILevelClickedController<LevelConfigData>>();
  // The interface and the concrete class must lead to one object; with two, a click written
  // through one would never reach readers of the other. The upcast lets both pointers compare as
  // the same type.
  EXPECT_EQ(clicked, std::static_pointer_cast<ILevelClickedController<LevelConfigData>>(
                         c->Resolve<LevelClickedController<LevelConfigData>>()));
  // No click has happened: the controller's subscriber returns early on a null level, so the info
  // built by the constructor is still in place.
  EXPECT_FALSE(clicked->LastClickedLevel().Value().LevelConfiguration);
  // Compared as a number because the constructor casts 0 to the enum instead of naming an
  // enumerator.
  EXPECT_EQ(static_cast<int>(clicked->LastClickedLevel().Value().ClickedLevelIntent), 0);
  EXPECT_FALSE(clicked->LastRawClickedLevel().Value());
  EXPECT_EQ(c->Resolve<ISplashMenuStateController>()->CurrentState().Value(), SplashMenuState::Category);
  EXPECT_TRUE(c->Resolve<ICategoryService>());
  EXPECT_TRUE(c->Resolve<ILevelService>());
  EXPECT_TRUE(c->Resolve<Common::IObservable<WantToHideGalleryAllCategoriesHeader>>());
  EXPECT_TRUE(c->Resolve<Common::IObservable<WantToShowGalleryAllCategoriesHeader>>());
  EXPECT_TRUE(c->Resolve<Common::LevelConfig::IVirtualLevelGenerationService>());

  // The level items' animation setter and stream are one object.
  std::vector<bool> seen;
  auto watch = c->Resolve<IPlayingLevelListItemAnimationStream>()->Subscribe([&](bool v) { seen.push_back(v); });
  c->Resolve<IPlayingLevelListItemAnimationSetter>()->Dispatch(true);
  // With separate objects behind the two contracts, the list would still be empty here.
  EXPECT_EQ(seen, std::vector<bool>{true});
  watch.Dispose();
  c->Dispose();
}

class RecordingSteps final : public ICategorySteps {
 public:
  void SetNextCategoryToCurrent() override { steps.push_back("next"); }
  void SetPreviousCategoryToCurrent() override { steps.push_back("previous"); }
  std::vector<std::string> steps;
};

// Holds one listener in a loaded scene. The scene owns the component; the fixture keeps only a raw
// pointer to it, valid as long as the test bed keeps the scene.
class SwipeListenerTest : public ::testing::Test {
 protected:
  SwipeListenerTest() {
    bed.Load([this](engine::scene::SceneBuilder& b) {
      listener = &b.Object("LevelMenu").AddComponent<SwipeListener>();
      // Both limits are set here so that the cases below do not depend on the component's
      // defaults.
      listener->minDistance = 100;
      listener->maxTime = 0.5f;
    });
    // Hands over the recorder directly. Without a controller, OnEndDrag returns silently and no
    // step would be recorded.
    listener->Construct(steps);
  }
  /// One drag from x0 to x1 lasting `ms` of wall-clock time.
  void Drag(float x0, float x1, int64_t ms, float y1 = 0) {
    engine::scene::PointerEventData begin;
    begin.position = {x0, 0};
    listener->OnBeginDrag(begin);
    // The listener measures the time between begin and end on this clock, so the length of a drag
    // is exact and the test never waits.
    bed.SystemClock().AdvanceMs(ms);
    engine::scene::PointerEventData end;
    end.position = {x1, y1};
    listener->OnEndDrag(end);
  }

  engine::testing::TestBed bed;
  std::shared_ptr<RecordingSteps> steps = std::make_shared<RecordingSteps>();
  SwipeListener* listener = nullptr;
};

TEST_F(SwipeListenerTest, TimeDistanceAndDirection) {
  struct Case {
    float from, to;
    int64_t ms;
    float y;
    const char* expected;
  };
  const Case cases[] = {
      {500, 300, 200, 0, "next"},        // finger moved left
      {300, 500, 200, 0, "previous"},    // finger moved right
      {500, 400, 200, 0, "next"},        // exactly the smallest travel is a swipe
      {500, 401, 200, 0, ""},            // just short of it
      {500, 300, 500, 0, ""},            // ends exactly at the limit: too slow
      {500, 300, 499, 900, "next"},      // vertical travel does not matter
  };
  // A listener starts disabled, and a drag begun in that state would give no step in any case.
  listener->SetEnabled(true);
  for (const Case& c : cases) {
    // Cleared for each case, so a step left from the one before cannot pass for this one's result.
    steps->steps.clear();
    Drag(c.from, c.to, c.ms, c.y);
    // The empty check comes first because back() may not be called on an empty vector.
    EXPECT_EQ(steps->steps.empty() ? "" : steps->steps.back(), std::string(c.expected))
        << c.from << " -> " << c.to << " in " << c.ms << " ms";
  }
}

TEST_F(SwipeListenerTest, DisablingCancelsTheDragAndADragBegunWhileDisabledIsNeverTaken) {
  EXPECT_FALSE(listener->Enabled());
  // 400 units in 100 ms is well within both limits, so only the disabled state can explain the
  // missing step.
  Drag(500, 100, 100);
  EXPECT_TRUE(steps->steps.empty());

  // Begun while disabled, enabled before its end: not taken.
  engine::scene::PointerEventData begin;
  begin.position = {500, 0};
  listener->OnBeginDrag(begin);
  // Enabling does not clear the cancel flag that the begin above has set.
  listener->SetEnabled(true);
  engine::scene::PointerEventData end;
  end.position = {100, 0};
  // The clock has not moved, so the drag lasts 0 seconds and would pass the time limit.
  listener->OnEndDrag(end);
  EXPECT_TRUE(steps->steps.empty());

  // Disabled and enabled again in the middle of a drag: cancelled.
  listener->OnBeginDrag(begin);
  // The begin just before cleared the flag, as the listener was enabled by then; this call raises
  // it again, and the next one leaves it raised.
  listener->SetEnabled(false);
  listener->SetEnabled(true);
  listener->OnEndDrag(end);
  EXPECT_TRUE(steps->steps.empty());

  // The next drag begun while enabled is taken.
  Drag(500, 100, 100);
  // Exactly one entry: the three refused drags left nothing behind.
  EXPECT_EQ(steps->steps, std::vector<std::string>{"next"});
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Levels
