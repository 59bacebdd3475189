#pragma once
/// The quiz list popup (QuizList, 42), asked for from the home screen: every
/// quiz of the language as a tile, four to a row, on the recycling list. A
/// won quiz replays, a started one plays again for its reward; the next quiz
/// and the later ones show the level that unlocks them. A tapped quiz starts
/// from the home screen and leads back to it, where the list opens again.
///
/// | tile state           | button | bottom text | check | gift | lock, unlock level | background           |
/// |----------------------|--------|-------------|-------|------|--------------------|----------------------|
/// | won                  | blue   | replay      | on    | off  | off                | rewarded             |
/// | started, not won     | green  | play        | off   | on   | off                | playable             |
/// | not played           | green  | off         | off   | off  | on                 | next quiz or unavailable |
///
/// The list closes when the home screen goes, and comes back after the shop
/// when the shop opened over it.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/text.h"
#include "engine/tasks/cancellation.h"
#include "foundations/streams/observable_contract.h"
#include "game/home/splash_menu_signals.h"
#include "meta/popups/popup_exposers.h"
#include "meta/popups/popup_with_back_button.h"
#include "meta/popups/streams/popup_streams.h"
#include "meta/popups/streams/signal_popup_requests.h"
#include "meta/quiz/quiz_data.h"
#include "meta/quiz/quiz_flow.h"
#include "meta/quiz/quiz_services.h"
#include "platform/localisation/localization_manager.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/lists/infinite/infinite_list_contracts.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace Lettora::Scripts::Runtime::Quiz {

struct ShowQuizListPopup {
  bool operator==(const ShowQuizListPopup&) const = default;
};

struct ClickOnQuizListItem {
  int32_t QuizIndex = 0;
  bool operator==(const ClickOnQuizListItem&) const = default;
};

/// One tile: its colours and parts are set in the scene.
class QuizListItemExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Color RewardedColor{1, 1, 1, 1};
  engine::scene::Color PlayableColor{1, 1, 1, 1};
  engine::scene::Color NextQuizColor{1, 1, 1, 1};
  engine::scene::Color UnavailableColor{1, 1, 1, 1};
  int32_t QuizIndex = 0;
  engine::scene::Ref<engine::scene::Text> QuizIndexText;
  engine::scene::Ref<engine::scene::Text> SoloBottomText;
  engine::scene::Ref<engine::scene::Text> CoinValueText;
  engine::scene::Ref<engine::scene::Text> ProgressBarText;
  engine::scene::Ref<engine::scene::Text> LevelToUnlockText;
  engine::scene::Ref<engine::scene::GameObject> SoloBottomTextRoot;
  engine::scene::Ref<engine::scene::GameObject> CoinsBottomTextRoot;
  engine::scene::Ref<engine::scene::GameObject> BlueFakeButtonRoot;
  engine::scene::Ref<engine::scene::GameObject> GreenFakeButtonRoot;
  engine::scene::Ref<engine::scene::GameObject> CheckImageRoot;
  engine::scene::Ref<engine::scene::GameObject> GiftImageRoot;
  engine::scene::Ref<engine::scene::GameObject> ProgressBarRoot;
  engine::scene::Ref<engine::scene::GameObject> LevelToUnlockTextRoot;
  engine::scene::Ref<engine::scene::GameObject> LockImageRoot;
  engine::scene::Ref<Common::Component::Runtime::ButtonWrapper> Button;
  engine::scene::Ref<engine::scene::Image> BackgroundImage;
  engine::scene::Ref<engine::scene::CanvasGroup> CanvasGroup;
};

/// One row of tiles.
class QuizListLineExposer final : public engine::scene::Behaviour, public Plugins::RxInfiniteListV3::IVisualElementExposer {
 public:
  static constexpr float kSize = 110;
  static constexpr const char* QuizLevelTranslationKey = "QuizList_Popup_Quiz_Level";
  ~QuizListLineExposer() override { taps.Dispose(); }

  engine::scene::RectTransform& RootRectTransform() override { return *GetRectTransform(); }
  bool IsFirst() const override { return isFirst; }
  bool IsLast() const override { return isLast; }
  float Size() const override { return kSize; }

  /// Draws one record per tile, the tiles past them invisible and not tappable.
  /// More records than tiles: logged, nothing drawn.
  void SetData(const std::vector<::Quiz::Runtime::QuizEntrySave>& records, ::Localization::ILocalizationManager& localization,
               const ::Quiz::Runtime::IQuizProgressionService& progression);
  /// Each tile's taps, with the quiz it shows.
  engine::rx::Observable<ClickOnQuizListItem> UserClickedOnQuizIndex();

  std::vector<QuizListItemExposer*> Items;
  engine::scene::Ref<engine::scene::GameObject> Root;
  bool isFirst = false;
  bool isLast = false;

 private:
  engine::rx::Subject<ClickOnQuizListItem> clicked;
  engine::rx::CompositeDisposable taps;
  bool listening = false;
};

class QuizListPopupExposer;

