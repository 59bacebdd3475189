#include "board/swipe/swipe_play.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/tasks/waits.h"

namespace Lettora::Scripts::Runtime::Proto {

namespace {

constexpr float kRayLength = 100.0f;
constexpr double kReshuffleDelaySeconds = 1.0;

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::string CellLetter(const LetterExposer& cell) {
  auto* text = cell.text.Get();
  return text ? text->GetText() : std::string{};
}

bool IsClassic(const DataOrientedLetterSolverScript& board) {
  return board.currentLevelConfiguration &&
         board.currentLevelConfiguration->LevelType() == Common::LevelConfig::LevelType::Classic;
}

std::string Replace(std::string text, const std::string& value) {
  auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

SwipePlay::SwipePlay(Dependencies dependencies) : deps(std::move(dependencies)) {}

LetterExposer* SwipePlay::CellAtGrid(const DataOrientedLetterSolverScript& board, int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= board.actualWidth || y >= board.actualHeight) return nullptr;
  auto index = static_cast<size_t>(x + y * board.actualWidth);
  return index < board.chars.size() ? board.chars[index].Get() : nullptr;
}

LetterExposer* SwipePlay::CellAt(const DataOrientedLetterSolverScript& board, engine::core::Vector2 screen) {
  auto* camera = board.targetCamera.Get();
  if (!camera) return nullptr;
  auto hit = engine::scene::Physics::Raycast(camera->GetScene(), camera->ScreenPointToRay(screen), kRayLength);
  if (!hit || !hit->collider) return nullptr;
  return hit->collider->GetGameObject().GetComponent<LetterExposer>();
}

void SwipePlay::ClearSelection(DataOrientedLetterSolverScript& board) {
  for (auto& ref : board.exposersSelected) {
    if (auto* cell = ref.Get(); cell && cell->State() == LetterState::Selected) cell->SetState(LetterState::Normal);
  }
  board.exposersSelected.clear();
  if (auto* t = board.previewText.Get()) t->SetText("");
  if (auto* t = board.previewTextForeground.Get()) t->SetText("");
  if (auto* image = board.previewTextBackground.Get()) image->SetEnabled(false);
}

bool SwipePlay::GridAtRest(const DataOrientedLetterSolverScript& board) {
  if (board.waitingForConsumption != 0 || board.waitingForCoinConsumption != 0) return false;
  return std::none_of(board.chars.begin(), board.chars.end(), [](const auto& ref) {
    auto* cell = ref.Get();
    return cell && IsMoving(cell->State());
  });
}

void SwipePlay::Frame(DataOrientedLetterSolverScript& board, const engine::scene::Input& input) {
  if (board.loadingNextLevel) return;
  // A coin on its way to the chest, or ready to go, cancels the swipe.
  const bool coinWaits = board.waitingForCoinConsumption >= 1 || CoinReady(board);
  if (!board.exposersSelected.empty() && coinWaits) {
    ClearSelection(board);
    startExposer = nullptr;
  }
  if (input.GetMouseButtonUp(0) && !CantPlay(board) && !board.nextSolvableWordsIds.empty() &&
      !board.exposersSelected.empty() && !coinWaits) {
    Judge(board);
  }
  LetterExposer* touched = nullptr;
  if (input.GetMouseButton(0) && !input.GetMouseButtonUp(0) && !CantPlay(board) && !coinWaits) {
    touched = CellAt(board, input.MousePosition());
  }
  if (touched) {
    Touch(board, touched);
  } else if (selectedLetterCount != static_cast<int32_t>(board.exposersSelected.size())) {
    selectedLetterCount = 0;
  }
  if (deps.found) deps.found->Settle(board);
  if (GridAtRest(board) && !CoinReady(board)) {
    board.TryStartEndOfLevel();
    CheckForStuckGame(board);
  }
}

bool SwipePlay::CoinReady(const DataOrientedLetterSolverScript& board) const {
  return deps.found && FoundWords::CheckIfAtLeastOneCoinIsReadyToBeCollected(board);
}

void SwipePlay::Touch(DataOrientedLetterSolverScript& board, LetterExposer* touched) {
  if (!touched) return;
  const bool tutorial = board.tutorialGamePlayEnabled && !board.tutorialGridWordsOrderedIndexes.empty();
  const int32_t tutorialId = tutorial ? board.tutorialGridWordsOrderedIndexes.front() : -1;
  const std::vector<engine::scene::Ref<LetterExposer>>* embedded = nullptr;
  if (board.mustShowEmbeddedTutorial && board.embeddedTutorialWordId >= 0 &&
      board.embeddedTutorialWordId < static_cast<int32_t>(board.nextSolvableWordsExposer.size())) {
    embedded = &board.nextSolvableWordsExposer[static_cast<size_t>(board.embeddedTutorialWordId)];
  }
  auto inEmbedded = [&](LetterExposer* cell) {
    return std::any_of(embedded->begin(), embedded->end(), [&](const auto& r) { return r.Get() == cell; });
  };
  if (tutorial && touched->wordId != tutorialId) return;
  if (embedded && !inEmbedded(touched)) return;
  const auto state = touched->State();
  if ((state != LetterState::Normal && state != LetterState::Selected) || touched->hasCoin) return;
  if (!startExposer || board.exposersSelected.empty()) startExposer = touched;
  LetterExposer* start = startExposer;
  ClearSelection(board);

  const int32_t dx = std::abs(start->x - touched->x);
  const int32_t dy = std::abs(start->y - touched->y);
  const bool horizontal = dy < dx;
  const int32_t distance = std::min(horizontal ? dx : dy, board.maxSelectedLetterCount);
  const int32_t step = horizontal ? (touched->x >= start->x ? 1 : -1) : (touched->y >= start->y ? 1 : -1);
  std::string preview;
  for (int32_t i = 0; i <= distance; ++i) {
    auto* cell = horizontal ? CellAtGrid(board, start->x + i * step, start->y)
                            : CellAtGrid(board, start->x, start->y + i * step);
    if (!cell || cell->State() == LetterState::Deactivated || cell->hasCoin) break;
    if (tutorial && cell->wordId != tutorialId) break;
    if (embedded && !inEmbedded(cell)) break;
    cell->SetState(LetterState::Selected);
    board.exposersSelected.emplace_back(cell);
    preview += CellLetter(*cell);
  }
  if (auto* t = board.previewText.Get()) t->SetText(preview);
  if (auto* t = board.previewTextForeground.Get()) t->SetText(preview);
  if (auto* image = board.previewTextBackground.Get()) image->SetEnabled(!board.exposersSelected.empty());
  const auto length = static_cast<int32_t>(board.exposersSelected.size());
  if (length != selectedLetterCount) selectedLetterCount = length;
}

MoveStatusType SwipePlay::Judge(DataOrientedLetterSolverScript& board) {
  std::vector<LetterExposer*> cells;
  for (auto& ref : board.exposersSelected) {
    if (auto* cell = ref.Get()) cells.push_back(cell);
  }
  std::string word;
  for (auto* cell : cells) word += CellLetter(*cell);
  const auto n = static_cast<int32_t>(cells.size());

  auto direction = MoveDirectionType::SingleLetter;
  bool embeddedPlay = false;
  if (n > 1) {
    const bool vertical = cells.front()->x == cells.back()->x;
    if (vertical) {
      direction = cells.front()->y < cells.back()->y ? MoveDirectionType::Upward : MoveDirectionType::Downward;
    } else {
      direction = cells.front()->x < cells.back()->x ? MoveDirectionType::Rightward : MoveDirectionType::Leftward;
    }
    int32_t low = 1 << 30, high = -1;
    for (auto* c : cells) {
      low = std::min(low, vertical ? c->y : c->x);
      high = std::max(high, vertical ? c->y : c->x);
    }
    auto present = [&](int32_t along) {
      auto* c = vertical ? CellAtGrid(board, cells.front()->x, along) : CellAtGrid(board, along, cells.front()->y);
      return c && !(c->State() == LetterState::Deactivated && c->hasCoin);
    };
    embeddedPlay = present(low - 1) && present(high + 1);
  }

  const bool tutorial = board.tutorialGamePlayEnabled && !board.tutorialGridWordsOrdered.empty();
  const bool embeddedTutorial = board.mustShowEmbeddedTutorial;
  int32_t matched = -1;
  for (size_t i = 0; i < board.currentGridWords.size() && matched < 0; ++i) {
    const auto& grid = board.currentGridWords[i];
    if (tutorial && n != static_cast<int32_t>(board.tutorialGridWordsOrdered.front().size())) continue;
    if (embeddedTutorial && board.embeddedTutorialWordId >= 0 &&
        board.embeddedTutorialWordId < static_cast<int32_t>(board.nextSolvableWordsExposer.size()) &&
        n != static_cast<int32_t>(board.nextSolvableWordsExposer[static_cast<size_t>(board.embeddedTutorialWordId)].size())) {
      continue;
    }
    if (static_cast<int32_t>(grid.size()) != n) continue;
    bool same = true;
    for (int32_t k = 0; k < n && same; ++k) same = std::string(1, Upper(grid[static_cast<size_t>(k)])) == CellLetter(*cells[static_cast<size_t>(k)]);
    if (!same) continue;
    auto run = [&](bool alongX) {
      int32_t sum = 0, low = 1 << 30;
      for (auto* c : cells) {
        sum += alongX ? c->x : c->y;
        low = std::min(low, alongX ? c->x : c->y);
      }
      return sum - n * low == n * (n - 1) / 2;
    };
    if (run(true) || run(false)) matched = static_cast<int32_t>(i);
  }

  for (auto* cell : cells) {
    if (matched >= 0) {
      cell->SetState(LetterState::Deactivated);
      ++board.waitingForConsumption;  // lowered when its consume animation ends
    } else {
      cell->SetState(LetterState::Normal);
    }
  }

  MoveStatusType status;
  if (matched >= 0) {
    status = MoveStatusType::ValidPlay;
  } else if (board.wordsFound.count(word)) {
    status = MoveStatusType::AlreadyPlayed;
  } else if (board.bonusWordsFound.count(word)) {
    status = MoveStatusType::BonusWordAlreadyPlayed;
  } else if (!deps.dictionary || !deps.dictionary->HasWordWithCurrentLocale(word, board.minWordLength, board.maxSelectedLetterCount) ||
             tutorial || embeddedTutorial) {
    status = MoveStatusType::WrongWord;
  } else {
    status = MoveStatusType::BonusWord;
  }

  auto& streams = board.Streams();
  switch (status) {
    case MoveStatusType::ValidPlay: {
      const auto index = static_cast<size_t>(matched);
      const int32_t id = board.currentGridIds[index];
      board.currentGridWords[index] = board.currentGridWords.back();
      board.currentGridWords.pop_back();
      board.currentGridIds[index] = board.currentGridIds.back();
      board.currentGridIds.pop_back();
      board.automaticGamePlayModeCurrentLetter = -1;
      board.automaticGamePlayEnabled = false;
      if (board.mustShowEmbeddedTutorial) {
        board.mustShowEmbeddedTutorial = false;
        if (deps.preferences) {
          deps.preferences->SetInt(kEmbeddedWordShownKey, 1);
          deps.preferences->Save();
        }
        HideTutorial(board);
      }
      if (board.tutorialGamePlayEnabled && !board.tutorialGridWordsOrdered.empty()) {
        board.tutorialGridWordsOrdered.erase(board.tutorialGridWordsOrdered.begin());
        board.tutorialGridWordsOrderedIndexes.erase(board.tutorialGridWordsOrderedIndexes.begin());
        HideTutorial(board);
      }
      (void)id;
      const bool crescent = deps.found && deps.found->OnGridWordFound(board, word, cells);
      board.wordsFound.insert(word);
      streams.gridWordFound.OnNext(GridWordFoundSignal{word, crescent});
      break;
    }
    case MoveStatusType::BonusWord:
      streams.singleBonusWordFoundSubject.OnNext(SingleBonusWordFoundSignal{word});
      board.bonusWordsFound.insert(word);
      streams.bonusWordFoundSubject.OnNext(BonusWordFoundSignal{board.bonusWordsFound});
      if (deps.found) deps.found->OnBonusWordFound(board, cells);
      break;
    default:
      break;
  }

  UserPlayOccurredInfo info;
  info.MoveStatus = status;
  info.MoveDirection = direction;
  info.LevelIndex = board.currentLevel;
  info.LevelId = std::to_string(board.currentLevel);
  info.Word = word;
  info.Embedded = embeddedPlay;
  streams.userPlayOccurredSubject.OnNext(info);
  ClearSelection(board);
  startExposer = nullptr;
  return status;
}

bool SwipePlay::CantPlay(const DataOrientedLetterSolverScript& board) const {
  return deps.cantPlay ? deps.cantPlay(board) : board.CantPlay();
}

bool SwipePlay::Search(const DataOrientedLetterSolverScript& board, const std::string& word, int32_t x, int32_t y,
                       Direction direction, WordOccurrence& found) {
  int32_t sx = 0, sy = 0;
  switch (direction) {
    case Direction::LeftToRight: sx = 1; break;
    case Direction::RightToLeft: sx = -1; break;
    case Direction::BottomToTop: sy = 1; break;
    case Direction::TopToBottom: sy = -1; break;
  }
  const auto n = static_cast<int32_t>(word.size());
  if (n == 0) return false;
  found.cells.clear();
  found.horizontal = sx != 0;
  for (int32_t k = 0; k < n; ++k) {
    auto* cell = CellAtGrid(board, x + k * sx, y + k * sy);
    if (!cell || cell->State() == LetterState::Deactivated || cell->hasCoin) return false;
    if (CellLetter(*cell) != std::string(1, Upper(word[static_cast<size_t>(k)]))) return false;
    found.cells.push_back(cell);
  }
  auto live = [&](int32_t k) {
    auto* cell = CellAtGrid(board, x + k * sx, y + k * sy);
    return cell && cell->State() != LetterState::Deactivated && !cell->hasCoin;
  };
  found.embedded = live(-1) && live(n);
  return true;
}

bool SwipePlay::RefreshSolvableWords(DataOrientedLetterSolverScript& board) {
  // This runs on every frame the grid is at rest, so it works in buffers it
  // keeps: a settled level allocates nothing from frame to frame.
  board.nextSolvableWordsIds.clear();
  hintedScratch.clear();
  for (auto& ref : board.chars) {
    if (auto* cell = ref.Get()) {
      cell->solvable = false;
      if (cell->hinted) hintedScratch.push_back(cell);
      cell->hinted = false;
    }
  }
  board.previouslyHintedExposers.swap(hintedScratch);
  board.nextSolvableWordsExposer.resize(std::max(board.managedWords.size(), board.currentGridWords.size()));
  for (auto& cells : board.nextSolvableWordsExposer) cells.clear();

  auto& pairs = orderScratch;
  pairs.clear();
  for (const auto& placement : board.wordsUsedIndices) {
    auto at = std::find(board.currentGridIds.begin(), board.currentGridIds.end(), placement.id);
    if (at != board.currentGridIds.end()) pairs.emplace_back(static_cast<int32_t>(at - board.currentGridIds.begin()), placement);
  }
  // By placement order, ties kept in list order; an insertion sort needs no buffer (a level has a few words).
  for (size_t i = 1; i < pairs.size(); ++i) {
    for (size_t j = i; j > 0 && pairs[j].second.orderId < pairs[j - 1].second.orderId; --j) std::swap(pairs[j], pairs[j - 1]);
  }
  const bool lookForEmbedded =
      !(deps.preferences && deps.preferences->HasKey(kEmbeddedWordShownKey)) && !board.tutorialGamePlayEnabled;

  bool messageShown = false;
  WordOccurrence& found = occurrenceScratch;
  for (const auto& [index, placement] : pairs) {
    const auto& w = board.currentGridWords[static_cast<size_t>(index)];
    Direction first = placement.isHorizontal ? Direction::LeftToRight : Direction::TopToBottom;
    Direction second = placement.isHorizontal ? Direction::RightToLeft : Direction::BottomToTop;
    if (placement.isReversed) std::swap(first, second);
    bool hit = false;
    for (int32_t y = 0; y < board.actualHeight && !hit; ++y) {
      for (int32_t x = 0; x < board.actualWidth && !hit; ++x) {
        hit = Search(board, w, x, y, first, found) || Search(board, w, x, y, second, found);
      }
    }
    if (!hit) continue;
    const bool tip = found.embedded && lookForEmbedded && board.nextSolvableWordsIds.empty();
    if (tip && !board.mustShowEmbeddedTutorial && !board.tutorialGamePlayEnabled && IsClassic(board)) {
      board.mustShowEmbeddedTutorial = true;
      board.embeddedTutorialWordId = index;
    }
    for (auto* cell : found.cells) board.nextSolvableWordsExposer[static_cast<size_t>(index)].emplace_back(cell);
    board.nextSolvableWordsIds.push_back(index);
    const bool tutorialWord = board.tutorialGamePlayEnabled && !board.tutorialGridWordsOrderedIndexes.empty() &&
                              board.currentGridIds[static_cast<size_t>(index)] == board.tutorialGridWordsOrderedIndexes.front();
    if (tutorialWord || (tip && IsClassic(board))) {
      ShowTutorial(board, found, w, tip);
      messageShown = true;
    }
  }
  if (!messageShown && board.tutorialGamePlayEnabled) board.tutorialGamePlayEnabled = false;
  return !board.nextSolvableWordsIds.empty();
}

std::string SwipePlay::Text(const std::string& key, const std::string& fallback, const std::string& value) const {
  std::string text = deps.localize ? deps.localize(key) : std::string{};
  return Replace(text.empty() ? fallback : text, value);
}

void SwipePlay::ShowTutorial(DataOrientedLetterSolverScript& board, const WordOccurrence& occurrence,
                             const std::string& word, bool tip) {
  auto* root = board.tutorialMessage.Get();
  const bool wasActive = root ? root->ActiveSelf() : !tutorialText.empty();
  if (!wasActive) {
    if (root) root->SetActive(true);
    const std::string expected = board.tutorialGridWordsOrdered.empty() ? word : board.tutorialGridWordsOrdered.front();
    if (tip) {
      tutorialText = Text("Tutorial_Gameplay_Embedded_Word_Description", "A word can be hidden into another one.", word);
    } else if (board.currentLevel == 1 && board.wordsFound.size() < 3) {
      static const char* keys[] = {"Tutorial_Gameplay_FirstLevel_FirstWord_Description",
                                   "Tutorial_Gameplay_FirstLevel_SecondWord_Description",
                                   "Tutorial_Gameplay_FirstLevel_ThirdWord_Description"};
      static const char* fallbacks[] = {"Swipe the word\n<color=#519EFB>{0}</color>",
                                        "Great ! Now swipe the word\n<color=#519EFB>{0}</color>",
                                        "Marvellous ! Now swipe the word\n<color=#519EFB>{0}</color>"};
      tutorialText = Text(keys[board.wordsFound.size()], fallbacks[board.wordsFound.size()], expected);
    } else {
      tutorialText = Text(occurrence.horizontal ? "Tutorial_Gameplay_Swipe_Horizontal_Description"
                                                : "Tutorial_Gameplay_Swipe_Vertical_Description",
                          "Swipe <color=#519EFB>{0}</color>\nwith your finger", expected);
    }
    if (root) {
      if (auto* text = root->GetComponentInChildren<engine::scene::Text>()) text->SetText(tutorialText);
    }
  }
  if (!handShown) {
    handShown = true;
    if (auto* hand = board.tutorialHand.Get()) {
      hand->SetActive(true);
      if (!occurrence.cells.empty()) hand->GetTransform().SetPosition(occurrence.cells.front()->GetGameObject().GetTransform().Position());
    }
  }
}

void SwipePlay::HideTutorial(DataOrientedLetterSolverScript& board) {
  handShown = false;
  tutorialText.clear();
  if (auto* hand = board.tutorialHand.Get()) hand->SetActive(false);
  if (auto* root = board.tutorialMessage.Get()) root->SetActive(false);
}

void SwipePlay::CheckForStuckGame(DataOrientedLetterSolverScript& board) {
  if (!RefreshSolvableWords(board)) {
    if (!board.loadingNextLevel && !board.waitingForShuffleConsumption && board.waitingForConsumption == 0 &&
        board.waitingForCoinConsumption == 0 && !board.currentGridWords.empty()) {
      for (auto& ref : board.chars) {
        if (auto* cell = ref.Get()) cell->solvable = cell->hinted = false;
      }
      ReorderAutomaticallyAfter1Second(board, board.LevelToken()).Forget();
    }
    return;
  }
  for (int32_t index : board.nextSolvableWordsIds) {
    auto& cells = board.nextSolvableWordsExposer[static_cast<size_t>(index)];
    const bool allHinted = std::all_of(cells.begin(), cells.end(), [&](const auto& ref) {
      return std::find(board.previouslyHintedExposers.begin(), board.previouslyHintedExposers.end(), ref.Get()) != board.previouslyHintedExposers.end();
    });
    for (auto& ref : cells) {
      if (auto* cell = ref.Get()) {
        cell->solvable = true;
        if (allHinted) cell->hinted = true;
      }
    }
  }
}

engine::tasks::Task<> SwipePlay::ReorderAutomaticallyAfter1Second(DataOrientedLetterSolverScript& board,
                                                                  engine::tasks::CancellationToken token) {
  ++autoShuffles;
  board.Streams().AutoShuffleOccurredSubject.OnNext(AutoShuffleOccurredInfo{std::to_string(board.currentLevel)});
  board.loadingNextLevel = true;
  try {
    co_await engine::tasks::Delay(kReshuffleDelaySeconds, token);
    if (deps.regenerate) deps.regenerate(board);
    while (deps.regenerating && deps.regenerating()) co_await engine::tasks::NextFrame(token);
  } catch (const engine::tasks::OperationCanceledException&) {
    co_return;
  }
  board.loadingNextLevel = false;
}

SwipeLevelParts::SwipeLevelParts(std::shared_ptr<BoardLevelParts> innerParts, SwipePlay::Dependencies dependencies)
    : inner(innerParts ? std::move(innerParts) : std::make_shared<BoardLevelParts>()), play(std::move(dependencies)) {}

void SwipeLevelParts::OnFrame(DataOrientedLetterSolverScript& board) {
  const auto& services = board.GetServices();
  if (!services.currentMenuStateController || !services.popupController) return;
  if (!IsInGameMenuSettled(services.currentMenuStateController->CurrentMenuState().Value())) return;
  if (services.popupController->CurrentPopupState().Value().TransitionState != ::Popups::PopupTransitionState::Closed) return;
  if (board.bottomBoniiTutorialDisplayState != DataOrientedLetterSolverScript::BottomBoniiTutorialDisplayState::Closed) return;
  play.Frame(board, board.GetScene().Manager().GetInput());
}

void SwipeLevelParts::ContinueGridGeneration(DataOrientedLetterSolverScript& board) {
  CheckMaxSelectedLetterCount(board);
  inner->ContinueGridGeneration(board);
}

bool CheckMaxSelectedLetterCount(const DataOrientedLetterSolverScript& board) {
  size_t longest = 0;
  for (const auto& w : board.managedWords) longest = std::max(longest, w.size());
  if (longest == 0 || static_cast<int32_t>(longest) - 1 <= board.maxSelectedLetterCount) return true;
  engine::core::Log::Error("Lettora : maxSelectedLetterCount " + std::to_string(board.maxSelectedLetterCount) +
                           " cannot select the level word of " + std::to_string(longest) + " letters");
  return false;
}

}  // namespace Lettora::Scripts::Runtime::Proto
