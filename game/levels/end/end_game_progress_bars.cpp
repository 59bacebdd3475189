/*
 * Turns a star credit into bar positions, granted rewards and timed animation. InitProgressionBars
 * works out where both bars start and end, and progressBarConfig keeps that result for
 * BarAnimationSequence, so a bar setup has to come before a sequence runs. SetAnimations relies on
 * an earlier SetProgressBarsAtRest for this, while AnimateAddedStars does the setup itself. Both
 * entry points first renew one shared cancellation source, so a new sequence ends the one before
 * it. The counter setters write the number and its text together, and the tweens read their
 * position back from those same fields. Scene timelines may be absent, in which case their steps
 * take no time.
 */
#include "game/levels/end/end_game_progress_bars.h"

#include <algorithm>
#include <vector>

#include "shared/config_values/default_config_keys.h"
#include "shared/utils/canvas_group_extensions.h"
#include "shared/utils/playable_director_extensions.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_all.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_await.h"
#include "engine/tween/tween_manager.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::EndGame {
namespace {

using Keys = DefaultConfig::DefaultConfigKeys;
using engine::scene::PlayableDirector;
using engine::tween::TweenCancelBehaviour;
using Utils::PlayableDirectorExtensions;
using Utils::TimelineTaskCancelBehavior;

// Name of the root track that both star flight timelines have muted when no theme step is left.
constexpr const char* kThemeBarTrack = "ThemeBar";
constexpr const char* kCompletedKey = "EndGameMenu_theme_bar_completed";
constexpr const char* kCompletedFallback = "complete";
constexpr double kPanelFadeSeconds = 0.5;
// Waited in a theme step whether or not a theme was found, in seconds.
constexpr double kThemeStepPause = 0.5;

// An absent timeline counts as 0 seconds, so the fades, waits and counters timed by it shrink
// instead of failing.
double DurationOf(const engine::scene::Ref<PlayableDirector>& timeline) {
  const PlayableDirector* director = timeline.Get();
  return director ? director->Duration() : 0.0;
}

// The reference is kept across the wait, so callers pass references stored in the scene elements,
// never temporaries. Cancelling stops the timeline and puts it at its end; an absent one finishes
// at once.
engine::tasks::Task<> PlayToEnd(const engine::scene::Ref<PlayableDirector>& timeline,
                                engine::tasks::CancellationToken token) {
  if (PlayableDirector* director = timeline.Get()) {
    co_await PlayableDirectorExtensions::ToAwaitable(*director, token, TimelineTaskCancelBehavior::StopAndSetEnd, 1.0f);
  }
}

void ShowAtEnd(const engine::scene::Ref<PlayableDirector>& timeline) {
  if (PlayableDirector* director = timeline.Get()) PlayableDirectorExtensions::EvaluateTime(*director, director->Duration());
}

void SetFlightCount(const engine::scene::Ref<StarFlightConfig>& config, int32_t count) {
  if (StarFlightConfig* flight = config.Get()) flight->NbElems = count;
}

// Converts before dividing, so 30 of 120 gives 0.25 and not 0. Callers check that size is above
// zero first.
float Fraction(int32_t value, int32_t size) { return static_cast<float>(value) / static_cast<float>(size); }

}  // namespace

EndGameProgressBars::EndGameProgressBars(std::shared_ptr<EndGameBarsElements> elements,
                                         std::shared_ptr<EndGameBarsNeighbours> neighbours,
                                         std::shared_ptr<EndGameBarSteps> barSteps,
                                         std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService,
                                         std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                                         std::shared_ptr<engine::tween::TweenManager> tweens)
    : elements(std::move(elements)),
      neighbours(std::move(neighbours)),
      barSteps(std::move(barSteps)),
      configValuesService(std::move(configValuesService)),
      localizationManager(std::move(localizationManager)),
      tweens(std::move(tweens)) {}

EndGameProgressBars::~EndGameProgressBars() {
  // The running steps end here, before the members they use.
  if (currentAnimationToken) currentAnimationToken->Cancel();
  // Needed besides the sequence token: the reward animation listens to this source alone.
  lifetime.Cancel();
}

