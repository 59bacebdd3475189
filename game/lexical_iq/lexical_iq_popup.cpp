/*
 * Takes the lexical IQ profile popup from the wish to open it to a filled-in view. The stream
 * turns requests from the home and end-of-level menus into one kind of event. The controller waits
 * for localization, then redraws when the statistics change or the popup has opened:
 * UpdateStatistics writes the plain values and passes each section's progress to SetVisualValue,
 * with GetDurationInText wording the times. The installer binds these together with the
 * end-of-level block's controller.
 */
#include "game/lexical_iq/lexical_iq_popup.h"

#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "game/lexical_iq/lexical_iq_end_game_block.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/popups/streams/velmora_popup_installer.h"

namespace Lettora::Scripts::Runtime::LexicalIQ {

using Popups::PopupType;

// Either source may be absent and is then left out. The payloads are dropped, so a subscriber
// cannot tell which menu asked.
engine::rx::Observable<WantToShowLexicalIQProfilePopup> WantToShowLexicalIQProfilePopupStream::Describe() {
  std::vector<engine::rx::Observable<WantToShowLexicalIQProfilePopup>> sources;
  if (home)
    sources.push_back(home->AsObservable() |
                      engine::rx::Select([](const Menus::Splash::WantToShowLexicalIQPopupFromSplashMenu&) { return WantToShowLexicalIQProfilePopup{}; }));
  if (endGame)
    sources.push_back(endGame->AsObservable() |
                      engine::rx::Select([](const WantToShowLexicalIQProfileFromEndGameRelay&) { return WantToShowLexicalIQProfilePopup{}; }));
  // With no source at all, subscribers still get a valid stream, one that does not emit.
  if (sources.empty()) return engine::rx::Never<WantToShowLexicalIQProfilePopup>();
  return engine::rx::Merge(std::move(sources));
}

// Words a time in its two largest units, or in one when onlyOne is set; ceil matters just for the
// single unit. For 93784 seconds, which is 1 day, 2 hours, 3 minutes and 4 seconds, the two units
// are 1 day and 2 hours, while the single unit is 1 day, or 2 days with ceil.
std::string GetDurationInText(const ::Localization::ILocalizationManager& localization, float seconds, bool onlyOne, bool ceil) {
  // Negative times count as 0 and fractions are dropped, so 59.9 is worded as 59 seconds and does
  // not reach the minute branch.
  const auto total = static_cast<int64_t>(std::floor(std::max(0.0f, seconds)));
  const int64_t days = total / 86400;
  // The operators run from left to right: the remainder within the day is taken first and then
  // divided into hours. The minutes below work the same way.
  const int64_t hours = total % 86400 / 3600;
  const int64_t minutes = total % 3600 / 60;
  const int64_t secs = total % 60;
  // The number goes in as an argument for the translated text, so each language decides where it
  // stands. The fallback is empty.
  auto unit = [&localization](const char* key, int64_t value) {
    return localization.Get(key, "", {std::to_string(value)});
  };
  auto two = [&unit](const char* firstKey, int64_t first, const char* secondKey, int64_t second) {
    return unit(firstKey, first) + " " + unit(secondKey, second);
  };
  // A year is a flat 365 days: 400 days become 1 year and 35 days, or 2 years as a single unit
  // with ceil. The branches run from largest to smallest unit, so each one can rely on the larger
  // units being zero.
  if (days >= 365) {
    if (!onlyOne) return two("Timer_Year_Letter", days / 365, "Timer_Day_Letter", days % 365);
    return unit("Timer_Year_Letter", days / 365 + (ceil && days % 365 > 0 ? 1 : 0));
  }
  if (days >= 1) {
    if (!onlyOne) return two("Timer_Day_Letter", days, "Timer_Hour_Letter", hours);
    return unit("Timer_Day_Letter", days + (ceil && hours > 0 ? 1 : 0));
  }
  // Rounding up stays within the unit: 23 hours and 30 minutes become 24 hours, not 1 day.
  if (hours >= 1) {
    if (!onlyOne) return two("Timer_Hour_Letter", hours, "Timer_Minute_Letter", minutes);
    return unit("Timer_Hour_Letter", hours + (ceil && minutes > 0 ? 1 : 0));
  }
  if (minutes >= 1) {
    if (!onlyOne) return two("Timer_Minute_Letter", minutes, "Timer_Second_Letter", secs);
    return unit("Timer_Minute_Letter", minutes + (ceil && secs > 0 ? 1 : 0));
  }
  // Less than a minute has no smaller unit to add or round from, so both flags are without effect
  // and 0 is worded as 0 seconds.
  return unit("Timer_Second_Letter", secs);
}

LexicalIQProfilePopupController::LexicalIQProfilePopupController(Dependencies deps)
    : Base(Base::Dependencies{std::move(deps.wantToBackStream), std::move(deps.backButtonPopupController),
                              std::move(deps.popupCurrentStateStream), std::move(deps.scheduler)}),
      statistics(std::move(deps.statistics)),
      localizationReady(std::move(deps.localizationReady)),
      localization(std::move(deps.localization)),
      exposer(std::move(deps.exposer)) {}

// Sets the popup type and the back button view before the base class initialises, so both are in
// place when its code runs. Everything that needs translated text waits for the localization
// signal.
void LexicalIQProfilePopupController::InitializeController() {
  myPopupType = PopupType::LexicalIQProfile;
  // Built on an empty owner, this pointer refers to the view without owning it and deletes
  // nothing. The view must therefore outlive its use here.
  popupWithBackButtonExposer = std::shared_ptr<Popups::PopupWithBackButtonExposer>(std::shared_ptr<void>(),
                                                                                   exposer->PopupWithBackButtonExposer.Get());
  Base::InitializeController();
  Disposable.Add(localizationReady->Subscribe([this](const ::Localization::LocalizationInitializedInfo&) {
    for (ProfilePopupLexicalIQSectionV2Exposer* section : {exposer->BrainActivityExposer.Get(), exposer->LexicalAgigilityExposer.Get(),
                                                           exposer->VisualizationExposer.Get(), exposer->VocabularyExposer.Get()}) {
      // A section may be left unassigned in the scene; the others are still filled.
      if (!section) continue;
      // The section's own key chooses its texts: a key of "X" leads to
      // "ProfilePopup_LexicalIQ_X_Section_Today" and the matching "_Section_Total".
      const std::string prefix = "ProfilePopup_LexicalIQ_" + section->lexicalIQKey;
      if (section->currentTodayTitle) section->currentTodayTitle->SetText(localization->Get(prefix + "_Section_Today"));
      if (section->currentTotalTitle) section->currentTotalTitle->SetText(localization->Get(prefix + "_Section_Total"));
    }
    // Drops the earlier subscription first, so a repeated localization signal replaces it and does
    // not cause two redraws for each change.
    refreshing.Dispose();
    // The value is reduced to a bare signal so that it can be merged with the opening below; the
    // redraw reads the current statistics itself.
    auto values = statistics->Statistics().AsObservable() | engine::rx::Select([](const LexicalIQStatisticsValues&) { return engine::rx::Unit{}; });
    // Lets through just the finished opening of this popup, so other popups and states in the
    // middle of a transition cause no redraw.
    auto opened = deps.popupCurrentStateStream->AsObservable() | engine::rx::Where([](const ::Popups::PopupState<PopupType>& state) {
                    return state.TransitionState == ::Popups::PopupTransitionState::Opened && state.CustomInfo == PopupType::LexicalIQProfile;
                  }) |
                  engine::rx::Select([](const ::Popups::PopupState<PopupType>&) { return engine::rx::Unit{}; });
    refreshing = engine::rx::Merge(std::move(values), std::move(opened)).Subscribe([this](engine::rx::Unit) {
      // Until the statistics are ready the view keeps what it has, instead of showing empty values
      // as if they were results.
      if (statistics->Statistics().Value().Initialized) UpdateStatistics();
    });
  }));
  // The inner subscription can be replaced during the controller's life, so it is kept apart from
  // Disposable; this entry ends whichever one is current at disposal.
  Disposable.Add(engine::rx::Disposable::Create([this] { refreshing.Dispose(); }));
}

// Writes in two passes: first the total and today values of each section, then its score, bar and
// bonus. Missing views are skipped in both.
void LexicalIQProfilePopupController::UpdateStatistics() {
  const LexicalIQStatisticsValues& s = statistics->Statistics().Value();
  auto set = [](const engine::scene::Ref<engine::scene::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
  };
  set(exposer->LexicalIQTotalText, localization->GetNumberStringFormat(std::floor(s.LexicalIQ)));
  if (auto* brain = exposer->BrainActivityExposer.Get()) {
    set(brain->currentTotalValue, GetDurationInText(*localization, s.CumulativeRangeBrainActivity, false, false));
    set(brain->currentTodayValue, GetDurationInText(*localization, s.TodayBrainActivity, false, false));
  }
  // Each inner pair holds the cumulative value first and today's second, in the order the loop
  // below reads them.
  const std::pair<ProfilePopupLexicalIQSectionV2Exposer*, std::pair<float, float>> counts[] = {
      {exposer->LexicalAgigilityExposer.Get(), {s.CumulativeRangeLexicalAgility, s.TodayLexicalAgility}},
      {exposer->VisualizationExposer.Get(), {s.CumulativeRangeVisualization, s.TodayVisualization}},
      {exposer->VocabularyExposer.Get(), {s.CumulativeRangeVocabulary, s.TodayVocabulary}},
  };
  for (const auto& [section, values] : counts) {
    if (!section) continue;
    set(section->currentTotalValue, localization->GetNumberStringFormat(values.first, 2, true));
    set(section->currentTodayValue, localization->GetNumberStringFormat(values.second, 2, true));
  }
  // A copy, so the scores in the wrapper and the progress numbers below come from the same set of
  // values.
  const LexicalIQStatisticsValues again = statistics->Statistics().Value();
  const LexicalIQStatisticsWrapper wrapper(again);
  // The amount reached is rounded down and the goal up, so progress is not overstated: 12.7 of
  // 20.2 gives "12/21", and 19.9 of 20 gives "19/20".
  auto ratio = [](float total, float next) {
    return std::to_string(static_cast<int64_t>(std::floor(total))) + "/" + std::to_string(static_cast<int64_t>(std::ceil(next)));
  };
  if (auto* section = exposer->VisualizationExposer.Get())
    SetVisualValue(*section, wrapper.Values.at(LexicalIQType::Visualization), again.CumulativeRangeVisualization, again.NextBonusWord,
                   ratio(again.CumulativeRangeVisualization, again.NextBonusWord));
  if (auto* section = exposer->VocabularyExposer.Get())
    SetVisualValue(*section, wrapper.Values.at(LexicalIQType::Vocabulary), again.CumulativeRangeVocabulary, again.NextPlays,
                   ratio(again.CumulativeRangeVocabulary, again.NextPlays));
  if (auto* section = exposer->LexicalAgigilityExposer.Get())
    SetVisualValue(*section, wrapper.Values.at(LexicalIQType::LexicalAgility), again.CumulativeRangeLexicalAgility, again.NextGameEnded,
                   ratio(again.CumulativeRangeLexicalAgility, again.NextGameEnded));
  // This section measures time, so its progress is worded as durations, with the same rounding:
  // 5400 of 9000 seconds shows 1 hour against 3 hours.
  if (auto* section = exposer->BrainActivityExposer.Get())
    SetVisualValue(*section, wrapper.Values.at(LexicalIQType::BrainActivity), again.CumulativeRangeBrainActivity, again.NextDuration,
                   GetDurationInText(*localization, again.CumulativeRangeBrainActivity, true, false) + "/" +
                       GetDurationInText(*localization, again.NextDuration, true, true));
}

// Shows one section's progress towards its next bonus, or its finished state when there is no next
// goal. In the finished state score, cumul and progressText are not used.
void LexicalIQProfilePopupController::SetVisualValue(ProfilePopupLexicalIQSectionV2Exposer& section, int32_t score, float cumul,
                                                     float next, const std::string& progressText) {
  auto* bar = section.doubleColorProgressBarScript.Get();
  auto set = [](const engine::scene::Ref<engine::scene::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
  };
  // A goal of 0 or less means the maximum is reached. Returning from this branch also keeps the
  // division below from dividing by zero.
  if (next <= 0) {
    set(section.scoreValue, "200");
    if (bar) {
      bar->SetProgress(1.0f);
      set(bar->ProgressText, localization->Get("Progress_Bar_Maximum"));
    }
    set(section.progressBarBonusText, "");
    return;
  }
  if (bar) {
    set(bar->ProgressText, progressText);
    // Gives the filled part of the bar, so 30 of 40 sets 0.75. The value is not limited here.
    bar->SetProgress(cumul / next);
  }
  set(section.scoreValue, localization->GetNumberStringFormat(score));
  set(section.progressBarBonusText, "+1");
}

void LexicalIQPopupInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<LexicalIQEndGameMenuContainerController>(container);
  Common::BindingExtensions::BindStream<WantToShowLexicalIQProfilePopupStream>(container);
  container.BindInterfacesTo<LexicalIQProfilePopupRequests>().AsSingle();
  Common::BindingExtensions::BindController<LexicalIQProfilePopupController>(container);
  // Built by a method because the popup's root object has to be resolved by its id from the
  // container. The type given here must match the one the controller sets as myPopupType.
  container.Bind<Popups::FeaturePopupView>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<Popups::FeaturePopupView>(Popups::FeaturePopupView{
            PopupType::LexicalIQProfile, context.Resolve<engine::scene::GameObject>(engine::di::BindingId("Popup/LexicalIQProfile/Root"))});
      })
      .AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::LexicalIQ
