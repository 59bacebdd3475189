#pragma once
/// The sample's weekly leaderboard, a thin layer over the game-service facade:
/// a finished level's score is added to the player's score, the leaderboard
/// menu shows the player's group of the running period (or one message that
/// says why it cannot), and a finished period's result is found once per game
/// start for the result popup; the season's prestige points fill a bar whose
/// steps draw rewards.
///
/// | opening step                  | failure                          | message                                   |
/// |-------------------------------|----------------------------------|-------------------------------------------|
/// | player status (gated)         | any (offline, not eligible ...)  | "Leaderboard_Menu_Unexpected_Error"       |
/// | current season                | NoActiveSeason (prestige emptied)| "Leaderboard_Menu_Season_Finished"        |
/// |                               | any other                        | "Leaderboard_Menu_Unexpected_Error"       |
/// | the group's ranked list       | per error, MessageKeyOf          | the list's message; bar and countdown set |
///
/// The last season seen is kept per language in "CurrentLeaderboardSeason_<lang>";
/// a new season empties the prestige points (reason ResetAfterSeasonChange).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "foundations/result/result.h"
#include "meta/rewards/rewardable_contracts.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/remaining_time_text_controller.h"
#include "sample/features/currencies/sample_currencies.h"
#include "sample/features/profile/sample_profile.h"
#include "sample/menus/popup_requests.h"
#include "services/facade/client_bundle_service.h"
#include "services/leaderboards/leaderboard_menu_signals.h"
#include "services/leaderboards/season_rewards_configuration.h"
#include "shared/levels/level_flow_models.h"
#include "shared/saves/user_save_data.h"
#include "sample/root/sample_level_data.h"
#include "ui/flow/transitions/menu_streams.h"

namespace SampleGame::Scripts::Runtime::GameServices::Leaderboard {

namespace shared = Lettora::Scripts::Runtime::Leaderboard;
namespace sc = ::SampleGame::Scripts::Currencies;
using CToken = engine::tasks::CancellationToken;
using shared::LeaderboardSeasonRewardsConfiguration;
using shared::LeaderboardSeasonRewardsConfigurations;
using shared::LeaderboardSeasonRewardsStepConfiguration;
using shared::LeaderboardSingleSeasonRewardsConfiguration;
using WantToQuitLeaderboardMenu = Lettora::Scripts::Runtime::GameServices::Leaderboard::WantToQuitLeaderboardMenu;
using SaveProperty = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<float>>;

// ---- Season reward steps and row models.

/// The packaged season reward steps, bound under "GameServicesLeaderboardRewardsConfig".
struct SeasonRewardsText {
  std::string Text;
};
/// The sample's own table: one list of steps for months of four Sundays, one for five.
std::string_view DefaultSeasonRewardsText();

using RewardBuilder = std::function<Common::Optional<::Rewardables::RewardablePtr>(int32_t kind, std::string_view configuration)>;
/// Throws on a text that is not the table's JSON; an entry no builder reads keeps its weight without reward.
LeaderboardSeasonRewardsConfigurations ReadSeasonRewards(std::string_view text, const RewardBuilder& build);

/// A row's reward text {"r1a": prestige points, "r2a": diamonds}; a missing or unreadable member reads 0.
struct Reward {
  int32_t r1a = 0;
  int32_t r2a = 0;
  bool operator==(const Reward&) const = default;
};
Reward ReadRowReward(std::string_view text);
/// The same text for a period result: nothing when it is not a JSON object.
std::optional<Reward> ReadPeriodReward(std::string_view text);

struct RankedItemModel {
  int32_t Rank = 0;
  int32_t Score = 0;
  int32_t RewardsType1Count = 0;
  int32_t RewardsType2Count = 0;
  std::string DisplayName;
  std::string ProfilePictureId;
  bool operator==(const RankedItemModel&) const = default;
};
/// The score rounded to the nearest whole number, halves to the even one.
RankedItemModel CreateItemModelFromWebServicesInfos(int32_t rank, const std::string& userId, double score, int64_t lastPlayed,
                                                    std::string displayName, std::string pictureId, std::string_view rewardText);

class LeaderboardConfigurationsController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"GameServicesLeaderboardRewardsConfig", SeasonRewardsText>, sc::ICurrentValues,
                                  engine::di::Optional<::Rewardables::IRewardablesController>>;
  LeaderboardConfigurationsController(std::shared_ptr<SeasonRewardsText> text, std::shared_ptr<sc::ICurrentValues> balances,
                                      std::shared_ptr<::Rewardables::IRewardablesController> registry)
      : text(std::move(text)), balances(std::move(balances)), registry(std::move(registry)) {}
  const LeaderboardSeasonRewardsConfigurations& SeasonRewardsConfiguration() const { return configuration; }
  /// The first table whose week count is the Sundays of `month`'s calendar month; throws
  /// "We can't find a configuration for {0} weekend." when none is.
  const LeaderboardSingleSeasonRewardsConfiguration& GetSeasonRewardsConfiguration(const engine::core::DateTime& month) const;

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<SeasonRewardsText> text;
  std::shared_ptr<sc::ICurrentValues> balances;
  std::shared_ptr<::Rewardables::IRewardablesController> registry;
  LeaderboardSeasonRewardsConfigurations configuration;
};

