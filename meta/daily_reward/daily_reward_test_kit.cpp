/*
 * Builds the model's controllers on a test bed and plays the signals of a game start to them in a
 * fixed order.
 */
#include "meta/daily_reward/daily_reward_test_kit.h"

#include "shared/saves/user_save_data.h"

namespace Lettora::Scripts::Runtime::DailyReward::testkit {

engine::rx::Disposable FurthestLevel::SubscribeObserver(engine::rx::ObserverPtr<std::shared_ptr<::User::IUserSaveData<float>>> o) {
  return source.SubscribeObserver(std::move(o));
}

// Pushes a save with an empty dictionary, so the index is the only progress it carries.
void FurthestLevel::Complete(int32_t index) {
  source.Push(std::make_shared<::User::UserSaveData<float>>(::User::UserSaveData<float>::Dictionary{}, std::string("L"), index));
}

// Each controller takes those built before it, so construction and Initialize both run from
// configuration to count.
DailyModelBed::DailyModelBed(int64_t utcNowMs) : bed(engine::testing::TestBedOptions{.utcNowMs = utcNowMs}) {
  configuration = std::make_shared<DailyRewardConfigurationController>(config, rewards, initialize, bed.SharedRx());
  status = std::make_shared<DailyRewardStatusController>(configuration, saves);
  available = std::make_shared<DailyRewardAvailableController>(bed.Preferences(), bed.SharedClocks(), bed.SharedRx(), config, random,
                                                               configuration, status, signals, rewards, loading, flashSales);
  count = std::make_shared<SaveDailyRewardCountController>(bed.Preferences(), signals);
  configuration->Initialize();
  status->Initialize();
  available->Initialize();
  count->Initialize();
}

// Reverse order of Initialize, so a controller ends before the ones it was built on.
DailyModelBed::~DailyModelBed() {
  count->Dispose();
  available->Dispose();
  status->Dispose();
  configuration->Dispose();
}

// The start-up step gets two frames to finish before the save and the loading signal arrive; the
// last frame lets their effects run.
void DailyModelBed::Start(int32_t furthestLevel) {
  initialize->Push();
  bed.RunFrames(2);
  saves->Complete(furthestLevel);
  loading->source.Push();
  bed.RunFrames(1);
}

void DailyModelBed::SetUtc(const engine::core::DateTime& utc) { bed.SystemClock().SetUtcNowMs(utc.ToUnixMs()); }

}  // namespace Lettora::Scripts::Runtime::DailyReward::testkit
