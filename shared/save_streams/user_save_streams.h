#pragma once
/// How the player save reaches the rest of the game: the latest save (loaded
/// or just changed), the current save as a property, the level at the highest
/// completed index, and the answer to the start-up chain's save step.
///
/// One save object per language goes through all of them; it is changed in
/// place, so a reader of the current save always sees the current records.
/// Main thread only.

#include <memory>
#include <utility>

#include "shared/saves/user_save_data.h"
#include "shared/user/user_contracts.h"
#include "engine/di/inject.h"
#include "engine/rx/combine_latest.h"
#include "engine/rx/merge.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/select.h"
#include "engine/rx/start_with.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/optional/optional.h"
#include "foundations/streams/hot_streams.h"
#include "platform/config/game_configuration_streams.h"

namespace User {

template <class TLevelSaveData>
using SavePtr = std::shared_ptr<IUserSaveData<TLevelSaveData>>;

/// The loaded saves merged with the saves to write: a subscriber first gets
/// the latest one, then each later one.
template <class TLevelSaveData>
class LastUserSaveDataStream final : public Common::AbstractReplayLastStream<SavePtr<TLevelSaveData>>,
                                     public ILastUserSaveDataStream<TLevelSaveData> {
 public:
  using Inject = engine::di::Deps<IUserSaveDataStream<TLevelSaveData>, IUserSaveDataToSaveStream<TLevelSaveData>>;
  using Interfaces = engine::di::Interfaces<ILastUserSaveDataStream<TLevelSaveData>>;

  LastUserSaveDataStream(std::shared_ptr<IUserSaveDataStream<TLevelSaveData>> userSaveDataStream,
                         std::shared_ptr<IUserSaveDataToSaveStream<TLevelSaveData>> userSaveDataToSaveStream)
      : userSaveDataStream(std::move(userSaveDataStream)),
        userSaveDataToSaveStream(std::move(userSaveDataToSaveStream)) {}

 protected:
  engine::rx::Observable<SavePtr<TLevelSaveData>> Describe() override {
    return engine::rx::Merge(userSaveDataStream->AsObservable(), userSaveDataToSaveStream->AsObservable());
  }

 private:
  std::shared_ptr<IUserSaveDataStream<TLevelSaveData>> userSaveDataStream;
  std::shared_ptr<IUserSaveDataToSaveStream<TLevelSaveData>> userSaveDataToSaveStream;
};

/// The level at the highest completed index of the latest save in the latest
/// configuration: empty at first and while nothing is won; past the configured
/// levels, the generated level of that index.
template <class TLevelConfigData, class TCategoryConfigData, class TLevelSaveData>
class UserLastCompletedLevelStream final
    : public Common::AbstractReplayLastStream<
          Common::Optional<std::shared_ptr<Common::LevelConfig::ILevelConfiguration<TLevelConfigData>>>>,
      public IUserLastCompletedLevelStream<TLevelConfigData> {
 public:
  using Level = std::shared_ptr<Common::LevelConfig::ILevelConfiguration<TLevelConfigData>>;
  using Configurations = Common::LevelConfig::IGameConfigurationStream<TLevelConfigData, TCategoryConfigData>;
  using Configuration = Common::LevelConfig::GameConfigurationPtr<TLevelConfigData, TCategoryConfigData>;
  using Inject = engine::di::Deps<ILastUserSaveDataStream<TLevelSaveData>, Configurations>;
  using Interfaces = engine::di::Interfaces<IUserLastCompletedLevelStream<TLevelConfigData>>;

  UserLastCompletedLevelStream(std::shared_ptr<ILastUserSaveDataStream<TLevelSaveData>> lastUserSaveDataStream,
                               std::shared_ptr<Configurations> gameConfigurationStream)
      : lastUserSaveDataStream(std::move(lastUserSaveDataStream)),
        gameConfigurationStream(std::move(gameConfigurationStream)) {}

  static Common::Optional<Level> GetLevelConfiguration(const SavePtr<TLevelSaveData>& save,
                                                       const Configuration& configuration) {
    const int32_t index = save->MaxLevelIndexCompleted();
    if (index == 0) return Common::Optionals::Empty<Level>();
    return Common::Optionals::Of(configuration->GetLevelConfiguration(index));
  }

 protected:
  engine::rx::Observable<Common::Optional<Level>> Describe() override {
    return engine::rx::CombineLatest(lastUserSaveDataStream->AsObservable(), gameConfigurationStream->AsObservable(),
                                     &GetLevelConfiguration) |
           engine::rx::StartWith(Common::Optionals::Empty<Level>());
  }

 private:
  std::shared_ptr<ILastUserSaveDataStream<TLevelSaveData>> lastUserSaveDataStream;
  std::shared_ptr<Configurations> gameConfigurationStream;
};

/// The current save as a property. It changes only when another save object
/// arrives (values wrapping the same object are equal): listeners hear of the
/// loaded save, not of later changes to it.
template <class TLevelSaveData>
class CurrentUserSaveDataController final : public Common::AbstractController {
 public:
  using Property = engine::rx::IReadOnlyReactiveProperty<CurrentUserSaveData<TLevelSaveData>>;
  using Inject = engine::di::Deps<ILastUserSaveDataStream<TLevelSaveData>>;

