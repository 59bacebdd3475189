/*
 * Fills the end-of-level IQ block and looks after the brain figure placed in it. PrepareLexicalIQ
 * races the season service against a time limit and hands the outcome to PrepareAnimation, which
 * sets texts and layout and replaces the figure. The subscriptions made in InitializeController
 * then act on that figure: menu states remove it, and visibility signals fade its sprites through
 * SetBrainyAlpha. These paths share currentBrainy, brainySpriteRenders and brainySpriteToken, so a
 * change to one of them affects the others.
 */
#include "game/lexical_iq/lexical_iq_end_game_block.h"

#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/composite_format.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/tasks/suppress.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_any.h"
#include "engine/tween/tween_await.h"
#include "foundations/result/argument_errors.h"

namespace Lettora::Scripts::Runtime::LexicalIQ {

using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;

LexicalIQEndGameMenuContainerController::LexicalIQEndGameMenuContainerController(
    std::shared_ptr<LexicalIQCurrentIQStatisticsValuesController> statistics,
    std::shared_ptr<::Localization::ILocalizationManager> localization,
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values,
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState,
    std::shared_ptr<Common::IObservable<LexicalIQEndGameBrainyShown>> brainyShown, std::shared_ptr<LexicalIQEndGameExposer> exposer,
    std::shared_ptr<ClientBundle::IClientBundleConfigurationService> seasons, std::shared_ptr<engine::tween::TweenManager> tweens)
    : statistics(std::move(statistics)),
      localization(std::move(localization)),
      values(std::move(values)),
      menuState(std::move(menuState)),
      brainyShown(std::move(brainyShown)),
      exposer(std::move(exposer)),
      seasons(std::move(seasons)),
      tweens(std::move(tweens)) {}

// The null check covers a controller destroyed before InitializeController, which is where the
// source is first created.
LexicalIQEndGameMenuContainerController::~LexicalIQEndGameMenuContainerController() {
  // A fade still running jumps to its end while the members live.
  if (brainySpriteToken) brainySpriteToken->Cancel();
}

void LexicalIQEndGameMenuContainerController::InitializeController() {
  // Linking to the controller's own token lets either that token or a newer signal end the fade.
  // The source must exist before the subscriptions below, because the visibility handler cancels
  // it without a null check.
  brainySpriteToken = std::make_unique<CancellationTokenSource>(CancellationTokenSource::CreateLinkedTokenSource(Token()));
  Disposable.Add(menuState->CurrentMenuState().AsObservable().Subscribe([this](const ::Transitions::MenuState& state) {
    if (!state.IsVisible(::Transitions::MenuType::EndGameMenu)) RemoveBrainy();
  }));
  Disposable.Add(brainyShown->Subscribe([this](const LexicalIQEndGameBrainyShown& shown) {
    // The renderer list decides whether there is anything to fade, so a figure without sprite
    // renderers is treated like no figure.
    if (brainySpriteRenders.empty()) return;
    // Cancelling first brings the old fade to its end, so two fades do not write the alpha in
    // turn. A cancelled source stays cancelled, which is why the next fade gets a new one.
    brainySpriteToken->Cancel();
    brainySpriteToken = std::make_unique<CancellationTokenSource>(CancellationTokenSource::CreateLinkedTokenSource(Token()));
    FadeInBrainyTask(shown.Visible, brainySpriteToken->Token()).Forget();
  }));
  Disposable.Add(engine::rx::Disposable::Create([this] {
    if (brainySpriteToken) brainySpriteToken->Cancel();
  }));
}

namespace {

// Whether an individual leaderboard period runs, written when the season service answers.
Task<> AskForRunningPeriod(std::shared_ptr<ClientBundle::IClientBundleConfigurationService> seasons,
                           std::shared_ptr<bool> running, CancellationToken token) {
  // The service, the flag and the token are held by value in this coroutine, so they stay valid if
  // the caller goes on without waiting for the answer.
  const auto remaining =
      co_await seasons->SafeGetCurrentPeriodRemainingTimeAsync(ClientBundle::LeaderboardType::Individual, token);
  // An error answer leaves this unread, since the && stops at the failed unwrap and the flag
  // becomes false. With 60 seconds left the flag becomes true.
  engine::core::TimeSpan left;
  // Any remaining time that is not negative has a milliseconds part of 0 or more.
  *running = remaining.TryUnwrap(left) && left.Milliseconds() >= 0;
}

}  // namespace

Task<> LexicalIQEndGameMenuContainerController::PrepareLexicalIQ(int32_t currentLevelIndex, CancellationToken token) {
  // The end-of-level menu waits for this block: a season service that does not
  // answer in time must not hold it, so its silence counts as no period.
  auto running = std::make_shared<bool>(false);
  // Both contestants share this source, so the caller's cancellation reaches them and the loser
  // can be stopped separately from the caller's token.
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
  // The index tells who finished first: 0 is the season's answer, 1 the delay. Unscaled time keeps
  // the limit at one real second even when game time is slowed or paused.
  const size_t first = co_await engine::tasks::WhenAny(
      AskForRunningPeriod(seasons, running, linked.Token()),
      engine::tasks::Delay(engine::core::Seconds(kSeasonAnswerSeconds), engine::core::TimeKind::Unscaled, linked.Token()));
  // Without this the unanswered question or the unused delay would keep running after the block is
  // made.
  linked.Cancel();
  // Both conditions are needed: the index rules out a timeout, and the flag rules out an answer
  // that reports no period.
  PrepareAnimation(currentLevelIndex, first == 0 && *running);
}

void LexicalIQEndGameMenuContainerController::PrepareAnimation(int32_t levelIndex, bool leaderboard) {
  LexicalIQEndGameExposer& block = *exposer;
  // A missing setting falls back to 10. The comparison below is strict, so with 10 level 9 is
  // locked and level 10 is not.
  const int32_t min =
      values->HasIntValue("lexical_iq_availability_min_level") ? values->GetIntValue("lexical_iq_availability_min_level") : 10;
  const bool locked = levelIndex < min;
  block.iqContainer->GetGameObject().SetActive(!locked);
  block.lexicalIQLockContainer->GetGameObject().SetActive(locked);
  // Stays null when the chosen prefab is not assigned or the list of templates is empty; that case
  // is handled once, after the old figure is gone.
  std::shared_ptr<const engine::scene::Prefab> figure;
  if (locked) {
    block.brainyContainer->SetLocalScale({14, 14, 14});
    block.brainyContainer->SetLocalPosition({10, -20, 0});
    // The number in the text is the unlock level, not the level just played.
    block.lexicalIQLockText->SetText(engine::core::Format(
        localization->Get("EndGame_LexicalIQ_Lock", "*Clear level {0} to get an evaluation of your lexical IQ!*"),
        localization->GetNumberStringFormat(min)));
    figure = block.brainyDefault;
  } else {
    block.brainyContainer->SetLocalScale({12, 12, 12});
    block.brainyContainer->SetLocalPosition({8, -10, 0});
    // Read whether or not the statistics are in: an IQ of 0 shows until they are.
    const float iq = statistics->Statistics().Value().LexicalIQ;
    // Rounded down, so an IQ of 104.9 is shown as 104.
    block.iqText->SetText(engine::core::Format(localization->Get("EndGame_LexicalIQ_Value", "*IQ {0}*"),
                                               localization->GetNumberStringFormat(std::floor(iq))));
    if (leaderboard) {
      figure = block.brainyCup;
    } else if (!block.brainyTemplates.empty()) {
      // The upper bound is inclusive, so two templates give 0 or 1. On an empty list size() - 1
      // would wrap to a huge index, which the check above prevents.
      std::uniform_int_distribution<size_t> pick(0, block.brainyTemplates.size() - 1);
      figure = block.brainyTemplates[pick(random)];
    }
  }
  // Comes before the null check, so a missing prefab leaves the block without a figure instead of
  // keeping the one from an earlier level.
  RemoveBrainy();
  if (!figure) {
    // Logged and not thrown, so PrepareLexicalIQ still completes and the menu waiting for it can
    // go on with the texts already set.
    engine::core::Log::Exception(std::make_exception_ptr(
        Brovik::Common::ArgumentOutOfRangeException("levelIndex", "No lexical IQ figure for this level")));
    return;
  }
  engine::scene::GameObject& made = engine::scene::Instantiate(*figure, *block.brainyContainer);
  currentBrainy = &made;
  std::vector<engine::scene::SpriteRenderer*> found;
  made.GetComponentsInChildren(found, true);
  brainySpriteRenders.assign(found.begin(), found.end());
}

// Works with or without a figure, so repeated menu states do no harm. Clearing the renderers also
// makes visibility signals ignored, and keeps a fade in that is still running from showing the
// particles, until the next figure is made.
void LexicalIQEndGameMenuContainerController::RemoveBrainy() {
  if (auto* figure = currentBrainy.Get()) figure->GetScene().Destroy(*figure);
  currentBrainy = nullptr;
  brainySpriteRenders.clear();
  if (auto* particles = exposer->brainyParticleContainer.Get()) particles->SetActive(false);
}

Task<> LexicalIQEndGameMenuContainerController::FadeInBrainyTask(bool fadeIn, CancellationToken token) {
  // A fade in runs from 0 to 1 and a fade out from 1 to 0.
  const float end = fadeIn ? 1.0f : 0.0f;
  // A fade always runs the whole way, whatever the alpha was.
  const float start = 1.0f - end;
  if (!fadeIn) {
    if (auto* particles = exposer->brainyParticleContainer.Get()) particles->SetActive(false);
  }
  engine::tween::Tween tween =
      tweens->Value(start, end, engine::core::Seconds(0.5), [this](float value) { SetBrainyAlpha(value); });
  // A cancelled fade has jumped to its end; the particles still follow it.
  co_await engine::tasks::SuppressCancellationThrow(
      engine::tween::AwaitForComplete(tween, engine::tween::TweenCancelBehaviour::CompleteAndCancelAwait, token));
  // Looked up again after the wait, because the particle object or the figure may have gone while
  // the fade ran.
  auto* particles = exposer->brainyParticleContainer.Get();
  if (fadeIn && particles && !brainySpriteRenders.empty()) particles->SetActive(true);
}

// Changes the alpha alone and keeps the red, green and blue of each sprite. Renderers that no
// longer exist are skipped.
void LexicalIQEndGameMenuContainerController::SetBrainyAlpha(float alpha) {
  for (const auto& renderer : brainySpriteRenders) {
    if (auto* live = renderer.Get()) {
      engine::core::Color color = live->GetColor();
      color.a = alpha;
      live->SetColor(color);
    }
  }
}

}  // namespace Lettora::Scripts::Runtime::LexicalIQ
