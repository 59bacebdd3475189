#include "board/generation/generation_level_parts.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "board/dictionary/utf8.h"
#include "board/generator/generate_job.h"
#include "board/generator/xorshift.h"
#include "board/state/busy_rules.h"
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

constexpr double kMenuOpenPollRealSeconds = 0.1;
constexpr double kShuffleMoveSeconds = 0.4;
constexpr double kShuffleSettleSeconds = 0.5;
constexpr double kRiseSeconds = 2.0;
constexpr double kFadeInSeconds = 2.0;
constexpr double kBackgroundFadeSeconds = 1.0;
constexpr double kWordTileGrowSeconds = 0.25;
constexpr double kWordTileStagger = 0.02;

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

bool TopDown(const DataOrientedLetterSolverScript& board) {
  const auto& debug = board.GetServices().debugValues;
  return debug && debug->TopDown().Value().TopDown;
}

bool IsDailyLevel(const DataOrientedLetterSolverScript& board) {
  return board.currentLevelConfiguration &&
         board.currentLevelConfiguration->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle;
}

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
  GenerateJob job;
  std::vector<char16_t> words;
  std::vector<int32_t> lengths, starts;
  std::vector<int32_t> totalReversed, reversedAtStart, playableAtStart;
  std::vector<char16_t> result;
  std::vector<int32_t> resultIds;
  std::vector<IdOrientationAndDirection> used;
  bool done = false;  // written on the main thread only, by the posted hand-back
  std::exception_ptr error;
};

GenerationLevelParts::GenerationLevelParts(Dependencies dependencies)
    : deps(std::move(dependencies)), stars(deps.config, deps.preferences, deps.language) {}

GenerationLevelParts::~GenerationLevelParts() = default;

// ---- configuration

bool GenerationLevelParts::IsTutorialGamePlayEnabled(const DataOrientedLetterSolverScript& board) {
  return board.currentLevel == 1 && board.currentLevelConfiguration &&
         board.currentLevelConfiguration->LevelType() == Common::LevelConfig::LevelType::Classic;
}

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
  const bool daily = IsDailyLevel(board);
  if (auto* text = board.levelNumberAndTheme.Get()) {
    std::string header;
    if (!daily && board.currentLevelConfiguration) {
      const std::string key = "InGame_Header_Level_Text";
      const std::vector<std::string> parameters{std::to_string(board.currentLevelConfiguration->LevelIndex())};
      header = localise ? localise(key, parameters) : key;
    }
    text->SetText(header);
  }
  if (auto* date = board.dailyPuzzleDate.Get()) date->SetActive(daily);
  if (auto* subTheme = board.levelSubTheme.Get()) {
    subTheme->SetEnabled(!daily);
    // The level data carries no sub-theme yet.
    if (!daily) subTheme->SetText("");
  }
}

