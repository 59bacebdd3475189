/*
 * Declares three controllers that receive their collaborators as shared pointers and do nothing
 * with them until they are initialized. Data flows one way: signals and the current save come in,
 * and a status, menu visibility and logged events go out. The button controller takes the concrete
 * feature controller and follows its read-only status, so both must be given the same instance for
 * the menu to follow the loading. The tag controller stands apart from the other two and shares no
 * state with them.
 */
#pragma once
/// The quiz's place in the rest of the game: whether the feature is there
/// (its questions loaded), the burger menu's quiz button and badge, and the
/// analytics events of quizzes and questions.

#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/quiz/quiz_data.h"
#include "meta/quiz/quiz_menu_signals.h"
#include "meta/quiz/quiz_services.h"
#include "platform/localisation/localization_helper_service_contract.h"
#include "shared/popups/popup_type.h"
#include "shared/startup/startup_signals.h"
#include "telemetry/analytics/event_logger.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Quiz {

// A struct of its own rather than a bare bool, compared by value through the defaulted operator.
struct QuizFeatureStatus {
  bool Available = false;
  bool operator==(const QuizFeatureStatus&) const = default;
};

/// Available once the question asset has loaded. Each opening of the quiz
/// list is noted in "quiz_popup_visited-<lang>", which nothing reads yet.
class QuizFeatureController final : public Common::AbstractController {
 public:
  using PopupStates = Common::IObservable<::Popups::PopupState<Popups::PopupType>>;
  using Inject = engine::di::Deps<Common::IObservable<::Quiz::Runtime::QuizInitializedInfo>, PopupStates, engine::io::IPreferences,
                                  ::Localization::ILocalizationHelperService>;
  // The parameters stand in the same order as the types in Inject. The constructor just stores
  // them; subscribing waits for InitializeController.
  QuizFeatureController(std::shared_ptr<Common::IObservable<::Quiz::Runtime::QuizInitializedInfo>> initialized,
                        std::shared_ptr<PopupStates> popupStates, std::shared_ptr<engine::io::IPreferences> preferences,
                        std::shared_ptr<::Localization::ILocalizationHelperService> languages)
      : initialized(std::move(initialized)),
        popupStates(std::move(popupStates)),
        preferences(std::move(preferences)),
        languages(std::move(languages)) {}

  // Returns a reference to a member, so it must not be used after the controller is gone. The
  // read-only type leaves changing the status to this class.
  const engine::rx::IReadOnlyReactiveProperty<QuizFeatureStatus>& FeatureStatus() const { return status; }
  // Static, so the key can be built without a controller. The language is appended unchanged:
  // "de_DE" gives "quiz_popup_visited-de_DE".
  static std::string GetQuizListPopupVisitedPlayerPrefKey(const std::string& language) { return "quiz_popup_visited-" + language; }

 protected:
  // Subscribes to the loading signal and to the popup states. A loading signal sent before this
  // call is seen only if its source repeats it to late subscribers.
  void InitializeController() override;

 private:
  std::shared_ptr<Common::IObservable<::Quiz::Runtime::QuizInitializedInfo>> initialized;
  std::shared_ptr<PopupStates> popupStates;
  // Written and saved at each opening of the quiz list; this class does not read the note back.
  std::shared_ptr<engine::io::IPreferences> preferences;
  // Supplies the language part of the key at the moment the list opens.
  std::shared_ptr<::Localization::ILocalizationHelperService> languages;
  // Starts as not available and is set to available by the loading signal. No code here sets it
  // back.
  engine::rx::ReactiveProperty<QuizFeatureStatus> status{QuizFeatureStatus{}};
};

