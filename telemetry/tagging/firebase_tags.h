/*
 * Controllers subscribe to the streams they are given and turn what arrives into calls on the
 * sinks they hold. Their constructors only store dependencies; the work starts in
 * InitializeController, where the bodies below hand their subscriptions to the inherited
 * Disposable. From then on data runs one way, from stream to sink. CustomUserPropertyController
 * also answers: a request starts an asynchronous dependency check, its status goes through
 * RunTaggingStep, and the answer leaves by a subject that replays it to late observers.
 * FirebaseTagInstaller binds the controllers, while the sinks, streams and game-specific functions
 * they ask for have to be bound elsewhere.
 */
#pragma once
/// The analytics tagging library: the tagging start-up step with the player's
/// properties, the level tags, the advertising tags and the tracking-status tag,
/// each sent to the analytics SDK, the game's own analytics client, or both.
/// Tags only listen; nothing waits for one.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/subject.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/attribution.h"
#include "engine/sdk/performance_monitoring.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/observable_contract.h"
#include "meta/economy/shop/shop_controller.h"
#include "monetisation/consent/tracking_authorization.h"
#include "monetisation/consent/tracking_prepopup.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/config/level_configuration.h"
#include "platform/device_services/application_counters.h"
#include "platform/device_services/neighbour_contracts.h"
#include "platform/io/storage_helper.h"
#include "shared/account/user_account_contracts.h"
#include "shared/levels/level_flow_models.h"
#include "shared/startup/startup_signals.h"
#include "telemetry/analytics/event_logger.h"
#include "telemetry/attribution/adjust.h"
#include "ui/flow/transitions/menu_signals.h"
#include "ui/flow/transitions/menu_streams.h"

namespace engine::rx {
class MainThreadScheduler;
}