void GenerationLevelParts::SetUpRestart(DataOrientedLetterSolverScript& board) {
  generating = true;
  board.loadingNextLevelPreviousValue = false;  // a level opens to play when its generation ends
  board.loadingNextLevel = true;
  board.loadedFromDisk = false;
  board.coinsFound = 0;
  const auto& data = board.currentLevelConfiguration ? board.currentLevelConfiguration->LevelConfigData() : nullptr;
  // A tutorial grid cannot hold coins: with any, its search would never complete.
  board.coinsToFind = data && !IsTutorialGamePlayEnabled(board) ? data->TreasureAmount() : 0;

  float zoneHeight = 1, zoneWidth = 1;
  if (auto* zone = board.wordsZone.Get()) {
    zoneHeight = WorldHeight(*zone);
    zoneWidth = WorldWidth(*zone);
  }
  board.currentGameZoneRatio = zoneWidth > 0 ? zoneHeight / zoneWidth : 1.f;
  int32_t longest = 0;
  for (const auto& w : board.managedWords) longest = std::max(longest, static_cast<int32_t>(Board::Utf16Length(w)));
  const auto size = ComputeGridSize(static_cast<int32_t>(board.managedWords.size()), longest,
                                    board.currentGameZoneRatio, IsTutorialGamePlayEnabled(board));
  board.gridWidth = size.width;
  board.gridHeight = size.height;
  firstAttemptGridSize = size;

  board.firstStarWon = false;
  board.waitingForConsumption = 0;
  board.waitingForCoinConsumption = 0;
  board.previousBonusProgressToNextStar = 0;
  if (auto* dial = board.bonusWordCountToNextStarImage.Get()) dial->SetFillAmount(0);
  if (auto* particles = board.bonusWordCountToNextStarParticleSystem.Get()) {
    particles->Stop();
    particles->GetGameObject().GetTransform().SetLocalEulerAngles({0, 0, 0});
  }
  if (auto* fade = board.cellsFadeBackgroundSprite.Get()) {
    fade->GetGameObject().GetTransform().SetLocalScale({0, 0, 0});
    fade->SetColor({1, 1, 1, 0});
  }
  SetHeaderTexts(board);

  board.currentGridWords = board.managedWords;
  board.currentGridIds.clear();
  for (int32_t i = 0; i < static_cast<int32_t>(board.managedWords.size()); ++i) board.currentGridIds.push_back(i);
  board.wordsFound.clear();
  stars.ClearBonusWordFoundHashSetAndNotifyIt(board);
  board.currentGridStarsGainFromBonusWords = 0;
  board.currentGridBonusWordsAlreadyConsumedForStarGainCount = 0;
  board.currentLevelLevelStarsFound.SetValue(0);
  if (auto* text = board.bonusWordsFoundText.Get()) text->SetText("0");
  board.lineDic.clear();
  board.columnDic.clear();
  board.nextSolvableWordsIds.clear();
  board.nextSolvableWordsExposer.assign(board.managedWords.size(), {});

  engine::core::Log::Info("Gameplay EnterLevel grid: " + std::to_string(board.currentLevel) + " - " +
                          (board.currentLevelConfiguration ? board.currentLevelConfiguration->Id() : std::string()) +
                          " - restart : True");

  auto& scene = board.GetScene();
  for (auto& cell : board.chars) {
    if (auto* c = cell.Get()) scene.Destroy(c->GetGameObject());
  }
  for (auto& line : board.charsFound) {
    for (auto& cell : line) {
      if (auto* c = cell.Get()) scene.Destroy(c->GetGameObject());
    }
  }
  for (auto& mark : board.wordFoundCompleteExposers) {
    if (auto* m = mark.Get()) scene.Destroy(*m);
  }
  board.chars.clear();
  board.charsFound.clear();
  board.wordFoundCompleteExposers.clear();
  FakeWordFiller(board.currentGridWords, board.words, board.wordsLength, board.wordsStartIndex, board.wordsUsedIndices);
}

