/*
 * Builds the letter grid of a level and brings it onto the board, either from scratch at a level
 * start (restart) or as a reshuffle that places the current words again in the present grid size.
 * The set-up fills the word buffers, a worker thread searches for a placement on a shared Work
 * record, and the main thread polls that record, retrying with a new seed until the words fit. The
 * result becomes cells, camera framing, the word list and the entry animations; EndGeneration then
 * publishes the figures. The steps pass data on through the board's grid, level and play state, so
 * their order matters.
 */
#include "board/generation/generation_level_parts.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <map>

#include "board/dictionary/utf8.h"
#include "board/generator/generate_job.h"
#include "board/generator/xorshift.h"
#include "board/state/busy_rules.h"
#include "engine/core/date_format.h"
#include "engine/core/log.h"
#include "engine/core/thread_pool.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/tasks/waits.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Proto {

namespace {

using engine::core::Vector3;

// Counted in real time, so the wait for the menu in GenerateGrid can end even while game time
// stands still.
constexpr double kMenuOpenPollRealSeconds = 0.1;
constexpr double kShuffleMoveSeconds = 0.4;
// Longer than kShuffleMoveSeconds (0.5 s against 0.4 s), so the slides have ended before the old
// cells are destroyed.
constexpr double kShuffleSettleSeconds = 0.5;
constexpr double kRiseSeconds = 2.0;
// The last wait of a level start is the longest delay plus this time. It covers the rise too, as
// long as kRiseSeconds is not the longer of the two.
constexpr double kFadeInSeconds = 2.0;
constexpr double kBackgroundFadeSeconds = 1.0;
constexpr double kWordTileGrowSeconds = 0.25;
// Seconds between the starts of two neighbouring tiles of the word list. The rank runs on across
// lines, so the tile of rank 20 starts to grow after 0.4 s.
constexpr double kWordTileStagger = 0.02;

/// How far a rising cell has swayed and tilted at progress k of its rise: nothing at the start and at the
/// end, all of it halfway.
constexpr float EntrySwell(float k) { return 4 * k * (1 - k); }

// Changes the letters a to z alone, byte by byte: 'a' (97) becomes 'A' (65). The bytes of a
// multi-byte UTF-8 character lie outside that range and pass unchanged, so the length stays the
// same and the text stays valid.
std::string AsciiUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

std::string Utf8Of(char16_t c) {
  std::string out;
  Board::AppendUtf8(out, c);
  return out;
}

// False when there are no debug values. When true, row 0 of a search result is drawn at the top of
// the board instead of the bottom. The slide targets of a reshuffle and FillCells both flip rows
// by it and must agree, or letters would jump when the new cells replace the old.
bool TopDown(const DataOrientedLetterSolverScript& board) {
  const auto& debug = board.GetServices().debugValues;
  return debug && debug->TopDown().Value().TopDown;
}

bool IsDailyLevel(const DataOrientedLetterSolverScript& board) {
  return board.Level().currentLevelConfiguration &&
         board.Level().currentLevelConfiguration->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle;
}

// Corner 0 to corner 1 runs up the left side and corner 1 to corner 2 along the top, so these two
// helpers measure a rectangle that is not rotated.
float WorldHeight(const engine::scene::RectTransform& rect) {
  const auto c = rect.GetWorldCorners();
  return c[1].y - c[0].y;
}
float WorldWidth(const engine::scene::RectTransform& rect) {
  const auto c = rect.GetWorldCorners();
  return c[2].x - c[1].x;
}

}  // namespace

/// Everything one generation attempt reads and writes, shared with the worker
/// so a generation abandoned by a new level never frees what the job uses.
struct GenerationLevelParts::Work {
  // Its outcome lands in result, resultIds and used below, so the main thread must leave those
  // alone while a worker runs the job.
  GenerateJob job;
  std::vector<char16_t> words;
  std::vector<int32_t> lengths, starts;
  std::vector<int32_t> totalReversed, reversedAtStart, playableAtStart;
  // One UTF-16 unit per grid cell, row after row from index 0; 0 marks an empty cell and '$' a
  // coin.
  std::vector<char16_t> result;
  std::vector<int32_t> resultIds;
  // One entry per placed word. An attempt has succeeded when it holds as many entries as there are
  // words.
  std::vector<IdOrientationAndDirection> used;
  // Set by the worker once the result is written; polled by the main thread. The worker holds
  // this record and nothing else, so a game closed mid-search is never torn down on it.
  std::atomic<bool> done = false;
  std::exception_ptr error;
};

// The stars are built from the member deps, because the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so deps must stay declared before
// stars.
GenerationLevelParts::GenerationLevelParts(Dependencies dependencies)
    : deps(std::move(dependencies)), stars(deps.config, deps.preferences, deps.language) {}

GenerationLevelParts::~GenerationLevelParts() = default;

// ---- configuration

bool GenerationLevelParts::IsTutorialGamePlayEnabled(const DataOrientedLetterSolverScript& board) {
  // Needs both the level number 1 and the Classic type, so a daily puzzle numbered 1 is generated
  // as a normal level.
  const auto& level = board.Level();
  return level.currentLevel == 1 && level.currentLevelConfiguration &&
         level.currentLevelConfiguration->LevelType() == Common::LevelConfig::LevelType::Classic;
}

// A value for the current language wins over the general one. With the language "en_US" the key
// "k" is looked up as "k_en_US", and plain "k" is used when that has no value.
std::string GenerationLevelParts::GetLocalizedDefaultKeyOrDefault(const std::string& key) const {
  const auto localized = key + "_" + deps.language();
  return deps.config->HasStringValue(localized) ? localized : key;
}

GridConstraintOnEachNumberOfWords GenerationLevelParts::GetGridGenerationPlayableWordsAtStartCountConstraint() const {
  return GridConstraintOnEachNumberOfWords::Parse(
      deps.config->GetStringValue(GetLocalizedDefaultKeyOrDefault(kPlayableAtStartKey)));
}
GridConstraintOnEachNumberOfWords GenerationLevelParts::GetGridGenerationTotalReversedWordsCountConstraint() const {
  return GridConstraintOnEachNumberOfWords::Parse(
      deps.config->GetStringValue(GetLocalizedDefaultKeyOrDefault(kTotalReversedKey)));
}
GridConstraintOnEachNumberOfWords
GenerationLevelParts::GetGridGenerationReversedPlayableWordsAtStartCountConstraint() const {
  return GridConstraintOnEachNumberOfWords::Parse(
      deps.config->GetStringValue(GetLocalizedDefaultKeyOrDefault(kReversedAtStartKey)));
}

// ---- the seams

void GenerationLevelParts::ContinueGridGeneration(DataOrientedLetterSolverScript& board) {
  // The enter timeline has played: the set-up of a restart runs here, then the search.
  SetUpRestart(board);
  // The set-up has already filled the word buffers and the grid size, which is why a restart
  // enters at the continuation and skips GenerateGrid. The task is not awaited; the level's token
  // is what stops it.
  GenerateGridContinuation(board, true, board.LevelToken()).Forget();
}

void GenerationLevelParts::RegenerateWithoutRestart(DataOrientedLetterSolverScript& board) {
  GenerateGrid(board, false, board.LevelToken()).Forget();
}