/// Eligible when the highest completed level index is strictly above
/// "game_service_leaderboard_unlock_min_level_completed"; read at each call.
class GetLeaderboardUserEligibilityFuncFactory {
 public:
  static constexpr const char* kUnlockKey = "game_service_leaderboard_unlock_min_level_completed";
  using Inject = engine::di::Deps<::DefaultConfig::Runtime::IConfigValuesService, SaveProperty>;
  GetLeaderboardUserEligibilityFuncFactory(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                                           std::shared_ptr<SaveProperty> save)
      : config(std::move(config)), save(std::move(save)) {}
  ClientBundle::GetLeaderboardUserEligibilityFunc Create() const;
  bool IsEligible() const;

 private:
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
  std::shared_ptr<SaveProperty> save;
};

// ---- The ranked list.

/// One row of the ranked list.
struct LeaderboardRowView {
  engine::scene::GameObject* Root = nullptr;
  engine::scene::Text* rankText = nullptr;
  engine::scene::Text* displayNameText = nullptr;
  engine::scene::Text* rewardsType1Text = nullptr;
  engine::scene::Text* rewardsType2Text = nullptr;
  engine::scene::Text* scoreText = nullptr;
  engine::scene::Image* backgroundImage = nullptr;
  engine::scene::Image* top3Icon = nullptr;
};

/// The rows in sight, best first, and the pinned copy of the player's own row.
class LeaderboardRankedListExposer final : public engine::scene::Behaviour {
 public:
  std::vector<LeaderboardRowView> Rows;
  LeaderboardRowView PinnedRow;
};

/// The colours that mark the first rows (the sample has no trophy pictures).
struct LeaderboardTopIcons {
  std::vector<engine::core::Color> Icons;
};

using UpdateItemViewFromItemModelAsyncFunc =
    std::function<engine::tasks::Task<>(int32_t index, LeaderboardRowView& view, const RankedItemModel& model, bool sticky, CToken token)>;

class UpdateItemViewFromItemModelAsyncFuncFactory {
 public:
  static constexpr engine::core::Color kStickyBackground{0.6745098f, 0.34901962f, 1, 1};
  explicit UpdateItemViewFromItemModelAsyncFuncFactory(std::shared_ptr<LeaderboardTopIcons> icons) : icons(std::move(icons)) {}
  UpdateItemViewFromItemModelAsyncFunc Create() const;

 private:
  std::shared_ptr<LeaderboardTopIcons> icons;
};

