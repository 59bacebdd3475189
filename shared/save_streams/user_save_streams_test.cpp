#include "shared/save_streams/user_save_streams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/account/rating_answers_test_kit.h"
#include "shared/account/toggle_intents_stand_in.h"
#include "shared/save_streams/user_installer.h"
#include "shared/saves/saves_test_kit.h"
#include "engine/di/container.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace User {
namespace {

using Transitions::testkit::CategoryPayload;
using Transitions::testkit::MakeGameConfiguration;
using Transitions::testkit::Payload;
using Transitions::testkit::PushStream;
using Level = std::shared_ptr<Common::LevelConfig::ILevelConfiguration<Payload>>;
using Configurations = Common::LevelConfig::IGameConfigurationStream<Payload, CategoryPayload>;

// Wins "L1" up to "L<wins>" with data 100 each, so SaveWith(3) has 3 as its highest completed
// index and SaveWith(0) is the untouched default. Each call builds a new object, which the
// current-save test relies on.
std::shared_ptr<UserSaveData<float>> SaveWith(int wins) {
  auto save = UserSaveData<float>::CreateDefault();
  for (int i = 1; i <= wins; ++i) {
    save->SaveLevel("L" + std::to_string(i), std::make_shared<LevelSaveData<float>>(UserLevelStatus::WinPerfect, 100));
  }
  return save;
}

/// The two save sources, the latest-save stream over them and a configuration stream.
struct StreamsTest : ::testing::Test {
  // Runs before the test body, so the latest-save stream is initialized before anything is pushed
  // to either source.
  StreamsTest() { last->Initialize(); }
  ~StreamsTest() override { last->Dispose(); }