void GenerationLevelParts::UpdateProgressOfStarGainFromBonusWord(DataOrientedLetterSolverScript& board) {
  stars.UpdateProgressOfStarGainFromBonusWord(board);
}

void GenerationLevelParts::InformAddStarFromBonusTimeLineFullCompleted(DataOrientedLetterSolverScript& board) {
  stars.InformAddStarFromBonusTimeLineFullCompleted(board);
}

// ---- set-up

void GenerationLevelParts::SetHeaderTexts(DataOrientedLetterSolverScript& board) const {
  // A daily puzzle gets an empty header, its date object switched on and the sub-theme disabled;
  // other levels get the reverse. Without a localise function the bare key is shown, and without
  // formatDate the day falls back to a plain numeric form.
  const auto& refs = board.Refs();
  const bool daily = IsDailyLevel(board);
  if (auto* text = refs.levelNumberAndTheme.Get()) {
    std::string header;
    if (!daily && board.Level().currentLevelConfiguration) {
      const std::string key = "InGame_Header_Level_Text";
      const std::vector<std::string> parameters{std::to_string(board.Level().currentLevelConfiguration->LevelIndex())};
      header = localise ? localise(key, parameters) : key;
    }
    text->SetText(header);
  }
  if (auto* date = refs.dailyPuzzleDate.Get()) date->SetActive(daily);
  const auto& level = board.Level().currentLevelConfiguration;
  if (auto* subTheme = refs.levelSubTheme.Get()) {
    subTheme->SetEnabled(!daily);
    if (!daily) {
      const auto& data = level ? level->LevelConfigData() : nullptr;
      subTheme->SetText(data ? data->SubTheme() : std::string());
    }
  }
  if (auto* day = refs.dailyPuzzleDay.Get(); day && daily && level) {
    day->SetText(formatDate ? formatDate(level->Date()) : engine::core::FormatDateTime(level->Date(), "yyyy-MM-dd"));
  }
}

// For a level that is not daily the text is read back from the header labels, so SetHeaderTexts
// has to run first or the breadcrumb would carry the previous level's names.
std::string GenerationLevelParts::EnterLevelBreadcrumb(const DataOrientedLetterSolverScript& board, bool restart) {
  const auto& level = board.Level();
  const auto& refs = board.Refs();
  const std::string id = level.currentLevelConfiguration ? level.currentLevelConfiguration->Id() : std::string();
  const std::string restarted = restart ? "True" : "False";
  if (IsDailyLevel(board) && level.currentLevelConfiguration) {
    return "Gameplay EnterLevel daily puzzle grid: " + std::to_string(level.currentLevel) + " - " +
           engine::core::FormatDateTime(level.currentLevelConfiguration->Date(), "dd/MM/yyyy") + " - " + id +
           " - restart : " + restarted;
  }
  const auto textOf = [](const engine::scene::Ref<engine::scene::Text>& text) {
    return text.Get() ? text.Get()->GetText() : std::string();
  };
  return "Gameplay EnterLevel grid: " + std::to_string(level.currentLevel) + " - " + textOf(refs.levelNumberAndTheme) +
         " - " + textOf(refs.levelSubTheme) + " - " + id + " - restart : " + restarted;
}

// Closes the running moment before it opens the next, so at most one is open. A reshuffle measures
// under its own name: "GamePlay_SetupCont_01" becomes "GamePlay_SetupCont_01_no_restart".
void GenerationLevelParts::NextMoment(const char* name, bool restart) {
  EndMoment();
  if (!deps.performance) return;
  runningMoment = restart ? std::string(name) : std::string(name) + "_no_restart";
  deps.performance->StartMoment(runningMoment);
}

// May be called when nothing runs: an empty name means no open moment. The exits of the generation
// can therefore call it without checking.
void GenerationLevelParts::EndMoment() {
  if (runningMoment.empty()) return;
  if (deps.performance) deps.performance->EndMoment(runningMoment);
  runningMoment.clear();
}

// Brings the level, grid and play state back to a fresh start and ends with the word buffers the
// search reads. It runs without a wait from start to end, so the continuation finds the state
// complete.
void GenerationLevelParts::SetUpRestart(DataOrientedLetterSolverScript& board) {
  NextMoment("GamePlay_Setup_01", true);
  auto& level = board.MutableLevel();
  auto& grid = board.MutableGrid();
  auto& play = board.MutablePlay();
  const auto& refs = board.Refs();
  generating = true;
  play.loadingNextLevelPreviousValue = false;  // a level opens to play when its generation ends
  play.loadingNextLevel = true;
  level.loadedFromDisk = false;
  level.coinsFound = 0;
  const auto& data = level.currentLevelConfiguration ? level.currentLevelConfiguration->LevelConfigData() : nullptr;
  // A tutorial grid cannot hold coins: with any, its search would never complete.
  level.coinsToFind = data && !IsTutorialGamePlayEnabled(board) ? data->TreasureAmount() : 0;

  // Without a zone the ratio is 1, a square; a zone of no width gives 1 as well instead of a
  // division by zero.
  float zoneHeight = 1, zoneWidth = 1;
  if (auto* zone = refs.wordsZone.Get()) {
    zoneHeight = WorldHeight(*zone);
    zoneWidth = WorldWidth(*zone);
  }
  grid.currentGameZoneRatio = zoneWidth > 0 ? zoneHeight / zoneWidth : 1.f;
  int32_t longest = 0;
  // Measured in UTF-16 units, because a grid cell holds one such unit.
  for (const auto& w : level.managedWords) longest = std::max(longest, static_cast<int32_t>(Board::Utf16Length(w)));
  const auto size = ComputeGridSize(static_cast<int32_t>(level.managedWords.size()), longest,
                                    grid.currentGameZoneRatio, IsTutorialGamePlayEnabled(board));
  grid.gridWidth = size.width;
  grid.gridHeight = size.height;
  firstAttemptGridSize = size;

  level.firstStarWon = false;
  play.waitingForConsumption = 0;
  play.waitingForCoinConsumption = 0;
  level.previousBonusProgressToNextStar = 0;
  // The dial and the fade background start from nothing here; the star update and
  // PlayEntryAnimations bring them up again later.
  if (auto* dial = refs.bonusWordCountToNextStarImage.Get()) dial->SetFillAmount(0);
  if (auto* particles = refs.bonusWordCountToNextStarParticleSystem.Get()) {
    particles->Stop();
    particles->GetGameObject().GetTransform().SetLocalEulerAngles({0, 0, 0});
  }
  if (auto* fade = refs.cellsFadeBackgroundSprite.Get()) {
    fade->GetGameObject().GetTransform().SetLocalScale({0, 0, 0});
    fade->SetColor({1, 1, 1, 0});
  }
  SetHeaderTexts(board);

  level.currentGridWords = level.managedWords;
  level.currentGridIds.clear();
  // At a start the id of a word is its index in managedWords. The search reports words by their
  // index in the buffers, which are filled from the same list, so both numberings agree.
  for (int32_t i = 0; i < static_cast<int32_t>(level.managedWords.size()); ++i) level.currentGridIds.push_back(i);
  level.wordsFound.clear();
  stars.ClearBonusWordFoundHashSetAndNotifyIt(board);
  level.currentGridStarsGainFromBonusWords = 0;
  level.currentGridBonusWordsAlreadyConsumedForStarGainCount = 0;
  level.currentLevelLevelStarsFound.SetValue(0);
  if (auto* text = refs.bonusWordsFoundText.Get()) text->SetText("0");
  grid.lineDic.clear();
  grid.columnDic.clear();
  play.nextSolvableWordsIds.clear();
  // One empty entry per word of the level, so the list can be indexed by word id.
  play.nextSolvableWordsExposer.assign(level.managedWords.size(), {});

  const std::string breadcrumb = EnterLevelBreadcrumb(board, true);
  engine::core::Log::Info(breadcrumb);
  if (deps.performance) deps.performance->AddBreadcrumb(breadcrumb);

  auto& scene = board.GetScene();
  // The objects are destroyed before the lists are cleared, since these lists are how the old
  // cells, word tiles and marks are reached here. References that have already lost their object
  // are skipped.
  for (auto& cell : grid.chars) {
    if (auto* c = cell.Get()) scene.Destroy(c->GetGameObject());
  }
  for (auto& line : grid.charsFound) {
    for (auto& cell : line) {
      if (auto* c = cell.Get()) scene.Destroy(c->GetGameObject());
    }
  }
  for (auto& mark : grid.wordFoundCompleteExposers) {
    if (auto* m = mark.Get()) scene.Destroy(*m);
  }
  grid.chars.clear();
  grid.charsFound.clear();
  grid.wordFoundCompleteExposers.clear();
  // Reads currentGridWords, so it has to come after that list has been reset above. The
  // continuation takes its word count from wordsLength, filled here.
  FakeWordFiller(level.currentGridWords, grid.words, grid.wordsLength, grid.wordsStartIndex, grid.wordsUsedIndices);
}

