/*
 * Turns bonus words found in classic levels into stars and shows the progress on a dial. Words
 * raise a count kept in the preferences; each step of the dial compares it with the price of a
 * star. A full dial takes the price off the count, fills up, plays the star timelines and steps
 * again, until the rest is below the price and is merely drawn. While a star is being shown a flag
 * in the play state is raised, and a delayed fail-safe lowers it if nothing else does.
 */
#include "board/generation/bonus_stars.h"

#include <cmath>

#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "engine/tasks/waits.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Proto {

namespace {

constexpr const char* kNeededKey = "game_bonus_word_count_needed_to_unlock_star";
constexpr const char* kNeededOnBoostKey = "game_bonus_word_count_needed_to_unlock_star_on_star_boost";
// One degree short of a whole turn; -360 would name the same rotation as 0. Half progress turns
// the particles to -179.5.
constexpr float kFullTurnDegrees = -359.f;

bool IsDaily(const DataOrientedLetterSolverScript& board) {
  return board.Level().currentLevelConfiguration &&
         board.Level().currentLevelConfiguration->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle;
}
bool IsClassic(const DataOrientedLetterSolverScript& board) {
  return board.Level().currentLevelConfiguration &&
         board.Level().currentLevelConfiguration->LevelType() == Common::LevelConfig::LevelType::Classic;
}

// Cancellation ends the wait silently: end is called only when the full delay has run. The
// parameters are taken by value because the coroutine outlives the call that started it.
engine::tasks::Task<> EndWaitAfter(std::function<void()> end, engine::tasks::CancellationToken token) {
  try {
    co_await engine::tasks::Delay(BonusStars::kFailSafeSeconds, token);
  } catch (const engine::tasks::OperationCanceledException&) {
    co_return;
  }
  end();
}

}  // namespace

BonusWordsCount::BonusWordsCount(std::shared_ptr<engine::io::IPreferences> preferences_,
                                 std::function<std::string()> language_)
    : preferences(std::move(preferences_)), language(std::move(language_)) {}

// Reading can write: the first read under a key stores a 0 and saves it. The key is built from the
// language at the moment of the call, so a change of language takes effect at once.
int32_t BonusWordsCount::Get() const {
  const auto key = Key(language());
  if (!preferences->HasKey(key)) {
    preferences->SetInt(key, 0);
    preferences->Save();
  }
  return preferences->GetInt(key, 0);
}

void BonusWordsCount::Set(int32_t value) const {
  const auto key = Key(language());
  if (!preferences->HasKey(key)) preferences->SetInt(key, 0);
  preferences->SetInt(key, value);
  preferences->Save();
}

// Whole stars first, the words left over second: 17 words at 5 per star give 3 and 2. A price
// below 1 gives no star, which also keeps a zero out of the division.
BonusStarConversion ConvertBonusWordsToStars(int32_t count, int32_t perStar) {
  if (perStar < 1 || count < perStar) return {0, count};
  return {count / perStar, count % perStar};
}

BonusStars::BonusStars(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config_,
                       std::shared_ptr<engine::io::IPreferences> preferences, std::function<std::string()> language)
    : config(std::move(config_)), count(std::move(preferences), std::move(language)) {}

BonusStars::~BonusStars() = default;

// Asked anew at each step, since a boost can start or end between two stars.
int32_t BonusStars::GetInGameBonusWordsCountNeededToUnlockStar(const DataOrientedLetterSolverScript& board) const {
  const auto& discounts = board.GetServices().timedDiscounts;
  const bool boost = discounts && discounts->BonusWordStarBoost().Value().Active;
  return config->GetIntValue(boost ? kNeededOnBoostKey : kNeededKey);
}

float BonusStars::GetProgressTowardsNextStarFromBonusWordsAndNotify(DataOrientedLetterSolverScript& board) const {
  const int32_t n = GetInGameBonusWordsCountNeededToUnlockStar(board);
  const int32_t c = count.Get();
  // The returned ratio may pass 1, which is how the caller sees a full dial, while listeners get
  // the fraction: 7 words at 5 give 1.4 back and 0.4 in the signal. A price of 0 or less gives 0,
  // so no star can follow.
  const float ratio = n > 0 ? static_cast<float>(c) / static_cast<float>(n) : 0.f;
  board.Streams().bonusWordsProgressTowardsNextStarSubject.OnNext(
      BonusWordsProgressTowardsNextStarSignal{ratio - std::floor(ratio), c, n});
  return ratio;
}