  // Declared first and so destroyed last: the scheduler's owner outlasts the streams below.
  engine::testing::TestBed bed;
  std::shared_ptr<PushStream<IUserSaveDataStream<float>>> loaded =
      std::make_shared<PushStream<IUserSaveDataStream<float>>>(true);
  std::shared_ptr<PushStream<IUserSaveDataToSaveStream<float>>> toSave =
      std::make_shared<PushStream<IUserSaveDataToSaveStream<float>>>();
  // Must stay below loaded and toSave: members are initialized in declaration order, and this one
  // is built from both pointers.
  std::shared_ptr<LastUserSaveDataStream<float>> last = std::make_shared<LastUserSaveDataStream<float>>(loaded, toSave);
  std::shared_ptr<PushStream<Configurations>> configurations = std::make_shared<PushStream<Configurations>>(true);
};

TEST_F(StreamsTest, LatestSaveReachesLateSubscribersAtOnce) {
  const auto first = SaveWith(0);
  const auto second = SaveWith(1);
  // Pushed before anyone subscribes; the early subscriber still gets it as the latest value.
  loaded->Push(first);
  std::vector<SavePtr<float>> early;
  auto earlySubscription = last->Subscribe([&](const SavePtr<float>& save) { early.push_back(save); });
  toSave->Push(second);
  // The same object twice on purpose. A save is changed in place, so a repeated pointer can carry
  // new records and must not be filtered out as a duplicate.
  toSave->Push(second);
  std::vector<SavePtr<float>> late;
  auto lateSubscription = last->Subscribe([&](const SavePtr<float>& save) { late.push_back(save); });
  EXPECT_EQ(early, (std::vector<SavePtr<float>>{first, second, second}));
  // Only the latest value is replayed, not the three that went before.
  EXPECT_EQ(late, (std::vector<SavePtr<float>>{second}));
}

TEST_F(StreamsTest, LevelAtTheHighestCompletedIndex) {
  UserLastCompletedLevelStream<Payload, CategoryPayload, float> stream(last, configurations);
  std::vector<std::string> heard;
  auto subscription = stream.Subscribe([&](const Common::Optional<Level>& level) {
    heard.push_back(level.HasValue() ? level.Value()->Id() : "-");
  });
  // Neither source has a value yet, so nothing can be combined; this "-" is the StartWith value.
  EXPECT_EQ(heard, (std::vector<std::string>{"-"}));

  auto virtualLevels = std::make_shared<Common::LevelConfig::test_kit::ScriptedVirtualLevels>();
  virtualLevels->answer = Common::LevelConfig::VirtualLevelInfo{"_loop_1", 7, 2, true};
  // Adds nothing to heard by itself: CombineLatest waits until the save side has a value too.
  configurations->Push(MakeGameConfiguration(5, "en_US", virtualLevels));
  loaded->Push(SaveWith(0));  // nothing won
  auto save = SaveWith(3);
  toSave->Push(save);
  // Past the configured levels: the generated level of that index.
  save->MaxLevelIndexCompleted(7);
  // Changing the index in place tells nobody; pushing the same object again is what recomputes the
  // level, now index 7 against 5 configured levels.
  toSave->Push(save);
  // A new configuration recomputes with the latest save.
  configurations->Push(MakeGameConfiguration(8));
  // In order: the start value, index 0, index 3, index 7 of 5 levels (the scripted answer), index
  // 7 of 8 levels. The two "-" in a row show that equal results are not merged.
  EXPECT_EQ(heard, (std::vector<std::string>{"-", "-", "L3", "L2_loop_1", "L7"}));

  std::vector<std::string> late;
  auto lateSubscription = stream.Subscribe([&](const Common::Optional<Level>& level) {
    late.push_back(level.HasValue() ? level.Value()->Id() : "-");
  });
  EXPECT_EQ(late, (std::vector<std::string>{"L7"}));
  stream.Dispose();
}

TEST_F(StreamsTest, CurrentSaveChangesOnlyWithAnotherSaveObject) {
  CurrentUserSaveDataController<float> controller(last);
  controller.Initialize();
  // The property has a value from the start, but that value wraps no save.
  EXPECT_EQ(controller.CurrentSave().Value().UserSaveData, nullptr);
  int notified = 0;
  auto subscription = controller.CurrentSave().Subscribe([&](const CurrentUserSaveData<float>&) { ++notified; });

  const auto save = SaveWith(1);
  loaded->Push(save);
  EXPECT_EQ(notified, 2);  // the empty start, then the loaded save
  save->SaveLevel("L2", std::make_shared<LevelSaveData<float>>(UserLevelStatus::Lose, 0));
  toSave->Push(save);
  // The pushed pointer is the one already held, so the new value equals the old one and listeners
  // are not called, although "L2" was added.
  EXPECT_EQ(notified, 2);
  // The property holds the same object, so the added record is visible without a notification; a
  // lost level counts as a record too.
  EXPECT_EQ(controller.CurrentSave().Value().UserSaveData->NbLevels(), 2);
  // Another object, so listeners hear of it.
  toSave->Push(SaveWith(0));
  EXPECT_EQ(notified, 3);
  // The subscription's callback captures the controller, which is a local here, while the
  // latest-save stream belongs to the fixture and outlives it.
  controller.Dispose();
}

TEST_F(StreamsTest, StartUpAnswerOnePerSaveFromTheRequestOn) {
  auto request = std::make_shared<PushStream<Common::IObservable<WantToInitializeUserSaveDataInfo>>>(true);
  // Taken from the fixture's bed, so that bed.RunFrames delivers what the controller sends.
  auto scheduler = bed.SharedRx();
  UserSaveDataInitializeController<float> controller(request, last, scheduler);
  controller.Initialize();
  int early = 0;
  auto earlySubscription = controller.Subscribe([&](const UserSaveDataInitializedInfo&) { ++early; });

  const auto save = SaveWith(0);
  loaded->Push(save);
  bed.RunFrames(1);
  EXPECT_EQ(early, 0);  // not asked yet

  // The save is already the latest one, so the subscription made by this request receives it at
  // once and records one signal.
  request->Push({});
  EXPECT_EQ(early, 0);  // delivered on the main thread, not inside the request
  bed.RunFrames(1);
  EXPECT_EQ(early, 1);
  toSave->Push(save);  // a finished level
  toSave->Push(save);  // a debug-panel forcing
  bed.RunFrames(1);
  // One signal from the request plus one for each push: the same object counts again here, unlike
  // in the current-save property.
  EXPECT_EQ(early, 3);

  int late = 0;
  auto lateSubscription = controller.Subscribe([&](const UserSaveDataInitializedInfo&) { ++late; });
  bed.RunFrames(1);
  // A late subscriber gets all three recorded signals, not just the last, and also needs a frame
  // because every subscription goes through the scheduler.
  EXPECT_EQ(late, 3);
  controller.Dispose();
}

/// The neighbours the game binds around the user library.
class GameConfigurationSource final : public Common::LevelConfig::IGameConfigurationStream<Payload, CategoryPayload>,
                                      public Common::LevelConfig::IGameConfigurationReactiveProperty<Payload, CategoryPayload> {
 public:
  using Ptr = Common::LevelConfig::GameConfigurationPtr<Payload, CategoryPayload>;
  explicit GameConfigurationSource(Ptr value) : value_(std::move(value)) {}
  const Ptr& Value() const override { return value_; }
  bool HasValue() const override { return true; }
  // The configuration never changes, so the observer gets it once, inside the call, and there is
  // nothing to cancel afterwards.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Ptr> observer) override {
    observer->OnNext(value_);
    return {};
  }