engine::tasks::Task<> GenerationLevelParts::GenerateGrid(DataOrientedLetterSolverScript& board, bool restart,
                                                         engine::tasks::CancellationToken token) {
  auto& play = board.MutablePlay();
  // A reshuffle: the words still to find, placed again in the current grid.
  NextMoment("GamePlay_Setup_01", restart);
  generating = true;
  // Kept for EndGeneration, which puts it back: a board that was open to play opens again after
  // the reshuffle, and one that was locked stays locked. It must be read before the next line sets
  // the flag.
  play.loadingNextLevelPreviousValue = play.loadingNextLevel;
  play.loadingNextLevel = true;
  board.MutableLevel().loadedFromDisk = false;
  auto& grid = board.MutableGrid();
  FakeWordFiller(board.Level().currentGridWords, grid.words, grid.wordsLength, grid.wordsStartIndex,
                 grid.wordsUsedIndices);
  EndMoment();  // the wait for the menu is not the set-up's
  try {
    const auto& s = board.GetServices();
    // Goes on when the in-game menu has settled and, at the same time, no popup is open or moving.
    // A new level cancels the token, and the reshuffle then ends before any search is started.
    while (!(IsInGameMenuSettled(s.currentMenuStateController->CurrentMenuState().Value()) &&
             s.popupController->CurrentPopupState().Value().TransitionState ==
                 ::Popups::PopupTransitionState::Closed)) {
      co_await engine::tasks::Delay(kMenuOpenPollRealSeconds, engine::core::TimeKind::Real, token);
    }
  } catch (const engine::tasks::OperationCanceledException&) {
    generating = false;
    co_return;
  }
  co_await GenerateGridContinuation(board, false, token);
}

// Resets the record and the job completely before an attempt, so nothing of a failed attempt
// carries over. The job is tied to the vectors of the record, which therefore have to get their
// final size before the job is filled in.
void GenerationLevelParts::FillInput(DataOrientedLetterSolverScript& board, Work& w, bool restart) const {
  const auto& level = board.Level();
  const auto& grid = board.Grid();
  const int32_t count = static_cast<int32_t>(grid.wordsLength.size());
  w.words.assign(grid.words.begin(), grid.words.end());
  w.lengths.assign(grid.wordsLength.begin(), grid.wordsLength.end());
  w.starts.assign(grid.wordsStartIndex.begin(), grid.wordsStartIndex.end());
  // The constraints are fitted to the words being placed now; on a reshuffle that is the current
  // word list and not the level's full one.
  FitConstraintToWordCount(totalReversed.Constraint(), count, kTotalReversedKey, w.totalReversed);
  FitConstraintToWordCount(reversedAtStart.Constraint(), count, kReversedAtStartKey, w.reversedAtStart);
  FitConstraintToWordCount(playableAtStart.Constraint(), count, kPlayableAtStartKey, w.playableAtStart);
  // A start searches in the roomy planned size, which is cropped afterwards. A reshuffle has to
  // fit into the cropped size already on screen, as neither the camera nor the word list is laid
  // out again.
  const int32_t width = restart ? grid.gridWidth : grid.actualWidth;
  const int32_t height = restart ? grid.gridHeight : grid.actualHeight;
  w.result.assign(static_cast<size_t>(width) * static_cast<size_t>(height), u'\0');
  w.resultIds.assign(w.result.size(), 0);
  w.used.clear();
  // Relaxed order is enough here: no worker runs on the record between two attempts, and the next
  // one starts after this store.
  w.done.store(false, std::memory_order_relaxed);
  w.error = nullptr;

  auto& job = w.job;
  job = GenerateJob{};
  job.IsGamePlayTutorial = board.Play().tutorialGamePlayEnabled;
  job.GridWidth = width;
  job.GridHeight = height;
  job.Words = w.words;
  job.WordsLength = w.lengths;
  job.WordsStartIndex = w.starts;
  job.TotalReversedWordsConstraint = w.totalReversed;
  job.TotalReversedWordsAtStartConstraint = w.reversedAtStart;
  job.PlayableWordsAtStartConstraint = w.playableAtStart;
  // Coins already found are not placed again: with 5 to find and 2 found, a reshuffle places 3. A
  // start has just reset coinsFound to 0 and places the full number.
  job.CoinsCount = level.coinsToFind - level.coinsFound;
  // Asked for at a normal level start alone; a tutorial grid and a reshuffle are accepted without
  // it.
  job.EnforcePlayableWordsAtStartConstraint = restart && !board.Play().tutorialGamePlayEnabled;
  job.Reversed = TopDown(board);
  job.RandomGen = XorShiftStep(level.currentSeed);
  job.FinalResult = w.result;
  job.FinalResultWordIds = w.resultIds;
  job.WordUsedIndices = &w.used;
}