namespace Common::FirebaseTag {

/// A level to its lattice type text; the composition root binds the game's.
template <class TLevelConfigData>
using GetLatticeTypeFromLevelConfigData =
    std::function<std::string(const Common::LevelConfig::ILevelConfiguration<TLevelConfigData>*)>;

// GameStarted and GameEnded both pass the level id through StripLoopPostFixFromLevelId, so the two
// tags of one play carry the same id. One suffix goes at most: "a_loop_1_loop_22" becomes
// "a_loop_1". A suffix without digits is no match, so "12_loop_" stays whole, and the match is
// case-sensitive.
struct FirebaseTagHelper {
  static constexpr const char* LatticeTypeNormal = "normal";
  static constexpr const char* LatticeTypeDailyPuzzle = "daily_puzzle";
  static constexpr const char* LatticeTypeQuiz = "quiz";
  /// Without a trailing "_loop_<digits>": a replayed level is tagged as the one it copies.
  static std::string StripLoopPostFixFromLevelId(const std::string& levelId);
};

/// Switched off: its lines are for a developer who turns it on here.
struct FirebaseTagLogger {
  // Inline, so every source file that includes this header shares the one flag. It is a plain bool
  // without synchronisation: set it before other threads may log.
  static inline bool logEnabled = false;
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
};

// Two families of keys that must not be mixed. The first seven name entries in the parameter lists
// of the game's own client; the KeyFirebase ones belong to the analytics SDK's "ad_impression"
// event. The same ad unit is therefore "ad_unit" in one and "ad_unit_name" in the other, and
// renaming a text here starts a new series in the collected data.
struct TagsConstants {
  static constexpr const char* KeyAdUnit = "ad_unit";
  static constexpr const char* KeyAdNetwork = "ad_network";
  static constexpr const char* KeyAdNetworkPlacement = "network_placement";
  static constexpr const char* KeyAdIdentifier = "ad_identifier";
  static constexpr const char* KeyAdPlacement = "placement";
  static constexpr const char* KeyPostScreen = "post_screen";
  static constexpr const char* KeyVideoType = "video_type";
  static constexpr const char* KeyFirebaseAdImpression = "ad_impression";
  static constexpr const char* KeyFirebaseAdPlatform = "ad_platform";
  static constexpr const char* KeyFirebaseAdSource = "ad_source";
  static constexpr const char* KeyFirebaseAdUnit = "ad_unit_name";
  static constexpr const char* KeyFirebaseAdFormat = "ad_format";
  static constexpr const char* KeyFirebaseAdValue = "value";
  static constexpr const char* KeyFirebaseAdCurrency = "currency";
  static constexpr const char* KeyFirebaseAdPrecision = "precision";
};

/// The tag text of a rewarded placement; the game binds its own.
template <class TSourceInfo>
class IGetFirebaseRewardedTagInfoForAdService {
 public:
  virtual ~IGetFirebaseRewardedTagInfoForAdService() = default;
  // Asked once for each rewarded result that is not an Error, while the tag is being sent; the
  // returned text becomes the first argument of RewardedDisplay.
  virtual std::string GetRewardedVideoTagFromSourceType(const TSourceInfo& source) const = 0;
};

/// One ad as the ad layer describes it in its events.
struct AdInfo {
  std::string AdNetwork;
  std::string NetworkPlacement;
  std::string Placement;
  // Goes out under the key "ad_identifier", not under a name that resembles this field.
  std::string CreativeIdentifier;
  bool operator==(const AdInfo&) const = default;
};
// The unit stands apart from Info because an interstitial has a unit and no AdInfo:
// FillDisplayParameters takes the two separately and accepts a null info.
struct AdBannerInfo {
  std::string AdUnit;
  AdInfo Info;
  bool operator==(const AdBannerInfo&) const = default;
};
/// Every banner the ad layer reports as loaded.
class IAdBannerLoadedStream : public virtual Common::IObservable<AdBannerInfo> {};

/// One paid ad impression, its revenue in US dollars.
struct AppLovinRevenueInfo {
  std::string AdUnit;
  std::string AdFormat;  ///< "banner", "interstitial", "rewarded", "mrec"
  std::string NetworkName;
  std::string NetworkPlacement;
  std::string Placement;
  std::string CreativeIdentifier;
  // Passed on unscaled and as a number: 0.0012 arrives as 0.0012 with the currency "USD" beside
  // it. A source that reports in another currency or in micro-units has to convert before it fills
  // this field.
  double Revenue = 0;
  std::string Precision;
  std::string ToString() const;
  bool operator==(const AppLovinRevenueInfo&) const = default;
};
// A contract type of its own, so that it can be requested as an optional dependency. The virtual
// base lets an implementation combine it with another IObservable of the same type and still have
// one SubscribeObserver.
class IAppLovinAdImpressionStream : public virtual Common::IObservable<AppLovinRevenueInfo> {};

/// Answers the tagging step and keeps the player's properties up to date in both sinks.
template <class TLevelConfigData, class TLevelResultData>
class CustomUserPropertyController final : public Common::AbstractController,
                                           public virtual Common::IObservable<Startup::FirebaseTagInitializedInfo> {
 public:
  using Inject = engine::di::Deps<
      Transitions::IGameCompletedStream<TLevelConfigData, TLevelResultData>, Common::Adjust::IAdjustAdIdController,
      Common::IObservable<Startup::WantToInitializeFirebaseTagInfo>, engine::di::Lazy<User::IUserAccountAndPreferencesController>,
      engine::rx::IReadOnlyReactiveProperty<ABTesting::AssignedABTestId>, Analytics::IEventLogger,
      engine::sdk::IAnalytics, engine::sdk::IPerformanceMonitoring, engine::rx::MainThreadScheduler,
      engine::di::Optional<Brovik::Utils::Runtime::IStorageBridge>,
      engine::di::Optional<Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<Startup::FirebaseTagInitializedInfo>>;
  using GameCompleted = Transitions::IGameCompletedStream<TLevelConfigData, TLevelResultData>;

  // Takes the dependencies in the order Inject lists them; change both together. The last two,
  // storage and stopAds, are optional and may be null. The others are dereferenced without a check
  // once the controller is initialised.
  CustomUserPropertyController(
      std::shared_ptr<GameCompleted> gameCompletedStream,
      std::shared_ptr<Common::Adjust::IAdjustAdIdController> adjustAdIdController,
      std::shared_ptr<Common::IObservable<Startup::WantToInitializeFirebaseTagInfo>> wantToInitializeFirebaseStream,
      engine::di::LazyRef<User::IUserAccountAndPreferencesController> userAccountAndPreferencesController,
      std::shared_ptr<engine::rx::IReadOnlyReactiveProperty<ABTesting::AssignedABTestId>> assignedABTestId,
      std::shared_ptr<Analytics::IEventLogger> eventLogger, std::shared_ptr<engine::sdk::IAnalytics> analytics,
      std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance,
      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
      std::shared_ptr<Brovik::Utils::Runtime::IStorageBridge> storage,
      std::shared_ptr<Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController> stopAds)
      : gameCompletedStream(std::move(gameCompletedStream)),
        adjustAdIdController(std::move(adjustAdIdController)),
        wantToInitializeFirebaseStream(std::move(wantToInitializeFirebaseStream)),
        userAccountAndPreferencesController(std::move(userAccountAndPreferencesController)),
        assignedABTestId(std::move(assignedABTestId)),
        eventLogger(std::move(eventLogger)),
        analytics(std::move(analytics)),
        performance(std::move(performance)),
        scheduler(std::move(scheduler)),
        storage(std::move(storage)),
        stopAds(std::move(stopAds)) {}

  // May be called before or after the tagging step has run; see subject for what a late observer
  // receives.
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<Startup::FirebaseTagInitializedInfo> observer) override;