 private:
  Ptr value_;
};

// A fixed daily configuration with an empty level table, handed to each observer once on
// subscribing.
class DailyConfigurationSource final : public Common::LevelConfig::IDailyLevelReactiveProperty<Payload> {
 public:
  using Ptr = Common::LevelConfig::DailyGameConfigurationPtr<Payload>;
  const Ptr& Value() const override { return value_; }
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Ptr> observer) override {
    observer->OnNext(value_);
    return {};
  }
  Ptr value_ = std::make_shared<Common::LevelConfig::DailyGameConfiguration<Payload>>(
      "en_US", "1", Common::LevelConfig::DailyGameConfiguration<Payload>::LevelTable{});
};

class KeepGreater final : public Transitions::ISaveService<float, float> {
 public:
  float ConvertToSaveData(const float& result) override { return result; }
  // True only for a strictly greater result: 60 then 100 replaces, 100 then 100 does not.
  bool ReplaceSaveData(const float& oldSave, const float& newSave) override { return oldSave < newSave; }
};

template <class I>
std::shared_ptr<PushStream<I>> Bind(engine::di::Container& container, bool replay = false) {
  auto stream = std::make_shared<PushStream<I>>(replay);
  container.Bind<I>().FromInstance(stream);
  return stream;
}

TEST(UserInstaller, BindsTheLibraryInItsOrder) {
  std::vector<std::string> order;
  for (const auto& step : UserInstaller<Payload, CategoryPayload, float, float>::Steps()) order.emplace_back(step.binds);
  // The names are compared in sequence, so adding, renaming or moving an installer step means
  // changing this list too.
  EXPECT_EQ(order, (std::vector<std::string>{
                       "UserLastCompletedLevelStream", "LastUserSaveDataStream", "UserSaveDataStreamFromJson",
                       "UserSaveDataToSaveStream", "UserSaveDataController", "UserAccountAndPreferencesController",
                       "ConsecutiveEndGameDaysController", "TotalGamesCompletedController",
                       "RateApplicationSavedInfoController", "UserSaveDataInitializeController",
                       "DailyGameSaveDataController", "CurrentUserSaveDataController",
                       "TryToConvertOldSaveDataInUnknownLanguageController", "CurrentUserSaveData property"}));
}

