/*
 * Joins two bound yes-or-no rules with the state they depend on, and gives an empty Optional for
 * as long as that state is not there. The level query reads the save property at the moment of the
 * call, while the language query first needs a flag that the localisation signal sets.
 * InitializeController makes that subscription, so before it has run the language answer stays
 * empty whatever the manager holds.
 */
#pragma once
/// Whether the quiz is offered: by language (known once localisation has
/// started) and by the player's highest completed level (known once a user
/// save exists). Both answers are worked out at each read, so they follow the
/// player's progress without notification.

#include <memory>
#include <string>

#include "shared/saves/user_save_data.h"
#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/quiz/quiz_services.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"

namespace Quiz::Runtime {

// TLevelSaveData only selects the save type that CurrentSave observes; of the save itself the
// queries use nothing but MaxLevelIndexCompleted.
template <class TLevelSaveData>
class QuizAvailableController final : public Common::AbstractController, public IQuizAvailableService {
 public:
  using CurrentSave = engine::rx::IReadOnlyReactiveProperty<User::CurrentUserSaveData<TLevelSaveData>>;
  using Inject = engine::di::Deps<::Localization::ILocalizationManager, QuizAvailableForLanguageDelegate,
                                  QuizAvailableForLevelDelegate, CurrentSave,
                                  Common::IObservable<::Localization::LocalizationInitializedInfo>>;
  using Interfaces = engine::di::Interfaces<IQuizAvailableService>;

  QuizAvailableController(std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                          std::shared_ptr<QuizAvailableForLanguageDelegate> quizAvailableForLanguage,
                          std::shared_ptr<QuizAvailableForLevelDelegate> quizAvailableForLevel,
                          std::shared_ptr<CurrentSave> currentUserSaveData,
                          std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>>
                              localizationInitializedStream)
      : localizationManager(std::move(localizationManager)),
        quizAvailableForLanguage(std::move(quizAvailableForLanguage)),
        quizAvailableForLevel(std::move(quizAvailableForLevel)),
        currentUserSaveData(std::move(currentUserSaveData)),
        localizationInitializedStream(std::move(localizationInitializedStream)) {}

  // An unknown half outweighs a known no: with localisation not yet started and a level that the
  // rule refuses, the result is empty and not false. Test HasValue before reading Value.
  Common::Optional<bool> QuizAvailable() const override {
    const auto forLevel = QuizAvailableForLevel();
    const auto forLanguage = QuizAvailableForLanguage();
    if (!forLevel.HasValue() || !forLanguage.HasValue()) return Common::Optionals::Empty<bool>();
    return Common::Optionals::Of(forLevel.Value() && forLanguage.Value());
  }

  Common::Optional<bool> QuizAvailableForLevel() const override {
    const auto& save = currentUserSaveData->Value().UserSaveData;
    // The property has a value even without a save; it is the pointer inside that is null then,
    // and the level rule is not asked.
    if (!save) return Common::Optionals::Empty<bool>();
    return Common::Optionals::Of((*quizAvailableForLevel)(save->MaxLevelIndexCompleted()));
  }

  Common::Optional<bool> QuizAvailableForLanguage() const override {
    if (!localizationInitialized) return Common::Optionals::Empty<bool>();
    const std::string& language = localizationManager->GetLanguage();
    // The rule takes null as "no language", so an empty text is turned into null here. The pointer
    // is meant for this call only; a rule that needs the text later must copy it.
    return Common::Optionals::Of((*quizAvailableForLanguage)(language.empty() ? nullptr : &language));
  }

 protected:
  void InitializeController() override {
    // The lambda captures this, so the subscription is tied to Disposable and must not outlive the
    // controller. A repeated signal changes nothing.
    localizationInitializedStream
        ->Subscribe([this](const ::Localization::LocalizationInitializedInfo&) { localizationInitialized = true; })
        .AddTo(Disposable);
  }

 private:
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<QuizAvailableForLanguageDelegate> quizAvailableForLanguage;
  std::shared_ptr<QuizAvailableForLevelDelegate> quizAvailableForLevel;
  std::shared_ptr<CurrentSave> currentUserSaveData;
  std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localizationInitializedStream;
  bool localizationInitialized = false;  // never goes back
};

}  // namespace Quiz::Runtime
