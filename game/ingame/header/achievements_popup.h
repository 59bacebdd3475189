#pragma once
/// The achievements popup (Achievements, 34): every achievement type as one
/// row of medals on the recycling list, each medal animating the progress made
/// since the list last showed it, and a collect button on a completed one.
/// Asked for from the home screen's burger menu and from the home goal card.
///
/// | medal look       | description | bar    | progress group | collect button    | lock | reward |
/// |------------------|-------------|--------|----------------|-------------------|------|--------|
/// | collected        | shown       | hidden | 1              | 0, not usable     | 0    | 1      |
/// | ready to collect | shown       | hidden | 0              | 1, usable         | 0    | 1      |
/// | in progress      | hidden      | shown  | 1              | 0, not usable     | 1    | 0      |
///
/// A collect credits once, plays the coins' reward animation, then the medal
/// turns collected; meanwhile the popup is busy: no back, no drag, and a click
/// interceptor covers it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/subject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/streams/hot_streams.h"
#include "game/home/goal_shortcut.h"
#include "game/home/splash_menu_signals.h"
#include "game/ingame/burger_menu_neighbours.h"
#include "meta/popups/popup_exposers.h"
#include "meta/popups/popup_with_back_button.h"
#include "meta/popups/streams/popup_streams.h"
#include "meta/popups/streams/signal_popup_requests.h"
#include "meta/progress/achievements/achievements.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/lists/infinite/infinite_list_contracts.h"
#include "ui/widgets/buttons/button_wrapper.h"
#include "ui/widgets/progress/progress_bars.h"
#include "ui/widgets/shapes/rounded_polygons.h"

namespace Lettora::Scripts::Runtime::Achievements {

class AchievementsPopupController;

/// One achievement type's pictures and colour.
struct IconInfo {
  AchievementType Type{};
  engine::scene::SpriteRef MedalSprite;
  engine::scene::SpriteRef TypeSprite;
  engine::scene::Color TypeColor{1, 1, 1, 1};
  engine::scene::Color ProgessBarColor{1, 1, 1, 1};
};

/// The icon table, set in the scene.
struct AchievementIconTable {
  std::vector<IconInfo> Icons;
  /// The type's first entry; a plain entry of that type when the table lacks it.
  IconInfo For(AchievementType type) const;
};

struct WantToShowAchievementsPopup {
  bool operator==(const WantToShowAchievementsPopup&) const = default;
};

/// The home screen's requests and the goal card's taps, one request each.
class WantToShowAchievementsPopupStream final : public Common::AbstractHotStream<WantToShowAchievementsPopup> {
 public:
  using FromHome = Common::IObservable<Menus::Splash::WantToShowAchievementsPopupFromSplashMenu>;
  using FromShortcut = Common::IObservable<GoToAchievementsFromShortcut>;
  using Inject = engine::di::Deps<engine::di::Optional<FromHome>, engine::di::Optional<FromShortcut>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToShowAchievementsPopup>>;
  WantToShowAchievementsPopupStream(std::shared_ptr<FromHome> home, std::shared_ptr<FromShortcut> shortcut)
      : home(std::move(home)), shortcut(std::move(shortcut)) {}

 protected:
  engine::rx::Observable<WantToShowAchievementsPopup> Describe() override;

 private:
  std::shared_ptr<FromHome> home;
  std::shared_ptr<FromShortcut> shortcut;
};

using AchievementsPopupRequests = Popups::Streams::SignalPopupRequests<WantToShowAchievementsPopup, Popups::PopupType::Achievements>;

/// One medal of a row.
class AchievementSingleElemExposer : public engine::scene::Behaviour {
 public:
  static constexpr double kProgressSeconds = 2.0;
  static constexpr double kUnlockSeconds = 2.0;
  static constexpr double kButtonSeconds = 0.5;

  void Bind(std::shared_ptr<AchievementsBook> book, std::shared_ptr<::Localization::ILocalizationManager> localization,
            AchievementsPopupController* popup);
  ~AchievementSingleElemExposer() override;

  void SetAchievement(int index, const LettoraAchievement& achievement, const IconInfo& iconInfo);
  void UpdateProgress(int32_t value);
  void PlayCollectedAnimation();
  bool Animating() const { return animating; }
  engine::rx::Observable<engine::rx::Unit> AnimationComplete() const { return animationComplete.AsObservable(); }
  const LettoraAchievement& Current() const { return current; }

  std::vector<engine::scene::SpriteRef> medalSprite;
  engine::scene::Ref<engine::scene::Image> medalImage;
  engine::scene::Ref<engine::scene::Image> iconImage;
  engine::scene::Ref<engine::scene::CanvasGroup> medalRewardCanvasGroup;
  engine::scene::Ref<engine::scene::CanvasGroup> medalLockCanvasGroup;
  engine::scene::Ref<engine::scene::Text> attendanceText;
  engine::scene::Ref<engine::scene::Text> descText;
  engine::scene::Ref<Common::Component::DoubleColorProgressBarScript> progressBar;
  engine::scene::Ref<engine::scene::Text> progressBarText;
  engine::scene::Ref<Common::Component::Runtime::ButtonWrapper> collectButton;
  engine::scene::Ref<engine::scene::CanvasGroup> collectButtonCanvasGroup;
  engine::scene::Ref<engine::scene::CanvasGroup> progressBarAndTextCanvasGroup;

 private:
  enum class Look { Collected, ReadyToCollect, InProgress };
  void ApplyLook(Look look);
  /// Ends the running animation at once, its values at their end.
  void EndAnimation();
  /// Calls `frame` with the seconds elapsed each frame for `seconds`, then `end`, which EndAnimation also calls.
  void Animate(double seconds, std::function<void(double)> frame, std::function<void()> end);
  engine::tasks::Task<> Play(double seconds, std::function<void(double)> frame, engine::tasks::CancellationToken token);