// Searches on the worker until every word has a place, then turns the result into the board. A
// restart crops the grid, frames the cameras, lays out the word list and plays the entry; a
// reshuffle slides the old letters and replaces the cells. After a cancelled wait or a failed job
// it returns without calling EndGeneration.
engine::tasks::Task<> GenerationLevelParts::GenerateGridContinuation(DataOrientedLetterSolverScript& board,
                                                                     bool restart,
                                                                     engine::tasks::CancellationToken token) {
  auto& level = board.MutableLevel();
  auto& grid = board.MutableGrid();
  auto& play = board.MutablePlay();
  generating = true;
  NextMoment("GamePlay_SetupCont_01", restart);
  // Set before the first FillInput, which passes it to the job and lets it switch off a
  // constraint.
  play.tutorialGamePlayEnabled = IsTutorialGamePlayEnabled(board);
  play.mustShowEmbeddedTutorial = false;
  grid.wordsUsedIndices.clear();
  play.automaticGamePlayEnabled = false;
  play.wantToTriggerRevealWord = false;

  const auto loop = board.GetServices().loop;
  // Without a loop the clock counts as 0, so a seed can be made even then.
  auto clockSeed = [&loop] { return SeedFromClockSeconds(loop ? loop->GetClocks().UnscaledTime() : 0.0); };
  try {
    // Read in this order inside one try: if one cannot be read, it and those after it keep the
    // values of the previous generation, and the search goes on with them.
    playableAtStart = GetGridGenerationPlayableWordsAtStartCountConstraint();
    totalReversed = GetGridGenerationTotalReversedWordsCountConstraint();
    reversedAtStart = GetGridGenerationReversedPlayableWordsAtStartCountConstraint();
  } catch (const std::exception& e) {
    engine::core::Log::Error(std::string("Grid constraints unreadable: ") + e.what());
  }

  // One work record per generation: an abandoned one stays with its worker.
  work = std::make_shared<Work>();
  auto w = work;
  level.currentSeed = clockSeed();
  const size_t wordCount = grid.wordsLength.size();
  int32_t retries = 0;
  for (;;) {
    FillInput(board, *w, restart);
    engine::core::ThreadPool::Shared().Schedule([w] {
      try {
        w->job.Execute();
      } catch (...) {
        // The exception is carried to the main thread, which logs it. The done flag is set after a
        // failure too, or the main thread would go on polling.
        w->error = std::current_exception();
      }
      // Pairs with the acquire load in the wait below: once the main thread sees true, it also
      // sees the result, the ids, the placements and the error written before.
      w->done.store(true, std::memory_order_release);
    });
    try {
      // By reference: GCC 12 destroys a closure inside a co_await expression
      // twice, so a copied owner would drop the record's count early.
      co_await engine::tasks::WaitUntil([&w] { return w->done.load(std::memory_order_acquire); }, token);
    } catch (const engine::tasks::OperationCanceledException&) {
      generating = false;
      EndMoment();
      co_return;
    }
    if (w->error) {
      generating = false;
      EndMoment();
      engine::core::Log::Exception(w->error);
      co_return;
    }
    // The search may end with words left over. With 8 words, 7 placements are a failed attempt and
    // lead to a retry; 8 end the loop.
    if (w->used.size() == wordCount) break;
    ++retries;
    if (retries % kRetryWarningEvery == 0) {
      engine::core::Log::Warning("Grid generation of level " +
                                 (level.currentLevelConfiguration ? level.currentLevelConfiguration->Id()
                                                                  : std::string("?")) +
                                 " still retrying after " + std::to_string(retries) + " attempts");
    }
    // A start gives the next attempt one more column and row: 6 by 8 has grown to 9 by 11 after
    // three retries. The unused part is cropped later.
    if (restart) {
      grid.gridWidth += 1;
      grid.gridHeight += 1;
    }
    // The job's random state comes from this seed. On a reshuffle the grid does not grow, so the
    // new seed is what makes the next attempt differ from the failed one.
    level.currentSeed = NextRetrySeed(clockSeed(), level.currentSeed);
  }
  lastRetryCount = retries;
  NextMoment("GamePlay_SetupCont_02", restart);
  grid.wordsUsedIndices = w->used;

  // Lists the words from the last placed to the first. This has to happen here:
  // FrameCamerasAndLayOutWords sorts the placements later, and currentGridWords is reordered after
  // that, so the ids would no longer match its indexes.
  if (play.tutorialGamePlayEnabled) {
    level.tutorialGridWordsOrdered.clear();
    level.tutorialGridWordsOrderedIndexes.clear();
    for (auto it = grid.wordsUsedIndices.rbegin(); it != grid.wordsUsedIndices.rend(); ++it) {
      level.tutorialGridWordsOrdered.push_back(level.currentGridWords[static_cast<size_t>(it->id)]);
      level.tutorialGridWordsOrderedIndexes.push_back(it->id);
    }
  }
  if (loop) {
    // The automatic play waits its start delay on every level, not only when its settings change.
    const auto& debug = board.GetServices().debugValues;
    const float delay = debug ? debug->AutoplayConfig().Value().StartDelayInSeconds : 0.f;
    play.automaticGamePlayModeLastSelectedLetterDate = static_cast<float>(loop->GetClocks().Time()) + delay;
  }

  auto& tweens = *board.GetServices().tweens;
  if (!restart) {
    // C. The old letters slide to the cells of the new grid.
    std::vector<bool> matched(w->result.size(), false);
    const bool topDown = TopDown(board);
    bool moved = false;
    // Gives an old tile the first free cell of the new grid with the same letter. Old tiles A, B,
    // A and a new grid A, A, B send the first A to cell 0, B to cell 2 and the second A to cell 1.
    for (auto& ref : grid.chars) {
      auto* cell = ref.Get();
      if (!cell || cell->State() == LetterState::Deactivated) continue;
      auto* text = cell->text.Get();
      if (!text || text->GetText().empty()) continue;
      const std::string letter = AsciiUpper(text->GetText().substr(0, 1));
      for (size_t i = 0; i < w->result.size(); ++i) {
        // A cell that is taken is passed over, so two tiles with the same letter do not end up on
        // top of each other.
        if (matched[i] || w->result[i] == 0 || AsciiUpper(Utf8Of(w->result[i])) != letter) continue;
        matched[i] = true;
        // A reshuffle's result is actualWidth wide. With a width of 6, index 14 is column 2 of row
        // 2, and its x is 2 - 3 + 0.5 = -0.5, the position CreateCells will give the new cell.
        const int32_t column = static_cast<int32_t>(i) % grid.actualWidth;
        const int32_t row = static_cast<int32_t>(i) / grid.actualWidth;
        const float y = static_cast<float>(topDown ? grid.actualHeight - 1 - row : row);
        const Vector3 target{static_cast<float>(column) - grid.actualWidth * 0.5f + 0.5f,
                             y - grid.actualHeight * 0.5f + 0.5f, 0};
        auto& t = cell->GetGameObject().GetTransform();
        // Ends a tween still running on the tile, so the start position read next is where the
        // tile belongs and two moves do not compete.
        tweens.Complete(&t);
        const Vector3 from = t.LocalPosition();
        const float dx = target.x - from.x, dy = target.y - from.y, dz = target.z - from.z;
        // Compares the squared distance, so a shift below about 0.003 units counts as no move. The
        // result tells the callback whether the reshuffle changed anything to look at.
        if (dx * dx + dy * dy + dz * dz > 0.00001f) moved = true;
        engine::tween::LocalMove(tweens, t, target, kShuffleMoveSeconds);
        break;
      }
    }
    if (play.waitingForShuffleConsumption && shuffleRelaid) shuffleRelaid(board, moved);
    // Cleared whether or not a callback is set, so a reshuffle answers a waiting request once.
    play.waitingForShuffleConsumption = false;
    try {
      co_await engine::tasks::Delay(kShuffleSettleSeconds, token);
    } catch (const engine::tasks::OperationCanceledException&) {
      generating = false;
      EndMoment();
      co_return;
    }
    auto& scene = board.GetScene();
    // Tweens are completed before their cell is destroyed, so none goes on writing to a transform
    // that is gone.
    for (auto& ref : grid.chars) {
      if (auto* cell = ref.Get()) {
        tweens.Complete(&cell->GetGameObject().GetTransform());
        scene.Destroy(cell->GetGameObject());
      }
    }
    grid.chars.clear();
  }

  // D. Cells.
  NextMoment("GamePlay_SetupCont_03", restart);
  // Crops the planned grid to the part that holds letters. The cells, the camera size and the
  // layout below work with the actual size, so this comes first.
  if (restart) {
    int32_t highestColumn = 0, highestRow = 0;
    // The width is read from row 0 alone and relies on a used column having a letter there. If the
    // last letter of row 0 is in column 5, the actual width is 6.
    for (int32_t j = 0; j < grid.gridWidth; ++j) {
      if (w->result[static_cast<size_t>(j)] != 0) highestColumn = j;
    }
    // The height needs a look at the whole result. In a grid 8 wide, a letter at index 35 lies in
    // row 35 / 8 = 4, which makes the height at least 5.
    for (size_t i = 0; i < w->result.size(); ++i) {
      if (w->result[i] != 0) highestRow = std::max(highestRow, static_cast<int32_t>(i) / grid.gridWidth);
    }
    grid.actualWidth = highestColumn + 1;
    grid.actualHeight = highestRow + 1;
  }
  CreateCells(board);
  // Sorts the placements and looks words up by their old index, so it has to run before the lists
  // are reordered below. A reshuffle keeps the camera and the word tiles it has.
  if (restart) FrameCamerasAndLayOutWords(board);

  // E. Word order: the display's order at a start, the placement order after a reshuffle.
  std::vector<std::string> ordered;
  std::vector<int32_t> ids;
  // The ids index the old currentGridWords, so the new order is collected in separate lists and
  // swapped in afterwards. Overwriting in place would lose words still to be read.
  for (const auto& used : grid.wordsUsedIndices) {
    ordered.push_back(level.currentGridWords[static_cast<size_t>(used.id)]);
    ids.push_back(used.id);
  }
  level.currentGridWords = std::move(ordered);
  level.currentGridIds = std::move(ids);
  LetterExposer::GenerateColors(grid.wordsUsedIndices, loop ? static_cast<int64_t>(loop->GetClocks().Time() * 60) : 0);

  // F. Letters.
  FillCells(board, *w, restart);
  // lineDic is keyed by the upper-cased word, so two equal words share one entry and show up here
  // as a smaller count. The mismatch is logged and the level goes on.
  if (restart && grid.lineDic.size() != level.managedWords.size()) {
    engine::core::Log::Error("Something went wrong with generation \r\n managed words : " +
                             std::to_string(level.managedWords.size()) +
                             ", lineDic count : " + std::to_string(grid.lineDic.size()));
  }
  work.reset();

  // G.
  NextMoment("GamePlay_SetupCont_04", restart);
  if (restart) {
    if (level.currentLevelLevelStarsFound.Value() > 0 && !level.firstStarWon) {
      level.firstStarWon = true;
      if (auto* director = board.Refs().firstStarWonDirector.Get()) director->Play();
    }
    // Words carried over from earlier levels may already make a star, so the count is settled once
    // at the start, before the player has found a bonus word.
    stars.UpdateProgressOfStarGainFromBonusWord(board);
    // Receives the longest rise delay; FadeInCells raises it if one of its own delays is longer.
    // The wait after it thus lasts until the last cell has both risen and faded in.
    float longest = PlayEntryAnimations(board);
    NextMoment("GamePlay_SetupCont_05", restart);
    try {
      co_await engine::tasks::NextFrame(token);
      FadeInCells(board, longest);
      co_await engine::tasks::Delay(longest + kFadeInSeconds, token);
    } catch (const engine::tasks::OperationCanceledException&) {
      generating = false;
      EndMoment();
      co_return;
    }
  }
  NextMoment("GamePlay_SetupCont_06", restart);
  // Called after the entry animations, so play does not begin while tiles are still on their way.
  EndGeneration(board, restart);
  EndMoment();
}

