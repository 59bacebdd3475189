#pragma once
/// The looks of the home screen's Play, daily puzzle and profile buttons, and
/// the profile tip. Each service only keeps its button's label, lock and
/// badge and says whether the button is unlocked; the home menu's life asks
/// them and decides where a press leads.
///
/// | button       | unlocked when                                  | shows                              |
/// |--------------|------------------------------------------------|------------------------------------|
/// | Play         | always                                         | "SplashMenu_LevelName", level n+1  |
/// | daily puzzle | level >= "daily_puzzle_min_level", menu built  | lock, or new label without a save  |
/// | profile      | level >= "profile_unlock_level", menu built    | lock, or the badge                 |
///
/// A button whose menu the game has not built counts as locked: a press then
/// shows its feature's presentation popup instead of asking for a menu that
/// nothing would open.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/clocks.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/foreground/tutorial_service.h"
#include "game/home/splash_menu_button_services.h"
#include "game/home/splash_screen_exposers.h"
#include "platform/config/config_values.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/localisation/localization_manager.h"
#include "shared/levels/level_config_data.h"
#include "shared/saves/daily_game_save_data_controller.h"
#include "shared/user/user_contracts.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

/// Which of the menus behind the home buttons the game has built; without
/// this binding every one counts as built.
struct SplashMenuBuiltMenus {
  bool dailyPuzzle = true;
  bool leaderboard = true;
  bool profile = true;
};

/// Whether the menu behind a button is there (no binding: it is).
inline bool Built(const std::shared_ptr<SplashMenuBuiltMenus>& menus, bool SplashMenuBuiltMenus::*menu) {
  return !menus || (*menus).*menu;
}

/// A tip over the middle of the screen that highlights `highlight` and stays until `button`'s next click.
engine::tasks::Task<> ShowButtonTip(Foreground::ITutorialService& tips, std::string text,
                                    std::shared_ptr<Common::Component::Runtime::IButton> button,
                                    Utils::TransformAndContext highlight, engine::tasks::CancellationToken token);

