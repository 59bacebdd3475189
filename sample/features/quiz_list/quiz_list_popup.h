#pragma once
/// The sample's quiz list popup (QuizList): every quiz as a numbered tile,
/// four to a line, on the recycling list ("Popups/QuizList"). A new quiz
/// (grey, its pay marker) is unlocked for 50 Diamonds at a tap; a started one
/// (blue, its play marker) opens in the quiz menu; a finished one (green)
/// does not react. The home screen's "SplashMenu/QuizListButton" opens the
/// popup, and so does the end of a quiz chosen from it.
///
/// | state                  | marker | button         | background |
/// |------------------------|--------|----------------|------------|
/// | NotPlayed              | pay    | interactable   | grey       |
/// | Rewarded               | none   | not            | green      |
/// | SkippedOrNotFinished   | play   | interactable   | blue       |
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/disposable.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/quiz/quiz_data.h"
#include "meta/quiz/quiz_services.h"
#include "platform/localisation/localization_manager.h"
#include "sample/menus/popup_requests.h"
#include "sample/menus/popup_type.h"
#include "sample/quiz/quiz_menu_installer.h"
#include "sample/quiz/quiz_signals.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/lists/infinite/infinite_list_contracts.h"
#include "ui/widgets/buttons/button.h"

namespace SampleGame::Scripts::Runtime::Quiz {

/// (1 / (e^(-x) + 1) - 0.5) x 2.
inline double SigmoidReplaced(double x) { return (1.0 / (std::exp(-x) + 1.0) - 0.5) * 2.0; }

/// One tile.
class QuizListItemExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Text> QuizIdText;
  engine::scene::Ref<engine::scene::GameObject> PlayFakeButton;
  engine::scene::Ref<engine::scene::GameObject> PayFakeButton;
  engine::scene::Ref<engine::scene::Button> Button;
  engine::scene::Ref<engine::scene::Image> BackgroundImage;
};

/// One line of tiles.
class QuizListLineExposer final : public engine::scene::Behaviour, public Plugins::RxInfiniteListV3::IVisualElementExposer {
 public:
  static constexpr float kSize = 130;
  ~QuizListLineExposer() override { taps.Dispose(); }
  engine::scene::RectTransform& RootRectTransform() override { return *GetRectTransform(); }
  bool IsFirst() const override { return isFirst; }
  bool IsLast() const override { return isLast; }
  float Size() const override { return kSize; }

  /// Fills the tiles from `entries`, the tiles past them off; more entries than tiles: logged, nothing changed.
  void SetData(const std::vector<::Quiz::Runtime::QuizEntrySave>& entries, ::Localization::ILocalizationManager& texts);
  engine::rx::Observable<int32_t> UserClickedOnQuizIndex() const { return clicked.AsObservable(); }
  engine::rx::Observable<int32_t> UserWantToPlayQuizIndex() const { return wantToPlay.AsObservable(); }

  std::vector<QuizListItemExposer*> Items;
  engine::scene::Ref<engine::scene::GameObject> Root;
  bool isFirst = false;
  bool isLast = false;

 private:
  void ListenOnce();
  engine::rx::Subject<int32_t> clicked;
  engine::rx::Subject<int32_t> wantToPlay;
  engine::rx::CompositeDisposable taps;
  bool listening = false;
};

class QuizListConfiguration final : public Plugins::RxInfiniteListV3::MonoInfiniteListConfiguration<QuizListLineExposer> {
 public:
  using Popups = ::Popups::IPopupController<Scripts::Popups::Entities::PopupType>;
  struct Dependencies {
    std::shared_ptr<::Quiz::Runtime::ICurrentQuizSaveController> save;
    std::shared_ptr<::Quiz::Runtime::IQuizProgressionService> progression;
    std::shared_ptr<Popups> popups;
    std::shared_ptr<QuizPaidController> paying;
    std::shared_ptr<Common::IObservable<::Quiz::Runtime::QuizPaid>> paid;
    std::shared_ptr<QuizListChoices> choices;
    std::shared_ptr<::Localization::ILocalizationManager> texts;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  };
  static constexpr double numPerLine = 4;
  ~QuizListConfiguration() override { subscriptions.Dispose(); }
  void Construct(Dependencies deps);

  int Lines() const;
  void RefreshVisualElement(int index, QuizListLineExposer& line, Plugins::RxInfiniteListV3::RefreshReason reason) override;
  void InformItemEvent(int, QuizListLineExposer&, Plugins::RxInfiniteListV3::ItemEventInformation) override {}
  void HandleDragEvent(bool) override {}
  void HandleOverDragEvent(float overDrag) override;
  void SetData(QuizListLineExposer& line, int index);
  /// The visible lines by index.
  const std::map<int, QuizListLineExposer*>& VisualElements() const { return visualElements; }

  engine::scene::Ref<engine::scene::RectTransform> OverDragTop;
  engine::scene::Ref<engine::scene::RectTransform> OverDragBottom;

 private:
  void UpdateSpecificQuiz(int32_t quizIndex);
  Dependencies deps;
  std::map<int, QuizListLineExposer*> visualElements;
  std::map<int, engine::rx::CompositeDisposable> lineSubscriptions;
  engine::rx::CompositeDisposable subscriptions;
  bool hearingPayments = false;
};

/// Asks for the popup: the home screen's button, and the end of a quiz chosen from the list.
class QuizListPopupController final : public Common::AbstractController,
                                      public virtual Common::IObservable<Scripts::Popups::Requests::ShowQuizListPopup> {
 public:
  using Hide = WantToHideQuizMenu<Levels::LevelConfigData>;
  using Inject = engine::di::Deps<engine::di::Optional<engine::di::Id<"SplashMenu/QuizListButton", engine::scene::Button>>,
                                  Common::IObservable<Hide>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<Scripts::Popups::Requests::ShowQuizListPopup>>;
  QuizListPopupController(std::shared_ptr<engine::scene::Button> button, std::shared_ptr<Common::IObservable<Hide>> hides)
      : button(std::move(button)), hides(std::move(hides)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Scripts::Popups::Requests::ShowQuizListPopup> o) override {
    return asks.SubscribeObserver(std::move(o));
  }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<engine::scene::Button> button;
  std::shared_ptr<Common::IObservable<Hide>> hides;
  engine::rx::Subject<Scripts::Popups::Requests::ShowQuizListPopup> asks;
};

/// The popup controller, the list ("Popups/QuizList") and its wiring.
class QuizListInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

/// The list under the quiz list card, with its line template of four tiles.
void BuildQuizListView(engine::scene::SceneBuilder& b, engine::scene::GameObject& card);

}  // namespace SampleGame::Scripts::Runtime::Quiz