// Makes one cell per place of the actual grid, row 0 at the bottom, in the order row * width +
// column. The cells stay deactivated until FillCells gives them letters. Needs the final actual
// size.
void GenerationLevelParts::CreateCells(DataOrientedLetterSolverScript& board) {
  auto& grid = board.MutableGrid();
  const auto& refs = board.Refs();
  // The list gets its full size before objects are made: a place without a container, template or
  // exposer stays null, and the loops over the grid skip it while the indexes stay right.
  grid.chars.assign(static_cast<size_t>(grid.actualWidth) * static_cast<size_t>(grid.actualHeight), nullptr);
  auto* container = refs.charsContainer.Get();
  if (!container || !refs.letterTemplate) return;
  for (int32_t i = 0; i < grid.actualHeight; ++i) {
    for (int32_t j = 0; j < grid.actualWidth; ++j) {
      auto& object = engine::scene::Instantiate(*refs.letterTemplate, container->GetTransform());
      auto* cell = object.GetComponent<LetterExposer>();
      // Centres the grid on its container: with a width of 4 the columns lie at -1.5, -0.5, 0.5
      // and 1.5.
      object.GetTransform().SetLocalPosition(
          {j - grid.actualWidth * 0.5f + 0.5f, i - grid.actualHeight * 0.5f + 0.5f, 0});
      if (!cell) continue;
      cell->letterRatio = grid.letterRatio;
      cell->SetState(LetterState::Deactivated);
      cell->x = j;
      cell->y = i;
      grid.chars[static_cast<size_t>(i * grid.actualWidth + j)] = cell;
    }
  }
}