/// The list's configuration ("Popups/QuizList"): its rows follow the quiz
/// save; it runs while the popup is on screen.
class QuizListConfiguration final : public Plugins::RxInfiniteListV3::MonoInfiniteListConfiguration<QuizListLineExposer> {
 public:
  using PopupStates = Common::IObservable<::Popups::PopupState<Popups::PopupType>>;
  using Inject = engine::di::Deps<::Quiz::Runtime::ICurrentQuizSaveController, PopupStates, ::Quiz::Runtime::IQuizProgressionService,
                                  Common::IObservable<::Quiz::Runtime::QuizPaid>, ::Localization::ILocalizationManager>;
  static constexpr double numPerLine = 4;
  void Construct(std::shared_ptr<::Quiz::Runtime::ICurrentQuizSaveController> save, std::shared_ptr<PopupStates> popupStates,
                 std::shared_ptr<::Quiz::Runtime::IQuizProgressionService> progression,
                 std::shared_ptr<Common::IObservable<::Quiz::Runtime::QuizPaid>> paid,
                 std::shared_ptr<::Localization::ILocalizationManager> localization);
  ~QuizListConfiguration() override;
  void Start() override;

  /// The quizzes chosen in the list, for the quiz flow.
  engine::rx::Observable<WantToShowQuizFromListPopup> WantToShowQuizFromList() const {
    return wantToShowQuizFromListPopup.AsObservable();
  }

  int Rows() const;
  void RefreshVisualElement(int index, QuizListLineExposer& row, Plugins::RxInfiniteListV3::RefreshReason reason) override;
  void InformItemEvent(int, QuizListLineExposer&, Plugins::RxInfiniteListV3::ItemEventInformation) override {}
  void HandleDragEvent(bool dragging) override;
  void HandleOverDragEvent(float overDrag) override;
  void OnTap(const ClickOnQuizListItem& click);

  engine::scene::Ref<QuizListPopupExposer> Popup;
  engine::scene::Ref<engine::scene::RectTransform> OverDragTop;
  engine::scene::Ref<engine::scene::RectTransform> OverDragBottom;

 private:
  void Fill(int index, QuizListLineExposer& row);
  void Forget(int index);
  void Follow(const ::Popups::PopupState<Popups::PopupType>& state);

  std::shared_ptr<::Quiz::Runtime::ICurrentQuizSaveController> save;
  std::shared_ptr<PopupStates> popupStates;
  std::shared_ptr<::Quiz::Runtime::IQuizProgressionService> progression;
  std::shared_ptr<Common::IObservable<::Quiz::Runtime::QuizPaid>> paid;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  engine::rx::Subject<WantToShowQuizFromListPopup> wantToShowQuizFromListPopup;
  std::map<int, QuizListLineExposer*> visualElements;
  std::map<int, engine::rx::Disposable> rowTaps;
  engine::rx::CompositeDisposable subscriptions;
  engine::tasks::CancellationTokenSource life;
};

class QuizListPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<Popups::PopupWithBackButtonExposer> PopupWithBackButtonExposer;
  engine::scene::Ref<engine::scene::CanvasGroup> ListContainerCanvasGroup;
  engine::scene::Ref<QuizListConfiguration> ListConfiguration;
};

/// When the list shows and closes.
class QuizListPopupController final : public Popups::PopupWithBackButtonAbstractController,
                                      public virtual Common::IObservable<ShowQuizListPopup> {
  using Base = Popups::PopupWithBackButtonAbstractController;

 public:
  using PopupStates = Common::IObservable<::Popups::PopupState<Popups::PopupType>>;
  using FromHome = Common::IObservable<Menus::Splash::WantToDisplayQuizListFromSplashMenu>;
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<Popups::BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<PopupStates> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    engine::di::Id<"Popup/QuizList", QuizListPopupExposer> exposer;
    engine::di::Optional<FromHome> wantToDisplayQuizListFromSplashMenu;
    std::shared_ptr<QuizFlowController> quizFlowController;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuStateController;
    std::shared_ptr<::Popups::IPopupController<Popups::PopupType>> popupController;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<ShowQuizListPopup>>;
  explicit QuizListPopupController(Dependencies deps);

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<ShowQuizListPopup> observer) override {
    return showQuizListPopup.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;
  void SetUpBackOptions() override {
    useBackButton = true;
    useTapToContinue = false;
  }

 private:
  void Show();
  void OnMenuState(const ::Transitions::MenuState& state);

  std::shared_ptr<QuizListPopupExposer> exposer;
  std::shared_ptr<FromHome> fromHome;
  std::shared_ptr<QuizFlowController> flow;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
  std::shared_ptr<::Popups::IPopupController<Popups::PopupType>> popups;
  engine::rx::Subject<ShowQuizListPopup> showQuizListPopup;
  bool displayQuizWhenReturningToSplash = false;
  bool displayQuizWhenBackFromQuiz = false;
  bool listOpen = false;
};

/// The list's choices as the quiz flow reads them.
class QuizListChoices final : public Common::IObservable<WantToShowQuizFromListPopup> {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Popups/QuizList", QuizListConfiguration>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToShowQuizFromListPopup>>;
  explicit QuizListChoices(std::shared_ptr<QuizListConfiguration> list) : list(std::move(list)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowQuizFromListPopup> observer) override {
    return list->WantToShowQuizFromList().SubscribeObserver(std::move(observer));
  }

 private:
  std::shared_ptr<QuizListConfiguration> list;
};

using QuizListPopupRequests = Popups::Streams::SignalPopupRequests<ShowQuizListPopup, Popups::PopupType::QuizList>;

/// The popup, its requests, its view "Popup/QuizList/Root", its recycling
/// list "Popups/QuizList" and the list's choices for the quiz flow.
class QuizListPopupInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Quiz
