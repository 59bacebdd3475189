/*
 * Runs the bonus words popup: its icons, word columns, progress bar and discount countdown. The
 * controller subscribes to its streams in InitializeController and keeps the latest level and
 * progress, which Opening reads when the popup state changes to opening. The bar fills either at a
 * signal from the open timeline or directly, as FillsAtItsSignal decides. The countdown component
 * writes its own text and is started or stopped by ShowIcons.
 */
#include "board/bonus_popup/bonus_words_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clocks.h"
#include "engine/core/composite_format.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace Lettora::Scripts::Runtime::Proto {

using ::Popups::PopupTransitionState;

// Sorts by length, then alphabetically, and deals the words out row by row. With two columns, ant,
// bear, cat and horse become "ant\nbear" and "cat\nhorse". At least one column is made, so the
// modulo never divides by zero.
std::vector<std::string> FillStringBuildersWithCorrectOrder(const std::set<std::string>& words, size_t columns) {
  std::vector<std::string> out(std::max<size_t>(columns, 1));
  std::vector<std::string> ordered(words.begin(), words.end());
  std::stable_sort(ordered.begin(), ordered.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  for (size_t i = 0; i < ordered.size(); ++i) {
    auto& column = out[i % out.size()];
    if (!column.empty()) column += '\n';
    column += ordered[i];
  }
  return out;
}

const char* BonusWordPopupDiscountKey(engine::core::TimeSpan remaining) {
  const double seconds = remaining.TotalSeconds();
  if (seconds >= 3600) return "BonusWordPopup_Discount_RemainingTime_1";
  if (seconds >= 60) return "BonusWordPopup_Discount_RemainingTime_2";
  return "BonusWordPopup_Discount_RemainingTime_3";
}

// An empty end time stops the updates but leaves the last text in place.
void BonusWordPopupDiscountCountdown::Run(std::optional<engine::core::DateTime> endTime) {
  end = endTime;
  if (end) Write();
}

void BonusWordPopupDiscountCountdown::Write() {
  const auto& clocks = GetGameObject().GetScene().Manager().Clocks();
  const engine::core::TimeSpan remaining = *end - engine::core::DateTime::Now(clocks);
  // Clamped at 0, so a discount that has ended shows zeros rather than negative parts.
  const auto whole = static_cast<int64_t>(std::max(0.0, std::floor(remaining.TotalSeconds())));
  const std::string key = BonusWordPopupDiscountKey(remaining);
  const std::string pattern = localize ? localize(key) : key;
  // The pattern gets hours, minutes and seconds: 3725 seconds give 1, 2 and 5. Without a localizer
  // the key itself serves as the pattern.
  if (auto* t = text.Get()) t->SetText(engine::core::Format(pattern, whole / 3600, whole / 60 % 60, whole % 60));
  nextWrite = clocks.UnscaledTime() + 1.0;
}

void BonusWordPopupDiscountCountdown::Update() {
  if (end && GetGameObject().GetScene().Manager().Clocks().UnscaledTime() >= nextWrite - 1e-9) Write();
}

namespace {
void SetActive(const engine::scene::Ref<engine::scene::GameObject>& object, bool active) {
  if (auto* o = object.Get()) o->SetActive(active);
}
}  // namespace

BonusWordsPopupController::BonusWordsPopupController(Dependencies dependencies) : deps(std::move(dependencies)) {}

// False until a level has been loaded, so the popup then takes its non-classic look.
bool BonusWordsPopupController::Classic() const {
  return currentLevelConfiguration &&
         currentLevelConfiguration->LevelType() == Common::LevelConfig::LevelType::Classic;
}

bool BonusWordsPopupController::DiscountActive() const {
  return deps.discounts && deps.discounts->BonusWordStarBoost().Value().Active;
}

void BonusWordsPopupController::ShowIcons() {
  const bool classic = Classic();
  const bool discount = DiscountActive();
  SetActive(deps.exposer.discountTimerRoot, classic && discount);
  SetActive(deps.exposer.topLeftDiscountIcon, classic && discount);
  SetActive(deps.exposer.topLeftIcon, classic && !discount);
  if (auto* countdown = deps.exposer.discountCountdown.Get()) {
    // `discount` can be true only when `deps.discounts` is set, so the pointer is read only when
    // it exists.
    countdown->Run(classic && discount ? std::optional(deps.discounts->BonusWordStarBoost().Value().EndTime) : std::nullopt);
  }
}

void BonusWordsPopupController::SetScroll(bool on) { SetActive(deps.exposer.scrollRect, on); }

void BonusWordsPopupController::PlayTimeline(const engine::scene::Ref<engine::scene::PlayableDirector>& director) {
  // Both directors are stopped first, so a popup closed while still opening does not have two
  // timelines running, and a replayed one starts anew.
  for (auto* timeline : {deps.exposer.openDirector.Get(), deps.exposer.closeDirector.Get()}) {
    if (timeline) timeline->Stop();
  }
  if (auto* d = director.Get()) d->Play();
}

// InitializeController uses this to subscribe and Opening uses it to decide whether to fill
// directly, so both have to get the same answer or the bar would fill twice or not at all.
bool BonusWordsPopupController::FillsAtItsSignal() const {
  return deps.exposer.openDirector.Get() && deps.exposer.signalReceiver.Get() &&
         deps.exposer.bonusWordPopupPlayProgressBarSignal;
}

// Gives the columns one common size. The first pass lets each panel size itself and keeps the
// smallest result; the second fixes that size on all of them. Sizes of 40, 36 and 38 end as 36.
// The value only shrinks between calls, until the words are cleared.
void BonusWordsPopupController::RecomputeOptimumFontSize() {
  for (auto& panel : deps.exposer.textPanels) {
    auto* text = panel.Get();
    if (!text) continue;
    text->SetAutoSize(true);
    maxFontSize = std::min(maxFontSize, text->Layout().fontSize);
  }
  for (auto& panel : deps.exposer.textPanels) {
    if (auto* text = panel.Get()) {
      text->SetAutoSize(false);
      text->SetFontSize(maxFontSize);
    }
  }
}

void BonusWordsPopupController::Opening() {
  const bool classic = Classic();
  SetActive(deps.exposer.descriptionTransform, classic);
  SetActive(deps.exposer.progressBar, classic);
  for (auto& o : deps.exposer.classicModeOnlyObjects) SetActive(o, classic);
  for (auto& o : deps.exposer.dailyPuzzleOnlyObjects) SetActive(o, !classic);
  ShowIcons();
  if (auto* bar = deps.exposer.progressBarScript.Get()) {
    // The old fill is killed before the reset, or its next step would overwrite the 0.
    if (deps.tweens) deps.tweens->Kill(bar);
    bar->SetProgress(0);
  }
  PlayTimeline(deps.exposer.openDirector);
  SetScroll(false);
  ++openings;
  // With no signal to wait for, the fill starts together with the popup.
  if (!FillsAtItsSignal()) FillProgressBar();
  RecomputeOptimumFontSize();
}

void BonusWordsPopupController::FillProgressBar() {
  auto* bar = deps.exposer.progressBarScript.Get();
  if (!bar) return;
  if (deps.tweens) deps.tweens->Kill(bar);
  bar->SetProgress(0);
  // Without progress, or without a tween runner, the bar stays empty.
  if (lastSignal.Value < 1 || !deps.tweens) return;
  auto* particles = deps.exposer.progressBarParticleSystem.Get();
  // The getter returns 0, so the fill runs from empty to the normalized progress. The bar is the
  // tween's target, which is how the Kill calls find it.
  deps.tweens->To([] { return 0.f; }, [bar](float progress) { bar->SetProgress(progress); }, lastSignal.NormalizedValue,
                  kProgressFillSeconds)
      .SetTarget(bar)
      .SetLink(std::weak_ptr<const void>(bar->SharedObject()))
      .OnStart([particles] {
        if (particles) particles->Play();
      })
      .OnKill([particles] {
        // Tied to the kill callback, so a fill that is cut short also stops its particles.
        if (particles) particles->Stop();
      });
}

void BonusWordsPopupController::InitializeController() {
  // Before any level's words are cleared, the columns start from the first one's largest size.
  if (auto* first = deps.exposer.textPanels.empty() ? nullptr : deps.exposer.textPanels.front().Get()) {
    // The starting limit for the shrinking minimum in RecomputeOptimumFontSize.
    maxFontSize = first->FontSizeMax();
  }
  if (auto* countdown = deps.exposer.discountCountdown.Get()) countdown->localize = deps.localize;
  // The countdown runs until the star boost's status next changes.
  if (deps.discounts) {
    Disposable.Add(deps.discounts->BonusWordStarBoost().AsObservable().Subscribe(
        [this](const TimedDiscounts::TimedDiscountStatus&) { ShowIcons(); }));
  }
  Disposable.Add(deps.loadGameLevelStream->AsObservable().Subscribe(
      [this](const LoadedLevel& loaded) { currentLevelConfiguration = loaded.LevelConfiguration; }));
  Disposable.Add(deps.bonusWordsClearedSignal->AsObservable().Subscribe([this](const BonusWordsClearedSignal&) {
    if (auto* first = deps.exposer.textPanels.empty() ? nullptr : deps.exposer.textPanels.front().Get()) {
      // New words may be fewer or shorter, so the limit returns to the largest size instead of
      // keeping the previous level's shrunken one.
      maxFontSize = first->FontSizeMax();
    }
    for (auto& panel : deps.exposer.textPanels) {
      if (auto* text = panel.Get()) {
        text->SetText("");
        text->SetFontSize(maxFontSize);
        text->SetAutoSize(false);
      }
    }
  }));
  if (FillsAtItsSignal()) {
    Disposable.Add(deps.exposer.signalReceiver.Get()
                       ->OnSignal(*deps.exposer.bonusWordPopupPlayProgressBarSignal)
                       .Subscribe([this](engine::rx::Unit) { FillProgressBar(); }));
  }
  Disposable.Add(deps.popupController->CurrentPopupState().AsObservable().Subscribe([this](const BoardPopupState& state) {
    // The state stream is shared by the board's popups; the others are ignored.
    if (state.CustomInfo != GamePopup::BonusWords) return;
    switch (state.TransitionState) {
      case PopupTransitionState::Opening: Opening(); break;
      // Scrolling is enabled only after the opening has finished and goes off again as closing
      // starts.
      case PopupTransitionState::Opened: SetScroll(true); break;
      case PopupTransitionState::Closing:
        PlayTimeline(deps.exposer.closeDirector);
        SetScroll(false);
        break;
      case PopupTransitionState::Closed: break;
    }
  }));
  Disposable.Add(deps.bonusWordFoundStream->AsObservable().Subscribe([this](const BonusWordFoundSignal& signal) {
    const auto columns = FillStringBuildersWithCorrectOrder(signal.Words, deps.exposer.textPanels.size());
    for (size_t i = 0; i < deps.exposer.textPanels.size(); ++i) {
      // The index is valid for each panel because one column was made per panel.
      if (auto* text = deps.exposer.textPanels[i].Get()) text->SetText(columns[i]);
    }
  }));
  Disposable.Add(deps.bonusWordsProgressTowardsNextStarSignal->AsObservable().Subscribe(
      [this](const BonusWordsProgressTowardsNextStarSignal& signal) {
        // Stored first, because the Opening call below can lead to FillProgressBar, which reads
        // it.
        lastSignal = signal;
        if (Classic()) {
          if (auto* text = deps.exposer.progressBarTimelineText.Get()) {
            text->SetText(std::to_string(signal.Value) + "/" + std::to_string(signal.OutOf));
          }
        }
        ShowIcons();
        const auto& popup = deps.popupController->CurrentPopupState().Value();
        // Progress that arrives while the popup is opening or open runs the opening again, so the
        // bar refills to the new value. Otherwise the stored value waits for the next opening.
        if (popup.CustomInfo == GamePopup::BonusWords && (popup.TransitionState == PopupTransitionState::Opening ||
                                                          popup.TransitionState == PopupTransitionState::Opened)) {
          Opening();
        }
      }));
}

}  // namespace Lettora::Scripts::Runtime::Proto