 protected:
  void InitializeController() override;

 private:
  // Runs from the dependency check's callback, once for each check that ends while the controller
  // is alive, and emits one answer for it.
  void RunTaggingStep(engine::sdk::DependencyStatus status);

  std::shared_ptr<GameCompleted> gameCompletedStream;
  std::shared_ptr<Common::Adjust::IAdjustAdIdController> adjustAdIdController;
  // A request carries no data that is read here; its arrival alone starts the dependency check.
  std::shared_ptr<Common::IObservable<Startup::WantToInitializeFirebaseTagInfo>> wantToInitializeFirebaseStream;
  /// Lazy: the player's account leads back to the loading menu, which waits for this step's answer.
  engine::di::LazyRef<User::IUserAccountAndPreferencesController> userAccountAndPreferencesController;
  // Holds a value before the experiment is assigned, so readers look at isInitialized before they
  // use the id.
  std::shared_ptr<engine::rx::IReadOnlyReactiveProperty<ABTesting::AssignedABTestId>> assignedABTestId;
  std::shared_ptr<Analytics::IEventLogger> eventLogger;
  std::shared_ptr<engine::sdk::IAnalytics> analytics;
  std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  // Null when no storage bridge is bound; it is handed on as a raw pointer for that reason.
  std::shared_ptr<Brovik::Utils::Runtime::IStorageBridge> storage;
  // Null when the game has no ad removal to sell; the subscription is then left out.
  std::shared_ptr<Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController> stopAds;
  // Buffers one answer. The start-up chain may subscribe after the check has ended, and with a
  // plain subject it would then wait for an answer that had already gone by.
  engine::rx::ReplaySubject<Startup::FirebaseTagInitializedInfo> subject{1};
  // Life token for the dependency check. The callback keeps a weak pointer to it, and disposal
  // resets it, so a check that ends late finds the token gone. It is created only here, which
  // means a disposed controller can't be initialised again and still answer.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  // Highest index among the Classic levels completed so far; it can only grow, since it is updated
  // through std::max.
  int32_t difficultyMax = 0;
  // Empty until the first send. The emptiness matters for level index 0: it equals the starting
  // maximum, and a plain integer starting at 0 would suppress that first value.
  std::optional<int32_t> lastDifficultySent;
};

/// Both sinks' player properties that do not depend on the level types.
namespace detail {
// Writes the same number to both sinks, as SetDifficultyMax on the client and as the
// "difficulty_max" property on the SDK. It does not filter repeats; the caller has to.
void SetDifficultyMax(Analytics::IEventLogger& logger, engine::sdk::IAnalytics& analytics, int32_t maximum);
// ConsentType::None stands for no decision and writes nothing. The other values reach the SDK's
// "gdpr" property by name, while the client gets a yes or no: Yes is true, Close and No are both
// false, so only the SDK can tell a closed dialog from a refusal.
void SetConsent(Analytics::IEventLogger& logger, engine::sdk::IAnalytics& analytics, User::ConsentType consent);
// Called only after an Available dependency check. The storage pointer is borrowed for the call
// and may be null. A free-space reading of -1 leaves "device_available_bytes" unset rather than
// sending a false number, and the remaining properties are still written.
void SetTaggingStepProperties(Analytics::IEventLogger& logger, engine::sdk::IAnalytics& analytics,
                              engine::sdk::IPerformanceMonitoring& performance,
                              Brovik::Utils::Runtime::IStorageBridge* storage);
/// Logs the failed check as an exception entry.
void LogDependencyFailure(engine::sdk::DependencyStatus status);
}  // namespace detail

// The whole public surface of the answer: observers attach to the subject, and none of them can
// start the check from here.
template <class TLevelConfigData, class TLevelResultData>
engine::rx::Disposable CustomUserPropertyController<TLevelConfigData, TLevelResultData>::SubscribeObserver(
    engine::rx::ObserverPtr<Startup::FirebaseTagInitializedInfo> observer) {
  return subject.SubscribeObserver(std::move(observer));
}