// Sizes the camera so that the grid fits the words zone, then lays out the words to find in their
// own zone and makes their tiles. Along the way it sorts the placements and records the line and
// column of the words for the completion marks.
void GenerationLevelParts::FrameCamerasAndLayOutWords(DataOrientedLetterSolverScript& board) {
  auto& grid = board.MutableGrid();
  const auto& refs = board.Refs();
  auto* camera = refs.targetCamera.Get();
  auto* full = refs.fullScreenZone.Get();
  auto* zone = refs.wordsZone.Get();
  float v = 1, cameraY = 0, y = 0;
  if (camera && full && zone) {
    auto& cameraTransform = camera->GetGameObject().GetTransform();
    // The size and position before the change are stored first; PlayEntryAnimations works out the
    // same scale v from the stored size.
    grid.preLoadFromSaveOrthographicSize = camera->OrthographicSize();
    grid.preLoadTargetCameraTransformPos = cameraTransform.Position();
    cameraY = grid.preLoadTargetCameraTransformPos.y;
    // The share of the full screen the zone takes up, in height and in width. The lower limit
    // keeps a flat screen rectangle from causing a division by zero.
    const float hr = WorldHeight(*zone) / std::max(WorldHeight(*full), 1e-6f);
    const float wr = WorldWidth(*zone) / std::max(WorldWidth(*full), 1e-6f);
    const float aspect = camera->Aspect() > 0 ? camera->Aspect() : 1.f;
    // The orthographic size is half the visible height, and the more demanding direction decides.
    // For 8 rows in half the screen's height the view must be 16 high; 6 columns at aspect 0.5
    // over 0.9 of the width need about 13.3, so the size is 8.
    const float size = 0.5f * std::max(grid.actualHeight / hr, (grid.actualWidth / aspect) / wr);
    // How much the view grows against the size before: from 5 to 8 gives 1.6. World measures of
    // the zones were taken at the old size and are multiplied by this.
    v = grid.preLoadFromSaveOrthographicSize > 0 ? size / grid.preLoadFromSaveOrthographicSize : 1.f;
    const float s = TopDown(board) ? 1.f : -1.f;
    // The last part moves the camera against the zone's offset from the screen centre, so the
    // grid, centred on 0, appears in the zone. The first part is 0 when the height decided the
    // size; when the width did, it shifts the grid towards the side its rows start from. With size
    // 10 and a needed 8 it is (8 - 10) * 0.5 = -1, turned into +1 when rows start at the bottom.
    y = (grid.actualHeight / hr * 0.5f - size) * 0.5f * s - (zone->WorldCenter().y - full->WorldCenter().y) * v;
    camera->SetOrthographicSize(size);
    cameraTransform.SetPosition({0, y, -10});
    // The rack camera gets the same size and position, so both cameras show the same part of the
    // world.
    if (auto* rack = refs.bonusRackCamera.Get()) {
      rack->SetOrthographicSize(size);
      rack->GetGameObject().GetTransform().SetPosition({0, y, -10});
    }
  }

  auto* found = IsDailyLevel(board) ? refs.dailyFoundWordZone.Get() : refs.foundWordZone.Get();
  FoundWordsZone measures;
  // Without a found-word zone the measures keep their defaults.
  if (found) {
    measures.width = WorldWidth(*found) * v;
    measures.height = WorldHeight(*found) * v;
    measures.centreY = y + v * (found->WorldCenter().y - cameraY);
  }
  measures.spaceBetweenWords = refs.charsFoundSpaceRelativeSpaceBetweenWords;
  measures.spaceBetweenLines = refs.charsFoundSpaceRelativeSpaceBetweenLines;
  measures.ratioDelta = refs.charsDecrementDeltaForBestRatioDiscovery;
  measures.maxRatioAttempts = refs.charsMaxIterationCountForBestRatioDiscovery;

  const auto& gridWords = board.Level().currentGridWords;
  auto& placements = grid.wordsUsedIndices;
  // Orders the placements for display, which also sets the order of the word lists built
  // afterwards. A stable sort keeps equal words in the order of their placement.
  std::stable_sort(placements.begin(), placements.end(),
                   [&gridWords](const IdOrientationAndDirection& a, const IdOrientationAndDirection& b) {
                     return WordLengthAndLexicographicLess(gridWords[static_cast<size_t>(a.id)],
                                                           gridWords[static_cast<size_t>(b.id)]);
                   });
  std::vector<int32_t> orderedIds;
  for (const auto& used : grid.wordsUsedIndices) orderedIds.push_back(used.id);
  const auto layout = LayoutFoundWords(orderedIds, grid.wordsLength, measures);
  grid.letterRatio = layout.letterRatio;
  // CreateCells ran before the layout and gave the cells the previous ratio, so they are brought
  // up to date here.
  for (auto& ref : grid.chars) {
    if (auto* cell = ref.Get()) cell->letterRatio = grid.letterRatio;
  }

  auto* container = refs.charsFoundContainer.Get();
  grid.charsFound.clear();
  for (const auto& line : layout.lines) {
    // The row is added even when no tile can be made, so the line numbers kept in lineDic still
    // match the rows of charsFound.
    auto& row = grid.charsFound.emplace_back();
    if (!container || !refs.letterTemplate) continue;
    for (const auto& tile : line) {
      auto& object = engine::scene::Instantiate(*refs.letterTemplate, container->GetTransform());
      object.GetTransform().SetLocalPosition({tile.localX, tile.localY, 0});
      // The ratio says how many word tiles fit into one unit: at 2 a tile is half as large as a
      // grid cell.
      const float scale = 1.f / layout.letterRatio;
      object.GetTransform().SetLocalScale({scale, scale, scale});
      auto* cell = object.GetComponent<LetterExposer>();
      if (!cell) continue;
      cell->letterRatio = layout.letterRatio;
      cell->xWithSpace = tile.xWithSpace;
      cell->x = tile.column;
      cell->y = tile.line;
      cell->wordId = tile.wordId;
      // The words lie in one flat buffer. For a word that starts at index 3, letter 2 is
      // grid.words[5].
      const auto index = static_cast<size_t>(grid.wordsStartIndex[static_cast<size_t>(tile.wordId)] + tile.letter);
      if (auto* text = cell->text.Get()) text->SetText(AsciiUpper(Utf8Of(grid.words[index])));
      cell->SetState(LetterState::Uncovered);
      row.push_back(cell);
    }
  }
  for (const auto& place : layout.placed) {
    const auto word = AsciiUpper(board.Level().currentGridWords[static_cast<size_t>(place.wordId)]);
    // Keyed by the upper-cased word, the form PlayEntryAnimations looks up in wordsFound. An equal
    // word later in the layout replaces the earlier entry.
    grid.lineDic[word] = place.line;
    grid.columnDic[word] = place.column;
  }
}

// Copies the result into the cells, flipped when rows run from the top. It reads the record of the
// search, so it has to run before the cell states are used by the animations and figures.
void GenerationLevelParts::FillCells(DataOrientedLetterSolverScript& board, const Work& w, bool restart) {
  const auto& grid = board.Grid();
  const bool topDown = TopDown(board);
  // The result of a start is still as wide as the planned grid, although fewer columns are shown.
  // With 8 planned and 6 actual columns, column 2 of row 1 is at 2 + 1 * 8 = 10; a stride of 6
  // would read the wrong letter.
  const int32_t stride = restart ? grid.gridWidth : grid.actualWidth;
  for (int32_t i = 0; i < grid.actualHeight; ++i) {
    for (int32_t j = 0; j < grid.actualWidth; ++j) {
      auto* cell = grid.chars[static_cast<size_t>(i * grid.actualWidth + j)].Get();
      if (!cell) continue;
      // With the rows running from the top, a height of 6 gives the bottom cells (i = 0) row 5 of
      // the result.
      const int32_t t = topDown ? grid.actualHeight - 1 - i : i;
      const auto source = static_cast<size_t>(j + t * stride);
      const char16_t c = source < w.result.size() ? w.result[source] : u'\0';
      if (auto* text = cell->text.Get()) text->SetText(c == 0 ? std::string(" ") : AsciiUpper(Utf8Of(c)));
      cell->SetState(LetterState::Deactivated);
      // An empty cell also gets 0, which is a real word id as well, so the state and not the id
      // tells whether a cell holds a letter.
      cell->wordId = source < w.resultIds.size() ? w.resultIds[source] : 0;
      cell->hasCoin = c == u'$';
      // Set last, when the text, the word id and the coin flag are in place; an empty cell stays
      // deactivated.
      if (c != 0) cell->SetState(LetterState::Normal);
    }
  }
}