enum class PrepareToShowCurrentGroupRankedListError : int32_t {
  GameIdNotFound = 1,
  SeasonNotFound = 2,
  GroupNotFound = 3,
  PeriodFinished = 4,
  SeasonFinished = 5,
  InvalidConfiguration = 6,
  UserHasNotPlayedThisPeriod = 7,
  NoActivePeriod = 8,
  UserNotEligible = 997,
  ServiceUnavailable = 998,
  InnerException = 999
};
/// The menu's message for a list error; throws std::out_of_range for a value outside the list.
const char* MessageKeyOf(PrepareToShowCurrentGroupRankedListError error);

/// Fills the menu's ranked list with the player's current group: each row built by the row-model
/// builder and drawn by the row update; the player's own row is pinned when it lies past the rows in sight.
class IndividualLeaderboardRankedListService {
 public:
  using Error = ClientBundle::ClientBundleError<PrepareToShowCurrentGroupRankedListError>;
  using Answer = Brovik::Common::VoidResult<Error>;
  struct Dependencies {
    std::shared_ptr<ClientBundle::ClientBundleService> facade;
    engine::di::Id<"LeaderboardMenu/RankedList", LeaderboardRankedListExposer> list;
    std::shared_ptr<UpdateItemViewFromItemModelAsyncFunc> updateRow;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
  };
  explicit IndividualLeaderboardRankedListService(Dependencies deps) : d(std::move(deps)) {}
  engine::tasks::Task<Answer> SafePrepareToShowCurrentGroupRankedListAsync(CToken token);
  void Clear();
  const std::vector<RankedItemModel>& Models() const { return models; }

 private:
  Dependencies d;
  std::vector<RankedItemModel> models;
};

// ---- Season and period services.

struct PendingPeriodRewards {
  int32_t SeasonId = 0;
  int64_t PeriodId = 0;
  std::string SeasonLocalizationInfo;
  engine::core::DateTime SeasonStartDate;
  int32_t UserRank = 0;
  int32_t PrestigePoints = 0;  ///< the PrestigePoints currency's amount
  int32_t Diamonds = 0;        ///< the Diamonds currency's amount
  bool operator==(const PendingPeriodRewards&) const = default;
};
struct GetLeaderboardPeriodPendingResultResponse {
  std::vector<::SampleGame::Scripts::Runtime::GameServices::Leaderboard::PendingPeriodRewards> PendingPeriodRewards;
};
struct UnlockedRewardWhenConsuming {
  int32_t StepId = 0;
  ::Rewardables::RewardablePtr Reward;
  std::string ToString() const;
};
struct ConsumeAvailableRewardResponse {
  std::vector<UnlockedRewardWhenConsuming> unlockedRewards;
};
enum class GetLeaderboardPendingPeriodResultError : int32_t {
  NoPendingResult = 1,
  ErrorWithSafeGetUserId = 2,
  ErrorWithSafeGetUserStatus = 3,
  ErrorWithPictureId = 4,
  ErrorWithSafeGetLastPeriodResult = 5,
  ErrorWhenParsingRewards = 6,
  ErrorWithSafeGetSeasonInfo = 7,
  Cancelled = 998,
  Error = 999
};
enum class ConsumeAvailableRewardError : int32_t { ConsumeFailed = 1, ErrorWithUserId = 2, Error = 999 };
using PendingResults = Brovik::Common::Result<GetLeaderboardPeriodPendingResultResponse, GetLeaderboardPendingPeriodResultError>;
using ConsumeResult = Brovik::Common::Result<ConsumeAvailableRewardResponse, ConsumeAvailableRewardError>;

class ILeaderboardPeriodService {
 public:
  virtual ~ILeaderboardPeriodService() = default;
  virtual engine::tasks::Task<PendingResults> GetLeaderboardPendingPeriodResults(CToken token) = 0;
};

