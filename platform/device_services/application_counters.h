/*
 * Turns event streams into counts that survive a restart. BasicCounterController holds the shared
 * steps: it loads the stored number, subscribes to the input, and for each event writes the new
 * number and passes it on. The two final classes supply only the key, the input stream and the
 * shape of the emitted value, and expose the result as an observable. InitializeController has to
 * run before events count, and the installer at the end binds both counters beside the focus
 * controller.
 */
#pragma once
/// Persistent counters in the preferences: the number of levels started
/// ("adjust_total_game_started_count") and of full-screen ads shown
/// ("adjust_total_full_screen_reward_count"), which the analytics and
/// attribution tags read. Each value of the counter's input stream adds one,
/// writes and saves the count at once, then emits the new count (hot, no
/// replay). Counts continue across launches; a missing one starts at 0.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/di/container.h"
#include "engine/io/preferences.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "engine/rx/where.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/observable_contract.h"
#include "platform/device_services/application_focus.h"
#include "platform/device_services/neighbour_contracts.h"

namespace Common::Application {

// The common part of a persistent counter. TIncrement is the type of the incoming event and
// TReturn what observers receive; the derived class links them through the three virtual
// functions.
template <class TIncrement, class TReturn>
class BasicCounterController : public Common::AbstractController {
 protected:
  explicit BasicCounterController(std::shared_ptr<engine::io::IPreferences> preferences)
      : preferences_(std::move(preferences)) {}

  // Asked for again at each increment, so an implementation must keep returning the same text or
  // the count would spread over several keys.
  virtual std::string GetKey() const = 0;
  // Called from InitializeController and not from the constructor, where the derived class has not
  // yet set its stream members.
  virtual engine::rx::Observable<TIncrement> GetIncrementStream() = 0;
  virtual TReturn CreateReturnType(const TIncrement& increment, int32_t counterValue) const = 0;

  void InitializeController() override {
    // Read before subscribing, so an event delivered during the subscription adds to the stored
    // number and is not overwritten by it.
    counter = GetOrCreateIntProperty(GetKey(), 0);
    // The handler keeps a plain pointer to this controller, so the subscription kept in Disposable
    // must end before the controller does.
    GetIncrementStream().Subscribe([this](const TIncrement& infos) { IncrementCounter(infos); }).AddTo(Disposable);
  }

  void IncrementCounter(const TIncrement& infos) {
    // With 41 stored, an event writes 42, saves it and emits 42. Emitting last means that an
    // observer which reads the preferences in its handler finds the number it was just given.
    ++counter;
    (void)preferences_->SetInt(GetKey(), counter);
    (void)preferences_->Save();
    incrementValue.OnNext(CreateReturnType(infos, counter));
  }

  /// The stored integer; a missing one is written as `initialValue` first (not saved).
  int32_t GetOrCreateIntProperty(const std::string& propertyName, int32_t initialValue) {
    // The key therefore exists once the controller is initialized, even before the first event;
    // the next increment's save covers it.
    if (!preferences_->HasKey(propertyName)) (void)preferences_->SetInt(propertyName, initialValue);
    return preferences_->GetInt(propertyName);
  }

  // The way for derived classes to offer the private subject as their public SubscribeObserver
  // without being able to emit on it themselves.
  engine::rx::Disposable SubscribeToIncrements(engine::rx::ObserverPtr<TReturn> observer) {
    return incrementValue.SubscribeObserver(std::move(observer));
  }