// Cancels the previous sequence, then links a new source to the caller's token and to the bars'
// lifetime, so either one ends the new sequence.
void EndGameProgressBars::RenewAnimationToken(const engine::tasks::CancellationToken& parent) {
  if (currentAnimationToken) {
    // Moved out of the member first, so code resumed by Cancel finds no current source instead of
    // one about to be disposed.
    auto old = std::move(currentAnimationToken);
    old->Cancel();
    old->Dispose();
  }
  currentAnimationToken = std::make_unique<engine::tasks::CancellationTokenSource>(
      engine::tasks::CancellationTokenSource::CreateLinkedTokenSource({parent, lifetime.Token()}));
}

// The text uses the maximum as it stands now, so set maxAnimationNoThemeProgressBarTextValue
// before calling this. With a maximum of 50, a value of 12 reads "12 / 50".
void EndGameProgressBars::SetNoThemeCounter(int32_t value) {
  currentAnimationBarNoThemeValue = value;
  elements->noTheme.text->SetText(std::to_string(value) + " / " + std::to_string(maxAnimationNoThemeProgressBarTextValue));
}

// Same order as the other counter: maximum first, then value. It overwrites the completed text, so
// it is called only while there is a theme step to count in.
void EndGameProgressBars::SetOnlyThemeCounter(int32_t value) {
  currentAnimationBarOnlyThemeValue = value;
  elements->onlyTheme.text->SetText(std::to_string(value) + " / " +
                                    std::to_string(maxAnimationOnlyThemeProgressBarTextValue));
}

// Must run before SetAnimations, which reads the stored configuration and does not compute it. The
// show timeline is stopped and evaluated at 0 so the menu opens from its first frame.
void EndGameProgressBars::SetProgressBarsAtRest(const Currencies::CurrencyUpdate& update) {
  if (PlayableDirector* show = elements->endGameMenuExposer->showProgressBar.Get()) {
    show->Stop();
    PlayableDirectorExtensions::EvaluateTime(*show, 0);
  }
  progressBarConfig = InitProgressionBars(update.FinalAmount, update.Amount);
}

// Places fills, masks and counters for the credit and returns the configuration; the caller stores
// it. Counters show stars inside the current step: with startStars 130 and a step zero of 100, a
// maximum of 50 gives "30 / 50".
ProgressBarConfig EndGameProgressBars::InitProgressionBars(int32_t totalStars, int32_t score) {
  const ProgressBarConfig c = barSteps->InitProgressionBars(totalStars, score);
  EndGameMenuExposer& exposer = *elements->endGameMenuExposer;
  const bool themeLeft = c.stepTheme.HasValue();
  for (PlayableDirector* flight : {exposer.collectStars.Get(), exposer.rewardedVideoStars.Get()}) {
    // Set on each setup in both directions, so a track muted for an earlier credit is heard from
    // again once a theme step exists.
    if (flight) PlayableDirectorExtensions::MuteRootTracks(*flight, kThemeBarTrack, !themeLeft);
  }
  EndGameBar& theme = elements->onlyTheme;
  if (!themeLeft) {
    // Start and end are both 1, so playing or evaluating the bar's timeline leaves it full.
    theme.fill->SetStart(1);
    theme.fill->SetEnd(1);
    SetThemProgressBarThemeTextToCompleted();
  } else {
    if (PlayableDirector* refill = exposer.progressBarOnlyTheme.Get()) refill->GetGameObject().SetActive(true);
    maxAnimationOnlyThemeProgressBarTextValue = c.stepTheme.Value().MaxStarsConfig;
    SetOnlyThemeCounter(c.startStars - c.zeroOnlyTheme);
    theme.maskFill->SetAlpha(1);
    theme.fill->SetStart(c.onlyThemeStartPoint);
    theme.fill->SetEnd(c.onlyThemeEndPoint);
  }
  EndGameBar& noTheme = elements->noTheme;
  noTheme.maskFill->SetAlpha(1);
  noTheme.fill->SetStart(c.noThemeStartPoint);
  maxAnimationNoThemeProgressBarTextValue = c.stepNoTheme.MaxStarsConfig;
  SetNoThemeCounter(c.startStars - c.zeroNoTheme);
  noTheme.fill->SetEnd(c.noThemeEndPoint);
  return c;
}