engine::tasks::Task<> GenerationLevelParts::GenerateGrid(DataOrientedLetterSolverScript& board, bool restart,
                                                         engine::tasks::CancellationToken token) {
  // A reshuffle: the words still to find, placed again in the current grid.
  (void)restart;
  generating = true;
  board.loadingNextLevelPreviousValue = board.loadingNextLevel;
  board.loadingNextLevel = true;
  board.loadedFromDisk = false;
  FakeWordFiller(board.currentGridWords, board.words, board.wordsLength, board.wordsStartIndex, board.wordsUsedIndices);
  try {
    const auto& s = board.GetServices();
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

void GenerationLevelParts::FillInput(DataOrientedLetterSolverScript& board, Work& w, bool restart) const {
  const int32_t count = static_cast<int32_t>(board.wordsLength.size());
  w.words.assign(board.words.begin(), board.words.end());
  w.lengths.assign(board.wordsLength.begin(), board.wordsLength.end());
  w.starts.assign(board.wordsStartIndex.begin(), board.wordsStartIndex.end());
  FitConstraintToWordCount(totalReversed.Constraint(), count, kTotalReversedKey, w.totalReversed);
  FitConstraintToWordCount(reversedAtStart.Constraint(), count, kReversedAtStartKey, w.reversedAtStart);
  FitConstraintToWordCount(playableAtStart.Constraint(), count, kPlayableAtStartKey, w.playableAtStart);
  const int32_t width = restart ? board.gridWidth : board.actualWidth;
  const int32_t height = restart ? board.gridHeight : board.actualHeight;
  w.result.assign(static_cast<size_t>(width) * static_cast<size_t>(height), u'\0');
  w.resultIds.assign(w.result.size(), 0);
  w.used.clear();
  w.done = false;
  w.error = nullptr;

  auto& job = w.job;
  job = GenerateJob{};
  job.IsGamePlayTutorial = board.tutorialGamePlayEnabled;
  job.GridWidth = width;
  job.GridHeight = height;
  job.Words = w.words;
  job.WordsLength = w.lengths;
  job.WordsStartIndex = w.starts;
  job.TotalReversedWordsConstraint = w.totalReversed;
  job.TotalReversedWordsAtStartConstraint = w.reversedAtStart;
  job.PlayableWordsAtStartConstraint = w.playableAtStart;
  job.CoinsCount = board.coinsToFind - board.coinsFound;
  job.EnforcePlayableWordsAtStartConstraint = restart && !board.tutorialGamePlayEnabled;
  job.Reversed = TopDown(board);
  job.RandomGen = XorShiftStep(board.currentSeed);
  job.FinalResult = w.result;
  job.FinalResultWordIds = w.resultIds;
  job.WordUsedIndices = &w.used;
}

engine::tasks::Task<> GenerationLevelParts::GenerateGridContinuation(DataOrientedLetterSolverScript& board,
                                                                     bool restart,
                                                                     engine::tasks::CancellationToken token) {
  generating = true;
  board.tutorialGamePlayEnabled = IsTutorialGamePlayEnabled(board);
  board.mustShowEmbeddedTutorial = false;
  board.wordsUsedIndices.clear();
  board.automaticGamePlayEnabled = false;
  board.wantToTriggerRevealWord = false;

  const auto loop = board.GetServices().loop;
  auto clockSeed = [&loop] { return SeedFromClockSeconds(loop ? loop->GetClocks().UnscaledTime() : 0.0); };
  try {
    playableAtStart = GetGridGenerationPlayableWordsAtStartCountConstraint();
    totalReversed = GetGridGenerationTotalReversedWordsCountConstraint();
    reversedAtStart = GetGridGenerationReversedPlayableWordsAtStartCountConstraint();
  } catch (const std::exception& e) {
    engine::core::Log::Error(std::string("Grid constraints unreadable: ") + e.what());
  }

  // One work record per generation: an abandoned one stays with its worker.
  work = std::make_shared<Work>();
  auto w = work;
  board.currentSeed = clockSeed();
  const size_t wordCount = board.wordsLength.size();
  int32_t retries = 0;
  for (;;) {
    FillInput(board, *w, restart);
    engine::core::ThreadPool::Shared().Schedule([w, loop] {
      try {
        w->job.Execute();
      } catch (...) {
        w->error = std::current_exception();
      }
      if (loop) loop->Post([w] { w->done = true; });
    });
    try {
      // By reference: GCC 12 destroys a closure inside a co_await expression
      // twice, so a copied owner would drop the record's count early.
      co_await engine::tasks::WaitUntil([&w] { return w->done; }, token);
    } catch (const engine::tasks::OperationCanceledException&) {
      generating = false;
      co_return;
    }
    if (w->error) {
      generating = false;
      engine::core::Log::Exception(w->error);
      co_return;
    }
    if (w->used.size() == wordCount) break;
    ++retries;
    if (retries % kRetryWarningEvery == 0) {
      engine::core::Log::Warning("Grid generation of level " +
                                 (board.currentLevelConfiguration ? board.currentLevelConfiguration->Id()
                                                                  : std::string("?")) +
                                 " still retrying after " + std::to_string(retries) + " attempts");
    }
    if (restart) {
      board.gridWidth += 1;
      board.gridHeight += 1;
    }
    board.currentSeed = NextRetrySeed(clockSeed(), board.currentSeed);
  }
  lastRetryCount = retries;
  board.wordsUsedIndices = w->used;

  if (board.tutorialGamePlayEnabled) {
    board.tutorialGridWordsOrdered.clear();
    board.tutorialGridWordsOrderedIndexes.clear();
    for (auto it = board.wordsUsedIndices.rbegin(); it != board.wordsUsedIndices.rend(); ++it) {
      board.tutorialGridWordsOrdered.push_back(board.currentGridWords[static_cast<size_t>(it->id)]);
      board.tutorialGridWordsOrderedIndexes.push_back(it->id);
    }
  }
  if (loop) {
    board.automaticGamePlayModeLastSelectedLetterDate = static_cast<float>(loop->GetClocks().Time());
  }

  auto& tweens = *board.GetServices().tweens;
  if (!restart) {
    // C. The old letters slide to the cells of the new grid.
    std::vector<bool> matched(w->result.size(), false);
    const bool topDown = TopDown(board);
    bool moved = false;
    for (auto& ref : board.chars) {
      auto* cell = ref.Get();
      if (!cell || cell->State() == LetterState::Deactivated) continue;
      auto* text = cell->text.Get();
      if (!text || text->GetText().empty()) continue;
      const std::string letter = AsciiUpper(text->GetText().substr(0, 1));
      for (size_t i = 0; i < w->result.size(); ++i) {
        if (matched[i] || w->result[i] == 0 || AsciiUpper(Utf8Of(w->result[i])) != letter) continue;
        matched[i] = true;
        const int32_t column = static_cast<int32_t>(i) % board.actualWidth;
        const int32_t row = static_cast<int32_t>(i) / board.actualWidth;
        const float y = static_cast<float>(topDown ? board.actualHeight - 1 - row : row);
        const Vector3 target{static_cast<float>(column) - board.actualWidth * 0.5f + 0.5f,
                             y - board.actualHeight * 0.5f + 0.5f, 0};
        auto& t = cell->GetGameObject().GetTransform();
        tweens.Complete(&t);
        const Vector3 from = t.LocalPosition();
        const float dx = target.x - from.x, dy = target.y - from.y, dz = target.z - from.z;
        if (dx * dx + dy * dy + dz * dz > 0.00001f) moved = true;
        engine::tween::LocalMove(tweens, t, target, kShuffleMoveSeconds);
        break;
      }
    }
    if (board.waitingForShuffleConsumption && shuffleRelaid) shuffleRelaid(board, moved);
    board.waitingForShuffleConsumption = false;
    try {
      co_await engine::tasks::Delay(kShuffleSettleSeconds, token);
    } catch (const engine::tasks::OperationCanceledException&) {
      generating = false;
      co_return;
    }
    auto& scene = board.GetScene();
    for (auto& ref : board.chars) {
      if (auto* cell = ref.Get()) {
        tweens.Complete(&cell->GetGameObject().GetTransform());
        scene.Destroy(cell->GetGameObject());
      }
    }
    board.chars.clear();
  }

  // D. Cells.
  if (restart) {
    int32_t highestColumn = 0, highestRow = 0;
    for (int32_t j = 0; j < board.gridWidth; ++j) {
      if (w->result[static_cast<size_t>(j)] != 0) highestColumn = j;
    }
    for (size_t i = 0; i < w->result.size(); ++i) {
      if (w->result[i] != 0) highestRow = std::max(highestRow, static_cast<int32_t>(i) / board.gridWidth);
    }
    board.actualWidth = highestColumn + 1;
    board.actualHeight = highestRow + 1;
  }
  CreateCells(board);
  if (restart) FrameCamerasAndLayOutWords(board);

  // E. Word order: the display's order at a start, the placement order after a reshuffle.
  std::vector<std::string> ordered;
  std::vector<int32_t> ids;
  for (const auto& used : board.wordsUsedIndices) {
    ordered.push_back(board.currentGridWords[static_cast<size_t>(used.id)]);
    ids.push_back(used.id);
  }
  board.currentGridWords = std::move(ordered);
  board.currentGridIds = std::move(ids);
  LetterExposer::GenerateColors(board.wordsUsedIndices, loop ? static_cast<int64_t>(loop->GetClocks().Time() * 60) : 0);

  // F. Letters.
  FillCells(board, *w, restart);
  if (restart && board.lineDic.size() != board.managedWords.size()) {
    engine::core::Log::Error("Something went wrong with generation \r\n managed words : " +
                             std::to_string(board.managedWords.size()) +
                             ", lineDic count : " + std::to_string(board.lineDic.size()));
  }
  work.reset();

  // G.
  if (restart) {
    if (board.currentLevelLevelStarsFound.Value() > 0 && !board.firstStarWon) {
      board.firstStarWon = true;
      if (auto* director = board.firstStarWonDirector.Get()) director->Play();
    }
    stars.UpdateProgressOfStarGainFromBonusWord(board);
    float longest = PlayEntryAnimations(board);
    try {
      co_await engine::tasks::NextFrame(token);
      FadeInCells(board, longest);
      co_await engine::tasks::Delay(longest + kFadeInSeconds, token);
    } catch (const engine::tasks::OperationCanceledException&) {
      generating = false;
      co_return;
    }
  }
  EndGeneration(board, restart);
}

void GenerationLevelParts::CreateCells(DataOrientedLetterSolverScript& board) {
  board.chars.assign(static_cast<size_t>(board.actualWidth) * static_cast<size_t>(board.actualHeight), nullptr);
  auto* container = board.charsContainer.Get();
  if (!container || !board.letterTemplate) return;
  for (int32_t i = 0; i < board.actualHeight; ++i) {
    for (int32_t j = 0; j < board.actualWidth; ++j) {
      auto& object = engine::scene::Instantiate(*board.letterTemplate, container->GetTransform());
      auto* cell = object.GetComponent<LetterExposer>();
      object.GetTransform().SetLocalPosition({j - board.actualWidth * 0.5f + 0.5f, i - board.actualHeight * 0.5f + 0.5f, 0});
      if (!cell) continue;
      cell->letterRatio = board.letterRatio;
      cell->SetState(LetterState::Deactivated);
      cell->x = j;
      cell->y = i;
      board.chars[static_cast<size_t>(i * board.actualWidth + j)] = cell;
    }
  }
}

void GenerationLevelParts::FrameCamerasAndLayOutWords(DataOrientedLetterSolverScript& board) {
  auto* camera = board.targetCamera.Get();
  auto* full = board.fullScreenZone.Get();
  auto* zone = board.wordsZone.Get();
  float v = 1, cameraY = 0, y = 0;
  if (camera && full && zone) {
    auto& cameraTransform = camera->GetGameObject().GetTransform();
    board.preLoadFromSaveOrthographicSize = camera->OrthographicSize();
    board.preLoadTargetCameraTransformPos = cameraTransform.Position();
    cameraY = board.preLoadTargetCameraTransformPos.y;
    const float hr = WorldHeight(*zone) / std::max(WorldHeight(*full), 1e-6f);
    const float wr = WorldWidth(*zone) / std::max(WorldWidth(*full), 1e-6f);
    const float aspect = camera->Aspect() > 0 ? camera->Aspect() : 1.f;
    const float size = 0.5f * std::max(board.actualHeight / hr, (board.actualWidth / aspect) / wr);
    v = board.preLoadFromSaveOrthographicSize > 0 ? size / board.preLoadFromSaveOrthographicSize : 1.f;
    const float s = TopDown(board) ? 1.f : -1.f;
    y = (board.actualHeight / hr * 0.5f - size) * 0.5f * s - (zone->WorldCenter().y - full->WorldCenter().y) * v;
    camera->SetOrthographicSize(size);
    cameraTransform.SetPosition({0, y, -10});
    if (auto* rack = board.bonusRackCamera.Get()) {
      rack->SetOrthographicSize(size);
      rack->GetGameObject().GetTransform().SetPosition({0, y, -10});
    }
  }

  auto* found = IsDailyLevel(board) ? board.dailyFoundWordZone.Get() : board.foundWordZone.Get();
  FoundWordsZone measures;
  if (found) {
    measures.width = WorldWidth(*found) * v;
    measures.height = WorldHeight(*found) * v;
    measures.centreY = y + v * (found->WorldCenter().y - cameraY);
  }
  measures.spaceBetweenWords = board.charsFoundSpaceRelativeSpaceBetweenWords;
  measures.spaceBetweenLines = board.charsFoundSpaceRelativeSpaceBetweenLines;
  measures.ratioDelta = board.charsDecrementDeltaForBestRatioDiscovery;
  measures.maxRatioAttempts = board.charsMaxIterationCountForBestRatioDiscovery;

  const auto& gridWords = board.currentGridWords;
  std::stable_sort(board.wordsUsedIndices.begin(), board.wordsUsedIndices.end(),
                   [&gridWords](const IdOrientationAndDirection& a, const IdOrientationAndDirection& b) {
                     return WordLengthAndLexicographicLess(gridWords[static_cast<size_t>(a.id)],
                                                           gridWords[static_cast<size_t>(b.id)]);
                   });
  std::vector<int32_t> orderedIds;
  for (const auto& used : board.wordsUsedIndices) orderedIds.push_back(used.id);
  const auto layout = LayoutFoundWords(orderedIds, board.wordsLength, measures);
  board.letterRatio = layout.letterRatio;
  for (auto& ref : board.chars) {
    if (auto* cell = ref.Get()) cell->letterRatio = board.letterRatio;
  }

  auto* container = board.charsFoundContainer.Get();
  board.charsFound.clear();
  for (const auto& line : layout.lines) {
    auto& row = board.charsFound.emplace_back();
    if (!container || !board.letterTemplate) continue;
    for (const auto& tile : line) {
      auto& object = engine::scene::Instantiate(*board.letterTemplate, container->GetTransform());
      object.GetTransform().SetLocalPosition({tile.localX, tile.localY, 0});
      const float scale = 1.f / layout.letterRatio;
      object.GetTransform().SetLocalScale({scale, scale, scale});
      auto* cell = object.GetComponent<LetterExposer>();
      if (!cell) continue;
      cell->letterRatio = layout.letterRatio;
      cell->xWithSpace = tile.xWithSpace;
      cell->x = tile.column;
      cell->y = tile.line;
      cell->wordId = tile.wordId;
      const auto index = static_cast<size_t>(board.wordsStartIndex[static_cast<size_t>(tile.wordId)] + tile.letter);
      if (auto* text = cell->text.Get()) text->SetText(AsciiUpper(Utf8Of(board.words[index])));
      cell->SetState(LetterState::Uncovered);
      row.push_back(cell);
    }
  }
  for (const auto& place : layout.placed) {
    const auto word = AsciiUpper(board.currentGridWords[static_cast<size_t>(place.wordId)]);
    board.lineDic[word] = place.line;
    board.columnDic[word] = place.column;
  }
}

void GenerationLevelParts::FillCells(DataOrientedLetterSolverScript& board, const Work& w, bool restart) {
  const bool topDown = TopDown(board);
  const int32_t stride = restart ? board.gridWidth : board.actualWidth;
  for (int32_t i = 0; i < board.actualHeight; ++i) {
    for (int32_t j = 0; j < board.actualWidth; ++j) {
      auto* cell = board.chars[static_cast<size_t>(i * board.actualWidth + j)].Get();
      if (!cell) continue;
      const int32_t t = topDown ? board.actualHeight - 1 - i : i;
      const auto source = static_cast<size_t>(j + t * stride);
      const char16_t c = source < w.result.size() ? w.result[source] : u'\0';
      if (auto* text = cell->text.Get()) text->SetText(c == 0 ? std::string(" ") : AsciiUpper(Utf8Of(c)));
      cell->SetState(LetterState::Deactivated);
      cell->wordId = source < w.resultIds.size() ? w.resultIds[source] : 0;
      cell->hasCoin = c == u'$';
      if (c != 0) cell->SetState(LetterState::Normal);
    }
  }
}

float GenerationLevelParts::RandomRange(float min, float max) {
  constexpr int32_t kSteps = 1 << 24;
  const int32_t draw = XorShiftDraw(animationRandom, 0, kSteps);
  return min + (max - min) * (static_cast<float>(draw) / static_cast<float>(kSteps));
}

float GenerationLevelParts::PlayEntryAnimations(DataOrientedLetterSolverScript& board) {
  auto& tweens = *board.GetServices().tweens;
  animationRandom = board.currentSeed | 1u;
  if (auto* fade = board.cellsFadeBackgroundSprite.Get()) {
    auto& t = fade->GetGameObject().GetTransform();
    t.SetLocalPosition({0, board.actualHeight * 0.5f + 0.25f, 10});
    const float scale = board.actualWidth + 0.5f;
    t.SetLocalScale({scale, scale, scale});
    engine::tween::Fade(tweens, *fade, 0.7f, kBackgroundFadeSeconds);
  }
  if (auto* image = board.cellsFadeBackgroundBottomImage.Get()) engine::tween::Fade(tweens, *image, 0.5f, kBackgroundFadeSeconds);
  if (auto* image = board.cellsFadeBackgroundBottomImageBottomSafeArea.Get()) {
    engine::tween::Fade(tweens, *image, 0.5f, kBackgroundFadeSeconds);
  }

  // Rise-in: the top row starts first.
  float longest = 0;
  const float cameraSize = board.targetCamera.Get() ? board.targetCamera.Get()->OrthographicSize() : 0.f;
  for (int32_t i = 0; i < board.actualHeight; ++i) {
    for (int32_t j = 0; j < board.actualWidth; ++j) {
      auto* cell = board.chars[static_cast<size_t>(i * board.actualWidth + j)].Get();
      if (!cell) continue;
      const float delay = RandomRange(0, 0.1f) + board.startLevelAnimationLineDelay * (board.actualHeight - 1 - i);
      auto& t = cell->GetGameObject().GetTransform();
      const Vector3 p = t.LocalPosition();
      t.SetLocalPosition({p.x, p.y - board.actualHeight * 0.5f - cameraSize - 1 + RandomRange(-0.1f, 0.1f), p.z});
      tweens.Complete(&t);
      engine::tween::LocalMoveY(tweens, t, p.y, kRiseSeconds).SetDelay(delay);
      engine::tween::LocalMoveX(tweens, t, p.x + RandomRange(-0.1f, 0.1f), kRiseSeconds).SetDelay(delay);
      engine::tween::LocalRotate(tweens, t, t.LocalEulerAngles() + Vector3{0, 0, RandomRange(-15, 15)}, kRiseSeconds)
          .SetDelay(delay);
      longest = std::max(longest, delay);
    }
  }

  // Word-list reveal, each line centred in the zone.
  auto* found = IsDailyLevel(board) ? board.dailyFoundWordZone.Get() : board.foundWordZone.Get();
  const float v = board.preLoadFromSaveOrthographicSize > 0 && board.targetCamera.Get()
                      ? board.targetCamera.Get()->OrthographicSize() / board.preLoadFromSaveOrthographicSize
                      : 1.f;
  const float zoneWidth = found ? WorldWidth(*found) * v : 0.f;
  const float R = board.letterRatio;
  int32_t rank = 0;
  for (auto& line : board.charsFound) {
    float lastX = -1;
    for (auto& ref : line) {
      if (auto* cell = ref.Get(); cell && cell->State() != LetterState::Deactivated) lastX = cell->xWithSpace;
    }
    const float shift = (zoneWidth - (lastX + 1) / R) * 0.5f;
    for (auto& ref : line) {
      auto* cell = ref.Get();
      if (!cell) continue;
      auto& t = cell->GetGameObject().GetTransform();
      t.SetLocalScale({0, 0, 0});
      t.SetLocalPosition(t.LocalPosition() + Vector3{shift, 0, 0});
      tweens.Complete(&t);
      engine::tween::Scale(tweens, t, 1.f / R, kWordTileGrowSeconds).SetDelay(kWordTileStagger * rank++);
    }
  }

  // Completion marks, one per laid-out word.
  auto* canvas = board.inGame3DCanvas.Get();
  for (const auto& [word, line] : board.lineDic) {
    const int32_t column = board.columnDic[word];
    const auto length = static_cast<int32_t>(Board::Utf16Length(word));
    if (!canvas || !board.wordCompleteTemplate || line >= static_cast<int32_t>(board.charsFound.size())) continue;
    auto& row = board.charsFound[static_cast<size_t>(line)];
    if (column + length - 1 >= static_cast<int32_t>(row.size())) continue;
    auto* first = row[static_cast<size_t>(column)].Get();
    auto* last = row[static_cast<size_t>(column + length - 1)].Get();
    if (!first || !last) continue;
    const Vector3 a = first->GetGameObject().GetTransform().Position();
    const Vector3 b = last->GetGameObject().GetTransform().Position();
    auto& mark = engine::scene::Instantiate(*board.wordCompleteTemplate, canvas->GetTransform());
    mark.GetTransform().SetPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z + 0.1f) * 0.5f});
    const bool found = board.wordsFound.count(word) != 0;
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
    board.wordFoundCompleteExposers.push_back(&mark);
  }
  return longest;
}