// The reactive properties deliver their current value on subscription, so several of these
// handlers run before this method returns. That is why they test for placeholder values first, and
// why a user id that was already known is sent straight away.
template <class TLevelConfigData, class TLevelResultData>
void CustomUserPropertyController<TLevelConfigData, TLevelResultData>::InitializeController() {
  Disposable.Add(adjustAdIdController->AdjustAdid().Subscribe([this](const std::optional<std::string>& id) {
    // The id is unset until the attribution SDK supplies one, and an empty text counts as unset
    // too. Passing either on would overwrite a good value in the sinks with nothing.
    if (!id || id->empty()) return;
    eventLogger->SetAdid(*id);
    analytics->SetUserProperty("adjust_adid", *id);
  }));
  Disposable.Add(gameCompletedStream->Subscribe([this](const Transitions::EndGameResult<TLevelConfigData, TLevelResultData>& result) {
    // The null test has to come first, since the type is read from the level. Only Classic levels
    // measure progress: a daily puzzle with index 50 leaves the maximum where it was.
    if (!result.CompletedLevel || result.CompletedLevel->LevelType() != Common::LevelConfig::LevelType::Classic) return;
    // Classic completions with indices 0, 3, 2, 3, 7 give maxima 0, 3, 3, 3, 7, and the comparison
    // below lets 0, 3 and 7 through. The maximum is updated before the comparison, so a replay of
    // an easier level sends nothing.
    difficultyMax = std::max(difficultyMax, result.CompletedLevel->LevelIndex());
    if (lastDifficultySent == difficultyMax) return;
    lastDifficultySent = difficultyMax;
    detail::SetDifficultyMax(*eventLogger, *analytics, difficultyMax);
  }));
  // Held only for this set-up: the container owns it and outlives the subscriptions.
  auto* account = userAccountAndPreferencesController.Get().get();
  // Both sinks receive the same id on every change, which keeps their data joinable by player.
  Disposable.Add(account->UserAccount().Subscribe([this](const User::UserAccount& user) {
    eventLogger->SetUserId(user.UserId);
    analytics->SetUserId(user.UserId);
  }));
  // The handler ignores its argument and reads the property's current value through the raw
  // account pointer, so that pointer has to stay valid for as long as the subscription does.
  Disposable.Add(account->GdprConsentType().Subscribe([this, account](const User::GdprConsentType&) {
    detail::SetConsent(*eventLogger, *analytics, account->GdprConsentType().Value().ConsentType);
  }));
  if (stopAds) {
    Disposable.Add(stopAds->StopAds().Subscribe([this](const Lettora::Scripts::Runtime::Shop::StopAdsPurchased& owned) {
      // Not owning the purchase is not sent from here: false is also what the property may hold
      // before a purchase is known, and only the change to owned is news.
      if (!owned.IsPurchased) return;
      eventLogger->SetStopPub(Analytics::StopPubType::Buy);
      analytics->SetUserProperty("stop_pub", "Buy");
    }));
  }
  Disposable.Add(assignedABTestId->Subscribe([this](const ABTesting::AssignedABTestId& assigned) {
    // An id that comes with isInitialized false is dropped even if it has text: {false, "ignored"}
    // sends nothing, {true, "B"} sends "B".
    if (!assigned.isInitialized) return;
    eventLogger->SetExperiment(assigned.id);
    analytics->SetUserProperty("experiment", assigned.id);
  }));
  Disposable.Add(wantToInitializeFirebaseStream->Subscribe([this](const Startup::WantToInitializeFirebaseTagInfo&) {
    // The result comes later, through a callback that Disposable does not own and so can't cancel.
    // Hence the weak token next to the raw this pointer: capturing the shared pointer instead
    // would keep the token alive and defeat the test.
    analytics->CheckAndFixDependencies([this, weak = std::weak_ptr<bool>(alive)](engine::sdk::DependencyStatus status) {
      // Has to stay the first statement, before anything touches a member. Test and use are two
      // separate steps, so the callback must arrive on the thread that disposes the controller.
      if (weak.expired()) return;
      RunTaggingStep(status);
    });
  }));
  // Turns disposal into the end of the token, which expires the weak pointers held by pending
  // checks. The type is written with its namespace because a bare Disposable here names the
  // inherited member.
  Disposable.Add(engine::rx::Disposable::Create([this] { alive.reset(); }));
}

// Order matters: properties first, answer last, so whoever continues on the answer does so after
// the property calls have been made. A failed check writes no property, is logged, and is answered
// in the same way as a good one.
template <class TLevelConfigData, class TLevelResultData>
void CustomUserPropertyController<TLevelConfigData, TLevelResultData>::RunTaggingStep(engine::sdk::DependencyStatus status) {
  if (status == engine::sdk::DependencyStatus::Available) {
    detail::SetTaggingStepProperties(*eventLogger, *analytics, *performance, storage.get());
  } else {
    detail::LogDependencyFailure(status);
  }
  // Answered either way: the start-up chain has no time-out.
  subject.OnNext(Startup::FirebaseTagInitializedInfo{});
}

