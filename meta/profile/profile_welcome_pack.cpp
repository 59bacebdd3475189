/*
 * Runs the profile's first-time tutorial as one coroutine: the name step, then a draw of avatar
 * parts, then their animation. A flag in the preferences records that it is done, and where that
 * flag is set decides what can be repeated: a failed name step comes before it, the grant's
 * outcome after it. Failures up to the grant come back as an Err result, while cancellation leaves
 * as an exception.
 */
#include "meta/profile/profile_welcome_pack.h"

#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/preferences.h"
#include "engine/tasks/cancellation.h"
#include "meta/collections/avatar_collection.h"
#include "platform/config/config_values.h"

namespace Lettora::Scripts::Runtime::Profile {

using namespace Brovik::Multi::Collections;

ProfileSetNameThenWelcomePackTutorialService::ProfileSetNameThenWelcomePackTutorialService(
    std::shared_ptr<engine::io::IPreferences> preferences, std::shared_ptr<AvatarFragmentDrawService> draws,
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues, NameStep nameStep, ShowPack showPack)
    : preferences(std::move(preferences)),
      draws(std::move(draws)),
      configValues(std::move(configValues)),
      nameStep(std::move(nameStep)),
      showPack(std::move(showPack)) {}

// A missing key reads as 0, so a new player is due for the tutorial.
bool ProfileSetNameThenWelcomePackTutorialService::TutorialAlreadyShown() const {
  return preferences->GetInt(PROFILE_SHOWN_KEY, 0) != 0;
}

void ProfileSetNameThenWelcomePackTutorialService::SetTutorialAlreadyShown() { SetTutorialShown(true); }

void ProfileSetNameThenWelcomePackTutorialService::SetTutorialShown(bool value) {
  preferences->SetInt(PROFILE_SHOWN_KEY, value ? 1 : 0);
  // Saved at once, so the flag does not wait for some later write of the preferences.
  preferences->Save();
}

// The coroutine reads members after each suspension, so the service must outlive the task it
// returns.
engine::tasks::Task<TutorialResult> ProfileSetNameThenWelcomePackTutorialService::ShowSetNamePopupThenReward(
    engine::tasks::CancellationToken token) {
  std::vector<std::string> pictures;
  try {
    const TutorialResult named = co_await nameStep(token);
    // Returns before the flag is set, so the tutorial stays due and the name is asked for again
    // next time.
    if (named.IsErr()) co_return named;
    // With no common avatar left to draw, the pack is skipped, but the result is Ok and the flag
    // is set; otherwise the name step would come back every time.
    if (!draws->CanDraw(&AvatarCategoryTypeHelper::CommonCategoryFilter)) {
      engine::core::Log::Exception(
          std::make_exception_ptr(std::runtime_error("Try to show welcome pack when collection completed")));
      SetTutorialAlreadyShown();
      co_return TutorialResult::Ok();
    }
    const int32_t itemToComplete = configValues->GetIntValue("profile_welcom_pack_completed_avatar_count");
    const int32_t partCount = configValues->GetIntValue("profile_welcom_pack_avatar_part_count");
    const AvatarFragmentsResult granted = draws->SafeGetFragmentsAndIncrement(
        itemToComplete, partCount, &AvatarCategoryTypeHelper::CommonCategoryFilter,
        CollectionIncrementReason::ProfileWelcomePack);
    // Set before the grant's result is looked at, so a failed grant also ends the tutorial and is
    // not tried again.
    SetTutorialAlreadyShown();
    std::exception_ptr error;
    if (granted.TryGetErr(error)) co_return TutorialResult::Err(error);
    std::vector<AvatarFragment> parts;
    granted.TryUnwrap(parts);
    // Each part is a pair of category and item index. An item that received several parts appears
    // several times, so the animation gets one picture per part.
    for (const AvatarFragment& part : parts)
      pictures.push_back(GetAddressableKey(draws->Collection()->GetCategory(part.first).Identifier, part.second));
  } catch (const engine::tasks::OperationCanceledException&) {
    // Rethrown ahead of the general handler, so that a cancelled tutorial is not reported as a
    // failed one.
    throw;
  } catch (const std::exception&) {
    co_return TutorialResult::Err(std::current_exception());
  }
  // The parts are already granted and saved: the animation only shows them.
  const size_t parts = pictures.size();
  // Outside the try block, so an exception from the animation reaches the awaiting caller as it
  // is. The count is taken beforehand because the list is moved away here.
  co_await showPack(std::move(pictures), token);
  engine::core::Log::Info("[Profile] Welcome pack of " + std::to_string(parts) + " parts shown");
  co_return TutorialResult::Ok();
}

}  // namespace Lettora::Scripts::Runtime::Profile
