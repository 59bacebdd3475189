#pragma once
/// Countdown texts of both games, kept up to date once a second of game time
/// until an end date (device local time), optionally put into a localised
/// sentence as its {0}. A countdown that reaches zero shows its zero text,
/// is reported on the end stream and is no longer updated.
///
/// | writing             | key                        | fallback       | {0}, {1}          |
/// |---------------------|----------------------------|----------------|-------------------|
/// | days and hours      | "Date_Days_And_Hours"      | "*{0}j {1}h*"  | days, hours       |
/// | hours and minutes   | "Date_Hours_And_Minutes"   | "*{0}h {1}m*"  | hours, minutes    |
/// | minutes and seconds | "Date_Minutes_And_Seconds" | "*{0}m {1}s*"  | minutes, seconds  |
/// | digital timer       | none: "mm:ss"              |                |                   |
///
/// Every number has at least two digits. `Dynamic` picks days and hours from
/// one whole day left, else hours and minutes from one hour, else minutes and
/// seconds; the fixed writings leave the larger units out. One text field has
/// at most one countdown: a new one replaces it. Main thread only; entries
/// that end are dropped after the pass, never during it, so an end handler
/// may start or stop countdowns.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "platform/localisation/localization_manager.h"

namespace engine::scene {
class Text;
}

namespace Localization {

enum class RemainingTimeTextFormat : int32_t {
  Dynamic = 0,
  DaysAndHours = 1,
  HoursAndMinutes = 2,
  MinutesAndSeconds = 3,
  DigitalTimer = 4,
};

/// One countdown; the text field compares by identity.
struct RemainingTimeTextEntity {
  std::shared_ptr<engine::scene::Text> Textfield;
  engine::core::DateTime EndDate;
  /// A sentence key whose {0} receives the time text, or empty.
  std::string LocalizationKey;
  RemainingTimeTextFormat Format = RemainingTimeTextFormat::Dynamic;
  bool operator==(const RemainingTimeTextEntity&) const = default;
};

/// A countdown reached zero.
struct RemainingTimeEntityEnd {
  RemainingTimeTextEntity Entity;
  bool operator==(const RemainingTimeEntityEnd&) const = default;
};

/// What a feature asks of the countdown texts; tests of the features fake it.
class IRemainingTimeTextController {
 public:
  virtual ~IRemainingTimeTextController() = default;
  /// Registers the countdown, replacing any of the same field, writes it at once and answers it.
  /// A format outside the five throws ArgumentOutOfRangeException and registers nothing.
  virtual RemainingTimeTextEntity ManageText(std::shared_ptr<engine::scene::Text> textfield,
                                             engine::core::DateTime endDate, std::string localizationKey,
                                             RemainingTimeTextFormat format) = 0;
  /// Removes the equal entry, if any.
  virtual void StopManagingText(const RemainingTimeTextEntity& entity) = 0;
};

class RemainingTimeTextController final : public Common::AbstractController,
                                          public IRemainingTimeTextController,
                                          public virtual Common::IObservable<RemainingTimeEntityEnd> {
 public:
  /// Beside the localisation: the clocks, for the local time and the game time of the refresh.
  using Inject = engine::di::Deps<ILocalizationManager, engine::core::Clocks>;
  using Interfaces =
      engine::di::Interfaces<IRemainingTimeTextController, Common::IObservable<RemainingTimeEntityEnd>>;

  RemainingTimeTextController(std::shared_ptr<ILocalizationManager> localizationManager,
                              std::shared_ptr<engine::core::Clocks> clocks);

  RemainingTimeTextEntity ManageText(std::shared_ptr<engine::scene::Text> textfield, engine::core::DateTime endDate,
                                     std::string localizationKey, RemainingTimeTextFormat format) override;
  void StopManagingText(const RemainingTimeTextEntity& entity) override;

  /// One pass over the managed texts, in order of registration.
  void UpdateTexts();
  /// "7" -> "07"; a longer number keeps all its digits.
  static std::string FormatDigit(int64_t number);

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<RemainingTimeEntityEnd> observer) override {
    return entityEndSubject.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> UpdateTime(engine::tasks::CancellationToken token);
  /// Writes one entry and, at zero, reports its end and marks it for removal after the pass.
  void Refresh(const RemainingTimeTextEntity& entity, engine::core::DateTime now);
  std::string TimeText(engine::core::TimeSpan remaining, RemainingTimeTextFormat format) const;
  void InternalSetText(const RemainingTimeTextEntity& entity, const std::string& timeText);

  std::shared_ptr<ILocalizationManager> localizationManager_;
  std::shared_ptr<engine::core::Clocks> clocks_;
  std::vector<RemainingTimeTextEntity> managedTexts;
  std::vector<RemainingTimeTextEntity> textsToRemove;
  engine::rx::Subject<RemainingTimeEntityEnd> entityEndSubject;
  bool passRunning_ = false;
};

}  // namespace Localization
