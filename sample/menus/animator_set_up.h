/*
 * Chooses the animation two menus play when the menu machine goes from one to the other. The
 * set-up stream delivers the pair, AnimationFor looks it up in a fixed table, Controller turns the
 * result into an animator controller held by the scene's exposer, and AnimatorOf finds the
 * animators to put it on. Nothing is remembered between pairs, so an animator keeps its last
 * controller until another listed pair names its menu.
 */
#pragma once
/// Before each menu request the machine announces (previous, requested); the
/// pair's animation goes on the requested menu's animator, then on the
/// previous one's. Pairs not in the table change nothing.
///
/// | previous              | requested           | animation   |
/// |-----------------------|---------------------|-------------|
/// | Loading               | Splash              | Fade        |
/// | Splash                | Level, InGame       | Fade        |
/// | Level                 | InGame              | Fade        |
/// | InGame                | EndGame             | Fade        |
/// | Option                | Splash              | RightToLeft |
/// | Shop, Achiev., Theme  | Splash, Option      | LeftToRight |
/// | Splash                | Option              | LeftToRight |
/// | Splash, Option        | Shop, Achiev., Theme| RightToLeft |
/// | Theme                 | Shop                | LeftToRight |
/// | Shop                  | Theme               | RightToLeft |
#include <memory>
#include <optional>
#include <utility>

#include "engine/di/inject.h"
#include "engine/scene/animator.h"
#include "engine/scene/component.h"
#include "foundations/controllers/abstract_controller.h"
#include "ui/flow/transitions/menu_streams.h"

namespace SampleGame::Scripts::Transitions {

namespace tr = ::Transitions;

// One controller per animation, shared by the menus: the same object goes on both animators of a
// pair, so it must suit each menu root it can be set on.
struct AvailableTransitionAnimators {
  std::shared_ptr<const engine::scene::AnimatorController> LeftToRight, RightToLeft, Fade;
};

/// In the scene, bound "Transitions/AvailableAnimators".
class AvailableTransitionAnimatorsExposer : public engine::scene::Behaviour {
 public:
  AvailableTransitionAnimators Animators;
};

// A new value needs a controller in AvailableTransitionAnimators and a case in Controller; without
// the case it would get Fade.
enum class TransitionAnimation { LeftToRight, RightToLeft, Fade };

/// The table above; none for a pair it lacks.
constexpr std::optional<TransitionAnimation> AnimationFor(tr::MenuType previous, tr::MenuType requested) {
  using M = tr::MenuType;
  using A = TransitionAnimation;
  struct Row {
    M previous, requested;
    A animation;
  };
  // Direction matters: Splash to Option is LeftToRight and Option to Splash is RightToLeft, while
  // Splash to Level has a row and Level to Splash has none. Each pair stands once; the scan stops
  // at the first match, so a second row for a pair would have no effect.
  constexpr Row kRows[] = {
      {M::LoadingMenu, M::SplashMenu, A::Fade},          {M::SplashMenu, M::LevelMenu, A::Fade},
      {M::SplashMenu, M::InGameMenu, A::Fade},           {M::LevelMenu, M::InGameMenu, A::Fade},
      {M::InGameMenu, M::EndGameMenu, A::Fade},          {M::OptionMenu, M::SplashMenu, A::RightToLeft},
      {M::ShopMenu, M::SplashMenu, A::LeftToRight},      {M::AchievementsMenu, M::SplashMenu, A::LeftToRight},
      {M::ThemeMenu, M::SplashMenu, A::LeftToRight},     {M::SplashMenu, M::OptionMenu, A::LeftToRight},
      {M::ShopMenu, M::OptionMenu, A::LeftToRight},      {M::AchievementsMenu, M::OptionMenu, A::LeftToRight},
      {M::ThemeMenu, M::OptionMenu, A::LeftToRight},     {M::SplashMenu, M::ShopMenu, A::RightToLeft},
      {M::OptionMenu, M::ShopMenu, A::RightToLeft},      {M::ThemeMenu, M::ShopMenu, A::LeftToRight},
      {M::SplashMenu, M::AchievementsMenu, A::RightToLeft}, {M::OptionMenu, M::AchievementsMenu, A::RightToLeft},
      {M::SplashMenu, M::ThemeMenu, A::RightToLeft},     {M::OptionMenu, M::ThemeMenu, A::RightToLeft},
      {M::ShopMenu, M::ThemeMenu, A::RightToLeft},
  };
  for (const Row& row : kRows)
    if (row.previous == previous && row.requested == requested) return row.animation;
  // For example, EndGame to Splash matches no row, so both animators keep the controllers they
  // had.
  return std::nullopt;
}

class MenuStateSetUpAnimatorsController final : public Common::AbstractController {
 public:
  // Gives each animator its own injection key: they share one type, and only the name tells them
  // apart.
  template <engine::di::FixedString Name>
  using Root = engine::di::Id<Name, engine::scene::Animator>;
  using Animator = std::shared_ptr<engine::scene::Animator>;
  using Inject = engine::di::Deps<engine::di::Id<"Transitions/AvailableAnimators", AvailableTransitionAnimatorsExposer>,
                                  tr::IWantToSetUpForTransitionsStream,
                                  Root<"LoadingMenu/AnimationRoot">, Root<"SplashMenu/AnimationRoot">, Root<"LevelMenu/AnimationRoot">,
                                  Root<"OptionsMenu/AnimationRoot">, Root<"InGameMenu/AnimationRoot">, Root<"PauseMenu/AnimationRoot">,
                                  Root<"EndGameMenu/AnimationRoot">, Root<"AdvertisementMenu/AnimationRoot">,
                                  engine::di::Optional<Root<"AchievementsMenu/AnimationRoot">>, Root<"ShopMenu/AnimationRoot">,
                                  Root<"ThemeMenu/AnimationRoot">>;