 private:
  // Holds 0 until InitializeController loads the stored number. From then on this copy leads: a
  // change made to the key elsewhere is overwritten by the next increment.
  int32_t counter = 0;
  engine::rx::Subject<TReturn> incrementValue;
  std::shared_ptr<engine::io::IPreferences> preferences_;
};

// The new total with the configuration of the level that raised it. The defaulted comparison
// checks the shared pointer by address, so equal counts with two separate but identical
// configurations are not equal.
template <class TLevelConfigData>
struct TotalGameCountInfo {
  int32_t Count = 0;
  std::shared_ptr<LevelConfig::ILevelConfiguration<TLevelConfigData>> LevelConfiguration;
  bool operator==(const TotalGameCountInfo&) const = default;
};

struct TotalFullScreenAdShown {
  int32_t Count = 0;
  bool operator==(const TotalFullScreenAdShown&) const = default;
};

// Counts each value of the load stream without a filter, so a level that the stream emits twice
// counts twice.
template <class TLevelConfigData, class TLevelSaveData>
class TotalGameStartedCountController final
    : public BasicCounterController<LoadedLevelData<TLevelConfigData, TLevelSaveData>,
                                    TotalGameCountInfo<TLevelConfigData>>,
      public virtual Common::IObservable<TotalGameCountInfo<TLevelConfigData>> {
  using Loaded = LoadedLevelData<TLevelConfigData, TLevelSaveData>;
  using Info = TotalGameCountInfo<TLevelConfigData>;

 public:
  // Names stored data: changing the text would leave the old number behind and start the count at
  // 0.
  static constexpr const char* TOTAL_GAME_STARTED_COUNT_KEY = "adjust_total_game_started_count";
  using Inject = engine::di::Deps<ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>, engine::io::IPreferences>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<Info>>;

  TotalGameStartedCountController(
      std::shared_ptr<ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>> loadGameLevelStream,
      std::shared_ptr<engine::io::IPreferences> preferences)
      : BasicCounterController<Loaded, Info>(std::move(preferences)),
        loadGameLevelStream(std::move(loadGameLevelStream)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Info> observer) override {
    // The base class depends on the template parameters, so the inherited name is found only
    // through this->.
    return this->SubscribeToIncrements(std::move(observer));
  }

 protected:
  std::string GetKey() const override { return TOTAL_GAME_STARTED_COUNT_KEY; }
  engine::rx::Observable<Loaded> GetIncrementStream() override { return loadGameLevelStream->AsObservable(); }
  Info CreateReturnType(const Loaded& increment, int32_t counterValue) const override {
    // Shares the level's configuration with observers by copying the pointer, not the
    // configuration itself.
    return Info{counterValue, increment.LevelConfiguration};
  }

 private:
  std::shared_ptr<ILoadGameLevelStream<TLevelConfigData, TLevelSaveData>> loadGameLevelStream;
};

// Counts two sources under one key. Its base has fixed type arguments, so inherited names need no
// this-> here.
template <class TAdSourceType>
class TotalFullScreenAdShownController final : public BasicCounterController<engine::rx::Unit, TotalFullScreenAdShown>,
                                               public virtual Common::IObservable<TotalFullScreenAdShown> {
 public:
  // The text says reward, yet the number stored under it includes interstitials too.
  static constexpr const char* TOTAL_FULL_SCREEN_AD_SHOWN_COUNT_KEY = "adjust_total_full_screen_reward_count";
  using Inject =
      engine::di::Deps<IAdRewardedResultStream<TAdSourceType>, IAdInterstitialShownStream, engine::io::IPreferences>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<TotalFullScreenAdShown>>;

  TotalFullScreenAdShownController(std::shared_ptr<IAdRewardedResultStream<TAdSourceType>> adRewardedResultStream,
                                   std::shared_ptr<IAdInterstitialShownStream> interstitialShownStream,
                                   std::shared_ptr<engine::io::IPreferences> preferences)
      : BasicCounterController(std::move(preferences)),
        adRewardedResultStream(std::move(adRewardedResultStream)),
        interstitialShownStream(std::move(interstitialShownStream)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<TotalFullScreenAdShown> observer) override {
    return SubscribeToIncrements(std::move(observer));
  }

 protected:
  std::string GetKey() const override { return TOTAL_FULL_SCREEN_AD_SHOWN_COUNT_KEY; }
  /// Every interstitial shown, and every rewarded ad that did not fail (completed or skipped).
  engine::rx::Observable<engine::rx::Unit> GetIncrementStream() override {
    // The details of the ad are dropped so that both sources have the same element type, which the
    // merge needs.
    auto interstitials = interstitialShownStream->AsObservable() |
                         engine::rx::Select([](const AdInterstitialInfo&) { return engine::rx::Unit{}; });
    auto rewarded = adRewardedResultStream->AsObservable() |
                    engine::rx::Where([](const AdRewardedResult<TAdSourceType>& result) {
                      // Tests for failure and not for success, so a result type added later would
                      // count unless it is excluded here.
                      return result.ResultType != AdRewardedResultType::Error;
                    }) |
                    engine::rx::Select([](const AdRewardedResult<TAdSourceType>&) { return engine::rx::Unit{}; });
    // Two interstitials, one completed rewarded ad and one failed one raise the count by 3.
    return engine::rx::Merge(interstitials, rewarded);
  }
  TotalFullScreenAdShown CreateReturnType(const engine::rx::Unit&, int32_t counterValue) const override {
    return TotalFullScreenAdShown{counterValue};
  }

 private:
  std::shared_ptr<IAdRewardedResultStream<TAdSourceType>> adRewardedResultStream;
  std::shared_ptr<IAdInterstitialShownStream> interstitialShownStream;
};

/// Binds the focus controller and the two counters.
template <class TLevelConfigData, class TLevelSaveData, class TRewardedAdType>
class CommonApplicationInstaller final : public engine::di::Installer {
 public:
  // Binds controllers only; the streams and preferences in their Inject lists have to be provided
  // by other bindings.
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<CommonApplicationController>(container);
    Common::BindingExtensions::BindController<TotalGameStartedCountController<TLevelConfigData, TLevelSaveData>>(
        container);
    Common::BindingExtensions::BindController<TotalFullScreenAdShownController<TRewardedAdType>>(container);
  }
};

}  // namespace Common::Application
