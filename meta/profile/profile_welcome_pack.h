#pragma once
/// The first-time tutorial of the profile: the name step, then the welcome
/// pack of avatar parts from the common categories, granted once and shown.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/result/result.h"

namespace engine::io {
class IPreferences;
}
namespace DefaultConfig::Runtime {
class IConfigValuesService;
}
namespace Brovik::Multi::Collections {
class AvatarFragmentDrawService;
}

namespace Lettora::Scripts::Runtime::Profile {

using TutorialResult = Brovik::Common::VoidResult<std::exception_ptr>;

class ProfileSetNameThenWelcomePackTutorialService {
 public:
  static constexpr const char* PROFILE_SHOWN_KEY = "profile_Name_tutorial_shown";
  /// Asks for the name popup and ends Ok when it closes accepted.
  using NameStep = std::function<engine::tasks::Task<TutorialResult>(engine::tasks::CancellationToken)>;
  /// Plays the reward animation of these avatar pictures (one per part granted) to its end.
  using ShowPack =
      std::function<engine::tasks::Task<>(std::vector<std::string> pictureIds, engine::tasks::CancellationToken)>;

  ProfileSetNameThenWelcomePackTutorialService(std::shared_ptr<engine::io::IPreferences> preferences,
                                               std::shared_ptr<Brovik::Multi::Collections::AvatarFragmentDrawService> draws,
                                               std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues,
                                               NameStep nameStep, ShowPack showPack);

  bool TutorialAlreadyShown() const;
  void SetTutorialAlreadyShown();
  /// The debug panel's way to make the tutorial due again.
  void SetTutorialShown(bool value);
  /// The name step, then the pack. The tutorial is done once the pack was
  /// attempted, whatever the grant gave; a failed name step leaves it due.
  engine::tasks::Task<TutorialResult> ShowSetNamePopupThenReward(engine::tasks::CancellationToken token);

 private:
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<Brovik::Multi::Collections::AvatarFragmentDrawService> draws;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues;
  NameStep nameStep;
  ShowPack showPack;
};

}  // namespace Lettora::Scripts::Runtime::Profile
