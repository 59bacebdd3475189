#pragma once
/// What the in-game debug panel works the sample game through: a controller
/// that only exists to be initialised before every other, one that sets or
/// adds currency balances (through the one transaction rule, with the reason
/// DebugPanel), one that asks for the daily save to be cleared, and one that
/// holds the last completed level, follows the saved progress and can force
/// another. The save-data services listen to the last two's streams.

#include <cstdint>
#include <memory>

#include "shared/user/user_contracts.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "sample/features/currencies/sample_currencies.h"

namespace SampleGame::Scripts::DebugPanel {

using Currencies::CurrencyType;

class IDebugPanelCurrenciesController {
 public:
  virtual ~IDebugPanelCurrenciesController() = default;
  /// Makes the balance max(0, value).
  virtual void SetCurrencyValue(CurrencyType currencyType, int32_t value) = 0;
  virtual int32_t GetCurrencyValue(CurrencyType currencyType) const = 0;
  /// Changes the balance by value; refused when it would fall below 0.
  virtual void AddCurrencyValue(CurrencyType currencyType, int32_t value) = 0;
};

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
class DebugPanelController final : public Common::AbstractController {
 protected:
  void InitializeController() override {}
};

class DebugPanelCurrenciesController final : public Common::AbstractController,
                                             public IDebugPanelCurrenciesController {
 public:
  using Inject = engine::di::Deps<Currencies::IBalances, Currencies::ICurrentValues>;
  using Interfaces = engine::di::Interfaces<IDebugPanelCurrenciesController>;

  DebugPanelCurrenciesController(std::shared_ptr<Currencies::IBalances> balances,
                                 std::shared_ptr<Currencies::ICurrentValues> currentValues)
      : balances_(std::move(balances)), currentValues_(std::move(currentValues)) {}

  void SetCurrencyValue(CurrencyType currencyType, int32_t value) override;
  int32_t GetCurrencyValue(CurrencyType currencyType) const override {
    return currentValues_->CurrencyCurrentValue(currencyType).Value();
  }
  void AddCurrencyValue(CurrencyType currencyType, int32_t value) override {
    balances_->TryTransaction(currencyType, Currencies::CurrencyUpdateReason::DebugPanel, value);
  }

 protected:
  void InitializeController() override {}

 private:
  std::shared_ptr<Currencies::IBalances> balances_;
  std::shared_ptr<Currencies::ICurrentValues> currentValues_;
};

/// Each clear request is one value on the stream, heard only by those already listening.
class DebugPanelDailyGameSaveClearController final : public IDebugPanelDailyGameSaveClearController,
                                                     public User::IDebugPanelDailyGameSaveClearStream {
 public:
  using Interfaces =
      engine::di::Interfaces<IDebugPanelDailyGameSaveClearController, User::IDebugPanelDailyGameSaveClearStream>;

  void ClearDailyGameSave() override { clear_.OnNext(engine::rx::Unit{}); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return clear_.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::Subject<engine::rx::Unit> clear_;
};

/// The last completed level: 0 until a save arrives, then each save's highest
/// completed index, or the value forced in between. A new observer first
/// receives the current value.
template <class TLevelSaveData>
class DebugPanelLastCompletedLevelIdController final : public Common::AbstractController,
                                                       public IDebugPanelLastCompletedLevelIdController,
                                                       public User::IDebugPanelLastCompletedLevelIdStream {
 public:
  // Lazy: the player save's stream of saves to write reads this controller's stream.
  using Inject = engine::di::Deps<engine::di::Lazy<User::ILastUserSaveDataStream<TLevelSaveData>>>;
  using Interfaces =
      engine::di::Interfaces<IDebugPanelLastCompletedLevelIdController, User::IDebugPanelLastCompletedLevelIdStream>;

  explicit DebugPanelLastCompletedLevelIdController(
      engine::di::LazyRef<User::ILastUserSaveDataStream<TLevelSaveData>> lastUserSaveData)
      : lastUserSaveData_(std::move(lastUserSaveData)) {}

  void SetLastLevelIndex(int32_t lastId) override { lastLevelIndex_.SetValue(lastId); }
  int32_t GetLastLevelIndex() const override { return lastLevelIndex_.Value(); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<int32_t> observer) override {
    return lastLevelIndex_.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override {
    Disposable.Add(lastUserSaveData_.Get()->Subscribe(
        [this](const std::shared_ptr<User::IUserSaveData<TLevelSaveData>>& save) {
          if (save) lastLevelIndex_.SetValue(save->MaxLevelIndexCompleted());
        }));
  }

 private:
  engine::di::LazyRef<User::ILastUserSaveDataStream<TLevelSaveData>> lastUserSaveData_;
  engine::rx::ReactiveProperty<int32_t> lastLevelIndex_{0};
};

/// Binds DebugPanelController to initialise before every other bound
/// controller, then the four feeders, each a single instance created at once.
template <class TLevelSaveData>
class SampleGameDebugPanelInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    container.BindExecutionOrder<DebugPanelController>(-999);
    B::BindController<DebugPanelController>(container);
    B::BindController<DebugPanelCurrenciesController>(container);
    B::BindController<DebugPanelLastCompletedLevelIdController<TLevelSaveData>>(container);
    B::BindController<DebugPanelDailyGameSaveClearController>(container);
  }
};

}  // namespace SampleGame::Scripts::DebugPanel