// Maps a whole-number draw onto the range and advances the animation's own random state. A draw of
// 4194304 is a quarter of the 2^24 steps, so the range -15 to 15 gives -7.5.
float GenerationLevelParts::RandomRange(float min, float max) {
  // A float holds whole numbers up to 2^24 exactly, so the draw is converted without rounding.
  constexpr int32_t kSteps = 1 << 24;
  const int32_t draw = XorShiftDraw(animationRandom, 0, kSteps);
  return min + (max - min) * (static_cast<float>(draw) / static_cast<float>(kSteps));
}

// Starts the background fades, the rise of the cells, the reveal of the word list and the
// completion marks, and returns the longest delay of the rise without its duration. It needs the
// new camera size, the filled cells and the laid-out words.
float GenerationLevelParts::PlayEntryAnimations(DataOrientedLetterSolverScript& board) {
  auto& grid = board.MutableGrid();
  const auto& refs = board.Refs();
  auto& tweens = *board.GetServices().tweens;
  // The added bit keeps the state from being 0, from which a xorshift generator could not move on.
  // Taking it from the level's seed makes the same seed give the same sequence of draws.
  animationRandom = board.Level().currentSeed | 1u;
  if (auto* fade = refs.cellsFadeBackgroundSprite.Get()) {
    auto& t = fade->GetGameObject().GetTransform();
    t.SetLocalPosition({0, grid.actualHeight * 0.5f + 0.25f, 10});
    // Multiplies the size set below. A grid of 6 by 8 gives a scale of 6.5 and a size of 1 by 8.5
    // / 6.5, which comes to 6.5 by 8.5 units: half a unit more than the grid in both directions.
    const float scale = grid.actualWidth + 0.5f;
    t.SetLocalScale({scale, scale, scale});
    // As tall as the grid with the same margin as at its sides: it ends above whatever is under the grid.
    fade->SetSize({1, (grid.actualHeight + 0.5f) / (grid.actualWidth + 0.5f)});
    engine::tween::Fade(tweens, *fade, 0.7f, kBackgroundFadeSeconds);
  }
  if (auto* image = refs.cellsFadeBackgroundBottomImage.Get()) {
    engine::tween::Fade(tweens, *image, 0.5f, kBackgroundFadeSeconds);
  }
  if (auto* image = refs.cellsFadeBackgroundBottomImageBottomSafeArea.Get()) {
    engine::tween::Fade(tweens, *image, 0.5f, kBackgroundFadeSeconds);
  }

  // Rise-in: the top row starts first.
  float longest = 0;
  const float cameraSize = refs.targetCamera.Get() ? refs.targetCamera.Get()->OrthographicSize() : 0.f;
  for (int32_t i = 0; i < grid.actualHeight; ++i) {
    for (int32_t j = 0; j < grid.actualWidth; ++j) {
      auto* cell = grid.chars[static_cast<size_t>(i * grid.actualWidth + j)].Get();
      if (!cell) continue;
      // The line delay is counted from the top row, which has none, and a random part of up to 0.1
      // s loosens the row. With 6 rows and a line delay of 0.05 s, the bottom row starts after
      // 0.25 to 0.35 s.
      const float delay = RandomRange(0, 0.1f) + refs.startLevelAnimationLineDelay * (grid.actualHeight - 1 - i);
      auto& t = cell->GetGameObject().GetTransform();
      const Vector3 p = t.LocalPosition();
      // Starts the tile below its place by half the grid height, the camera size and one more
      // unit: 13 units for 8 rows and size 8, give or take 0.1. The tween after it brings the tile
      // back to p.y.
      t.SetLocalPosition({p.x, p.y - grid.actualHeight * 0.5f - cameraSize - 1 + RandomRange(-0.1f, 0.1f), p.z});
      tweens.Complete(&t);
      engine::tween::LocalMoveY(tweens, t, p.y, kRiseSeconds).SetDelay(delay);
      // The sway and the tilt swell and die away on the way up: at rest, and when completed early, the tile
      // is upright in its own cell.
      const float sway = RandomRange(-0.1f, 0.1f);
      const float tilt = RandomRange(-15, 15);
      const Vector3 angles = t.LocalEulerAngles();
      auto* moved = &t;
      // Runs beside the vertical move on the same transform, so it reads the current position and
      // replaces x alone. Writing a stored y back would undo the rise.
      tweens.To([] { return 0.f; },
                [moved, x = p.x, sway, tilt, angles](float k) {
                  const float swell = EntrySwell(k);
                  Vector3 at = moved->LocalPosition();
                  at.x = x + sway * swell;
                  moved->SetLocalPosition(at);
                  moved->SetLocalEulerAngles(angles + Vector3{0, 0, tilt * swell});
                },
                1.f, kRiseSeconds)
          .SetTarget(&t)
          .SetEase(engine::tween::Ease::Linear)
          .SetDelay(delay);
      longest = std::max(longest, delay);
    }
  }

  // Word-list reveal, each line centred in the zone.
  auto* found = IsDailyLevel(board) ? refs.dailyFoundWordZone.Get() : refs.foundWordZone.Get();
  // The same scale as in FrameCamerasAndLayOutWords, since the zone's width is again taken as
  // measured at the old camera size. The two run in one go, with no wait between them.
  const float v = grid.preLoadFromSaveOrthographicSize > 0 && refs.targetCamera.Get()
                      ? refs.targetCamera.Get()->OrthographicSize() / grid.preLoadFromSaveOrthographicSize
                      : 1.f;
  const float zoneWidth = found ? WorldWidth(*found) * v : 0.f;
  const float R = grid.letterRatio;
  int32_t rank = 0;
  for (auto& line : grid.charsFound) {
    float lastX = -1;
    for (auto& ref : line) {
      if (auto* cell = ref.Get(); cell && cell->State() != LetterState::Deactivated) lastX = cell->xWithSpace;
    }
    // xWithSpace counts in tiles, and one tile is 1 / R units wide. If the last tile is at 13 and
    // R is 2, the line is 7 units wide and moves by 1.5 in a zone of 10.
    const float shift = (zoneWidth - (lastX + 1) / R) * 0.5f;
    for (auto& ref : line) {
      auto* cell = ref.Get();
      if (!cell) continue;
      auto& t = cell->GetGameObject().GetTransform();
      // The tile is hidden at scale 0 and grows to 1 / R, the size the layout was made for.
      t.SetLocalScale({0, 0, 0});
      t.SetLocalPosition(t.LocalPosition() + Vector3{shift, 0, 0});
      tweens.Complete(&t);
      engine::tween::Scale(tweens, t, 1.f / R, kWordTileGrowSeconds).SetDelay(kWordTileStagger * rank++);
    }
  }

  // Completion marks, one per laid-out word.
  auto* canvas = refs.inGame3DCanvas.Get();
  // The marks are placed after the lines have been centred, because they take their position from
  // the first and last tile of the word. Scale 0 does not matter for that, as it leaves a tile's
  // own position alone.
  for (const auto& [word, line] : grid.lineDic) {
    const int32_t column = grid.columnDic[word];
    const auto length = static_cast<int32_t>(Board::Utf16Length(word));
    if (!canvas || !refs.wordCompleteTemplate || line >= static_cast<int32_t>(grid.charsFound.size())) continue;
    auto& row = grid.charsFound[static_cast<size_t>(line)];
    // The column serves as an index into the row. A word of 3 letters at column 4 ends at index 6,
    // so it is skipped when the row has fewer than 7 tiles.
    if (column + length - 1 >= static_cast<int32_t>(row.size())) continue;
    auto* first = row[static_cast<size_t>(column)].Get();
    auto* last = row[static_cast<size_t>(column + length - 1)].Get();
    if (!first || !last) continue;
    const Vector3 a = first->GetGameObject().GetTransform().Position();
    const Vector3 b = last->GetGameObject().GetTransform().Position();
    auto& mark = engine::scene::Instantiate(*refs.wordCompleteTemplate, canvas->GetTransform());
    mark.GetTransform().SetPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z + 0.1f) * 0.5f});
    const bool found = board.Level().wordsFound.count(word) != 0;
    // A mark is made for a word still to be found too, at scale 0, so it exists before it has to
    // be shown.
    mark.GetTransform().SetLocalScale(found ? Vector3{1, 1, 1} : Vector3{0, 0, 0});
    if (found) {
      for (int32_t k = 0; k < length; ++k) {
        if (auto* tile = row[static_cast<size_t>(column + k)].Get()) {
          auto& t = tile->GetGameObject().GetTransform();
          tweens.Complete(&t);
          t.SetLocalScale({0, 0, 0});
        }
      }
    }
    grid.wordFoundCompleteExposers.push_back(&mark);
  }
  return longest;
}