void GenerationLevelParts::FadeInCells(DataOrientedLetterSolverScript& board, float& longestDelay) {
  auto& tweens = *board.GetServices().tweens;
  for (int32_t i = 0; i < board.actualHeight; ++i) {
    for (int32_t j = 0; j < board.actualWidth; ++j) {
      auto* cell = board.chars[static_cast<size_t>(i * board.actualWidth + j)].Get();
      if (!cell) continue;
      const float delay = RandomRange(0, 0.1f) + board.startLevelAnimationLineDelay * (board.actualHeight - 1 - i);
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
  std::vector<int32_t> values;
  int32_t totals = 0;
  for (int32_t j = 0; j < board.actualWidth; ++j) {
    int32_t n = 0;
    for (int32_t i = board.actualHeight - 1; i >= 0; --i) {
      auto* cell = board.chars[static_cast<size_t>(i * board.actualWidth + j)].Get();
      if (!cell || cell->State() == LetterState::Deactivated) break;
      ++n;
    }
    values.push_back(n);
    totals += n;
  }
  return ComputeMeanAndStandardDeviation(totals, board.actualWidth, values);
}

std::pair<float, float> GenerationLevelParts::ComputeLettersCountStandardDeviationAndMean(
    const DataOrientedLetterSolverScript& board) {
  std::map<std::string, int32_t> byText;
  int32_t totals = 0;
  for (int32_t j = 0; j < board.actualWidth; ++j) {
    for (int32_t i = board.actualHeight - 1; i >= 0; --i) {
      auto* cell = board.chars[static_cast<size_t>(i * board.actualWidth + j)].Get();
      if (!cell || cell->State() == LetterState::Deactivated) break;
      ++byText[cell->text.Get() ? cell->text.Get()->GetText() : std::string()];
      ++totals;
    }
  }
  std::vector<int32_t> values;
  for (const auto& [text, n] : byText) values.push_back(n);
  return ComputeMeanAndStandardDeviation(totals, static_cast<int32_t>(values.size()), values);
}

void GenerationLevelParts::EndGeneration(DataOrientedLetterSolverScript& board, bool restart) {
  const auto columns = ComputeColumnsStandardDeviationAndMean(board);
  const auto letters = ComputeLettersCountStandardDeviationAndMean(board);
  GridGeneratedInfo info;
  if (const auto& level = board.currentLevelConfiguration) {
    info.LevelId = level->Id();
    info.LevelIndex = level->LevelIndex();
    info.TreasureAmount = level->LevelConfigData() ? level->LevelConfigData()->TreasureAmount() : 0;
  }
  info.Shuffled = !restart;
  info.LoadedFromSave = board.loadedFromDisk;
  info.GridWidth = board.actualWidth;
  info.GridHeight = board.actualHeight;
  info.GridColumnStandardDeviation = columns.first;
  info.GridColumnMean = columns.second;
  info.LetterCountStandardDeviation = letters.first;
  info.LetterCountMean = letters.second;
  info.GameZoneRatio = board.currentGameZoneRatio;
  info.Seed = board.currentSeed;
  generating = false;
  board.Streams().GridGeneratedInfoSubject.OnNext(info);
  cellSubscriptions.Clear();
  for (auto& ref : board.chars) {
    if (auto* cell = ref.Get()) {
      cellSubscriptions.Add(cell->ConsumedItemStream().Subscribe([&board](const ConsumedItem&) {
        if (board.incrementWaitingForConsumption) board.incrementWaitingForConsumption();
      }));
    }
  }
  board.nextSolvableWordsIds = board.currentGridIds;
  if (restart) {
    board.LetPlayBegin();
  } else {
    board.loadingNextLevel = board.loadingNextLevelPreviousValue;
  }
}

}  // namespace Lettora::Scripts::Runtime::Proto