// Awaits the bars, then the leaderboard rank, and only then brings in the multiplier block and the
// Next button. A cancel during the awaited part skips what follows.
engine::tasks::Task<> EndGameProgressBars::SetAnimations(Currencies::CurrencyUpdate update,
                                                         engine::tasks::CancellationToken token) {
  RenewAnimationToken(token);
  const engine::tasks::CancellationToken current = currentAnimationToken->Token();
  co_await engine::tasks::NextFrame(current);
  co_await BarAnimationSequence(update.FinalAmount, update.Amount, true, current);
  if (neighbours->leaderboardButtonController->LeaderboardActive()) co_await DisplayLeaderboardRankSequence(current);
  // Without a connected menu the level counts as 0.
  const int32_t levelIndex = menu.levelIndex ? menu.levelIndex() : 0;
  // The configured level itself is included: with a value of 5, level 4 leaves the block hidden
  // and level 5 fades it in. The fade is not awaited, so the Next button is decided right away.
  if (levelIndex >= configValuesService->GetIntValue(Keys::AdVideoMinLevelCompletedToFetch)) {
    if (engine::scene::CanvasGroup* group = elements->starMultiplierExposer->canvasGroup.Get()) {
      // The sequence's own token (the caller's, and the bars' end): a fade left running when the bars go completes.
      Utils::CanvasGroupExtensions::FadeTweenTask(*tweens, *group, true, static_cast<float>(kPanelFadeSeconds),
                                                  TweenCancelBehaviour::CompleteAndCancelAwait, current)
          .Forget();
    }
  }
  IAdFreeStarMultiplierDiscounts& discounts = *neighbours->adFreeDiscounts;
  // While either timed discount is active, this sequence does not ask for the Next button.
  const bool discountActive = discounts.AdFreeDoubleStarsTimedDiscountStatus().Value().Active ||
                              discounts.AdFreeTripleStarsTimedDiscountStatus().Value().Active;
  if (!discountActive && menu.fadeInNextLevelButton) menu.fadeInNextLevelButton();
}

engine::tasks::Task<> EndGameProgressBars::AnimateAddedStars(Currencies::CurrencyUpdate update) {
  // The menu does not cancel the multiplied stars' bars; only the bars' own end does.
  RenewAnimationToken(engine::tasks::CancellationToken::None());
  const engine::tasks::CancellationToken current = currentAnimationToken->Token();
  // The stored configuration still describes the previous credit, so it is rebuilt from the new
  // totals before the sequence reads it.
  progressBarConfig = InitProgressionBars(update.FinalAmount, update.Amount);
  co_await BarAnimationSequence(update.FinalAmount, update.Amount, false, current);
}

// The cancelled source stays in place until the next renewal disposes it. The reward flag outlives
// a finished sequence and is cleared here, or overwritten when the next sequence grants its steps.
void EndGameProgressBars::ResetBars() {
  if (currentAnimationToken) currentAnimationToken->Cancel();
  gainReward = false;
}

// Starts the fade and returns at once; a caller that needs the layer hidden waits for the duration
// itself. A cancel jumps the fade to its final alpha.
void EndGameProgressBars::FadeLayer(engine::scene::CanvasGroup& layer, float alpha, double seconds,
                                    engine::tasks::CancellationToken token) {
  engine::tween::Tween fade = engine::tween::Fade(*tweens, layer, alpha, seconds);
  engine::tween::AwaitForComplete(fade, TweenCancelBehaviour::CompleteAndCancelAwait, token).Forget();
}