/// GameStarted for each level loaded; the analytics SDK's milestone at every 10th level started, up to 250.
template <class TLevelConfigData, class TLevelSaveData>
class GameStartedTagController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Transitions::ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>,
                                  GetLatticeTypeFromLevelConfigData<TLevelConfigData>, Analytics::IEventLogger,
                                  Common::IObservable<Common::Application::TotalGameCountInfo<TLevelConfigData>>,
                                  engine::sdk::IAnalytics>;

  // Stores only. The getter comes as a shared pointer to a std::function, which is why the calls
  // below dereference it first.
  GameStartedTagController(
      std::shared_ptr<Transitions::ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>> loadGameLevelStream,
      std::shared_ptr<GetLatticeTypeFromLevelConfigData<TLevelConfigData>> latticeTypeGetter,
      std::shared_ptr<Analytics::IEventLogger> eventLogger,
      std::shared_ptr<Common::IObservable<Common::Application::TotalGameCountInfo<TLevelConfigData>>> totalGameStartedCountStream,
      std::shared_ptr<engine::sdk::IAnalytics> analytics)
      : loadGameLevelStream(std::move(loadGameLevelStream)),
        latticeTypeGetter(std::move(latticeTypeGetter)),
        eventLogger(std::move(eventLogger)),
        totalGameStartedCountStream(std::move(totalGameStartedCountStream)),
        analytics(std::move(analytics)) {}

 protected:
  // Two independent sources feed two different sinks: level loads go to the game's client, the
  // running total of starts goes to the analytics SDK. Neither handler relies on the other having
  // run.
  void InitializeController() override {
    Disposable.Add(loadGameLevelStream->Subscribe([this](const Transitions::LoadedLevelData<TLevelConfigData, TLevelSaveData>& loaded) {
      // Borrowed from the loaded data and used only inside this callback; don't store it.
      const auto* level = loaded.LevelConfiguration.get();
      if (!level) return;
      // Only the id is stripped; the index goes out as it is. A level with id "12_loop_3" and
      // index 12 is recorded as "12", 12 and its lattice type.
      eventLogger->GameStarted(FirebaseTagHelper::StripLoopPostFixFromLevelId(level->Id()), level->LevelIndex(),
                               (*latticeTypeGetter)(level), nullptr);
    }));
    Disposable.Add(totalGameStartedCountStream->Subscribe(
        [this](const Common::Application::TotalGameCountInfo<TLevelConfigData>& info) {
          // Yields a key only at the milestones: 10 gives "game_started_10" and 250 gives
          // "game_started_250", while 0, 9, 11 and 260 give none. The step of 10 is chosen here;
          // the upper limit is applied inside MilestoneKey.
          const auto key = Common::Adjust::MilestoneKey("game_started_", info.Count, 10);
          if (!key) return;
          // The level is passed on without a null test, unlike in the load handler above, so the
          // function the game binds has to accept a null pointer.
          const std::string lattice = (*latticeTypeGetter)(info.LevelConfiguration.get());
          // The text is put together before Log is entered, whatever logEnabled says. It costs
          // little here because the milestone test has already filtered out most starts.
          FirebaseTagLogger::Log("game started " + std::to_string(info.Count) + " " + lattice);
          const engine::sdk::AnalyticsParameter parameters[] = {{"lattice_type", lattice}};
          analytics->LogEvent(*key, parameters);
        }));
  }

 private:
  std::shared_ptr<Transitions::ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>> loadGameLevelStream;
  std::shared_ptr<GetLatticeTypeFromLevelConfigData<TLevelConfigData>> latticeTypeGetter;
  std::shared_ptr<Analytics::IEventLogger> eventLogger;
  // Carries the total together with the level that raised it, so the milestone can be tagged with
  // that level's lattice type.
  std::shared_ptr<Common::IObservable<Common::Application::TotalGameCountInfo<TLevelConfigData>>> totalGameStartedCountStream;
  std::shared_ptr<engine::sdk::IAnalytics> analytics;
};