/// The burger menu's quiz entry shows while the feature is available; its
/// badge while a started quiz can still be won from the list.
class QuizButtonController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"BurgerMenu/QuizButton/Root", engine::scene::RectTransform>,
                                  engine::di::Id<"BurgerMenu/QuizPicto", engine::scene::GameObject>, QuizFeatureController,
                                  ::Quiz::Runtime::ICurrentQuizSaveController>;
  // The two scene objects are told apart by their binding ids, as listed in Inject, and the order
  // here must match that list.
  QuizButtonController(std::shared_ptr<engine::scene::RectTransform> burgerMenuQuizRoot,
                       std::shared_ptr<engine::scene::GameObject> burgerMenuPictoQuiz, std::shared_ptr<QuizFeatureController> feature,
                       std::shared_ptr<::Quiz::Runtime::ICurrentQuizSaveController> save)
      : burgerMenuQuizRoot(std::move(burgerMenuQuizRoot)),
        burgerMenuPictoQuiz(std::move(burgerMenuPictoQuiz)),
        feature(std::move(feature)),
        save(std::move(save)) {}

 protected:
  // Ties the entry to the feature status and the badge to the current save, as two independent
  // subscriptions.
  void InitializeController() override;

 private:
  // Its game object is what gets switched on and off, and whatever hangs below it in the scene
  // goes with it.
  std::shared_ptr<engine::scene::RectTransform> burgerMenuQuizRoot;
  std::shared_ptr<engine::scene::GameObject> burgerMenuPictoQuiz;
  std::shared_ptr<QuizFeatureController> feature;
  // Source of the current save; the badge is worked out again from the whole save at each
  // notification.
  std::shared_ptr<::Quiz::Runtime::ICurrentQuizSaveController> save;
};

/// The quiz screen's analytics values as events: a quiz is a game of lattice
/// type "quiz", each question a custom event. Nothing said before the
/// tagging step is done is sent.
class QuizTagController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<Startup::FirebaseTagInitializedInfo>, Common::IObservable<UserQuizStartedInfo>,
                                  Common::IObservable<UserQuizEndedInfo>, Common::IObservable<UserQuestionStartedInfo>,
                                  Common::IObservable<UserQuestionEndedInfo>, Analytics::IEventLogger, Analytics::IParameterListPool>;
  // Nearly all parameters are signal streams that differ just in their type, so the order must
  // follow Inject.
  QuizTagController(std::shared_ptr<Common::IObservable<Startup::FirebaseTagInitializedInfo>> tagging,
                    std::shared_ptr<Common::IObservable<UserQuizStartedInfo>> quizStarted,
                    std::shared_ptr<Common::IObservable<UserQuizEndedInfo>> quizEnded,
                    std::shared_ptr<Common::IObservable<UserQuestionStartedInfo>> questionStarted,
                    std::shared_ptr<Common::IObservable<UserQuestionEndedInfo>> questionEnded,
                    std::shared_ptr<Analytics::IEventLogger> eventLogger, std::shared_ptr<Analytics::IParameterListPool> pool)
      : tagging(std::move(tagging)),
        quizStarted(std::move(quizStarted)),
        quizEnded(std::move(quizEnded)),
        questionStarted(std::move(questionStarted)),
        questionEnded(std::move(questionEnded)),
        eventLogger(std::move(eventLogger)),
        pool(std::move(pool)) {}

 protected:
  // Subscribes to the tagging signal alone; the four quiz streams are subscribed from within its
  // handler.
  void InitializeController() override;

 private:
  // Both take a list from the pool, fill it, send it as a custom event and give it back, so a list
  // is in use for one event at a time.
  void TagQuestionStarted(const UserQuestionStartedInfo& info);
  void TagQuestionEnded(const UserQuestionEndedInfo& info);

  std::shared_ptr<Common::IObservable<Startup::FirebaseTagInitializedInfo>> tagging;
  std::shared_ptr<Common::IObservable<UserQuizStartedInfo>> quizStarted;
  std::shared_ptr<Common::IObservable<UserQuizEndedInfo>> quizEnded;
  std::shared_ptr<Common::IObservable<UserQuestionStartedInfo>> questionStarted;
  std::shared_ptr<Common::IObservable<UserQuestionEndedInfo>> questionEnded;
  std::shared_ptr<Analytics::IEventLogger> eventLogger;
  std::shared_ptr<Analytics::IParameterListPool> pool;
  // Holds the four quiz and question subscriptions as one unit, separate from Disposable because
  // they can be replaced by a later tagging signal.
  engine::rx::SerialDisposable listening;
};

}  // namespace Lettora::Scripts::Runtime::Quiz
