/*
 * Publishes the menu's state and its rating requests as two streams, while the caller of
 * BurgerMenuTask gets the final choice from the returned task. Inside, that task calls
 * OpenMenuHandler, MenuLifeHandler and CloseMenuHandler in turn, and they share the injected scene
 * objects, the state property and one flag that admits a single opening at a time. Initialization
 * places the panel out of view and ties its interactivity to the state, so it comes before the
 * first opening. The badge controller is independent of all this and only follows its three input
 * streams.
 */
#pragma once
/// The burger menu: a panel that slides in from the left over a grey back,
/// handles sharing, help, contact and rating itself, and hands the other
/// entries (or a close) back to the home screen once it has slid out; and
/// the badge on the home screen's burger button.
///
///   Closed -> Opening (0.3 s) -> Open -> Closing (0.3 s) -> Closed
///   a cancelled task, in any state  -> Closed at once, without the slide
///   a second task while one runs     -> waits for the first to end, then opens

#include <memory>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "game/ingame/burger_menu.h"
#include "game/ingame/burger_menu_neighbours.h"
#include "ui/flow/transitions/menu_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::InGame {

/// The menu's own objects in the scene, bound "BurgerMenu".
class BurgerMenuExposer : public engine::scene::Behaviour {
 public:
  // The code tests each of these references before use, so an unassigned one skips its part of the
  // animation or setup.
  engine::scene::Ref<engine::scene::RectTransform> burgerMenuContainer;
  engine::scene::Ref<engine::scene::CanvasGroup> grayBackCanvasGroup;
  // Interactable only while the state is Open.
  engine::scene::Ref<engine::scene::CanvasGroup> mainCanvasGroup;
  engine::scene::Ref<engine::scene::RectTransform> lexicalIQButtonTransform;
  // Switched on or off at each opening, according to the quiz availability for the language.
  engine::scene::Ref<engine::scene::RectTransform> quizButtonRootTransform;
};