/// GameEnded for every completed level, whatever its status.
template <class TLevelConfigData, class TLevelResultData>
class GameEndedTagController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Transitions::IGameCompletedStream<TLevelConfigData, TLevelResultData>,
                                  GetLatticeTypeFromLevelConfigData<TLevelConfigData>, Analytics::IEventLogger>;

  // No analytics SDK among the dependencies: level ends are recorded by the game's client alone.
  GameEndedTagController(std::shared_ptr<Transitions::IGameCompletedStream<TLevelConfigData, TLevelResultData>> gameCompletedStream,
                         std::shared_ptr<GetLatticeTypeFromLevelConfigData<TLevelConfigData>> latticeTypeGetter,
                         std::shared_ptr<Analytics::IEventLogger> eventLogger)
      : gameCompletedStream(std::move(gameCompletedStream)),
        latticeTypeGetter(std::move(latticeTypeGetter)),
        eventLogger(std::move(eventLogger)) {}

 protected:
  void InitializeController() override {
    // The status in the result is deliberately not read, so a result still marked Started is
    // tagged like a win. A result without a level is skipped, as there would be no id to report.
    Disposable.Add(gameCompletedStream->Subscribe([this](const Transitions::EndGameResult<TLevelConfigData, TLevelResultData>& result) {
      const auto* level = result.CompletedLevel.get();
      if (!level) return;
      // Uses the same stripping and the same getter as GameStarted; change them together, or
      // starts and ends stop matching. The score is converted to the 64-bit integer the client
      // takes, so 37 is recorded as 37.
      eventLogger->GameEnded(FirebaseTagHelper::StripLoopPostFixFromLevelId(level->Id()), level->LevelIndex(),
                             (*latticeTypeGetter)(level), static_cast<int64_t>(result.Score), nullptr);
    }));
  }

 private:
  std::shared_ptr<Transitions::IGameCompletedStream<TLevelConfigData, TLevelResultData>> gameCompletedStream;
  std::shared_ptr<GetLatticeTypeFromLevelConfigData<TLevelConfigData>> latticeTypeGetter;
  std::shared_ptr<Analytics::IEventLogger> eventLogger;
};

namespace detail {
/// The name of the current menu, for "post_screen".
std::string PostScreen(const Transitions::ICurrentMenuStateController& menus);
/// The five ad parameters of a banner or an interstitial, then "post_screen" (banners only) and an empty "video_type".
void FillDisplayParameters(Analytics::ParameterList& list, const std::string& adUnit, const AdInfo* info,
                           const std::string* postScreen);
/// The rewarded ad's five parameters in their order; with no ad information each value is absent.
void FillRewardedParameters(Analytics::ParameterList& list, const std::optional<std::string>& adUnit);
}  // namespace detail