// The collect flag selects which star flight plays, which flight counts are set and how long the
// counters run; granting and refilling are the same for both.
engine::tasks::Task<> EndGameProgressBars::BarAnimationSequence(int32_t totalStars, int32_t score, bool collect,
                                                                engine::tasks::CancellationToken token) {
  EndGameMenuExposer& exposer = *elements->endGameMenuExposer;
  EndGameBar& noTheme = elements->noTheme;
  EndGameBar& theme = elements->onlyTheme;
  const double rewardedBarDuration = DurationOf(exposer.rewardedVideoStars);
  const double progressBarDuration = DurationOf(exposer.progressBarNoTheme);
  const double collectStarsDuration = DurationOf(exposer.collectStars);

  // Phase A: every completed step is granted before anything moves.
  const ProgressBarConfig config = progressBarConfig;
  // Works from a copy of the configuration, so a later bar setup cannot change the targets of a
  // sequence already under way.
  const CompletedSteps done = barSteps->GrantCompletedSteps(config, totalStars);
  const bool hasCurrentStepTheme = config.stepTheme.HasValue();
  if (!hasCurrentStepTheme) SetRewardThemeToLastUnLockableTheme();
  // The flag is written before the menu is told, because the menu answers that call by asking
  // GainReward.
  gainReward = done.gainReward;
  if (menu.rewardsKnown) menu.rewardsKnown();
  co_await engine::tasks::Delay(1.0, token);

  // Phase B: the stars fly in while the counters count up.
  const bool leaderboardActive = neighbours->leaderboardButtonController->LeaderboardActive();
  std::vector<engine::tasks::Task<>> flight;
  if (collect) {
    SetFlightCount(exposer.collectStarNormalConfig, score);
    SetFlightCount(exposer.collectStarThemeConfig, score);
    if (leaderboardActive) SetFlightCount(exposer.collectStarLeaderboardConfig, score);
    flight.push_back(PlayToEnd(exposer.collectStars, token));
  } else {
    SetFlightCount(exposer.rewardedVideoNormalConfig, score);
    SetFlightCount(exposer.rewardedVideoThemeConfig, score);
    if (leaderboardActive) SetFlightCount(exposer.rewardedVideoLeaderboardConfig, score);
    if (engine::scene::Text* count = elements->starMultiplierExposer->rewardedStarsCountText.Get()) {
      count->SetText("+ " + localizationManager->GetNumberStringFormat(static_cast<double>(score)));
    }
    flight.push_back(PlayToEnd(exposer.rewardedVideoStars, token));
  }
  // The counters last as long as the chosen flight, so numbers and stars arrive together.
  const double countSeconds = collect ? collectStarsDuration : rewardedBarDuration;
  // Builds a tween over a counter member: it reads the field by reference and writes through the
  // setter, which keeps the text in step. It starts from the value the bar setup left. From 30 to
  // 50 with InQuad, half the time gives a quarter of the way, 35.
  const auto count = [&](int32_t& value, void (EndGameProgressBars::*set)(int32_t), int32_t target) {
    engine::tween::Tween tween =
        tweens->To([&value] { return value; }, [this, set](int32_t v) { (this->*set)(v); }, target, countSeconds);
    tween.SetEase(engine::tween::Ease::InQuad);
    flight.push_back(engine::tween::AwaitForComplete(tween, TweenCancelBehaviour::CompleteAndCancelAwait, token));
  };
  count(currentAnimationBarNoThemeValue, &EndGameProgressBars::SetNoThemeCounter, config.totalShowTextNoTheme);
  // With no theme step left the text already reads as completed, and a running counter would
  // replace it.
  if (hasCurrentStepTheme) {
    count(currentAnimationBarOnlyThemeValue, &EndGameProgressBars::SetOnlyThemeCounter, config.totalShowTextOnlyTheme);
  }
  // The fills move with the flight.
  if (PlayableDirector* bar = exposer.progressBarNoTheme.Get()) bar->Play();
  if (PlayableDirector* bar = exposer.progressBarOnlyTheme.Get(); bar && hasCurrentStepTheme) bar->Play();
  co_await engine::tasks::WhenAll(std::move(flight));
  // Only the flight and the counters were awaited, so the fills are put at their end here in case
  // their own timelines run longer.
  ShowAtEnd(exposer.progressBarNoTheme);
  ShowAtEnd(exposer.progressBarOnlyTheme);
  if (noTheme.particles) noTheme.particles->Stop();
  if (theme.particles) theme.particles->Stop();

  // Phase C: one box and reward animation per completed reward step, then the bar refills.
  for (const NoThemeRewardStep& step : done.allRewardsNoThemeConfig) {
    co_await engine::tasks::NextFrame(token);
    co_await PlayToEnd(exposer.openBox, token);
    // Takes no token, so a cancel arriving during the reward animation takes effect at the next
    // awaited step that has one.
    co_await GetRewardNoThemeAnimationSequence(step.reward);
    co_await PlayToEnd(exposer.closeBox, token);
    co_await engine::tasks::Delay(0.1, token);
    FadeLayer(*noTheme.maskFill, 0, progressBarDuration, token);
    // Waits out the fade plus a small margin, so the jump back to an empty bar happens while the
    // fill is hidden.
    co_await engine::tasks::Delay(progressBarDuration + 0.1, token);
    const int32_t size = step.targetNext.MaxStarsConfig;
    // Stars inside the next step, capped at its size because one credit may complete several
    // steps. With 130 stars, a zero of 100 and a size of 50, the bar refills to 30, or 0.6. With
    // 230 stars it would be 130, so it shows "50 / 50" and fills up.
    const int32_t inside = std::min(totalStars - step.targetNextStarsZero, size);
    maxAnimationNoThemeProgressBarTextValue = size;
    SetNoThemeCounter(inside);
    noTheme.fill->SetStart(0);
    // A step of size 0 leaves the bar empty instead of dividing by zero.
    noTheme.fill->SetEnd(size > 0 ? Fraction(inside, size) : 0.0f);
    if (PlayableDirector* bar = exposer.progressBarNoTheme.Get()) bar->Play();
    FadeLayer(*noTheme.maskFill, 1, progressBarDuration, token);
  }

  // Phase D: one theme popup per completed theme step, then the theme bar refills or reads complete.
  for (const ThemeRewardStep& step : done.allRewardsThemeConfig) {
    co_await engine::tasks::NextFrame(token);
    co_await GetRewardThemeAnimationSequence(totalStars, score, token);
    FadeLayer(*theme.maskFill, 0, progressBarDuration, token);
    co_await engine::tasks::Delay(progressBarDuration + 0.1, token);
    // An empty newStep means this was the last theme step: the icon falls back to the last
    // unlocked theme and the counter gives way to the completed text.
    if (step.newStep.HasValue()) {
      const int32_t size = step.newStep.Value().MaxStarsConfig;
      const int32_t inside = std::min(totalStars - step.starsZero, size);
      const Common::Optional<Themes::ColorsAndBackGround> next =
          neighbours->themeUnlockedController->GetNextThemeToUnlockWithStars(totalStars);
      // With no next theme the icon keeps its present sprite.
      if (next.HasValue()) {
        neighbours->themesServices->GetBackgroundSprite(next.Value().BackgroundName, IconSetter());
      }
      maxAnimationOnlyThemeProgressBarTextValue = size;
      SetOnlyThemeCounter(inside);
      theme.fill->SetStart(0);
      theme.fill->SetEnd(size > 0 ? Fraction(inside, size) : 0.0f);
      if (PlayableDirector* bar = exposer.progressBarOnlyTheme.Get()) bar->Play();
    } else {
      SetRewardThemeToLastUnLockableTheme();
      SetThemProgressBarThemeTextToCompleted();
    }
    FadeLayer(*theme.maskFill, 1, progressBarDuration, token);
  }
}

