/*
 * Runs the home buttons' services against the real menu scene, with small fakes for configuration,
 * saves, network and leaderboard. LooksBed builds the scene, binds the fakes and installs the
 * services; a test then sets the fakes, calls a service and reads the objects back by id. The
 * fakes are public members, so their answers can change in the middle of a test. Time and
 * preferences come from the test bed, and tasks that wait move on when a test runs frames. Most
 * behaviour is written as tables whose row name is printed on failure.
 */
#include "game/home/splash_menu_button_looks.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_format.h"
#include "engine/scene/canvas.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "game/foreground/tutorial_service_test_kit.h"
#include "game/home/leaderboard_season_loop.h"
#include "game/home/splash_menu.h"
#include "game/home/splash_menu_installer.h"
#include "game/home/splash_menu_leaderboard_button.h"
#include "game/home/splash_menu_presentation_popups.h"
#include "game/home/splash_menu_test_kit.h"
#include "shared/saves/daily_game_save_data.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {
namespace looks_test {

using ClientBundle::ClientBundleError;
using ClientBundle::GenericError;
using ClientBundle::GetCurrentSeasonInfoError;
using ClientBundle::GetCurrentSeasonInfoResult;
using ClientBundle::GetUserStatusResponse;
using engine::core::DateTime;
using engine::core::TimeSpan;
using engine::scene::GameObject;
using engine::testing::Borrow;
using StatusAnswer = ClientBundle::BundleResult<GetUserStatusResponse, GenericError>;

// Answers from a map of integers that tests may change; the other kinds of value are fixed blanks.
class LooksConfigValues final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  std::string GetStringValue(std::string_view) const override { return {}; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return ints.contains(std::string(key)); }
  // An unknown key throws here, so a service that asks for a setting the test did not provide
  // fails at once instead of working with zero.
  int32_t GetIntValue(std::string_view key) const override { return ints.at(std::string(key)); }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }
  // The tables below are built around these two thresholds: 6 and 7 for the daily puzzle, 14 and
  // 15 for the profile.
  std::map<std::string, int32_t> ints{{"daily_puzzle_min_level", 7}, {"profile_unlock_level", 15}};
};

// Starts with a null save, which the daily service treats as not loaded yet. That differs from a
// loaded save without an entry for today.
class LooksDailySave final : public ::User::IDailyGameSaveDataReactiveProperty<float> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::User::DailyGameSaveDataPtr<float>> observer) override {
    return save.SubscribeObserver(std::move(observer));
  }
  const ::User::DailyGameSaveDataPtr<float>& Value() const override { return save.Value(); }
  bool HasValue() const override { return save.Value() != nullptr; }
  engine::rx::ReactiveProperty<::User::DailyGameSaveDataPtr<float>> save{nullptr};
};

class LooksEligibility final : public Leaderboard::ILeaderboardEligibilityService {
 public:
  bool IsEligibleToAccessLeaderboard() const override { return eligible; }
  // Not eligible by default, so a test that wants the leaderboard open must say so.
  bool eligible = false;
};

class LooksReachability final : public Common::Web::INetworkReachability {
 public:
  Common::Web::NetworkReachability Reachability() const override { return reachability; }
  Common::Web::NetworkReachability reachability = Common::Web::NetworkReachability::ReachableViaLocalAreaNetwork;
};