/// Banners, interstitials and rewarded ads watched, with the screen they showed on.
/// The banner and interstitial streams are the ad layer's; without them those tags are not sent.
template <class TSourceInfo>
class AdvertisementDisplayTagController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::Application::IAdRewardedResultStream<TSourceInfo>,
                                  Transitions::ICurrentMenuStateController,
                                  IGetFirebaseRewardedTagInfoForAdService<TSourceInfo>,
                                  engine::di::Optional<IAdBannerLoadedStream>,
                                  engine::di::Optional<Common::Application::IAdInterstitialShownStream>,
                                  Analytics::IEventLogger, Analytics::IParameterListPool>;

  // The banner and interstitial streams may be null, and their subscriptions are then skipped. The
  // rewarded stream, the menus, the tag names, the logger and the pool are required.
  AdvertisementDisplayTagController(
      std::shared_ptr<Common::Application::IAdRewardedResultStream<TSourceInfo>> adRewardedResultStream,
      std::shared_ptr<Transitions::ICurrentMenuStateController> currentMenuStateController,
      std::shared_ptr<IGetFirebaseRewardedTagInfoForAdService<TSourceInfo>> getFirebaseRewardedTagInfoForAdService,
      std::shared_ptr<IAdBannerLoadedStream> adBannerShownStream,
      std::shared_ptr<Common::Application::IAdInterstitialShownStream> adInterstitialShownStream,
      std::shared_ptr<Analytics::IEventLogger> eventLogger, std::shared_ptr<Analytics::IParameterListPool> parameterListPool)
      : adRewardedResultStream(std::move(adRewardedResultStream)),
        currentMenuStateController(std::move(currentMenuStateController)),
        getFirebaseRewardedTagInfoForAdService(std::move(getFirebaseRewardedTagInfoForAdService)),
        adBannerShownStream(std::move(adBannerShownStream)),
        adInterstitialShownStream(std::move(adInterstitialShownStream)),
        eventLogger(std::move(eventLogger)),
        parameterListPool(std::move(parameterListPool)) {}

 protected:
  // The three handlers follow one pattern: borrow a list from the pool, fill it, pass it to the
  // logger as a raw pointer, give it back. The logger must be done with the pointer when its call
  // returns, because the list may serve the next ad after that.
  void InitializeController() override {
    if (adBannerShownStream) {
      Disposable.Add(adBannerShownStream->Subscribe([this](const AdBannerInfo& banner) {
        auto list = parameterListPool->GetItem();
        // Kept in a named local because its address is passed on; it has to outlive the call that
        // fills the list.
        const std::string screen = detail::PostScreen(*currentMenuStateController);
        detail::FillDisplayParameters(*list, banner.AdUnit, &banner.Info, &screen);
        eventLogger->BannerDisplay(list.get());
        // The move gives up ownership, so list must not be used after this line. Any new early
        // exit in a handler has to come before the borrowing or return the list first.
        parameterListPool->FreeItem(std::move(list));
      }));
    }
    if (adInterstitialShownStream) {
      Disposable.Add(adInterstitialShownStream->Subscribe([this](const Common::Application::AdInterstitialInfo& shown) {
        auto list = parameterListPool->GetItem();
        // The ad layer tells only the unit of an interstitial today: its other four values stay absent.
        detail::FillDisplayParameters(*list, shown.AdUnit, nullptr, nullptr);
        // For an interstitial the screen is an argument of the event itself. That is why the list
        // was filled with a null screen: "post_screen" would otherwise be reported twice.
        eventLogger->InterstitialDisplay(detail::PostScreen(*currentMenuStateController), list.get());
        parameterListPool->FreeItem(std::move(list));
      }));
    }
    Disposable.Add(adRewardedResultStream->Subscribe([this](const Common::Application::AdRewardedResult<TSourceInfo>& result) {
      // Tested before a list is borrowed, so this exit has nothing to give back. Only Error is
      // dropped; a Skipped video was still shown and is tagged.
      if (result.ResultType == Common::Application::AdRewardedResultType::Error) return;
      auto list = parameterListPool->GetItem();
      std::optional<std::string> unit;
      // An empty value leaves unit as nullopt, which the filling step turns into entries with
      // names but no values. That differs from an empty text, which would be a value.
      if (result.AdRewardedInfo.HasValue()) unit = result.AdRewardedInfo.Value();
      detail::FillRewardedParameters(*list, unit);
      // The tag names the placement the reward came from, through the game's own mapping; source 2
      // could become "Source2".
      eventLogger->RewardedDisplay(getFirebaseRewardedTagInfoForAdService->GetRewardedVideoTagFromSourceType(result.SourceInfo),
                                   list.get());
      parameterListPool->FreeItem(std::move(list));
    }));
  }

 private:
  std::shared_ptr<Common::Application::IAdRewardedResultStream<TSourceInfo>> adRewardedResultStream;
  // Asked at the moment of each event and never cached, so a tag carries the screen that is
  // current when the ad event arrives.
  std::shared_ptr<Transitions::ICurrentMenuStateController> currentMenuStateController;
  std::shared_ptr<IGetFirebaseRewardedTagInfoForAdService<TSourceInfo>> getFirebaseRewardedTagInfoForAdService;
  std::shared_ptr<IAdBannerLoadedStream> adBannerShownStream;
  std::shared_ptr<Common::Application::IAdInterstitialShownStream> adInterstitialShownStream;
  std::shared_ptr<Analytics::IEventLogger> eventLogger;
  // Shared with whoever else borrows lists; a list kept here would be missing from the pool for
  // them.
  std::shared_ptr<Analytics::IParameterListPool> parameterListPool;
};

/// An interstitial wanted but not ready, with the screen it was wanted on.
class AdvertisementOpportunityMissedTagController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<Transitions::InterstitialOpportunityMissed>,
                                  Transitions::ICurrentMenuStateController, Analytics::IEventLogger>;
  // Needs no parameter pool: the tag consists of the screen name alone.
  AdvertisementOpportunityMissedTagController(
      std::shared_ptr<Common::IObservable<Transitions::InterstitialOpportunityMissed>> interstitialOpportunityMissedStream,
      std::shared_ptr<Transitions::ICurrentMenuStateController> currentMenuStateController,
      std::shared_ptr<Analytics::IEventLogger> eventLogger)
      : interstitialOpportunityMissedStream(std::move(interstitialOpportunityMissedStream)),
        currentMenuStateController(std::move(currentMenuStateController)),
        eventLogger(std::move(eventLogger)) {}

 protected:
  // The screen is looked up when the missed opportunity is reported, so a menu change just before
  // it shows in the tag.
  void InitializeController() override;

 private:
  std::shared_ptr<Common::IObservable<Transitions::InterstitialOpportunityMissed>> interstitialOpportunityMissedStream;
  std::shared_ptr<Transitions::ICurrentMenuStateController> currentMenuStateController;
  std::shared_ptr<Analytics::IEventLogger> eventLogger;
};