  explicit CurrentUserSaveDataController(std::shared_ptr<ILastUserSaveDataStream<TLevelSaveData>> lastUserSaveDataStream)
      : lastUserSaveDataStream(std::move(lastUserSaveDataStream)) {}

  /// Wraps no save until the first one arrives.
  const Property& CurrentSave() const { return currentSave; }
  /// The property as a shared object that keeps this controller alive (for binding).
  static std::shared_ptr<Property> CurrentSaveOf(const std::shared_ptr<CurrentUserSaveDataController>& controller) {
    return {controller, &controller->currentSave};
  }

 protected:
  void InitializeController() override {
    lastUserSaveDataStream
        ->Subscribe([this](const SavePtr<TLevelSaveData>& save) {
          currentSave.SetValue(CurrentUserSaveData<TLevelSaveData>::FromIUserSaveData(save));
        })
        .AddTo(Disposable);
  }

 private:
  std::shared_ptr<ILastUserSaveDataStream<TLevelSaveData>> lastUserSaveDataStream;
  engine::rx::ReactiveProperty<CurrentUserSaveData<TLevelSaveData>> currentSave;
};

/// The start-up step of the player save: from the first request on, one
/// UserSaveDataInitializedInfo for every latest save (the loaded one at once,
/// then one per change). Subscribers get them on the main thread, a late one
/// every signal sent so far.
template <class TLevelSaveData>
class UserSaveDataInitializeController final : public Common::AbstractController,
                                               public virtual Common::IObservable<UserSaveDataInitializedInfo> {
 public:
  /// Also given: the main-thread scheduler.
  using Inject = engine::di::Deps<Common::IObservable<WantToInitializeUserSaveDataInfo>,
                                  ILastUserSaveDataStream<TLevelSaveData>, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<UserSaveDataInitializedInfo>>;

  UserSaveDataInitializeController(
      std::shared_ptr<Common::IObservable<WantToInitializeUserSaveDataInfo>> wantToInitialize,
      std::shared_ptr<ILastUserSaveDataStream<TLevelSaveData>> lastUserSaveDataStream,
      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : wantToInitialize(std::move(wantToInitialize)),
        lastUserSaveDataStream(std::move(lastUserSaveDataStream)),
        scheduler(std::move(scheduler)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<UserSaveDataInitializedInfo> observer) override {
    return (initialized.AsObservable() | engine::rx::ObserveOnMainThread(*scheduler))
        .SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override {
    wantToInitialize
        ->Subscribe([this](const WantToInitializeUserSaveDataInfo&) {
          lastUserSaveDataStream
              ->Subscribe([this](const SavePtr<TLevelSaveData>&) { initialized.OnNext(UserSaveDataInitializedInfo{}); })
              .AddTo(Disposable);
        })
        .AddTo(Disposable);
  }

 private:
  std::shared_ptr<Common::IObservable<WantToInitializeUserSaveDataInfo>> wantToInitialize;
  std::shared_ptr<ILastUserSaveDataStream<TLevelSaveData>> lastUserSaveDataStream;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  engine::rx::ReplaySubject<UserSaveDataInitializedInfo> initialized{0};
};

}  // namespace User
