/*
 * Keeps a list of themes in memory in step with a JSON save. The loading signal replaces `current`
 * with what the file holds and publishes its ids; a theme reward extends the published list,
 * rewrites the file and publishes again. Both paths work on `current` and `themes`, and nothing
 * happens until InitializeController has subscribed them to the two streams.
 */
#include "meta/rewards/rewardables_current_value_controller.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/rx/where.h"
#include "shared/saves/save_files.h"

namespace Lettora::Scripts::Runtime::Rewardables {

RewardablesCurrentValueController::RewardablesCurrentValueController(
    std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted,
    std::shared_ptr<DailyReward::ISingleDailyRewardConsumedStream> dailyRewards,
    std::shared_ptr<Common::IO::IIoService> ioService, std::shared_ptr<User::ConfigPaths> paths)
    : loadingCompleted(std::move(loadingCompleted)),
      dailyRewards(std::move(dailyRewards)),
      ioService(std::move(ioService)),
      path(paths->PersistentDataPath() / kFileName) {}

void RewardablesCurrentValueController::InitializeController() {
  Disposable.Add(loadingCompleted->Subscribe([this](const engine::rx::Unit&) { LoadRewardables(); }));
  Disposable.Add(dailyRewards->Subscribe([this](const ::Rewardables::RewardablePtr& reward) {
    if (reward && reward->GetRewardType() == static_cast<int32_t>(RewardableType::Theme)) SaveRewardable(*reward);
  }));
}

RewardablesSaveJson RewardablesCurrentValueController::Load() {
  const auto read = ioService->SafeReadText(path, false);
  std::exception_ptr failure;
  std::string text;
  if (!read.TryUnwrap(text)) {
    read.TryGetErr(failure);
    User::KeepUnreadableSaveFile(*ioService, "rewardables", path, failure);
    return {};
  }
  try {
    return RewardablesSaveJson::Parse(text);
  } catch (const std::exception&) {
    User::KeepUnreadableSaveFile(*ioService, "rewardables", path, std::current_exception());
    return {};
  }
}

void RewardablesCurrentValueController::LoadRewardables() {
  current = Load();
  // Without a theme section `themes` stays as it was and subscribers hear nothing; a section with
  // an empty list does notify.
  if (!current.HasTheme) return;
  std::vector<Theme> loaded;
  loaded.reserve(current.AllTheme.size());
  for (const int32_t id : current.AllTheme) loaded.emplace_back(id);
  themes.SetValueAndForceNotify(loaded);
}

void RewardablesCurrentValueController::SaveRewardable(const ::Rewardables::IRewardable& reward) {
  // The type number does not prove the class: another IRewardable reporting the same number gives
  // null here and is ignored.
  const auto* theme = dynamic_cast<const Theme*>(&reward);
  if (!theme) return;
  // The base is the published list: with {4, 9} held, a win of 4 gives {4, 9, 4}.
  std::vector<Theme> all = themes.Value();
  all.emplace_back(theme->Id);
  current.HasTheme = true;
  current.AllTheme.clear();
  for (const Theme& won : all) current.AllTheme.push_back(won.Id);
  std::exception_ptr failure;
  if (ioService->SafeWriteText(path, current.ToText(), false).TryGetErr(failure)) engine::core::Log::Exception(failure);
  // Reached after a failed write too, so the theme counts for this session and the next win writes
  // the whole list again.
  themes.SetValueAndForceNotify(all);
}

}  // namespace Lettora::Scripts::Runtime::Rewardables