// Takes the reward by value, so this coroutine owns a share of it while the animation runs.
engine::tasks::Task<> EndGameProgressBars::GetRewardNoThemeAnimationSequence(::Rewardables::RewardablePtr reward) {
  // Already granted in the first phase; a reward that is no currency has nothing to show either.
  const auto* currency = dynamic_cast<const Currencies::Currency*>(reward.get());
  if (!currency) co_return;
  Animations::IAnimationRewardsController& animations = *neighbours->animationRewardsController;
  // The raw currency pointer stays valid although the reward is moved in the same call: moving
  // hands over ownership and does not destroy the object.
  Animations::AnimationRewardConfig config(Animations::AnimationSource::EndGame,
                                           animations.GetGiftTypeFromCurrencyType(currency->GetCurrencyType()),
                                           std::move(reward), false);
  co_await animations.WaitForRewardAnimation(std::move(config), lifetime.Token());
}

// Looks for a theme unlocked between the totals before and after the credit: 130 stars with a
// score of 40 searches from 90 to 130. If none is found, the step is just the pause.
engine::tasks::Task<> EndGameProgressBars::GetRewardThemeAnimationSequence(int32_t totalStars, int32_t score,
                                                                           engine::tasks::CancellationToken token) {
  const Common::Optional<Themes::ColorsAndBackGround> theme =
      neighbours->starThemesUnlocks->GetUnlockedThemeWithStars(totalStars - score, totalStars);
  if (!theme.HasValue()) {
    co_await engine::tasks::Delay(kThemeStepPause, token);
    co_return;
  }
  LoadThemeIcon(theme.Value().ThemePopupSpriteName);
  co_await engine::tasks::Delay(kThemeStepPause, token);
  // Listening before asking: the popup may open and start closing inside the request.
  engine::tasks::Task<> closing = WaitForThemePopupClosing(token);
  if (menu.showThemePopup) menu.showThemePopup(theme.Value());
  EndGameMenuExposer& exposer = *elements->endGameMenuExposer;
  // The show timeline is stopped before the hide one plays, so the two do not run against each
  // other.
  if (PlayableDirector* show = exposer.showInGameMisc.Get()) show->Stop();
  if (PlayableDirector* hide = exposer.hideInGameMisc.Get()) hide->Play();
  co_await std::move(closing);
}