/// The player's status, answered at once.
class LooksLeaderboards final : public ClientBundle::IClientBundleIndividualLeaderboardService {
 public:
  engine::tasks::Task<ClientBundle::BundleResult<ClientBundle::AddScoreResponse, GenericError>> SafeIncreaseScoreAsync(
      double, engine::tasks::CancellationToken) override {
    co_return ClientBundle::BundleResult<ClientBundle::AddScoreResponse, GenericError>{};
  }
  engine::tasks::Task<StatusAnswer> SafeGetUserStatusAsync(std::optional<int32_t> seasonId,
                                                           engine::tasks::CancellationToken token) override {
    // The services under test are expected to ask for the status without naming a season.
    EXPECT_FALSE(seasonId.has_value());
    ++statusRequests;
    // Holding the answer back for a frame lets a test observe the state in which the status is
    // still unknown.
    if (answerNextFrame) co_await engine::tasks::NextFrame(token);
    co_return status;
  }
  engine::tasks::Task<ClientBundle::BundleResult<ClientBundle::GetLastPeriodResultResponse, GenericError>>
  SafeGetLastPeriodResultAsync(int32_t, engine::tasks::CancellationToken) override {
    co_return ClientBundle::BundleResult<ClientBundle::GetLastPeriodResultResponse, GenericError>{};
  }
  engine::tasks::Task<ClientBundle::BundleVoidResult<ClientBundle::SetResultDisplayedError>> SafeSetResultDisplayedAsync(
      int32_t, engine::tasks::CancellationToken) override {
    co_return ClientBundle::BundleVoidResult<ClientBundle::SetResultDisplayedError>::Ok();
  }
  engine::tasks::Task<ClientBundle::BundleResult<ClientBundle::CurrentGroupUserInfo, ClientBundle::GetCurrentGroupUserInfoError>>
  SafeGetCurrentGroupUserInfoAsync(engine::tasks::CancellationToken) override {
    co_return ClientBundle::BundleResult<ClientBundle::CurrentGroupUserInfo, ClientBundle::GetCurrentGroupUserInfoError>{};
  }
  StatusAnswer status = StatusAnswer::Ok(GetUserStatusResponse{});
  bool answerNextFrame = false;
  int statusRequests = 0;
};

class LooksSeasons final : public ClientBundle::IClientBundleConfigurationService {
 public:
  engine::tasks::Task<SeasonAnswer> SafeGetCurrentSeasonInfoAsync(ClientBundle::LeaderboardType,
                                                                  engine::tasks::CancellationToken) override {
    // The count shows whether a refresh asked at all, which the tables use to check that a locked
    // or offline button sends no request.
    ++requests;
    co_return answer;
  }
  engine::tasks::Task<ClientBundle::BundleResult<TimeSpan, GetCurrentSeasonInfoError>> SafeGetCurrentPeriodRemainingTimeAsync(
      ClientBundle::LeaderboardType, engine::tasks::CancellationToken) override {
    co_return ClientBundle::BundleResult<TimeSpan, GetCurrentSeasonInfoError>{};
  }
  SeasonAnswer answer = SeasonAnswer::Ok(GetCurrentSeasonInfoResult{});
  int requests = 0;
};

// Stands in for the countdown controller by remembering the one entity that runs, without writing
// any text.
class LooksCountdowns final : public ::Localization::IRemainingTimeTextController {
 public:
  ::Localization::RemainingTimeTextEntity ManageText(std::shared_ptr<engine::scene::Text> textfield, DateTime endDate,
                                                     std::string key, ::Localization::RemainingTimeTextFormat format) override {
    // A new countdown replaces the previous one, so `running` describes the latest call.
    running = ::Localization::RemainingTimeTextEntity{std::move(textfield), endDate, std::move(key), format};
    return *running;
  }
  void StopManagingText(const ::Localization::RemainingTimeTextEntity& entity) override {
    // Clears only on a matching entity, so stopping an older countdown leaves a newer one in
    // place.
    if (running == entity) running.reset();
  }
  std::optional<::Localization::RemainingTimeTextEntity> running;
};

// Remaining time and end date are passed separately and need not agree, which lets a test tell
// which of the two a service uses.
SeasonAnswer WithCurrentPeriod(TimeSpan remaining, DateTime end) {
  GetCurrentSeasonInfoResult info;
  info.CurrentPeriod = ClientBundle::CurrentPeriodInfo{7, "Week", remaining, {}, end, 1};
  return SeasonAnswer::Ok(info);
}
SeasonAnswer WithNextPeriod(TimeSpan toStart) {
  GetCurrentSeasonInfoResult info;
  info.NextPeriod = ClientBundle::NextPeriodInfo{8, "Week", toStart, TimeSpan::FromHours(24), 1};
  return SeasonAnswer::Ok(info);
}
SeasonAnswer SeasonError(GetCurrentSeasonInfoError error) {
  return SeasonAnswer::Err(ClientBundleError<GetCurrentSeasonInfoError>::Create(error));
}
// A status whose list names the seasons with a result waiting; an empty list means none.
StatusAnswer Pending(std::vector<int32_t> seasons) { return StatusAnswer::Ok(GetUserStatusResponse{0, std::move(seasons), 0}); }