class LeaderboardPeriodService final : public ILeaderboardPeriodService {
 public:
  using Inject = engine::di::Deps<ClientBundle::ClientBundleService>;
  using Interfaces = engine::di::Interfaces<ILeaderboardPeriodService>;
  explicit LeaderboardPeriodService(std::shared_ptr<ClientBundle::ClientBundleService> facade) : facade(std::move(facade)) {}
  engine::tasks::Task<PendingResults> GetLeaderboardPendingPeriodResults(CToken token) override;

 private:
  std::shared_ptr<ClientBundle::ClientBundleService> facade;
};

/// The step rewards a rise of prestige points from `before` to `after` unlocks: one draw r of 1..99 per
/// step reached (before < goal <= after), the first reward whose closed range [s, s + weight] holds r.
std::vector<UnlockedRewardWhenConsuming> DrawStepRewards(const LeaderboardSingleSeasonRewardsConfiguration& table, int32_t before,
                                                         int32_t after, const std::function<int32_t()>& draw);

class ILeaderboardSeasonService {
 public:
  virtual ~ILeaderboardSeasonService() = default;
  virtual bool SaveCurrentSeasonId(int32_t seasonId) = 0;
  virtual bool CheckIfSameSeason(int32_t seasonId) const = 0;
  virtual engine::tasks::Task<ConsumeResult> ConsumePeriodReward(PendingPeriodRewards rewards, CToken token) = 0;
};

class LeaderboardSeasonService final : public ILeaderboardSeasonService {
 public:
  static constexpr const char* CurrentLeaderboardSeason = "CurrentLeaderboardSeason_{0}";
  struct Dependencies {
    std::shared_ptr<ClientBundle::IClientBundleUserService> users;
    std::shared_ptr<sc::IBalances> balances;
    std::shared_ptr<sc::ICurrentValues> values;
    std::shared_ptr<LeaderboardConfigurationsController> configurations;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<engine::io::IPreferences> preferences;
    /// Told that the result was shown once it is credited, so no later start grants it again.
    engine::di::Optional<ClientBundle::IClientBundleIndividualLeaderboardService> leaderboard;
    /// 1 to 99; the engine's random range when unbound.
    engine::di::Optional<std::function<int32_t()>> draw;
  };
  using Interfaces = engine::di::Interfaces<ILeaderboardSeasonService>;
  explicit LeaderboardSeasonService(Dependencies deps) : d(std::move(deps)) {}
  std::string LocalizedKey() const;
  bool SaveCurrentSeasonId(int32_t seasonId) override;
  bool CheckIfSameSeason(int32_t seasonId) const override;
  engine::tasks::Task<ConsumeResult> ConsumePeriodReward(PendingPeriodRewards rewards, CToken token) override;

 private:
  Dependencies d;
};

// ---- Score posting and period status.

class UpdateLeaderboardScoreController final : public Common::AbstractController {
 public:
  using Completed = ::Transitions::IGameCompletedStream<::SampleGame::Scripts::Levels::LevelConfigData, float>;
  using Inject = engine::di::Deps<Completed, ClientBundle::IClientBundleIndividualLeaderboardService>;
  UpdateLeaderboardScoreController(std::shared_ptr<Completed> completed,
                                   std::shared_ptr<ClientBundle::IClientBundleIndividualLeaderboardService> leaderboard)
      : completed(std::move(completed)), leaderboard(std::move(leaderboard)) {}

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> Post(int32_t score);
  std::shared_ptr<Completed> completed;
  std::shared_ptr<ClientBundle::IClientBundleIndividualLeaderboardService> leaderboard;
};

class UpdateLeaderboardStatusController final : public Common::AbstractController {
 public:
  static constexpr double kAfterPeriodEndSeconds = 10;
  struct Dependencies {
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
    std::shared_ptr<ClientBundle::IClientBundleConfigurationService> configuration;
    std::shared_ptr<ILeaderboardPeriodService> periods;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  };
  explicit UpdateLeaderboardStatusController(Dependencies deps) : d(std::move(deps)) {}
  const engine::rx::IReadOnlyReactiveProperty<std::optional<PendingPeriodRewards>>& PeriodResultIsAvailable() const {
    return periodResultIsAvailable;
  }
  engine::tasks::Task<> Call(CToken token);