// Completes when the theme unlock popup starts closing; other popups and other states are ignored.
// The subscription lives in this coroutine for the length of the wait, and the callback shares
// ownership of the completion source.
engine::tasks::Task<> EndGameProgressBars::WaitForThemePopupClosing(engine::tasks::CancellationToken token) {
  auto closed = std::make_shared<engine::tasks::TaskCompletionSource<void>>();
  engine::rx::Disposable subscription =
      neighbours->popupStateStream->Subscribe([closed](const EndGameBarsNeighbours::PopupState& state) {
        if (state.CustomInfo == Popups::PopupType::ThemeUnlock &&
            state.TransitionState == ::Popups::PopupTransitionState::Closing) {
          // The Try form tolerates the closing state being published more than once.
          closed->TrySetResult();
        }
      });
  co_await closed->Wait(token);
}

engine::tasks::Task<> EndGameProgressBars::DisplayLeaderboardRankSequence(engine::tasks::CancellationToken token) {
  co_await PlayToEnd(elements->leaderboardButtonExposer->DisplayLeaderboardRankTimeline, token);
}

std::function<void(engine::scene::SpriteRef)> EndGameProgressBars::IconSetter() const {
  // A scene reference, not the injected pointer: the scene owns the image, and a load may answer after it is gone.
  engine::scene::Ref<engine::scene::Image> icon(elements->endGameMenuIconThemeMain.get());
  // Captures the scene reference and not this object, so the callback can still be called after
  // the bars are gone.
  return [icon](engine::scene::SpriteRef sprite) {
    if (engine::scene::Image* image = icon.Get()) image->SetSprite(std::move(sprite));
  };
}

void EndGameProgressBars::LoadThemeIcon(const std::string& spriteName) {
  // A theme without a sprite name leaves the current icon in place.
  if (spriteName.empty()) return;
  neighbours->themeBackgroundsIconsServices->GetBackgroundIcon(spriteName, IconSetter());
}

void EndGameProgressBars::SetRewardThemeToLastUnLockableTheme() {
  const Common::Optional<Themes::ColorsAndBackGround> last = neighbours->starThemesUnlocks->LastUnlockedTheme();
  if (last.HasValue()) LoadThemeIcon(last.Value().ThemePopupSpriteName);
}

void EndGameProgressBars::SetThemProgressBarThemeTextToCompleted() {
  elements->onlyTheme.text->SetText(localizationManager->Get(kCompletedKey, kCompletedFallback));
}

}  // namespace Lettora::Scripts::Runtime::EndGame