/// The home menu's scene with the looks' services over small fakes.
class LooksBed {
 public:
  // With no argument the menus' binding is left out, and the services then take every menu as
  // built. A value is bound as a copy.
  explicit LooksBed(std::optional<SplashMenuBuiltMenus> built = std::nullopt) {
    bed.Load(
        [](engine::scene::SceneBuilder& b) {
          engine::scene::Canvas& canvas = b.AddCanvas("SplashMenu");
          // The menu is built straight below the canvas, so the search for the menu's camera finds
          // a canvas above it.
          SceneDescription::BuildSplashMenu(b, canvas.GetGameObject());
        },
        [&](engine::di::Container& c) {
          // Kept for the helpers below, which resolve from this container after loading.
          container = &c;
          ::Localization::test_kit::BindLocalisedTexts(c);
          c.Bind<::DefaultConfig::Runtime::IConfigValuesService>().FromInstance(config);
          c.Bind<::User::ILastUserSaveDataStream<float>>().FromInstance(save);
          c.Bind<::User::IDailyGameSaveDataReactiveProperty<float>>().FromInstance(daily);
          // The services share the bed's clock, so advancing the bed also moves their idea of now
          // and today.
          c.Bind<engine::core::Clocks>().FromInstance(bed.SharedClocks());
          c.Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
          c.Bind<Foreground::ITutorialService>().FromInstance(tips);
          c.Bind<Leaderboard::ILeaderboardEligibilityService>().FromInstance(eligibility);
          c.Bind<Common::Web::INetworkReachability>().FromInstance(reachability);
          c.Bind<ClientBundle::IClientBundleIndividualLeaderboardService>().FromInstance(leaderboards);
          c.Bind<ClientBundle::IClientBundleConfigurationService>().FromInstance(seasons);
          c.Bind<::Localization::IRemainingTimeTextController>().FromInstance(countdowns);
          if (built) c.Bind<SplashMenuBuiltMenus>().FromInstance(std::make_shared<SplashMenuBuiltMenus>(*built));
          // The installer supplies the real services; everything bound above is what they depend
          // on.
          SplashMenuInstaller::InstallButtonLooks(c);
        });
    // The tips' flags are kept per language.
    Get<::Localization::ILocalizationManager>()->LoadFromString("en_US", "Key,en_US\n");
  }
  template <class T>
  std::shared_ptr<T> Get() {
    return container->Resolve<T>();
  }
  // Reads the object's own flag, so a hidden parent does not change the answer.
  bool Shown(const std::string& id) { return container->Resolve<GameObject>(id)->ActiveSelf(); }
  std::string Text(const std::string& id) { return container->Resolve<engine::scene::Text>(id)->GetText(); }
  void Click(const std::string& id) {
    // Serves ids bound to a profile exposer. The leaderboard's button has another exposer type and
    // is clicked through that in its test.
    testkit::HomeBed::ClickButton(*container->Resolve<SplashScreenProfileButtonExposer>(id)->button);
  }
  void SaveToday() {
    auto saves = std::make_shared<::User::DailyGameSaveData<float>>();
    // The date comes from the same clock and the same call as in the daily service's IsNew, so the
    // two days match.
    saves->SaveLevel(std::make_shared<::User::DailyLevelSaveData<float>>(::User::UserLevelStatus::Started, "D1",
                                                                          DateTime::Today(bed.Clocks()), 0.0f));
    daily->save.SetValue(saves);
  }