// Starts sprite, letter and coin transparent and fades them in with one common delay per cell. The
// delays are drawn anew, so a cell's fade may start a little before or after its rise; the
// reference parameter is raised where a fade starts later than the longest delay so far.
void GenerationLevelParts::FadeInCells(DataOrientedLetterSolverScript& board, float& longestDelay) {
  const auto& grid = board.Grid();
  auto& tweens = *board.GetServices().tweens;
  for (int32_t i = 0; i < grid.actualHeight; ++i) {
    for (int32_t j = 0; j < grid.actualWidth; ++j) {
      auto* cell = grid.chars[static_cast<size_t>(i * grid.actualWidth + j)].Get();
      if (!cell) continue;
      const float delay =
          RandomRange(0, 0.1f) + board.Refs().startLevelAnimationLineDelay * (grid.actualHeight - 1 - i);
      // A cell may lack one of the three graphics, and a missing one is passed over. The colour
      // itself is kept and just its alpha goes to 0.
      auto fadeIn = [&](auto* graphic) {
        if (!graphic) return;
        auto color = graphic->GetColor();
        color.a = 0;
        graphic->SetColor(color);
        engine::tween::Fade(tweens, *graphic, 1.f, kFadeInSeconds).SetEase(engine::tween::Ease::InQuad).SetDelay(delay);
      };
      fadeIn(cell->spriteRenderer.Get());
      fadeIn(cell->text.Get());
      fadeIn(cell->bubbleCoinSpriteRenderer.Get());
      longestDelay = std::max(longestDelay, delay);
    }
  }
}

std::pair<float, float> GenerationLevelParts::ComputeColumnsStandardDeviationAndMean(
    const DataOrientedLetterSolverScript& board) {
  const auto& grid = board.Grid();
  std::vector<int32_t> values;
  int32_t totals = 0;
  for (int32_t j = 0; j < grid.actualWidth; ++j) {
    int32_t n = 0;
    for (int32_t i = grid.actualHeight - 1; i >= 0; --i) {
      auto* cell = grid.chars[static_cast<size_t>(i * grid.actualWidth + j)].Get();
      if (!cell || cell->State() == LetterState::Deactivated) break;
      ++n;
    }
    values.push_back(n);
    totals += n;
  }
  return ComputeMeanAndStandardDeviation(totals, grid.actualWidth, values);
}

std::pair<float, float> GenerationLevelParts::ComputeLettersCountStandardDeviationAndMean(
    const DataOrientedLetterSolverScript& board) {
  const auto& grid = board.Grid();
  std::map<std::string, int32_t> byText;
  int32_t totals = 0;
  for (int32_t j = 0; j < grid.actualWidth; ++j) {
    for (int32_t i = grid.actualHeight - 1; i >= 0; --i) {
      auto* cell = grid.chars[static_cast<size_t>(i * grid.actualWidth + j)].Get();
      if (!cell || cell->State() == LetterState::Deactivated) break;
      // Tiles are grouped by the text they show, and one without a text component counts under the
      // empty string. Two tiles A and one B give the values 2 and 1.
      ++byText[cell->text.Get() ? cell->text.Get()->GetText() : std::string()];
      ++totals;
    }
  }
  std::vector<int32_t> values;
  for (const auto& [text, n] : byText) values.push_back(n);
  return ComputeMeanAndStandardDeviation(totals, static_cast<int32_t>(values.size()), values);
}

// Gathers the figures of the finished grid, publishes them, connects the new cells and settles
// whether the board is open to play. The figures use the actual size and the seed of the attempt
// that succeeded.
void GenerationLevelParts::EndGeneration(DataOrientedLetterSolverScript& board, bool restart) {
  const auto& grid = board.Grid();
  auto& play = board.MutablePlay();
  const auto columns = ComputeColumnsStandardDeviationAndMean(board);
  const auto letters = ComputeLettersCountStandardDeviationAndMean(board);
  GridGeneratedInfo info;
  if (const auto& level = board.Level().currentLevelConfiguration) {
    info.LevelId = level->Id();
    info.LevelIndex = level->LevelIndex();
    info.TreasureAmount = level->LevelConfigData() ? level->LevelConfigData()->TreasureAmount() : 0;
  }
  info.Shuffled = !restart;
  info.LoadedFromSave = board.Level().loadedFromDisk;
  info.GridWidth = grid.actualWidth;
  info.GridHeight = grid.actualHeight;
  info.GridColumnStandardDeviation = columns.first;
  info.GridColumnMean = columns.second;
  info.LetterCountStandardDeviation = letters.first;
  info.LetterCountMean = letters.second;
  info.GameZoneRatio = grid.currentGameZoneRatio;
  info.Seed = board.Level().currentSeed;
  // Cleared before the signal goes out, so a subscriber that asks already finds the generation
  // finished.
  generating = false;
  board.Streams().GridGeneratedInfoSubject.OnNext(info);
  // Drops the subscriptions to the cells of the previous grid before the new ones are added;
  // otherwise the list would grow with each reshuffle.
  cellSubscriptions.Clear();
  for (auto& ref : grid.chars) {
    if (auto* cell = ref.Get()) {
      // The handler holds the board by reference, so these subscriptions must not outlive it. The
      // callback is looked up when an item arrives, so one that is set later still takes effect.
      cellSubscriptions.Add(cell->ConsumedItemStream().Subscribe([&board](const ConsumedItem&) {
        if (board.Play().incrementWaitingForConsumption) board.Play().incrementWaitingForConsumption();
      }));
    }
  }
  play.nextSolvableWordsIds = board.Level().currentGridIds;
  // A start opens the board through LetPlayBegin. A reshuffle happens within a level, so it puts
  // back the value GenerateGrid saved instead of beginning play a second time.
  if (restart) {
    board.LetPlayBegin();
  } else {
    play.loadingNextLevel = play.loadingNextLevelPreviousValue;
  }
}

}  // namespace Lettora::Scripts::Runtime::Proto