// One object stands behind three interfaces: the task that opens the menu, the state stream and
// the rating stream.
class BurgerMenuStateController final : public Common::AbstractController,
                                        public IBurgerMenuStateController,
                                        public Common::IObservable<::Transitions::BurgerMenuInfos>,
                                        public Common::IObservable<WantToRateApplicationFromBurgerMenu> {
 public:
  using IButton = Common::Component::Runtime::IButton;
  using BurgerMenuInfos = ::Transitions::BurgerMenuInfos;
  using BurgerMenuState = ::Transitions::BurgerMenuState;
  using Interfaces = engine::di::Interfaces<IBurgerMenuStateController, Common::IObservable<BurgerMenuInfos>,
                                            Common::IObservable<WantToRateApplicationFromBurgerMenu>>;

  static constexpr double OpeningAnimationDuration = 0.3;
  static constexpr double ClosingAnimationDuration = 0.3;
  // Anchors are fractions of the parent. From -1 to 0 on x, the panel lies one parent width to the
  // left, just out of view; from 0 to 1 it fills the parent. Both pairs span 1 on x and on y, so a
  // slide moves the panel without resizing it.
  static constexpr engine::core::Vector2 anchorMinHidden{-1, 0};
  static constexpr engine::core::Vector2 anchorMaxHidden{0, 1};
  static constexpr engine::core::Vector2 anchorMinVisible{0, 0};
  static constexpr engine::core::Vector2 anchorMaxVisible{1, 1};

  struct Dependencies {
    // Used without a null check from initialization on, so it has to be bound.
    engine::di::Id<"BurgerMenu", BurgerMenuExposer> burgerMenuExposer;
    // This button, the grey background and the back signal all give the same Close action.
    engine::di::Id<"BurgerMenu/CloseButton", IButton> closeButton;
    engine::di::Id<"BurgerMenu/GrayBackgroundButton", IButton> grayBackgroundButton;
    engine::di::Id<"BurgerMenu/LexicalIQButton", IButton> lexicalIQButton;
    engine::di::Id<"BurgerMenu/QuizButton", IButton> quizButton;
    engine::di::Id<"BurgerMenu/AchievementButton", IButton> achievementsButton;
    engine::di::Id<"BurgerMenu/ThemeButton", IButton> themesButton;
    engine::di::Id<"BurgerMenu/OptionsButton", IButton> optionsButton;
    engine::di::Id<"BurgerMenu/InviteFriends", IButton> inviteFriendsButton;
    engine::di::Id<"BurgerMenu/HelpButton", IButton> helpButton;
    engine::di::Id<"BurgerMenu/ContactUsButton", IButton> contactButton;
    engine::di::Id<"BurgerMenu/RateTheGame", IButton> rateButton;
    engine::di::Id<"BurgerMenu/PrivacyPolicyButton", IButton> privacyButton;
    // Asked at each opening, so a change of eligibility shows the next time the menu opens.
    std::shared_ptr<ILexicalIQEligibilityService> lexicalIQEligibilityService;
    std::shared_ptr<INativeSharingController> nativeSharingController;
    std::shared_ptr<IFaqController> faqController;
    std::shared_ptr<IContactUsController> contactUsController;
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<IQuizLanguageAvailability> quizAvailableService;
    std::shared_ptr<engine::tween::TweenManager> tweens;
  };

  explicit BurgerMenuStateController(Dependencies deps);

  engine::tasks::Task<BurgerMenuActionType> BurgerMenuTask(engine::tasks::CancellationToken token) override;

  const BurgerMenuInfos& Value() const { return burgerMenuState.Value(); }
  // True from construction, because the property starts with Closed.
  bool HasValue() const { return true; }
  // The two overloads differ only in the observer's type, which selects the stream: this one
  // follows the state, the next one the rating requests.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<BurgerMenuInfos> observer) override {
    return burgerMenuState.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToRateApplicationFromBurgerMenu> observer) override {
    return wantToRateApplicationSubject.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  using CancellationToken = engine::tasks::CancellationToken;
  // Publishes Closed and hides the panel at once, without a tween.
  void Reset();
  // Sets the anchors and the grey back's alpha directly; Slide animates the same three values.
  void Place(engine::core::Vector2 anchorMin, engine::core::Vector2 anchorMax, float alpha);
  // All changes of state go through here, and subscribers are told through the property.
  void SetState(BurgerMenuState state) { burgerMenuState.SetValue(BurgerMenuInfos{state}); }
  // Throws when the token is cancelled, even if there was nothing to animate, so code after it
  // runs only when the slide was not cut short.
  engine::tasks::Task<> Slide(engine::core::Vector2 anchorMin, engine::core::Vector2 anchorMax, float alpha, double seconds,
                              CancellationToken token);
  engine::tasks::Task<> OpenMenuHandler(CancellationToken token);
  // Loops over the player's choices and returns only with one that closes the menu.
  engine::tasks::Task<BurgerMenuActionType> MenuLifeHandler(CancellationToken token);
  // Waits for a single input, whichever comes first, and stops listening to the others.
  engine::tasks::Task<BurgerMenuActionType> WaitForAction(CancellationToken token);
  engine::tasks::Task<> CloseMenuHandler(CancellationToken token);

  Dependencies deps;
  engine::rx::ReactiveProperty<BurgerMenuInfos> burgerMenuState{BurgerMenuInfos{BurgerMenuState::Closed}};
  // Keeps no past requests: a subscriber gets only those made after it subscribed.
  engine::rx::Subject<WantToRateApplicationFromBurgerMenu> wantToRateApplicationSubject;
  // True from the moment an opening takes the panel until it has closed, been cancelled or failed.
  // Each of these exits has to clear it, since the next opening waits on it.
  bool running = false;
};

/// The badge on the home screen's burger button: shown while an achievement
/// waits to be collected, or the quiz or the options ask for the player.
class BurgerMenuPictoController final : public Common::AbstractController {
 public:
  // The badge object and the three streams that can each ask for it; one of them is enough to show
  // it.
  struct Dependencies {
    engine::di::Id<"SplashMenu/BurgerMenuButton/Picto", engine::scene::GameObject> burgerMenuPicto;
    std::shared_ptr<Common::IObservable<AchievementsWaitingToBeCollected>> achievementsController;
    std::shared_ptr<Common::IObservable<QuizPictoVisibility>> quizPictoVisibilityStream;
    std::shared_ptr<Common::IObservable<OptionsMenuPictoVisible>> optionMenuPictoMenuVisibleStream;
  };
  explicit BurgerMenuPictoController(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  // Subscribes once and leaves the subscription with the controller's disposables.
  void InitializeController() override;

 private:
  Dependencies deps;
};

// Binds the menu and badge controllers; the scene objects and services they take must be bound
// elsewhere.
class BurgerMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::InGame