  std::shared_ptr<AchievementsBook> book;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  AchievementsPopupController* popup = nullptr;
  LettoraAchievement current;
  engine::rx::Subject<engine::rx::Unit> animationComplete;
  std::unique_ptr<engine::tasks::CancellationTokenSource> animation;
  std::function<void()> animationEnd;
  bool animating = false;
  int32_t animationStep = 0;
  engine::rx::Disposable clicks;
  bool clicking = false;
};

/// One row of the list: one achievement type's medals.
class AchievementRowListExposer final : public engine::scene::Behaviour, public Plugins::RxInfiniteListV3::IVisualElementExposer {
 public:
  static constexpr float kSize = 200;
  engine::scene::RectTransform& RootRectTransform() override { return *GetRectTransform(); }
  bool IsFirst() const override { return isFirst; }
  bool IsLast() const override { return isLast; }
  float Size() const override { return kSize; }
  /// Fills the medals with `row`; a row of another length than the medals logs and changes nothing.
  void SetRow(const std::vector<LettoraAchievement>& row, const AchievementIconTable& icons, const AchievementsBook& book,
              ::Localization::ILocalizationManager& localization);

  engine::scene::Ref<Common::UI::PolygonRoundCorner> top;
  engine::scene::Ref<engine::scene::Text> title;
  engine::scene::Ref<engine::scene::Image> icon;
  std::vector<AchievementSingleElemExposer*> achievements;
  bool isFirst = false;
  bool isLast = false;
};

/// The list's configuration: its rows are rebuilt at each opening of the
/// popup and run while it is open; the displayed values are saved once it has closed.
class AchievementListItemConfiguration final : public Plugins::RxInfiniteListV3::MonoInfiniteListConfiguration<AchievementRowListExposer> {
 public:
  using PopupStates = Common::IObservable<::Popups::PopupState<Popups::PopupType>>;
  using Inject = engine::di::Deps<engine::di::Optional<InGame::ILexicalIQEligibilityService>, PopupStates, AchievementsBook,
                                  ::Localization::ILocalizationManager, AchievementsPopupController>;
  void Construct(std::shared_ptr<InGame::ILexicalIQEligibilityService> eligibility, std::shared_ptr<PopupStates> popupStates,
                 std::shared_ptr<AchievementsBook> book, std::shared_ptr<::Localization::ILocalizationManager> localization,
                 std::shared_ptr<AchievementsPopupController> popup);
  ~AchievementListItemConfiguration() override;
  void Start() override;

  void RefreshVisualElement(int index, AchievementRowListExposer& row, Plugins::RxInfiniteListV3::RefreshReason reason) override;
  void InformItemEvent(int, AchievementRowListExposer&, Plugins::RxInfiniteListV3::ItemEventInformation) override {}
  void HandleDragEvent(bool) override {}
  void HandleOverDragEvent(float overDrag) override;
  void SetInteractable(bool value) { ManualDragEnabled.SetValue(value); }

  const std::vector<std::vector<LettoraAchievement>>& Items() const { return items; }

  AchievementIconTable Icons;
  engine::scene::Ref<engine::scene::RectTransform> OverDragTop;
  engine::scene::Ref<engine::scene::RectTransform> OverDragBottom;

 private:
  void RefreshList(const ::Popups::PopupState<Popups::PopupType>& state);
  void UpdateListItems();

  std::shared_ptr<InGame::ILexicalIQEligibilityService> eligibility;
  std::shared_ptr<PopupStates> popupStates;
  std::shared_ptr<AchievementsBook> book;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<AchievementsPopupController> popup;
  std::vector<std::vector<LettoraAchievement>> items;
  engine::rx::CompositeDisposable subscriptions;
  engine::tasks::CancellationTokenSource life;
};

/// The popup's scene parts.
class AchievementsPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::GameObject> clickInterceptor;
  engine::scene::Ref<AchievementListItemConfiguration> ListItemConfiguration;
  engine::scene::Ref<Popups::PopupWithBackButtonExposer> PopupWithBackButtonExposer;
};

class AchievementsPopupController final : public Popups::PopupWithBackButtonAbstractController {
  using Base = Popups::PopupWithBackButtonAbstractController;

 public:
  using PopupStates = Common::IObservable<::Popups::PopupState<Popups::PopupType>>;
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<Popups::BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<PopupStates> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    engine::di::Id<"Popup/Achievements", AchievementsPopupExposer> exposer;
    std::shared_ptr<AchievementsBook> achievementsController;
    std::shared_ptr<Animations::IAnimationRewardsController> animationRewardsController;
  };
  explicit AchievementsPopupController(Dependencies deps);

  bool CanBack() override { return Base::CanBack() && !busy; }
  bool Busy() const { return busy; }
  void WantToCollect(const LettoraAchievement& achievement, AchievementSingleElemExposer& element);
  void SetBusy(bool value);

 protected:
  void InitializeController() override;
  void SetUpBackOptions() override {
    useBackButton = true;
    useTapToContinue = false;
  }

 private:
  engine::tasks::Task<> Collect(LettoraAchievement achievement, std::weak_ptr<AchievementSingleElemExposer> element,
                                engine::tasks::CancellationToken token);

  std::shared_ptr<AchievementsPopupExposer> exposer;
  std::shared_ptr<AchievementsBook> achievements;
  std::shared_ptr<Animations::IAnimationRewardsController> animations;
  bool busy = false;
  engine::rx::Disposable collectedAnimation;
};

/// The popup, its requests, its list's configuration and its view, for the popup with id "Popup/Achievements".
class AchievementsPopupInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Achievements