  // The parameters follow the order of Inject. The animators share one type, so two swapped ones
  // would still compile and put animations on the wrong menus. Only achievements is injected as
  // optional, so it may be null.
  MenuStateSetUpAnimatorsController(std::shared_ptr<AvailableTransitionAnimatorsExposer> exposer,
                                    std::shared_ptr<tr::IWantToSetUpForTransitionsStream> setUps, Animator loading, Animator splash,
                                    Animator level, Animator options, Animator inGame, Animator pause, Animator endGame,
                                    Animator advertisement, Animator achievements, Animator shop, Animator theme)
      : exposer(std::move(exposer)),
        setUps(std::move(setUps)),
        loading(std::move(loading)),
        splash(std::move(splash)),
        level(std::move(level)),
        options(std::move(options)),
        inGame(std::move(inGame)),
        pause(std::move(pause)),
        endGame(std::move(endGame)),
        advertisement(std::move(advertisement)),
        achievements(std::move(achievements)),
        shop(std::move(shop)),
        theme(std::move(theme)) {}

 protected:
  void InitializeController() override {
    Disposable.Add(setUps->Subscribe([this](const tr::PreviousAndCurrentMenu& pair) {
      const auto animation = AnimationFor(pair.PreviousMenu, pair.CurrentMenu);
      if (!animation) return;
      const auto& controller = Controller(*animation);
      // Both menus get the same controller, so the one leaving and the one arriving use the same
      // animation. For Splash to Shop, RightToLeft goes on shop, then on splash. A menu without an
      // animator is skipped and the other is still set.
      for (tr::MenuType menu : {pair.CurrentMenu, pair.PreviousMenu})
        if (engine::scene::Animator* animator = AnimatorOf(menu)) animator->SetRuntimeAnimatorController(controller);
    }));
  }

 private:
  // Returns a reference into the exposer's set, so the exposer must outlive its use. Reading the
  // set on each call picks up controllers assigned after this object was built.
  const std::shared_ptr<const engine::scene::AnimatorController>& Controller(TransitionAnimation animation) const {
    const AvailableTransitionAnimators& set = exposer->Animators;
    switch (animation) {
      case TransitionAnimation::LeftToRight: return set.LeftToRight;
      case TransitionAnimation::RightToLeft: return set.RightToLeft;
      // Leaves the switch for the return below, which also gives a result for a value without a
      // case.
      case TransitionAnimation::Fade: break;
    }
    return set.Fade;
  }
  /// The pause and advertisement animators keep what the scene gave them.
  engine::scene::Animator* AnimatorOf(tr::MenuType menu) const {
    using M = tr::MenuType;
    switch (menu) {
      case M::LoadingMenu: return loading.get();
      case M::SplashMenu: return splash.get();
      case M::LevelMenu: return level.get();
      case M::OptionMenu: return options.get();
      case M::InGameMenu: return inGame.get();
      case M::EndGameMenu: return endGame.get();
      case M::AchievementsMenu: return achievements.get();
      case M::ShopMenu: return shop.get();
      case M::ThemeMenu: return theme.get();
      // A menu type without a case lands here, and null tells the caller to leave it alone.
      default: return nullptr;
    }
  }

  std::shared_ptr<AvailableTransitionAnimatorsExposer> exposer;
  std::shared_ptr<tr::IWantToSetUpForTransitionsStream> setUps;
  Animator loading, splash, level, options, inGame, pause, endGame, advertisement, achievements, shop, theme;
};

}  // namespace SampleGame::Scripts::Transitions