TEST(UserInstaller, OneSaveFromTheLoadToTheNextLevel) {
  testkit::SaveBed saves;
  auto container = engine::di::Container::Create();
  auto& c = *container;
  c.Bind<Common::IO::IIoService>().FromInstance(saves.io);
  c.Bind<ConfigPaths>().FromInstance(saves.paths);
  c.Bind<::Localization::ILocalizationManager>().FromInstance(saves.localization);
  c.Bind<::Localization::IAvailableGameLanguagesService>().FromInstance(
      std::make_shared<::Localization::test_kit::GameLanguages>());
  c.Bind<Transitions::ISaveService<float, float>>().FromInstance(std::make_shared<KeepGreater>());
  auto configuration = std::make_shared<GameConfigurationSource>(MakeGameConfiguration(5));
  c.Bind<Configurations>().FromInstance(configuration);
  // The same instance as the line above, so the stream and the property cannot disagree about the
  // configuration.
  c.Bind<Common::LevelConfig::IGameConfigurationReactiveProperty<Payload, CategoryPayload>>().FromInstance(configuration);
  c.Bind<Common::LevelConfig::IDailyLevelReactiveProperty<Payload>>().FromInstance(
      std::make_shared<DailyConfigurationSource>());
  c.Bind<engine::io::IPreferences>().FromInstance(saves.bed.Preferences());
  c.Bind<engine::core::Clocks>().FromInstance(
      saves.bed.SharedClocks());
  c.Bind<engine::rx::MainThreadScheduler>().FromInstance(
      saves.bed.SharedRx());
  auto localized = Bind<Common::IObservable<::Localization::LocalizationInitializedInfo>>(c, true);
  Bind<Common::IObservable<::Localization::DeviceLanguageNotAvailableSignal>>(c);
  auto completed = Bind<Transitions::IGameCompletedStream<Payload, float>>(c);
  auto endGame = Bind<Transitions::IEndGameTriggerStream<Payload>>(c);
  Bind<IAdditionalSaveDataStream<float>>(c);
  // Pushed before the container starts, hence the replay.
  Bind<IDebugPanelLastCompletedLevelIdStream>(c, true)->Push(0);
  Bind<IDebugPanelDailyGameSaveClearStream>(c);
  auto wantUserSave = Bind<Common::IObservable<WantToInitializeUserSaveDataInfo>>(c, true);
  auto wantDailySave = Bind<Common::IObservable<WantToInitializeDailyGameSaveDataInfo>>(c, true);
  auto loadingCompleted = Bind<Loading::ILoadingCompletedStream>(c, true);
  c.BindInterfacesTo<NoToggleIntents>().AsSingle();
  c.BindInterfacesTo<test_kit::RatingAnswers>().AsSingle();
  c.Install<UserInstaller<Payload, CategoryPayload, float, float>>();
  c.Start();

  const auto current = c.Resolve<engine::rx::IReadOnlyReactiveProperty<CurrentUserSaveData<float>>>();
  const auto account = c.Resolve<IUserAccountAndPreferencesController>();
  std::vector<std::string> lastCompleted;
  auto levels = c.Resolve<IUserLastCompletedLevelStream<Payload>>()->Subscribe(
      [&](const Common::Optional<Level>& level) { lastCompleted.push_back(level.HasValue() ? level.Value()->Id() : "-"); });
  int initialized = 0;
  auto signals = c.Resolve<Common::IObservable<UserSaveDataInitializedInfo>>()->Subscribe(
      [&](const UserSaveDataInitializedInfo&) { ++initialized; });
  int dailyInitialized = 0;
  auto dailySignals = c.Resolve<Common::IObservable<DailyGameSaveDataInitialized>>()->Subscribe(
      [&](const DailyGameSaveDataInitialized&) { ++dailyInitialized; });
  // Starting the container loads no save; the localization signal below does.
  EXPECT_EQ(current->Value().UserSaveData, nullptr);

  localized->Push({});
  // ASSERT rather than EXPECT, because the next line dereferences the save.
  ASSERT_NE(current->Value().UserSaveData, nullptr);
  EXPECT_EQ(current->Value().UserSaveData->NbLevels(), 0);
  wantUserSave->Push({});
  wantDailySave->Push({});
  loadingCompleted->Push({});
  saves.bed.RunFrames(2);
  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(dailyInitialized, 1);
  EXPECT_EQ(account->TotalDaysConnected().Value().Days, 1);
  // A fresh default save is only held in memory; the player's file appears once a level is
  // completed.
  EXPECT_FALSE(saves.Exists("userSaveData-en_US.json"));

  const auto level = configuration->Value()->GetLevelConfiguration(1);
  endGame->Push(level);
  completed->Push(Transitions::EndGameResult<Payload, float>(UserLevelStatus::WinPerfect, level, 100.0f, 3));
  saves.bed.RunFrames(2);
  // One signal for the loaded save and one for the save changed by the win.
  EXPECT_EQ(initialized, 2);
  EXPECT_EQ(current->Value().UserSaveData->NbLevels(), 1);
  EXPECT_EQ(account->TotalSessionsCompleted().Value().GamesCount, 1);
  // The start value, the loaded save with nothing won, then the won level.
  EXPECT_EQ(lastCompleted, (std::vector<std::string>{"-", "-", "L1"}));
  EXPECT_NE(saves.Read("userSaveData-en_US.json").find(R"("LastCompletedLevelId":"L1")"), std::string::npos);
  EXPECT_TRUE(saves.Exists("dailyGameSaveData-en_US.json"));
  container->Dispose();
}

}  // namespace
}  // namespace User