// The count goes up without looking whether the word was already in the set, so callers must pass
// new words only. Outside classic levels the word is listed but not counted.
void BonusStars::AddBonusWordFoundToHashSetAndNotifyIt(DataOrientedLetterSolverScript& board, const std::string& word,
                                                       bool withVibrations, bool incrementBonusWordFoundCount) const {
  (void)withVibrations;  // the light vibration and the sound belong to the swipe handling's feedback
  board.MutableLevel().bonusWordsFound.insert(word);
  if (incrementBonusWordFoundCount && IsClassic(board)) count.Set(count.Get() + 1);
  board.Streams().bonusWordFoundSubject.OnNext(BonusWordFoundSignal{board.Level().bonusWordsFound});
}

// Empties the level's list; the stored count towards the next star stays.
void BonusStars::ClearBonusWordFoundHashSetAndNotifyIt(DataOrientedLetterSolverScript& board) const {
  board.MutableLevel().bonusWordsFound.clear();
  board.Streams().bonusWordClearedSubject.OnNext({});
}

void BonusStars::UpdateProgressOfStarGainFromBonusWord(DataOrientedLetterSolverScript& board) {
  auto& level = board.MutableLevel();
  const auto& refs = board.Refs();
  auto& tweens = *board.GetServices().tweens;
  if (auto* text = refs.bonusWordsFoundText.Get()) tweens.Complete(&text->GetGameObject().GetTransform());
  if (auto* image = refs.bonusWordsImage.Get()) tweens.Complete(&image->GetGameObject().GetTransform());

  float progress = 0;
  if (!IsDaily(board) && IsClassic(board)) {
    progress = GetProgressTowardsNextStarFromBonusWordsAndNotify(board);
    // One star per pass. With 12 words at 5 the ratio is 2.4, then 1.4 after the first star and
    // 0.4 after the second, which is drawn as the rest. Reaching 1 implies a price above 0, so
    // each pass lowers the count and the passes come to an end.
    if (progress >= 1) {
      const int32_t n = GetInGameBonusWordsCountNeededToUnlockStar(board);
      SetWaitingForStarBonusFullCompletionWithFailsafe(board);
      level.currentGridBonusWordsAlreadyConsumedForStarGainCount += n;
      level.currentGridStarsGainFromBonusWords += 1;
      board.Streams().bonusWordBarCompletedSubject.OnNext({});
      level.previousBonusProgressToNextStar = progress;
      count.Set(count.Get() - n);
      auto* dial = refs.bonusWordCountToNextStarImage.Get();
      if (!dial) {
        OnDialFull(board);
        return;
      }
      tweens.Complete(dial);
      if (auto* particles = refs.bonusWordCountToNextStarParticleSystem.Get()) particles->Play();
      const double fill = refs.bonusWordCountToNextStarAnimationFillCircleTime;
      if (auto* particles = refs.bonusWordCountToNextStarParticleSystem.Get()) {
        auto& t = particles->GetGameObject().GetTransform();
        tweens.To([&t] { return t.LocalEulerAngles(); }, [&t](engine::core::Vector3 v) { t.SetLocalEulerAngles(v); },
                  engine::core::Vector3{0, 0, kFullTurnDegrees}, fill)
            .SetTarget(&t);
      }
      // The token of this level is kept, so a fill that ends after its level was cancelled does
      // not go on to play the star.
      const auto token = board.LevelToken();
      tweens.To([dial] { return dial->FillAmount(); }, [dial](float v) { dial->SetFillAmount(v); }, 1.f, fill)
          .SetTarget(dial)
          .OnComplete([this, &board, token] {
            if (!token.IsCancellationRequested()) OnDialFull(board);
          });
      return;
    }
  }
  DrawDial(board, progress);
}