 protected:
  void InitializeController() override;

 private:
  Dependencies d;
  bool checked = false;
  engine::rx::ReactiveProperty<std::optional<PendingPeriodRewards>> periodResultIsAvailable{std::nullopt};
};

// ---- The prestige-point bar.

class LeaderboardSingleRewardExposer final : public engine::scene::Behaviour {
 public:
  static constexpr engine::core::Color kLocked{1, 1, 1, 1};
  static constexpr engine::core::Color kUnlocked{0, 1, 0, 1};
  static constexpr engine::core::Color kUnlockable{0, 0, 1, 1};
  engine::scene::RectTransform* Root = nullptr;
  engine::scene::Image* RewardImage = nullptr;
  engine::scene::Text* Goal = nullptr;
  void SetAsLocked();
  void SetAsUnlocked();
  void SetAsUnlockable();
};

/// Markers made from the template on demand and kept for reuse.
class LeaderboardSingleRewardPool {
 public:
  using Make = std::function<LeaderboardSingleRewardExposer*()>;
  LeaderboardSingleRewardPool(Make make, int initialSize);
  LeaderboardSingleRewardExposer* Spawn();
  void Despawn(LeaderboardSingleRewardExposer* marker);
  size_t FreeCount() const { return free.size(); }

 private:
  Make make;
  std::vector<LeaderboardSingleRewardExposer*> free;
};

enum class LeaderboardMenuAction : int32_t { Quit = 0, SwipeLeftPrestige = 1, SwipeRightPrestige = 2 };

class LeaderboardSeasonPrestigePointsProgressExposer final : public engine::scene::Behaviour {
 public:
  static constexpr int32_t singleSwipeValue = 100;
  engine::scene::RectTransform* Root = nullptr;
  engine::scene::RectTransform* ProgressionContainerRoot = nullptr;
  engine::scene::RectTransform* RewardsContainer = nullptr;
  engine::scene::RectTransform* ProgressBarRoot = nullptr;
  engine::scene::RectTransform* ProgressBarProgressionBarRoot = nullptr;
  engine::scene::Button* SwipeLeftButton = nullptr;
  engine::scene::Button* SwipeRightButton = nullptr;
  engine::scene::RectTransform* PrestigePointsCurrentValueRoot = nullptr;
  engine::scene::Text* PrestigePointsCurrentValue = nullptr;
  engine::scene::Text* SeasonName = nullptr;
  engine::scene::CanvasGroup* RootCanvasGroup = nullptr;

  void Setup(std::shared_ptr<::Localization::ILocalizationManager> localization, std::shared_ptr<LeaderboardSingleRewardPool> pool);
  int32_t CurrentPrestigePoints() const { return currentPrestigePoints; }
  void CurrentPrestigePoints(int32_t value);
  void Init(const LeaderboardSingleSeasonRewardsConfiguration& configuration, int32_t prestigePoints);
  void Reset();
  void UpdateProgress(int32_t newPrestigePointsValue);
  engine::tasks::Task<> UpdateProgress(int32_t newPrestigePointsValue, double duration, CToken token);
  void MoveProgressContainer(double percent);
  engine::tasks::Task<LeaderboardMenuAction> WaitForSwipeLeftAction(CToken token);
  engine::tasks::Task<LeaderboardMenuAction> WaitForSwipeRightAction(CToken token);
  engine::tasks::Task<> SwipeLeftTask(CToken token);
  engine::tasks::Task<> SwipeRightTask(CToken token);
  int32_t CurrentSwipeValue() const { return currentSwipeValue; }
  int32_t MaxGoalValue() const { return maxGoalValue; }
  const std::vector<LeaderboardSingleRewardExposer*>& Markers() const { return singleRewardsExposer; }

