#pragma once
/// What the burger menu reads from features it cannot include: each is bound
/// by the composition root over the feature that owns the answer.

#include "foundations/optional/optional.h"

namespace Lettora::Scripts::Runtime::InGame {

class ILexicalIQEligibilityService {
 public:
  virtual ~ILexicalIQEligibilityService() = default;
  /// The player has come far enough for the lexical IQ entry.
  virtual bool IsEligible() const = 0;
};

class IQuizLanguageAvailability {
 public:
  virtual ~IQuizLanguageAvailability() = default;
  /// Whether the quiz is offered in the current language; empty until known.
  virtual Common::Optional<bool> QuizAvailableForLanguage() const = 0;
};

/// The three entries the menu handles without closing. Each may fail; the
/// menu ignores the failure and stays open.
class INativeSharingController {
 public:
  virtual ~INativeSharingController() = default;
  virtual void ShareGame() = 0;
};

class IFaqController {
 public:
  virtual ~IFaqController() = default;
  virtual void OpenFAQ() = 0;
};

class IContactUsController {
 public:
  virtual ~IContactUsController() = default;
  virtual void SendContactEmail() = 0;
};

/// The three inputs of the badge on the home screen's burger button.
struct AchievementsWaitingToBeCollected {
  int Count = 0;
};
struct QuizPictoVisibility {
  bool Visible = false;
};
struct OptionsMenuPictoVisible {
  bool Visible = false;
};

}  // namespace Lettora::Scripts::Runtime::InGame