void BonusStars::OnDialFull(DataOrientedLetterSolverScript& board) {
  auto& level = board.MutableLevel();
  const auto& refs = board.Refs();
  if (auto* particles = refs.bonusWordCountToNextStarParticleSystem.Get()) particles->Stop();
  // Starts the fail-safe afresh, so the time spent filling the dial is not taken from the star
  // timeline's.
  SetWaitingForStarBonusFullCompletionWithFailsafe(board);
  if (auto* director = refs.addStarFromBonusCompletionDirector.Get()) {
    director->Stop();
    director->SetTime(0);
    director->Play();
  }
  if (!level.firstStarWon) {
    level.firstStarWon = true;
    if (auto* director = refs.firstStarWonDirector.Get()) director->Play();
  }
  if (auto* director = refs.congratulationsDirector.Get()) director->Play();
  if (auto* particles = refs.bonusWordCountToNextStarParticleSystem.Get()) {
    particles->GetGameObject().GetTransform().SetLocalEulerAngles({0, 0, 0});
  }
  // The remembered progress and the dial go back to 0 together before the next pass, so a rest of
  // 0 finds nothing to draw and a rest of 0.4 fills up from empty.
  level.previousBonusProgressToNextStar = 0;
  if (auto* dial = refs.bonusWordCountToNextStarImage.Get()) dial->SetFillAmount(0);
  UpdateProgressOfStarGainFromBonusWord(board);
}

void BonusStars::DrawDial(DataOrientedLetterSolverScript& board, float progress) {
  const auto& refs = board.Refs();
  if (std::fabs(progress - board.Level().previousBonusProgressToNextStar) < kUnchangedProgress) return;
  board.MutableLevel().previousBonusProgressToNextStar = progress;
  auto* dial = refs.bonusWordCountToNextStarImage.Get();
  if (!dial) return;
  auto& tweens = *board.GetServices().tweens;
  tweens.Complete(dial);
  const double fill = refs.bonusWordCountToNextStarAnimationFillCircleTime;
  auto* particles = refs.bonusWordCountToNextStarParticleSystem.Get();
  if (particles) {
    particles->Play();
    auto& t = particles->GetGameObject().GetTransform();
    tweens.To([&t] { return t.LocalEulerAngles(); }, [&t](engine::core::Vector3 v) { t.SetLocalEulerAngles(v); },
              engine::core::Vector3{0, 0, progress * kFullTurnDegrees}, fill)
        .SetTarget(&t);
  }
  tweens.To([dial] { return dial->FillAmount(); }, [dial](float v) { dial->SetFillAmount(v); }, progress, fill)
      .SetTarget(dial)
      .OnComplete([particles] {
        if (particles) particles->Stop();
      });
}

void BonusStars::SetWaitingForStarBonusFullCompletionWithFailsafe(DataOrientedLetterSolverScript& board) {
  auto& subject = board.Streams().failSafeBonusStarFoundAnimationSubject;
  subject.OnNext({});  // ends a running fail-safe
  board.MutablePlay().waitingForStarBonusFullConsumption = true;
  auto source = std::make_shared<engine::tasks::CancellationTokenSource>(
      engine::tasks::CancellationTokenSource::CreateLinkedTokenSource(board.LevelToken()));
  // Subscribed after the signal above, which would otherwise cancel this new wait at once. The
  // source is linked to the level's token, so cancelling the level also ends the wait.
  failSafe.Set(subject.Subscribe([source](engine::rx::Unit) { source->Cancel(); }));
  EndWaitAfter([this, &board] { InformAddStarFromBonusTimeLineFullCompleted(board); }, source->Token()).Forget();
}

// The signal cancels a delay still pending, so that delay cannot later clear the flag raised for
// another star.
void BonusStars::InformAddStarFromBonusTimeLineFullCompleted(DataOrientedLetterSolverScript& board) {
  board.Streams().failSafeBonusStarFoundAnimationSubject.OnNext({});
  board.MutablePlay().waitingForStarBonusFullConsumption = false;
}

}  // namespace Lettora::Scripts::Runtime::Proto
