#pragma once
/// One animation-root controller per menu: at the start of each transition it
/// sets its menu's "Hide" trigger (the menu being left) or "Show" trigger (the
/// menu being opened). Every transition sets one of each on state 6; the
/// loading menu's root sets "Show" on the start state; nothing is set while
/// an interstitial is tried; a menu that transitions to itself only hides.
///
/// The collection menu's root belongs to its feature, which declares it as
///     class CollectionMenuAnimationRootController final
///         : public MenuAnimationRootControllerOf<MenuType::CollectionMenu, "CollectionMenu/AnimationRoot"> {...};

#include <memory>
#include <utility>

#include "engine/di/inject.h"
#include "foundations/controllers/abstract_controller.h"
#include "ui/flow/transitions/menu_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/animator/generated_animators.h"

namespace Transitions {

using ShowHideReceiver = Kiv::GeneratedParameterManipulation::ShowHideAC::ShowHideACReceiver;

class AbstractMenuAnimationRootController : public Common::AbstractController {
 public:
  virtual ShowHideReceiver& GetShowHideReceiver() = 0;
  virtual MenuType GetMenuType() const = 0;

  /// Hide when this menu is left, else Show when it is opened, else nothing.
  void Act(const MenuState& state);

 protected:
  explicit AbstractMenuAnimationRootController(std::shared_ptr<ICurrentMenuStateStream> menuStates)
      : menuStates_(std::move(menuStates)) {}
  void InitializeController() override;

 private:
  std::shared_ptr<ICurrentMenuStateStream> menuStates_;
};

/// The root controller of menu M, whose receiver is bound under `Id`.
template <MenuType M, engine::di::FixedString Id>
class MenuAnimationRootControllerOf : public AbstractMenuAnimationRootController {
 public:
  using Inject = engine::di::Deps<ICurrentMenuStateStream, engine::di::Id<Id, ShowHideReceiver>>;

  MenuAnimationRootControllerOf(std::shared_ptr<ICurrentMenuStateStream> menuStates,
                                std::shared_ptr<ShowHideReceiver> receiver)
      : AbstractMenuAnimationRootController(std::move(menuStates)), receiver_(std::move(receiver)) {}

  ShowHideReceiver& GetShowHideReceiver() override { return *receiver_; }
  MenuType GetMenuType() const override { return M; }

 private:
  std::shared_ptr<ShowHideReceiver> receiver_;
};

#define VELMORA_MENU_ROOT(Name, Menu, Id)                                                      \
  class Name final : public MenuAnimationRootControllerOf<MenuType::Menu, Id> {                \
   public:                                                                                      \
    using MenuAnimationRootControllerOf::MenuAnimationRootControllerOf;                        \
  };
VELMORA_MENU_ROOT(LoadingMenuAnimationRootController, LoadingMenu, "LoadingMenu/AnimationRoot")
VELMORA_MENU_ROOT(SplashMenuAnimationRootController, SplashMenu, "SplashMenu/AnimationRoot")
VELMORA_MENU_ROOT(LevelMenuAnimationRootController, LevelMenu, "LevelMenu/AnimationRoot")
VELMORA_MENU_ROOT(OptionMenuAnimationRootController, OptionMenu, "OptionsMenu/AnimationRoot")
VELMORA_MENU_ROOT(InGameMenuAnimationRootController, InGameMenu, "InGameMenu/AnimationRoot")
VELMORA_MENU_ROOT(PauseMenuAnimationRootController, PauseMenu, "PauseMenu/AnimationRoot")
VELMORA_MENU_ROOT(EndGameMenuAnimationRootController, EndGameMenu, "EndGameMenu/AnimationRoot")
VELMORA_MENU_ROOT(AdvertisementMenuAnimationRootController, AdvertisementMenu, "AdvertisementMenu/AnimationRoot")
VELMORA_MENU_ROOT(ShopMenuAnimationRootController, ShopMenu, "ShopMenu/AnimationRoot")
VELMORA_MENU_ROOT(ThemeMenuAnimationRootController, ThemeMenu, "ThemeMenu/AnimationRoot")
VELMORA_MENU_ROOT(QuizMenuAnimationRootController, QuizMenu, "QuizMenu/AnimationRoot")
VELMORA_MENU_ROOT(DailyPuzzleMenuAnimationRootController, DailyPuzzleMenu, "DailyPuzzleMenu/AnimationRoot")
VELMORA_MENU_ROOT(LeaderboardMenuAnimationRootController, LeaderboardMenu, "LeaderboardMenu/AnimationRoot")
VELMORA_MENU_ROOT(ProfileMenuAnimationRootController, ProfileMenu, "ProfileMenu/AnimationRoot")
#undef VELMORA_MENU_ROOT

}  // namespace Transitions