  // The default initialisers of all these members run before the constructor's body, so every fake
  // exists by the time Load binds it.
  engine::testing::TestBed bed;
  std::shared_ptr<LooksConfigValues> config = std::make_shared<LooksConfigValues>();
  std::shared_ptr<testkit::LastSave> save = std::make_shared<testkit::LastSave>();
  std::shared_ptr<LooksDailySave> daily = std::make_shared<LooksDailySave>();
  std::shared_ptr<Foreground::testkit::RecordingTutorialService> tips =
      std::make_shared<Foreground::testkit::RecordingTutorialService>();
  std::shared_ptr<LooksEligibility> eligibility = std::make_shared<LooksEligibility>();
  std::shared_ptr<LooksReachability> reachability = std::make_shared<LooksReachability>();
  std::shared_ptr<LooksLeaderboards> leaderboards = std::make_shared<LooksLeaderboards>();
  std::shared_ptr<LooksSeasons> seasons = std::make_shared<LooksSeasons>();
  std::shared_ptr<LooksCountdowns> countdowns = std::make_shared<LooksCountdowns>();
  engine::di::Container* container = nullptr;
};

TEST(SplashMenuButtonLooksTest, ThePlayLabelNamesTheLevelAfterTheHighestCompleted) {
  struct Case {
    int completed;
    const char* label;
  };
  // The rows cover a fresh player, an ordinary level and the step to four digits, where the number
  // gains its separator.
  for (const Case& c : std::vector<Case>{{0, "*Level 1*"}, {41, "*Level 42*"}, {999, "*Level 1,000*"}}) {
    LooksBed looks;
    looks.Get<ISplashMenuPlayButtonService>()->UpdateButtonText(c.completed);
    EXPECT_EQ(looks.Text("SplashMenu/NextLevelButton/NextLevelName"), c.label) << c.completed;
  }
}