 private:
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<LeaderboardSingleRewardPool> rewardExposerPool;
  std::vector<LeaderboardSingleRewardExposer*> singleRewardsExposer;
  std::vector<int32_t> goals;  ///< each marker's goal, in step order
  int32_t maxGoalValue = 0;
  int32_t currentPrestigePoints = 0;
  int32_t currentSwipeValue = 0;
};

// ---- The leaderboard menu.

/// The menu's parts; a section's show and hide are its root switched on and off.
class LeaderboardMenuExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::GameObject* MainSection = nullptr;
  engine::scene::GameObject* NoScoreListMessageSection = nullptr;
  engine::scene::Button* LeaderboardMenuQuitButton = nullptr;
  engine::scene::Text* NoScoreListMessage = nullptr;
  engine::scene::Text* LeaderboardPeriodEndText = nullptr;
  LeaderboardSeasonPrestigePointsProgressExposer* PrestigePointsProgressExposer = nullptr;
};

/// Opens the menu from the home screen's button while home is open, and from the in-game header's while in game.
class WantToShowLeaderboardMenuStream final : public Common::AbstractHotStream<::Transitions::WantToDisplayMenuParameters>,
                                              public ::Transitions::IWantToDisplayLeaderboardMenuStream {
 public:
  using Interfaces = engine::di::Interfaces<::Transitions::IWantToDisplayLeaderboardMenuStream>;
  using Inject = engine::di::Deps<engine::di::Id<"SplashMenu/OpenLeaderboardButton", engine::scene::Button>,
                                  engine::di::Optional<engine::di::Id<"InGame/HeaderZone/LeaderboardButton", engine::scene::Button>>,
                                  ::Transitions::ICurrentMenuStateController>;
  WantToShowLeaderboardMenuStream(std::shared_ptr<engine::scene::Button> home, std::shared_ptr<engine::scene::Button> inGame,
                                  std::shared_ptr<::Transitions::ICurrentMenuStateController> menus)
      : home(std::move(home)), inGame(std::move(inGame)), menus(std::move(menus)) {}

 protected:
  engine::rx::Observable<::Transitions::WantToDisplayMenuParameters> Describe() override;

 private:
  std::shared_ptr<engine::scene::Button> home;
  std::shared_ptr<engine::scene::Button> inGame;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
};

class LeaderboardMenuController final : public Common::AbstractController, public virtual Common::IObservable<WantToQuitLeaderboardMenu> {
 public:
  struct Dependencies {
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
    std::shared_ptr<ClientBundle::IClientBundleConfigurationService> configuration;
    std::shared_ptr<ClientBundle::IClientBundleIndividualLeaderboardService> leaderboard;
    std::shared_ptr<IndividualLeaderboardRankedListService> rankedList;
    std::shared_ptr<::Transitions::IWantToBackStream> back;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<ILeaderboardSeasonService> seasons;
    std::shared_ptr<sc::IBalances> balances;
    std::shared_ptr<sc::ICurrentValues> values;
    std::shared_ptr<LeaderboardConfigurationsController> configurations;
    engine::di::Id<"LeaderboardMenu", LeaderboardMenuExposer> view;
    std::shared_ptr<::Localization::IRemainingTimeTextController> countdowns;
    std::shared_ptr<engine::core::Clocks> clocks;
    std::shared_ptr<LeaderboardSingleRewardPool> pool;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToQuitLeaderboardMenu>, LeaderboardMenuController>;
  explicit LeaderboardMenuController(Dependencies deps) : d(std::move(deps)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToQuitLeaderboardMenu> observer) override {
    return wantToQuitSubject.SubscribeObserver(std::move(observer));
  }
  void ResetMenu();
  void ResetPrestigePoint();
  /// The message shown for the last opening; empty when the list showed.
  const std::string& MessageKey() const { return messageKey; }

 protected:
  void InitializeController() override;