/// Shows or hides a look's object, when the scene has it.
inline void SetActive(const std::shared_ptr<engine::scene::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

/// The highest completed level index of the latest save, 0 until one arrives.
class LatestCompletedLevel {
 public:
  /// The subscription belongs to the owner's composite.
  engine::rx::Disposable Follow(::User::ILastUserSaveDataStream<float>& saves);
  int32_t Value() const { return level; }

 private:
  int32_t level = 0;
};

class SplashMenuPlayButtonService final : public ISplashMenuPlayButtonService {
 public:
  using Configuration = Common::LevelConfig::IGameConfigurationReactiveProperty<Levels::LevelConfigData,
                                                                                Levels::CategoryConfigurationData>;
  struct Dependencies {
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
    engine::di::Id<"SplashMenu/NextLevelButton/NextLevelName", engine::scene::Text> levelName;
    engine::di::Optional<Configuration> configuration;
    engine::di::Optional<Common::LevelConfig::IGameConfigurationLoadFailure> failure;
    engine::di::Optional<engine::di::Id<"SplashMenu/PlayButton", Common::Component::Runtime::IButton>> playButton;
  };
  using Interfaces = engine::di::Interfaces<ISplashMenuPlayButtonService>;

  static constexpr std::string_view kNoLevel = "No level to play: the levels could not be loaded";

  explicit SplashMenuPlayButtonService(Dependencies deps) : deps(std::move(deps)) {}
  void UpdateButtonText(int maxLevelCompletedIndex) override;
  /// With no level configuration the button's own label says why.
  bool ExplainNoLevel() override;

 private:
  Dependencies deps;
};

class SplashMenuDailyButtonService final : public Common::AbstractController, public ISplashMenuDailyButtonService {
 public:
  struct Dependencies {
    std::shared_ptr<::User::ILastUserSaveDataStream<float>> lastUserSaveDataStream;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService;
    engine::di::Optional<::User::IDailyGameSaveDataReactiveProperty<float>> dailyGameSaveData;
    std::shared_ptr<engine::core::Clocks> clocks;
    engine::di::Id<"SplashMenu/DailyPuzzleButton/NewPuzzle", engine::scene::GameObject> newPuzzleLabel;
    engine::di::Id<"SplashMenu/DailyPuzzleButton/Lock", engine::scene::GameObject> lockIcon;
    engine::di::Optional<SplashMenuBuiltMenus> builtMenus;
  };
  using Interfaces = engine::di::Interfaces<ISplashMenuDailyButtonService>;

  explicit SplashMenuDailyButtonService(Dependencies deps) : deps(std::move(deps)) {}
  bool IsUnlocked() const override;
  /// No save of today's (local) daily level; none while the daily save is not loaded.
  bool IsNew() const override;
  void Refresh() override;
  void SetLockVisibility(bool isUnlocked);
  void SetNewLabelVisibility(bool isNew);

 protected:
  void InitializeController() override { Disposable.Add(currentLevel.Follow(*deps.lastUserSaveDataStream)); }

 private:
  Dependencies deps;
  LatestCompletedLevel currentLevel;
};

/// The one-time tip pointing at the profile button once it is unlocked.
class SplashMenuProfileTutorialService final : public Common::AbstractController, public ISplashMenuProfileTutorialService {
 public:
  static constexpr std::string_view kShownFlagPrefix = "splashmenu_profile_tutorial_shown_";
  struct Dependencies {
    std::shared_ptr<::User::ILastUserSaveDataStream<float>> lastUserSaveDataStream;
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService;
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
    std::shared_ptr<engine::io::IPreferences> preferences;
    std::shared_ptr<Foreground::ITutorialService> tutorialService;
    engine::di::Id<"SplashMenu/ProfilePictureButton", SplashScreenProfileButtonExposer> profileButton;
    engine::di::Optional<SplashMenuBuiltMenus> builtMenus;
  };
  using Interfaces = engine::di::Interfaces<ISplashMenuProfileTutorialService>;

  explicit SplashMenuProfileTutorialService(Dependencies deps) : deps(std::move(deps)) {}
  bool IsUnlocked() const;
  bool TutorialShown() const;
  bool ShouldShowTutorial() const override { return !TutorialShown() && IsUnlocked(); }
  bool ShouldShowPresentation() const override { return !IsUnlocked(); }
  /// The flag is written only when the player taps the button during the tip.
  engine::tasks::Task<> ShowTutorial(engine::tasks::CancellationToken token) override;
  std::string GetLocalizedKey() const;

 protected:
  void InitializeController() override { Disposable.Add(level.Follow(*deps.lastUserSaveDataStream)); }

 private:
  Dependencies deps;
  LatestCompletedLevel level;
};

/// What the profile feature tells the profile button's badge; without it
/// there is never anything new to show.
class ISplashMenuProfileNews {
 public:
  virtual ~ISplashMenuProfileNews() = default;
  /// The set-name-then-welcome-pack tutorial has been shown.
  virtual bool SetNameTutorialShown() const = 0;
  virtual bool NewAvatarUnlocked() const = 0;
};

class SplashMenuProfileButtonService final : public ISplashMenuProfileButtonService {
 public:
  struct Dependencies {
    std::shared_ptr<SplashMenuProfileTutorialService> profileTutorialService;
    engine::di::Id<"SplashMenu/ProfilePicto", engine::scene::GameObject> newBadge;
    engine::di::Id<"SplashMenu/ProfileLockIcon", engine::scene::GameObject> lockIcon;
    engine::di::Optional<ISplashMenuProfileNews> profileNews;
  };
  using Interfaces = engine::di::Interfaces<ISplashMenuProfileButtonService>;

  explicit SplashMenuProfileButtonService(Dependencies deps) : deps(std::move(deps)) {}
  /// The picture keeps its fallback until the profile feature gives an avatar.
  void Refresh(engine::tasks::CancellationToken) override { SetVisualState(); }
  void SetVisualState();

 private:
  Dependencies deps;
};

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