/// Each paid impression to the attribution SDK, the analytics SDK and the game's client, in that order.
/// Without the ad layer's impression stream nothing is sent.
class ILRDTagController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<IAppLovinAdImpressionStream>, Analytics::IEventLogger,
                                  engine::sdk::IAnalytics, engine::sdk::IAttribution>;
  // adImpressionStream may be null when no ad layer is bound; the three sinks are required.
  ILRDTagController(std::shared_ptr<IAppLovinAdImpressionStream> adImpressionStream,
                    std::shared_ptr<Analytics::IEventLogger> eventLogger, std::shared_ptr<engine::sdk::IAnalytics> analytics,
                    std::shared_ptr<engine::sdk::IAttribution> attribution)
      : adImpressionStream(std::move(adImpressionStream)),
        eventLogger(std::move(eventLogger)),
        analytics(std::move(analytics)),
        attribution(std::move(attribution)) {}

 protected:
  // One impression becomes one record in each sink. The SDK's "ad_impression" event holds
  // platform, source, unit, format, value, currency and precision, with the value as a number; the
  // attribution record repeats the revenue and currency with network, unit and placement.
  void InitializeController() override;

 private:
  std::shared_ptr<IAppLovinAdImpressionStream> adImpressionStream;
  std::shared_ptr<Analytics::IEventLogger> eventLogger;
  std::shared_ptr<engine::sdk::IAnalytics> analytics;
  std::shared_ptr<engine::sdk::IAttribution> attribution;
};

/// The tracking result as the game's client records it; any other value raises std::out_of_range naming "result".
Analytics::AttResponseType FromAttResult(Common::iOSATTPopup::Runtime::iOSATTResult result);

/// The tracking status as a property of both sinks, and the answer to the system's prompt.
class iOSATTPopupTagController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::iOSATTPopup::Runtime::IiOSATTResultProperty,
                                  Common::IObservable<Common::iOSATTPopup::Runtime::iOSATTPopupAnswered>,
                                  Analytics::IEventLogger, engine::sdk::IAnalytics>;
  // Takes the status and the answer as two sources, because the answer signal does not say what
  // the player chose.
  iOSATTPopupTagController(
      std::shared_ptr<Common::iOSATTPopup::Runtime::IiOSATTResultProperty> iOSATTPopupResultProperty,
      std::shared_ptr<Common::IObservable<Common::iOSATTPopup::Runtime::iOSATTPopupAnswered>> iOSATTPopupAnsweredStream,
      std::shared_ptr<Analytics::IEventLogger> eventLogger, std::shared_ptr<engine::sdk::IAnalytics> analytics)
      : iOSATTPopupResultProperty(std::move(iOSATTPopupResultProperty)),
        iOSATTPopupAnsweredStream(std::move(iOSATTPopupAnsweredStream)),
        eventLogger(std::move(eventLogger)),
        analytics(std::move(analytics)) {}

 protected:
  // A status of NotInitialized is not sent. An answer is recorded with the status held at that
  // moment, mapped by FromAttResult, so one that arrives while the status is still NotInitialized
  // is recorded as NotDetermined.
  void InitializeController() override;

 private:
  // Read in two ways: followed for changes of the status property, and sampled when an answer
  // comes in.
  std::shared_ptr<Common::iOSATTPopup::Runtime::IiOSATTResultProperty> iOSATTPopupResultProperty;
  std::shared_ptr<Common::IObservable<Common::iOSATTPopup::Runtime::iOSATTPopupAnswered>> iOSATTPopupAnsweredStream;
  std::shared_ptr<Analytics::IEventLogger> eventLogger;
  std::shared_ptr<engine::sdk::IAnalytics> analytics;
};

// The parameters have to be the types the game's streams are bound with. TAdSourceType reaches
// only the advertising display tags; the other three shape the level and player tags.
template <class TLevelConfigData, class TLevelResultData, class TLevelSaveData, class TAdSourceType>
class FirebaseTagInstaller final : public engine::di::Installer {
 public:
  // A controller added to this library does nothing until it has a line here. The bindings cover
  // the controllers only: the lattice type function and the rewarded tag names must come from the
  // game.
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindController<GameStartedTagController<TLevelConfigData, TLevelSaveData>>(container);
    B::BindController<GameEndedTagController<TLevelConfigData, TLevelResultData>>(container);
    B::BindController<AdvertisementDisplayTagController<TAdSourceType>>(container);
    B::BindController<AdvertisementOpportunityMissedTagController>(container);
    B::BindController<CustomUserPropertyController<TLevelConfigData, TLevelResultData>>(container);
    B::BindController<ILRDTagController>(container);
    B::BindController<iOSATTPopupTagController>(container);
  }
};

}  // namespace Common::FirebaseTag