 private:
  enum class Section { Main, Message };
  engine::tasks::Task<Section> InitMenuHandler(CToken token);
  engine::tasks::Task<> MenuLifeHandler(Section section, CToken token);
  engine::tasks::Task<LeaderboardMenuAction> WaitForAction(CToken token);
  engine::tasks::Task<LeaderboardMenuAction> WaitForQuitAction(CToken token);
  engine::tasks::Task<> QuitTask(Section section, CToken token);
  Section PrepareNoScoreListMessageToDisplay(const std::string& key);
  engine::scene::GameObject* RootOf(Section section) const;

  Dependencies d;
  engine::rx::Subject<WantToQuitLeaderboardMenu> wantToQuitSubject;
  std::string messageKey;
};

// ---- The result popup.

class LeaderboardResultPopupExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::RectTransform* Root = nullptr;
  engine::scene::Text* SubtitleText = nullptr;
  engine::scene::Text* PositionText1 = nullptr;
  engine::scene::Text* PositionText2 = nullptr;
  engine::scene::Text* UserPositionText = nullptr;
  engine::scene::RectTransform* Reward1Root = nullptr;
  engine::scene::Text* Reward1ValueText = nullptr;
  engine::scene::RectTransform* Reward2Root = nullptr;
  engine::scene::Text* Reward2ValueText = nullptr;
  engine::scene::Button* CollectButton = nullptr;
  engine::scene::Image* Avatar = nullptr;
  LeaderboardSeasonPrestigePointsProgressExposer* PrestigePointsProgressExposer = nullptr;
};

/// Asks for the LeaderboardResult popup when the status check finds a result, fills it as it opens, and at
/// Collect credits the result, fades the bar in, counts it up to the new balance and closes the popup.
/// A collect under way ignores further taps; a failed one leaves the popup open for another.
class LeaderboardResultPopupController final : public Common::AbstractController,
                                               public virtual Common::IObservable<Popups::Requests::WantToShowLeaderboardResultPopup>,
                                               public virtual Common::IObservable<Popups::Requests::WantToHideLeaderboardResultPopup> {
 public:
  using Show = Popups::Requests::WantToShowLeaderboardResultPopup;
  using Hide = Popups::Requests::WantToHideLeaderboardResultPopup;
  static constexpr double kFadeSeconds = 0.3;
  static constexpr double kCountSeconds = 1.0;
  struct Dependencies {
    engine::di::Id<"Popup/LeaderboardResult", LeaderboardResultPopupExposer> view;
    std::shared_ptr<ClientBundle::IClientBundleUserService> users;
    engine::di::Lazy<::Popups::IPopupController<Popups::Entities::PopupType>> popups;
    std::shared_ptr<UpdateLeaderboardStatusController> status;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<LeaderboardConfigurationsController> configurations;
    std::shared_ptr<sc::ICurrentValues> values;
    std::shared_ptr<ILeaderboardSeasonService> seasons;
    std::shared_ptr<LeaderboardSingleRewardPool> pool;
    engine::di::Optional<Profile::GetAvatarOrDefaultFunc> avatars;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<Show>, Common::IObservable<Hide>, LeaderboardResultPopupController>;
  explicit LeaderboardResultPopupController(Dependencies deps) : d(std::move(deps)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Show> observer) override { return showPopupSubject.SubscribeObserver(std::move(observer)); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Hide> observer) override { return hidePopupSubject.SubscribeObserver(std::move(observer)); }
  const std::optional<PendingPeriodRewards>& Pending() const { return pendingPeriodRewards; }

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> Open(CToken token);
  engine::tasks::Task<> Collect(CToken token);
  Dependencies d;
  engine::rx::Subject<Show> showPopupSubject;
  engine::rx::Subject<Hide> hidePopupSubject;
  std::optional<PendingPeriodRewards> pendingPeriodRewards;
  bool collecting = false;
};

}  // namespace SampleGame::Scripts::Runtime::GameServices::Leaderboard
