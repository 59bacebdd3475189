#pragma once
/// Countdown texts kept up to date once a second of game time: days and hours,
/// hours and minutes, or minutes and seconds left until an end date (local
/// time), each number at least two digits, optionally put into a surrounding
/// localised text as its {0}. A countdown that reaches zero shows its zero
/// text once, is reported on the end stream and is no longer updated.
///
/// | form                | key                        | fallback       |
/// |---------------------|----------------------------|----------------|
/// | days and hours      | "Date_Days_And_Hours"      | "*{0}j {1}h*"  |
/// | hours and minutes   | "Date_Hours_And_Minutes"   | "*{0}h {1}m*"  |
/// | minutes and seconds | "Date_Minutes_And_Seconds" | "*{0}m {1}s*"  |
///
/// `Dynamic` picks days and hours from one whole day left, else hours and
/// minutes from one hour, else minutes and seconds; the fixed forms leave the
/// larger units out (2 days 3 hours 4 minutes in hours and minutes: "03", "04").
/// A field registered twice is written twice per pass. Main thread only;
/// entries that reach zero are removed after the pass, never during it.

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

namespace SampleGame::Scripts::Localization {

enum class RemainingTimeTextFormat : int32_t {
  Dynamic = 0,
  DaysAndHours = 1,
  HoursAndMinutes = 2,
  MinutesAndSeconds = 3,
};

struct RemainingTimeTextEntity {
  std::shared_ptr<engine::scene::Text> Textfield;
  engine::core::DateTime EndDate;
  /// The key of a surrounding text, or empty.
  std::string LocalizationKey;
  RemainingTimeTextFormat Format = RemainingTimeTextFormat::Dynamic;
  bool operator==(const RemainingTimeTextEntity&) const = default;
};

/// A countdown reached zero.
struct RemainingTimeEntityEnd {
  RemainingTimeTextEntity Entity;
  bool operator==(const RemainingTimeEntityEnd&) const = default;
};

class RemainingTimeTextController final : public Common::AbstractController,
                                          public virtual Common::IObservable<RemainingTimeEntityEnd> {
 public:
  /// Beside the localisation: the clocks, for the local time and the game time of the refresh.
  using Inject = engine::di::Deps<::Localization::ILocalizationManager, engine::core::Clocks>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<RemainingTimeEntityEnd>>;

  RemainingTimeTextController(std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                              std::shared_ptr<engine::core::Clocks> clocks);

  /// Registers the countdown, refreshes every managed text at once and answers the entry.
  RemainingTimeTextEntity ManageText(std::shared_ptr<engine::scene::Text> textfield,
                                     engine::core::DateTime endDateTime, std::string localizationKey,
                                     RemainingTimeTextFormat format);
  /// Removes the first entry equal to `entity`, if any.
  void StopManagingText(const RemainingTimeTextEntity& entity);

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
  void SetText(const RemainingTimeTextEntity& entity, engine::core::TimeSpan remaining, RemainingTimeTextFormat form);
  void InternalSetText(const RemainingTimeTextEntity& entity, const std::string& timeText);

  std::shared_ptr<::Localization::ILocalizationManager> localizationManager_;
  std::shared_ptr<engine::core::Clocks> clocks_;
  std::vector<RemainingTimeTextEntity> managedTexts;
  std::vector<RemainingTimeTextEntity> textsToRemove;
  engine::rx::Subject<RemainingTimeEntityEnd> entityEndSubject;
  /// Stops the refresh loop; nothing emits on it.
  engine::rx::Subject<engine::rx::Unit> cancelUpdateTimeSubject;
  bool updateCancelled_ = false;
};

}  // namespace SampleGame::Scripts::Localization