TEST(SplashMenuButtonLooksTest, TheDailyPuzzleButtonUnlocksAtItsLevelAndIsNewUntilTodayIsSaved) {
  struct Case {
    const char* name;
    std::optional<int> completed;  // no save at all when empty
    bool todaySaved;
    bool menuBuilt;
    bool unlocked, lock, newLabel;
  };
  // The second and third rows sit on either side of the limit of 7. The last is far above it, yet
  // its missing menu keeps the padlock on and the new label off although today is unplayed.
  const std::vector<Case> cases{
      {"no save yet", std::nullopt, false, true, false, true, false},
      {"one level short", 6, false, true, false, true, false},
      {"at the level, today not played", 7, false, true, true, false, true},
      {"at the level, today played", 7, true, true, true, false, false},
      {"far past, but no daily menu", 40, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    // The initialiser names one menu and leaves the others at their default of built.
    LooksBed looks(SplashMenuBuiltMenus{.dailyPuzzle = c.menuBuilt});
    if (c.completed) looks.save->Publish(*c.completed);
    looks.SaveToday();
    // Replaces today's save with a loaded but empty one. Null would not do: IsNew answers false
    // for a save that is not loaded, and the third row could not show its label.
    if (!c.todaySaved) looks.daily->save.SetValue(std::make_shared<::User::DailyGameSaveData<float>>());
    auto daily = looks.Get<ISplashMenuDailyButtonService>();
    // Refresh reads level and save at this moment, so both must be set before it.
    daily->Refresh();
    EXPECT_EQ(daily->IsUnlocked(), c.unlocked) << c.name;
    EXPECT_EQ(looks.Shown("SplashMenu/DailyPuzzleButton/Lock"), c.lock) << c.name;
    EXPECT_EQ(looks.Shown("SplashMenu/DailyPuzzleButton/NewPuzzle"), c.newLabel) << c.name;
  }
}

// Two switches for the profile feature's news, both off until a row sets them.
class LooksProfileNews final : public ISplashMenuProfileNews {
 public:
  bool SetNameTutorialShown() const override { return nameTutorialShown; }
  bool NewAvatarUnlocked() const override { return newAvatar; }
  bool nameTutorialShown = false;
  bool newAvatar = false;
};

TEST(SplashMenuButtonLooksTest, TheProfileButtonsLockBadgeTipAndPresentation) {
  struct Case {
    const char* name;
    int completed;
    bool menuBuilt, tipShown, nameTutorialShown, newAvatar;
    bool lock, badge, tipDue, presentation;
  };
  // The first and last rows have a new avatar but a locked button, so the badge must stay off. The
  // third turns it on through the unseen name tutorial alone, the fifth through the avatar alone.
  const std::vector<Case> cases{
      {"one level short", 14, true, false, false, true, true, false, false, true},
      {"at the level, tip not shown", 15, true, false, false, false, false, false, true, false},
      {"tip shown, name not yet asked", 15, true, true, false, false, false, true, false, false},
      {"name asked, no new avatar", 15, true, true, true, false, false, false, false, false},
      {"name asked, new avatar", 15, true, true, true, true, false, true, false, false},
      {"far past, but no profile menu", 60, false, true, false, true, true, false, false, true},
  };
  for (const Case& c : cases) {
    LooksBed looks(SplashMenuBuiltMenus{.profile = c.menuBuilt});
    auto news = std::make_shared<LooksProfileNews>();
    news->nameTutorialShown = c.nameTutorialShown;
    news->newAvatar = c.newAvatar;
    // Built by hand so that each row can pass its own news object, while its tutorial service,
    // badge and padlock come from the container.
    SplashMenuProfileButtonService button({looks.Get<SplashMenuProfileTutorialService>(),
                                           looks.container->Resolve<GameObject>("SplashMenu/ProfilePicto"),
                                           looks.container->Resolve<GameObject>("SplashMenu/ProfileLockIcon"), news});
    looks.save->Publish(c.completed);
    // The key is spelled out in full, so a change to the prefix or the language suffix, which
    // would make players see the tip again, fails here.
    if (c.tipShown) looks.bed.Preferences()->SetInt("splashmenu_profile_tutorial_shown_en_US", 1);
    button.Refresh(engine::tasks::CancellationToken::None());
    auto tip = looks.Get<ISplashMenuProfileTutorialService>();
    EXPECT_EQ(looks.Shown("SplashMenu/ProfileLockIcon"), c.lock) << c.name;
    EXPECT_EQ(looks.Shown("SplashMenu/ProfilePicto"), c.badge) << c.name;
    // Tip and presentation are never both due: one needs the button unlocked, the other needs it
    // locked. With the tip already shown and the button open, neither is.
    EXPECT_EQ(tip->ShouldShowTutorial(), c.tipDue) << c.name;
    EXPECT_EQ(tip->ShouldShowPresentation(), c.presentation) << c.name;
  }
}

TEST(SplashMenuButtonLooksTest, TheProfileTipIsMarkedShownOnlyByTheTapOnTheButton) {
  // The same tip is ended in two ways, by a tap on the button and by cancelling the menu's token.
  for (bool tapped : {true, false}) {
    LooksBed looks;
    // Level 15 is exactly the unlock level, so from here the shown flag alone decides whether the
    // tip is due.
    looks.save->Publish(15);
    auto tip = looks.Get<SplashMenuProfileTutorialService>();
    engine::tasks::CancellationTokenSource menu;
    auto shown = tip->ShowTutorial(menu.Token());
    // No frame has run yet: the call reaches the tip service before its first wait.
    ASSERT_EQ(looks.tips->tips.size(), 1u);
    EXPECT_TRUE(looks.tips->tips[0].highlight);
    EXPECT_TRUE(looks.tips->tips[0].withBorder);
    // The target is the profile button's rectangle, set when the menu was built.
    EXPECT_NE(looks.tips->tips[0].highlightContext.targetTransform.Get(), nullptr);
    if (tapped) {
      looks.Click("SplashMenu/ProfilePictureButton");
    } else {
      menu.Cancel();  // the home menu closed under the tip
    }
    // Gives the tip's task frames in which to finish, and either store the flag or leave by
    // cancellation.
    looks.bed.RunFrames(2);
    EXPECT_EQ(looks.bed.Preferences()->GetInt("splashmenu_profile_tutorial_shown_en_US", 0), tapped ? 1 : 0);
    // After a tap the tip is done for this language; after a cancel it is due again at the next
    // opening.
    EXPECT_EQ(tip->ShouldShowTutorial(), !tapped);
  }
}

TEST(SplashMenuButtonLooksTest, TheLeaderboardButtonFollowsEligibilityNetworkAndSeason) {
  using Reach = Common::Web::NetworkReachability;
  struct Case {
    const char* name;
    bool eligible, menuBuilt;
    Reach reach;
    SeasonAnswer season;
    StatusAnswer status;
    bool lock, normalPicture, countdown, presentation;
    int seasonRequests;
  };
  const DateTime end = DateTime::FromUnixMs(1'900'000'000'000);
  // The first three rows expect no season request, because a locked or offline button has no use
  // for one. The first also has a result waiting, which must not raise the badge on a locked
  // button. The last uses mobile data, which counts as online just like the local network.
  const std::vector<Case> cases{
      {"not eligible", false, true, Reach::ReachableViaLocalAreaNetwork, WithCurrentPeriod(TimeSpan::FromHours(2), end),
       Pending({3}), true, true, false, true, 0},
      {"eligible, no leaderboard menu", true, false, Reach::ReachableViaLocalAreaNetwork,
       WithCurrentPeriod(TimeSpan::FromHours(2), end), Pending({}), true, true, false, true, 0},
      {"eligible, offline", true, true, Reach::NotReachable, WithCurrentPeriod(TimeSpan::FromHours(2), end), Pending({}),
       false, false, false, false, 0},
      {"eligible, no active season", true, true, Reach::ReachableViaLocalAreaNetwork,
       SeasonError(GetCurrentSeasonInfoError::NoActiveSeason), Pending({}), false, true, false, false, 1},
      {"eligible, a period running", true, true, Reach::ReachableViaCarrierDataNetwork,
       WithCurrentPeriod(TimeSpan::FromHours(2), end), Pending({}), false, true, true, false, 1},
  };
  for (const Case& c : cases) {
    LooksBed looks(SplashMenuBuiltMenus{.leaderboard = c.menuBuilt});
    looks.eligibility->eligible = c.eligible;
    looks.reachability->reachability = c.reach;
    looks.seasons->answer = c.season;
    looks.leaderboards->status = c.status;
    auto exposer = looks.container->Resolve<SplashScreenLeaderboardButtonExposer>("SplashMenu/LeaderboardImage");
    // Starts from the offline picture, so a row that expects the normal one passes only if the
    // refresh switched it back.
    exposer->SetImage(false);
    engine::tasks::CancellationTokenSource menu;
    // The task is kept in a variable because the refresh may go on while its countdown runs.
    auto refresh = looks.Get<ISplashMenuLeaderboardButtonService>()->Refresh(menu.Token());
    looks.bed.RunFrames(2);
    EXPECT_EQ(looks.Shown("SplashMenu/RankingsLockIcon"), c.lock) << c.name;
    EXPECT_FALSE(looks.Shown("SplashMenu/RankingsPicto")) << c.name;
    // The picture is checked for unlocked buttons alone; on a locked one the padlock is what
    // counts.
    if (c.eligible && c.menuBuilt) {
      EXPECT_EQ(exposer->LeaderboardTransform->ActiveSelf(), c.normalPicture) << c.name;
    }
    EXPECT_EQ(looks.Shown("SplashMenu/Rankings/RemainingTimer/Root"), c.countdown) << c.name;
    EXPECT_EQ(looks.countdowns->running.has_value(), c.countdown) << c.name;
    // One request per refresh when the button is open and online, even if the answer is that no
    // season is active.
    EXPECT_EQ(looks.seasons->requests, c.seasonRequests) << c.name;
    EXPECT_EQ(looks.Get<ISplashMenuLeaderboardPresentationService>()->ShouldShowPresentationPopup(), c.presentation)
        << c.name;
    // Ends a refresh that is still running and gives it a frame to stop before the row's bed goes
    // away.
    menu.Cancel();
    looks.bed.RunFrames(1);
  }
}

TEST(SplashMenuButtonLooksTest, TheCountdownRunsToThePeriodsEndThenStops) {
  LooksBed looks;
  looks.eligibility->eligible = true;
  // Taken before the refresh as local time, which is what the countdown's end is compared with.
  const DateTime now = DateTime::Now(looks.bed.Clocks());
  // Two hours remain, yet the end date is the present instant. The expected end below therefore
  // follows from the remaining time added to now, not from this date.
  looks.seasons->answer = WithCurrentPeriod(TimeSpan::FromHours(2), DateTime::UtcNow(looks.bed.Clocks()));
  engine::tasks::CancellationTokenSource menu;
  auto refresh = looks.Get<ISplashMenuLeaderboardButtonService>()->Refresh(menu.Token());
  looks.bed.RunFrames(2);
  ASSERT_TRUE(looks.countdowns->running.has_value());
  EXPECT_EQ(looks.countdowns->running->EndDate.Ticks() - now.Ticks(), TimeSpan::FromHours(2).Ticks());
  EXPECT_EQ(looks.countdowns->running->Format, ::Localization::RemainingTimeTextFormat::Dynamic);
  // 7201 seconds, one second past the two hours.
  looks.bed.Advance(2 * 3600.0 + 1);
  // The service must both stop the countdown and hide its box; stopping alone would leave an old
  // text on screen.
  EXPECT_FALSE(looks.countdowns->running.has_value());
  EXPECT_FALSE(looks.Shown("SplashMenu/Rankings/RemainingTimer/Root"));
}

TEST(SplashMenuButtonLooksTest, TheResultTipIsDueOncePerPeriodWhileAResultWaits) {
  LooksBed looks;
  looks.eligibility->eligible = true;
  looks.leaderboards->status = Pending({4});
  // The delayed answer makes the waiting state below visible.
  looks.leaderboards->answerNextFrame = true;
  auto tip = looks.Get<SplashMenuLeaderboardResultTutorialService>();

  // Not known yet: the question waits for the status.
  tip->UpdateTutorialStatus(engine::tasks::CancellationToken::None());
  auto due = tip->ShouldShowTutorial(engine::tasks::CancellationToken::None());
  EXPECT_FALSE(due.IsCompleted());
  looks.bed.RunFrames(2);
  ASSERT_TRUE(due.IsCompleted());
  EXPECT_TRUE(due.Result().UnsafeUnwrap());

  // Shown: the stored instant is the running period's end, in universal time.
  const DateTime periodEnd = DateTime::UtcNow(looks.bed.Clocks()) + TimeSpan::FromHours(30);
  // The season's date arrives without a kind, while the stored text must carry the universal one.
  // The clock reading stays the same and only the kind is set.
  looks.seasons->answer = WithCurrentPeriod(TimeSpan::FromHours(30), periodEnd.WithKind(engine::core::DateTimeKind::Unspecified));
  auto show = tip->ShowTutorial(engine::tasks::CancellationToken::None());
  ASSERT_EQ(looks.tips->tips.size(), 1u);
  // The period is stored while the tip is still open, before the click below. The profile tip
  // differs: it stores its flag after the tap.
  EXPECT_EQ(tip->LastDateTime(), periodEnd);
  // The stored text is the round-trip form, which keeps the full precision, so reading it back
  // gives exactly the same instant.
  EXPECT_EQ(looks.bed.Preferences()->GetString("Leaderboard_Result_Tutorial_Last_Season_ID"),
            engine::core::ToRoundTripString(periodEnd.WithKind(engine::core::DateTimeKind::Utc)));
  // The tap on the leaderboard button ends the tip and lets the task complete.
  testkit::HomeBed::ClickButton(*looks.container->Resolve<SplashScreenLeaderboardButtonExposer>("SplashMenu/LeaderboardImage")->Button);
  looks.bed.RunFrames(1);
  ASSERT_TRUE(show.IsCompleted());
  EXPECT_TRUE(show.Result().IsOk());

  // The next opening in that period: no tip.
  EXPECT_TRUE(tip->TutorialShown());
  // The fake still reports a waiting result, so the false answer below comes from the stored
  // period and not from the status.
  tip->UpdateTutorialStatus(engine::tasks::CancellationToken::None());
  auto again = tip->ShouldShowTutorial(engine::tasks::CancellationToken::None());
  looks.bed.RunFrames(1);
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_FALSE(again.Result().UnsafeUnwrap());
}

TEST(SplashMenuButtonLooksTest, AnUnreadableStatusMakesTheResultTipNotDue) {
  LooksBed looks;
  looks.leaderboards->status = StatusAnswer::Err(ClientBundleError<GenericError>::Create(GenericError::ServiceUnavailable));
  auto tip = looks.Get<SplashMenuLeaderboardResultTutorialService>();
  // Stored text that does not parse must read as the earliest date, as if no tip had been shown,
  // and must not throw.
  looks.bed.Preferences()->SetString("Leaderboard_Result_Tutorial_Last_Season_ID", "not a date");
  EXPECT_EQ(tip->LastDateTime(), DateTime::MinValue());
  tip->UpdateTutorialStatus(engine::tasks::CancellationToken::None());
  auto due = tip->ShouldShowTutorial(engine::tasks::CancellationToken::None());
  looks.bed.RunFrames(1);
  ASSERT_TRUE(due.IsCompleted());
  // The failure is passed on as an error and not turned into a plain false, so the caller can tell
  // "not due" from "not known".
  EXPECT_TRUE(due.Result().IsErr());
}

TEST(SplashMenuButtonLooksTest, APresentationPopupNamesItsUnlockLevelOrThatItsMenuIsStillToCome) {
  struct Case {
    const char* exposerId;
    std::optional<SplashMenuBuiltMenus> built;
    const char* line;
  };
  // The ids are plain strings here; this bed builds the menu without the popups. The second row
  // shows the digit grouping, and the last shows that an unbuilt menu replaces the unlock level
  // with another line.
  const std::vector<Case> cases{
      {"Popup/DailyPuzzlePresentation/Exposer", std::nullopt, "*Passer level 7 to unlock*"},
      {"Popup/ProfilePresentation/Exposer", std::nullopt, "*Pass level 1,500 to unlock*"},
      {"Popup/LeaderboardPresentation/Exposer", std::nullopt, "*Pass level 12 to unlock*"},
      {"Popup/LeaderboardPresentation/Exposer", SplashMenuBuiltMenus{.leaderboard = false}, "*Coming in a later version*"},
  };
  for (const Case& c : cases) {
    LooksBed looks;
    // Four digits instead of the default 15, so that the separator appears in the line.
    looks.config->ints["profile_unlock_level"] = 1500;
    // The map has no entry for the leaderboard's level, and asking for a missing key throws.
    looks.config->ints["game_service_leaderboard_unlock_min_level_completed"] = 12;
    // Null stands for the absent binding, under which every menu counts as built.
    auto built = c.built ? std::make_shared<SplashMenuBuiltMenus>(*c.built) : nullptr;
    EXPECT_EQ(PresentationUnlockLine(PresentationFeatureOf(c.exposerId), *looks.Get<::Localization::ILocalizationManager>(),
                                     *looks.config, built),
              c.line)
        << c.exposerId;
  }
  // An id that belongs to no feature must throw and not fall back to some other feature's level.
  EXPECT_THROW(PresentationFeatureOf("Popup/Nothing/Exposer"), std::logic_error);
}

}  // namespace looks_test
}  // namespace Lettora::Scripts::Runtime::Menus::Splash
