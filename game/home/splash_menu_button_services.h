#pragma once
/// What the home menu's life asks of its buttons' services: refreshes when the
/// menu opens, whether a tip or a presentation popup is due, the tips
/// themselves, the clicks of the buttons they own and the offers' actions.
/// The services keep each button's look and decide nothing about navigation.

#include <exception>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/result/result.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

using ExceptionResult = Brovik::Common::VoidResult<std::exception_ptr>;
using BoolOrException = Brovik::Common::Result<bool, std::exception_ptr>;

class ISplashMenuPlayButtonService {
 public:
  virtual ~ISplashMenuPlayButtonService() = default;
  /// The Play button's label names the level after `maxLevelCompletedIndex`.
  virtual void UpdateButtonText(int maxLevelCompletedIndex) = 0;
  /// True when Play has no level to start (the level configuration did not
  /// load); the home screen then says why instead of opening an empty board.
  virtual bool ExplainNoLevel() { return false; }
};

class ISplashMenuDailyButtonService {
 public:
  virtual ~ISplashMenuDailyButtonService() = default;
  virtual bool IsUnlocked() const = 0;
  /// Today's daily level has no save yet.
  virtual bool IsNew() const = 0;
  virtual void Refresh() = 0;
};

class ISplashMenuDailyRewardButtonService {
 public:
  virtual ~ISplashMenuDailyRewardButtonService() = default;
  virtual void Refresh() = 0;
  virtual bool IsEligible() const = 0;
  virtual bool IsFreeSpinAvailable() const = 0;
  virtual bool ShouldShowTutorial() const = 0;
  virtual engine::tasks::Task<> ShowTutorial(engine::tasks::CancellationToken token) = 0;
  /// Completes on the prize wheel button's next click.
  virtual engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) = 0;
};

class ISplashMenuLexicalIQContainerService {
 public:
  virtual ~ISplashMenuLexicalIQContainerService() = default;
  virtual void UpdateContainer() = 0;
};

class ISplashMenuProfileButtonService {
 public:
  virtual ~ISplashMenuProfileButtonService() = default;
  /// Fire and forget: the lock, the badge and the avatar picture.
  virtual void Refresh(engine::tasks::CancellationToken token) = 0;
};

class ISplashMenuProfileTutorialService {
 public:
  virtual ~ISplashMenuProfileTutorialService() = default;
  virtual bool ShouldShowTutorial() const = 0;
  /// The profile is still locked: a press shows its presentation popup.
  virtual bool ShouldShowPresentation() const = 0;
  virtual engine::tasks::Task<> ShowTutorial(engine::tasks::CancellationToken token) = 0;
};

class ISplashMenuLeaderboardButtonService {
 public:
  virtual ~ISplashMenuLeaderboardButtonService() = default;
  virtual engine::tasks::Task<> Refresh(engine::tasks::CancellationToken token) = 0;
};

class ISplashMenuLeaderboardPresentationService {
 public:
  virtual ~ISplashMenuLeaderboardPresentationService() = default;
  virtual bool ShouldShowPresentationPopup() const = 0;
};

class ISplashMenuLeaderboardResultTutorialService {
 public:
  virtual ~ISplashMenuLeaderboardResultTutorialService() = default;
  /// Fire and forget: works out whether the result tip is due.
  virtual void UpdateTutorialStatus(engine::tasks::CancellationToken token) = 0;
  /// Completes once the status is known.
  virtual engine::tasks::Task<BoolOrException> ShouldShowTutorial(engine::tasks::CancellationToken token) = 0;
  virtual engine::tasks::Task<ExceptionResult> ShowTutorial(engine::tasks::CancellationToken token) = 0;
};

class ISplashMenuStopAdsButtonService {
 public:
  virtual ~ISplashMenuStopAdsButtonService() = default;
  virtual void Refresh() = 0;
  virtual engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) = 0;
  /// Asks for the ad-removal purchase and completes with its outcome.
  virtual engine::tasks::Task<> PurchaseStopAds(engine::tasks::CancellationToken token) = 0;
};

class ISplashMenuBundleOfferButtonService {
 public:
  virtual ~ISplashMenuBundleOfferButtonService() = default;
  virtual void Refresh() = 0;
  virtual engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) = 0;
  /// Opens the offer shown on the button and completes when its popup flow ends.
  virtual engine::tasks::Task<> OpenPresentBoxPopup(engine::tasks::CancellationToken token) = 0;
};

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
