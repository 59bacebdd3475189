#pragma once
/// The debug panel's feeders both games share: the controller that is
/// initialised before every other, the last completed level (followed from
/// the saves, or forced from the panel, heard by the player save's stream), the
/// request to clear the daily save, the rule that sets a balance by one
/// transaction, and the silent form of the two streams the saves read for a
/// run without the panel.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/silent_stream.h"
#include "shared/user/user_contracts.h"

namespace Brovik::DebugPanel {

class IDebugPanelDailyGameSaveClearController {
 public:
  virtual ~IDebugPanelDailyGameSaveClearController() = default;
  virtual void ClearDailyGameSave() = 0;
};

class IDebugPanelLastCompletedLevelIdController {
 public:
  virtual ~IDebugPanelLastCompletedLevelIdController() = default;
  virtual void SetLastLevelIndex(int32_t lastId) = 0;
  virtual int32_t GetLastLevelIndex() const = 0;
};

/// No state; bound to initialise first.
class DebugPanelController final : public ::Common::AbstractController {
 protected:
  void InitializeController() override {}
};

/// Each clear request is one value on the stream, heard only by those already listening.
class DebugPanelDailyGameSaveClearController final : public IDebugPanelDailyGameSaveClearController,
                                                     public ::User::IDebugPanelDailyGameSaveClearStream {
 public:
  using Interfaces =
      engine::di::Interfaces<IDebugPanelDailyGameSaveClearController, ::User::IDebugPanelDailyGameSaveClearStream>;

  void ClearDailyGameSave() override { clear_.OnNext(engine::rx::Unit{}); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return clear_.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::Subject<engine::rx::Unit> clear_;
};

/// The last completed level: 0 until a save arrives, then each save's highest
/// completed index, or the value forced in between. A new observer first
/// receives the current value; the same value again emits nothing.
template <class TLevelSaveData>
class DebugPanelLastCompletedLevelIdController final : public ::Common::AbstractController,
                                                       public IDebugPanelLastCompletedLevelIdController,
                                                       public ::User::IDebugPanelLastCompletedLevelIdStream {
 public:
  // Lazy: the player save's stream of saves to write reads this controller's stream.
  using Inject = engine::di::Deps<engine::di::Lazy<::User::ILastUserSaveDataStream<TLevelSaveData>>>;
  using Interfaces =
      engine::di::Interfaces<IDebugPanelLastCompletedLevelIdController, ::User::IDebugPanelLastCompletedLevelIdStream>;

  explicit DebugPanelLastCompletedLevelIdController(
      engine::di::LazyRef<::User::ILastUserSaveDataStream<TLevelSaveData>> lastUserSaveData)
      : lastUserSaveData_(std::move(lastUserSaveData)) {}

  void SetLastLevelIndex(int32_t lastId) override { lastLevelIndex_.SetValue(lastId); }
  int32_t GetLastLevelIndex() const override { return lastLevelIndex_.Value(); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<int32_t> observer) override {
    return lastLevelIndex_.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override {
    Disposable.Add(
        lastUserSaveData_.Get()->Subscribe([this](const std::shared_ptr<::User::IUserSaveData<TLevelSaveData>>& save) {
          if (save) lastLevelIndex_.SetValue(save->MaxLevelIndexCompleted());
        }));
  }

 private:
  engine::di::LazyRef<::User::ILastUserSaveDataStream<TLevelSaveData>> lastUserSaveData_;
  engine::rx::ReactiveProperty<int32_t> lastLevelIndex_{0};
};

/// The change that makes a balance max(0, target): none when a stored balance
/// lies so far below 0 that one transaction cannot mend it (logged).
inline bool BalanceChangeTo(int64_t current, int32_t target, int32_t& change) {
  const int64_t wanted = std::max<int64_t>(0, target) - current;
  if (wanted > std::numeric_limits<int32_t>::max() || wanted < std::numeric_limits<int32_t>::min()) {
    engine::core::Log::Error("[DebugPanel] cannot set a balance of " + std::to_string(current) + " to " +
                             std::to_string(target) + " in one transaction");
    return false;
  }
  change = static_cast<int32_t>(wanted);
  return true;
}

/// Binds DebugPanelController to initialise before every other bound
/// controller, then the last completed level and the daily save clear feeders,
/// each a single instance created at once.
template <class TLevelSaveData>
void BindSharedFeeders(engine::di::Container& container) {
  using B = ::Common::BindingExtensions;
  container.BindExecutionOrder<DebugPanelController>(-999);
  B::BindController<DebugPanelController>(container);
  B::BindController<DebugPanelLastCompletedLevelIdController<TLevelSaveData>>(container);
  B::BindController<DebugPanelDailyGameSaveClearController>(container);
}

/// Without the panel nothing forces a level and nothing clears the daily
/// save: the two streams the saves read never emit.
class DebugPanelAbsent final : public ::User::IDebugPanelLastCompletedLevelIdStream,
                               public ::User::IDebugPanelDailyGameSaveClearStream,
                               public ::Common::SilentStream<int32_t>,
                               public ::Common::SilentStream<engine::rx::Unit> {
 public:
  using Interfaces = engine::di::Interfaces<::User::IDebugPanelLastCompletedLevelIdStream,
                                            ::User::IDebugPanelDailyGameSaveClearStream>;
};

inline void BindDebugPanelAbsent(engine::di::Container& c) { c.BindInterfacesTo<DebugPanelAbsent>().AsSingle(); }

}  // namespace Brovik::DebugPanel
