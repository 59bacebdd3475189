/*
 * Plays out a found word and then brings the letter grid back to rest. The letters of a found word
 * fly as dots to their targets, and two counters in the board's play state hold the number still
 * on the way. Settle compacts the grid data at once, but waits for the pending counters to reach
 * zero before it animates the moved cells and hands over coins. A moved cell stays Falling or
 * Sliding until its tween ends, so Settle has to be called again until nothing is left to do.
 * Completion marks are looked up by word, so they must be made or labelled before a word is found
 * if its mark is to appear.
 */
#include "board/found/found_words.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/dictionary/utf8.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tasks/task.h"
#include "engine/tasks/waits.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Proto {

namespace {

using engine::core::Vector3;

constexpr float kCharFoundPunchBack = 9.0f;
constexpr float kCharFoundPositionElasticity = 0.25f;
constexpr float kCharFoundScaleElasticity = 0.1f;
constexpr float kCharFoundScalePunch = 1.05f;
constexpr double kBonusBumpSeconds = 0.098;
constexpr float kBonusTextBump = 1.1f;
constexpr float kBonusImageBump = 1.2f;
constexpr double kCoinFlightSeconds = 0.6;

engine::tween::TweenManager* Tweens(const DataOrientedLetterSolverScript& board) {
  return board.GetServices().tweens.get();
}

// A level with no configuration counts as classic, so the classic star timelines play there too.
bool IsClassic(const DataOrientedLetterSolverScript& board) {
  return !board.Level().currentLevelConfiguration ||
         board.Level().currentLevelConfiguration->LevelType() == Common::LevelConfig::LevelType::Classic;
}

Vector3 WorldOf(const LetterExposer& cell) { return cell.GetGameObject().GetTransform().Position(); }

// Finds a tile in the found-words display, which is separate from the swiped grid and has rows of
// differing lengths. An out-of-range line or index gives null, as does a tile that is gone, so
// callers test the result instead of the range.
LetterExposer* FoundCell(DataOrientedLetterSolverScript& board, int32_t line, int32_t index) {
  if (line < 0 || index < 0 || line >= static_cast<int32_t>(board.Grid().charsFound.size())) return nullptr;
  auto& row = board.Grid().charsFound[static_cast<size_t>(line)];
  return index < static_cast<int32_t>(row.size()) ? row[static_cast<size_t>(index)].Get() : nullptr;
}

/// The midpoint of a laid-out word's first and last tile, or nothing when it has none.
std::optional<Vector3> WordMidpoint(DataOrientedLetterSolverScript& board, const std::string& word, int32_t line) {
  const auto column = board.Grid().columnDic.find(word);
  if (column == board.Grid().columnDic.end()) return std::nullopt;
  // The length is counted in UTF-16 units, not bytes, because a letter outside ASCII takes several
  // bytes in UTF-8 and would push the last index past the word's real end.
  const auto length = static_cast<int32_t>(Board::Utf16Length(word));
  auto* first = FoundCell(board, line, column->second);
  auto* last = FoundCell(board, line, column->second + length - 1);
  if (!first || !last) return std::nullopt;
  const Vector3 a = WorldOf(*first), b = WorldOf(*last);
  // The 0.1 is added before halving, so the point lies 0.05 beyond the mean depth: tiles at (1, 2,
  // 0) and (5, 2, 0) give (3, 2, 0.05).
  return Vector3{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z + 0.1f) * 0.5f};
}

}  // namespace

FoundWords::FoundWords(Dependencies dependencies) : deps(std::move(dependencies)) {}

// Without a debug service the board plays top down.
bool FoundWords::TopDown(const DataOrientedLetterSolverScript& board) {
  const auto& debug = board.GetServices().debugValues;
  return !debug || debug->TopDown().Value().TopDown;
}

// The row that letters pack against and where coins are collected. With a height of 5 it is row 4
// in top-down play and row 0 otherwise. Gravity and the coin check both take it from here, so they
// can't disagree.
int32_t FoundWords::AnchorRow(const DataOrientedLetterSolverScript& board) {
  return TopDown(board) ? board.Grid().actualHeight - 1 : 0;
}

// The Normal state matters as much as the row. Gravity writes the new y into a cell as soon as it
// is queued, so a coin may already have the anchor row's number while it is still drawn higher or
// lower; it counts as ready once its tween has put it back to Normal.
bool FoundWords::CoinReadyToBeCollected(const DataOrientedLetterSolverScript& board, const LetterExposer& cell) {
  return cell.State() == LetterState::Normal && cell.hasCoin && cell.y == AnchorRow(board);
}

bool FoundWords::CheckIfAtLeastOneCoinIsReadyToBeCollected(const DataOrientedLetterSolverScript& board) {
  return std::any_of(board.Grid().chars.begin(), board.Grid().chars.end(), [&](const auto& ref) {
    auto* cell = ref.Get();
    return cell && CoinReadyToBeCollected(board, *cell);
  });
}

bool FoundWords::IsLetterBusyFallingOrSliding(const DataOrientedLetterSolverScript& board) {
  return std::any_of(board.Grid().chars.begin(), board.Grid().chars.end(), [](const auto& ref) {
    auto* cell = ref.Get();
    return cell && IsMoving(cell->State());
  });
}

// Recomputes the total from its two sources instead of adding to it, so repeated calls do no harm:
// 2 stars from bonus words and 3 found words always give 5.
void FoundWords::UpdateCurrentLevelStarsCount(DataOrientedLetterSolverScript& board) {
  auto& level = board.MutableLevel();
  level.currentLevelLevelStarsFound.SetValue(level.currentGridStarsGainFromBonusWords +
                                            static_cast<int32_t>(level.wordsFound.size()));
}

void FoundWords::UpdateSaveDataOnDisk(DataOrientedLetterSolverScript& board) {
  if (deps.checkpoint) deps.checkpoint->UpdateSaveDataOnDisk(board);
}

// ---- words

float FoundWords::DotSeconds(const DataOrientedLetterSolverScript&) const { return kDefaultDotSeconds; }

// Both counters go up here, before the delay, so that Settle sees the whole word as pending from
// the moment its dots are launched. A five-letter word raises each by 5 even though its last dot
// has not appeared yet.
void FoundWords::LaunchBlueDotToTargetPositionAndTriggerCallback(DataOrientedLetterSolverScript& board, float delay,
                                                                 Vector3 from, Vector3 to,
                                                                 std::function<void()> callback) {
  auto& play = board.MutablePlay();
  ++play.waitingForConsumption;
  ++play.waitingForBlueDotsConsumption;
  auto token = board.LevelToken();
  // The lambda captures nothing and takes all it needs as parameters, because a coroutine keeps
  // its parameters in its frame while captures would die with this temporary lambda. The board is
  // passed by reference, so it must outlive the dot's delay and flight.
  [](DataOrientedLetterSolverScript& board, float delay, Vector3 from, Vector3 to, std::function<void()> callback,
     engine::tasks::CancellationToken token, float fallbackSeconds) -> engine::tasks::Task<> {
    try {
      co_await engine::tasks::Delay(static_cast<double>(delay), token);
    } catch (const engine::tasks::OperationCanceledException&) {
      co_return;  // the level is over: its counters start again from 0
    }
    // Shared by both ways a dot can finish. The token is tested again because the level can end
    // during the flight, and lowering counters that have restarted from 0 would leave them at -1.
    // The counters drop before the callback runs, so the callback already sees this dot as landed.
    auto land = [&board, callback, token] {
      if (token.IsCancellationRequested()) return;
      --board.MutablePlay().waitingForConsumption;
      --board.MutablePlay().waitingForBlueDotsConsumption;
      if (callback) callback();
    };
    auto* tweens = Tweens(board);
    // With no dot to show or no tweens to move it, the dot lands as soon as its delay is over. The
    // callback must still run, since the reveal, the save and the counters depend on it.
    if (!board.Refs().blueDotTemplate || !tweens) {
      land();
      co_return;
    }
    auto& dot = engine::scene::Instantiate(board.GetScene(), *board.Refs().blueDotTemplate);
    auto& transform = dot.GetTransform();
    transform.SetPosition(from);
    // The flight lasts as long as the dot's own particles live, where it has a particle system;
    // the fallback serves a template without one.
    float seconds = fallbackSeconds;
    if (auto* particles = dot.GetComponentInChildren<engine::scene::ParticleSystem>(true)) {
      seconds = particles->StartLifetime();
    }
    auto* scene = &board.GetScene();
    engine::tween::Move(*tweens, transform, to, static_cast<double>(seconds))
        .SetEase(engine::tween::Ease::InSine)
        .SetLink(transform.Lifetime())
        .OnComplete([scene, object = &dot, land] {
          scene->Destroy(*object);
          land();
        });
  }(board, delay, from, to, std::move(callback), token, DotSeconds(board))
      .Forget();
}

// Starts the dots and returns at once, before any has landed. The result says whether a target
// tile carries a crescent moon, read from the tiles at launch rather than at the reveal.
bool FoundWords::OnGridWordFound(DataOrientedLetterSolverScript& board, const std::string& word,
                                 const std::vector<LetterExposer*>& selected) {
  const auto& grid = board.Grid();
  const auto lineAt = grid.lineDic.find(word);
  const auto columnAt = grid.columnDic.find(word);
  bool crescent = false;
  // A word missing from the display launches no dots, so no landing would save it; the save is
  // made here instead. The congratulations and the first-star timeline below still play.
  if (lineAt == grid.lineDic.end() || columnAt == grid.columnDic.end()) {
    engine::core::Log::Error("Lettora : the found word " + word + " has no place in the found-words display");
    UpdateSaveDataOnDisk(board);
  } else {
    const int32_t line = lineAt->second, column = columnAt->second;
    const auto count = static_cast<int32_t>(selected.size());
    // Landings are counted in an integer shared by the word's callbacks, so the final steps run
    // once, on whichever dot lands last, without relying on the dots landing in launch order.
    auto landed = std::make_shared<int32_t>(0);
    for (int32_t k = 0; k < count; ++k) {
      auto* target = FoundCell(board, line, column + k);
      if (target && target->IsCrescentMooned()) crescent = true;
      const Vector3 from = WorldOf(*selected[static_cast<size_t>(k)]);
      // A letter without a display tile flies to its own place. Its dot still lands and is
      // counted; otherwise the word would never reach its full count.
      const Vector3 to = target ? WorldOf(*target) : from;
      LaunchBlueDotToTargetPositionAndTriggerCallback(
          board, static_cast<float>(kDotStagger * k), from, to, [this, &board, line, column, k, count, landed, word] {
            RevealCellToFindExposer(board, line, column + k, false);
            if (++*landed < count) return;
            if (auto* mark = CompletionMark(board, word)) {
              auto& transform = mark->GetTransform();
              // The mark was left at scale 0 for a word not yet found and grows to 1 here. Any
              // tween still running on it is completed first so that the two don't both drive its
              // scale.
              if (auto* tweens = Tweens(board)) {
                tweens->Complete(&transform);
                auto* exposer = mark->GetComponent<WordFoundCompleteExposer>();
                engine::scene::Ref<engine::scene::ParticleSystem> explosion;
                if (exposer) explosion = exposer->explosionParticleSystem;
                engine::tween::Scale(*tweens, transform, 1.0f, kMoveSeconds)
                    .SetEase(engine::tween::Ease::OutBack)
                    .SetDelay(kMarkDelaySeconds)
                    .OnStart([explosion] {
                      if (auto* particles = explosion.Get()) particles->Play();
                    });
              } else {
                transform.SetLocalScale({1, 1, 1});
              }
            }
            UpdateSaveDataOnDisk(board);
          });
    }
    // With no selected letters no dot will ever land, so the save that the last landing makes has
    // to be made here.
    if (count == 0) UpdateSaveDataOnDisk(board);
  }
  if (IsClassic(board)) {
    if (auto* director = board.Refs().addStartFromGridWordFoundDirector.Get()) {
      director->Stop();
      director->SetTime(0);
      director->Play();
    }
  }
  LaunchCongratulationsTextAndTimeline(board);
  // The flag is set before the timeline is played and is not cleared here, so later words of the
  // same level skip it.
  if (IsClassic(board) && !board.Level().firstStarWon) {
    board.MutableLevel().firstStarWon = true;
    if (auto* director = board.Refs().firstStarWonDirector.Get()) director->Play();
  }
  return crescent;
}

// Sends the letters to the bonus image, or to the world origin when there is none. Unlike a grid
// word, it saves straight away while the dots are still in flight. Star progress is updated once,
// by the last landing.
void FoundWords::OnBonusWordFound(DataOrientedLetterSolverScript& board, const std::vector<LetterExposer*>& selected) {
  const auto& refs = board.Refs();
  auto* image = refs.bonusWordsImage.Get();
  const Vector3 to = image ? image->GetGameObject().GetTransform().Position() : Vector3{};
  const auto count = static_cast<int32_t>(selected.size());
  auto landed = std::make_shared<int32_t>(0);
  for (int32_t i = 0; i < count; ++i) {
    LaunchBlueDotToTargetPositionAndTriggerCallback(
        board, static_cast<float>(kBonusDotStagger * i), WorldOf(*selected[static_cast<size_t>(i)]), to,
        [this, &board, landed, count] {
          if (auto* text = board.Refs().bonusWordsFoundText.Get()) {
            // Reads the number of bonus words at landing time, so if another bonus word is added
            // while these dots fly, they already show the higher number.
            text->SetText(std::to_string(board.Level().bonusWordsFound.size()));
            if (auto* tweens = Tweens(board)) {
              auto& t = text->GetGameObject().GetTransform();
              const Vector3 scale = t.LocalScale();
              tweens->Complete(&t);
              engine::tween::Scale(*tweens, t, Vector3{scale.x * kBonusTextBump, scale.y * kBonusTextBump,
                                                      scale.z * kBonusTextBump},
                                   kBonusBumpSeconds);
            }
          }
          if (auto* bonusImage = board.Refs().bonusWordsImage.Get(); bonusImage && Tweens(board)) {
            engine::tween::Scale(*Tweens(board), bonusImage->GetGameObject().GetTransform(), kBonusImageBump,
                                 kBonusBumpSeconds);
          }
          if (++*landed == count && deps.updateProgressOfStarGainFromBonusWord) {
            deps.updateProgressOfStarGainFromBonusWord(board);
          }
        });
  }
  UpdateSaveDataOnDisk(board);
}

// The index superCnt is the tile's place within its display row, not within the word. A fake
// reveal changes the look but leaves the state and collider alone, and the tile is not shrunk away
// afterwards. The crescent-moon event goes out in both cases.
void FoundWords::RevealCellToFindExposer(DataOrientedLetterSolverScript& board, int32_t line, int32_t superCnt,
                                         bool fakeReveal) {
  auto* cell = FoundCell(board, line, superCnt);
  if (!cell) return;
  if (fakeReveal) {
    cell->RefreshVisualState(LetterState::Revealed);
  } else {
    cell->SetState(LetterState::Revealed);
    if (auto* collider = cell->col.Get()) collider->SetEnabled(false);
  }
  if (cell->IsCrescentMooned()) board.Streams().crescentMoonsCollectedSubject.OnNext(CrescentMoonCollected{cell});
  PunchCharFound(board, *cell, !fakeReveal);
}

// Punches the tile and then, with makeDisapear set, shrinks it to nothing in a second tween begun
// when the scale punch completes. Without a tween manager it goes straight to the end result,
// scale 0, or leaves the tile as it is.
void FoundWords::PunchCharFound(DataOrientedLetterSolverScript& board, LetterExposer& cell, bool makeDisapear) {
  auto* tweens = Tweens(board);
  auto& transform = cell.GetGameObject().GetTransform();
  if (!tweens) {
    if (makeDisapear) transform.SetLocalScale({0, 0, 0});
    return;
  }
  tweens->Complete(&transform);
  // The ratio divides both elasticities, so a value of 0 or less is replaced by 1. A ratio of 0.5
  // doubles them, from 0.25 to 0.5 for position and from 0.1 to 0.2 for scale.
  const float ratio = cell.letterRatio > 0 ? cell.letterRatio : 1.f;
  Vector3 reference{1, 1, 1};
  if (auto* text = board.Refs().bonusWordsFoundText.Get()) {
    reference = text->GetGameObject().GetTransform().LocalScale();
  }
  engine::tween::PunchPosition(*tweens, transform, {0, 0, -kCharFoundPunchBack}, kMoveSeconds, 0,
                               kCharFoundPositionElasticity / ratio);
  // The tile may be destroyed while the punch runs, so the callback keeps a scene reference and
  // checks it rather than holding the cell's address.
  engine::scene::Ref<LetterExposer> target = &cell;
  auto* manager = tweens;
  engine::tween::PunchScale(*tweens, transform,
                            {reference.x * kCharFoundScalePunch, reference.y * kCharFoundScalePunch,
                             reference.z * kCharFoundScalePunch},
                            kMoveSeconds, 0, kCharFoundScaleElasticity / ratio)
      .OnComplete([target, makeDisapear, manager] {
        auto* c = target.Get();
        if (!c) return;
        if (auto* collider = c->col.Get()) collider->SetEnabled(true);
        if (makeDisapear) {
          engine::tween::Scale(*manager, c->GetGameObject().GetTransform(), 0.0f, kMoveSeconds)
              .SetEase(engine::tween::Ease::InBack);
        }
      });
}

void FoundWords::LaunchCongratulationsTextAndTimeline(DataOrientedLetterSolverScript& board) {
  if (auto* director = board.Refs().congratulationsDirector.Get()) director->Stop();
  // The modulo makes the titles repeat in a fixed cycle: if there were 4 texts, ids 3, 4 and 5
  // would use titles 3, 0 and 1. With no localization manager the key itself is shown.
  const std::string key = "GridCompletedTitle_" + std::to_string(currentCongratulationsId % kCongratulationTexts);
  if (const auto& text = board.GetServices().congratulationsText) {
    const auto& localizationManager = deps.localizationManager;
    text->SetText(localizationManager ? localizationManager->Get(key) : key);
  }
  ++currentCongratulationsId;
  if (auto* director = board.Refs().congratulationsDirector.Get()) {
    director->SetTime(0);
    director->Play();
  }
}

// ---- the grid at rest again

LetterExposer* FoundWords::At(DataOrientedLetterSolverScript& board, int32_t x, int32_t y) const {
  const auto& grid = board.Grid();
  const auto index = static_cast<size_t>(x + y * grid.actualWidth);
  return index < grid.chars.size() ? grid.chars[index].Get() : nullptr;
}

// Exchanges two entries by flat index with no range check, and leaves the cells' own x and y as
// they were. Callers must update those fields, or the cells will be drawn and tested for coins at
// their old places.
void FoundWords::Swap(DataOrientedLetterSolverScript& board, int32_t a, int32_t b) const {
  auto& chars = board.MutableGrid().chars;
  std::swap(chars[static_cast<size_t>(a)], chars[static_cast<size_t>(b)]);
}

void FoundWords::Settle(DataOrientedLetterSolverScript& board) {
  const auto& grid = board.Grid();
  // The later steps swap cells by computed index, so they may run only on a grid whose cell list
  // is exactly width times height. An empty or half-built grid is left untouched.
  if (grid.actualWidth <= 0 || grid.actualHeight <= 0 ||
      grid.chars.size() != static_cast<size_t>(grid.actualWidth) * static_cast<size_t>(grid.actualHeight)) {
    return;
  }
  Gravity(board);
  SlideColumns(board);
  // The grid data is already compacted at this point; what waits is the movement on screen. Cells
  // queued above stay in the two lists, and a later call with both counters at 0 animates them.
  if (board.Play().waitingForConsumption != 0 || board.Play().waitingForCoinConsumption != 0) return;
  AnimateMovedCells(board);
  // Tweens have only just started if anything moved, so coins wait for a later call. Without a
  // tween manager the cells are Normal again by now and the coins can be collected in the same
  // call.
  if (IsLetterBusyFallingOrSliding(board)) return;
  CollectCoins(board);
}

// Packs each column against the anchor row, keeping the order of its letters. In top-down play
// with height 4, a column with A in row 2 and B in row 0 is read from row 3 downwards: A moves to
// row 3, B to row 2, and rows 1 and 0 end up empty.
void FoundWords::Gravity(DataOrientedLetterSolverScript& board) {
  const int32_t anchor = AnchorRow(board);
  const int32_t step = TopDown(board) ? -1 : 1;  // from the anchor towards the far edge
  const int32_t w = board.Grid().actualWidth;
  for (int32_t x = 0; x < w; ++x) {
    int32_t target = anchor;
    for (int32_t y = anchor; y >= 0 && y < board.Grid().actualHeight; y += step) {
      auto* cell = At(board, x, y);
      if (!cell || cell->State() == LetterState::Deactivated) continue;
      // A cell still on the move ends the work on this column. The cells beyond it stay where they
      // are until a later call finds it at rest.
      if (cell->State() == LetterState::Sliding || cell->State() == LetterState::Falling) break;
      if (y != target) {
        exposersWhichMustFall.emplace_back(cell);
        cell->SetState(LetterState::Falling);
        // Every row between was skipped, so the place at `target` is an empty cell.
        Swap(board, x + y * w, x + target * w);
        cell->y = target;
        // The deactivated cell that changed places must learn its new row too, because cells are
        // swapped and never removed.
        if (auto* empty = At(board, x, y)) empty->y = y;
      }
      target += step;
    }
  }
}

// Closes empty columns by moving them to the right edge one neighbour swap at a time. With letter
// counts 3, 0, 0, 2, 1, the first pass gives 3, 0, 2, 1, 0 and the second 3, 2, 1, 0, 0; the third
// moves no letter and stops. Run it after Gravity, so that cells are already in their final rows.
void FoundWords::SlideColumns(DataOrientedLetterSolverScript& board) {
  const int32_t w = board.Grid().actualWidth, h = board.Grid().actualHeight;
  auto filled = [&](int32_t x) {
    int32_t n = 0;
    for (int32_t y = 0; y < h; ++y) {
      auto* cell = At(board, x, y);
      if (cell && cell->State() != LetterState::Deactivated) ++n;
    }
    return n;
  };
  // Each pass moves one empty column to the right edge; at most one pass per column.
  for (int32_t pass = 0; pass < w; ++pass) {
    int32_t empty = -1;
    // A gap is an empty column with letters directly on its left. The last column is not searched,
    // since nothing lies beyond it to slide in.
    for (int32_t j = 1; j < w - 1 && empty < 0; ++j) {
      if (filled(j) == 0 && filled(j - 1) != 0) empty = j;
    }
    if (empty < 0) return;
    bool moved = false;
    for (int32_t k = empty; k < w - 1; ++k) {
      for (int32_t y = 0; y < h; ++y) {
        Swap(board, k + y * w, k + 1 + y * w);
        auto* left = At(board, k, y);
        auto* right = At(board, k + 1, y);
        if (left) {
          left->x = k;
          if (left->State() != LetterState::Deactivated) {
            // A cell that crosses two gaps is queued twice. That is harmless because the target is
            // worked out later from its final x, so both entries lead to the same place.
            exposersWhichMustSlide.emplace_back(left);
            left->SetState(LetterState::Sliding);
            moved = true;
          }
        }
        if (right) right->x = k + 1;
      }
    }
    if (!moved) return;  // only empty columns were on its right
  }
}

// Turns grid coordinates into local positions centred on the board: with a height of 5, rows 0 to
// 4 lie at -2 to 2. The lists are emptied at the end, so a move is animated once.
void FoundWords::AnimateMovedCells(DataOrientedLetterSolverScript& board) {
  auto* tweens = Tweens(board);
  const float halfHeight = board.Grid().actualHeight * 0.5f, halfWidth = board.Grid().actualWidth * 0.5f;
  for (auto& ref : exposersWhichMustFall) {
    auto* cell = ref.Get();
    if (!cell) continue;
    cell->SetState(LetterState::Falling);
    auto& transform = cell->GetGameObject().GetTransform();
    const float y = cell->y - halfHeight + 0.5f;
    if (!tweens) {
      auto p = transform.LocalPosition();
      transform.SetLocalPosition({p.x, y, p.z});
      cell->SetState(LetterState::Normal);
      continue;
    }
    tweens->Complete(&transform);
    engine::scene::Ref<LetterExposer> target = cell;
    engine::tween::LocalMoveY(*tweens, transform, y, kMoveSeconds).OnComplete([target] {
      if (auto* c = target.Get()) c->SetState(LetterState::Normal);
    });
  }
  exposersWhichMustFall.clear();
  for (auto& ref : exposersWhichMustSlide) {
    auto* cell = ref.Get();
    if (!cell) continue;
    cell->SetState(LetterState::Sliding);
    auto& transform = cell->GetGameObject().GetTransform();
    const float x = cell->x - halfWidth + 0.5f;
    if (!tweens) {
      auto p = transform.LocalPosition();
      transform.SetLocalPosition({x, p.y, p.z});
      cell->SetState(LetterState::Normal);
      continue;
    }
    // The running tweens are not completed here as they are for falling cells, because a cell may
    // be in both lists and completing them would make the fall just started jump to its end.
    engine::scene::Ref<LetterExposer> target = cell;
    engine::tween::LocalMoveX(*tweens, transform, x, kMoveSeconds).OnComplete([target] {
      if (auto* c = target.Get()) c->SetState(LetterState::Normal);
    });
  }
  exposersWhichMustSlide.clear();
}

// Takes all the ready coins in one batch. Three coins raise waitingForConsumption and coinsFound
// by 3, but waitingForCoinConsumption by 1, since the chest reports completion once for each
// hand-over.
void FoundWords::CollectCoins(DataOrientedLetterSolverScript& board) {
  auto& play = board.MutablePlay();
  const auto& tutorial = board.GetServices().treasureChestTutorialController;
  // The order of the tests matters: asking the tutorial can open the tooltip, so it is asked last
  // and only when a coin is waiting. No coin is touched on this path; they are collected by a
  // Settle after the tooltip closes.
  if (tutorial && CheckIfAtLeastOneCoinIsReadyToBeCollected(board) && tutorial->TryToDisplayTutorialBeforeCollect()) {
    ++play.waitingForCoinConsumption;  // the tooltip's close lowers it
    return;
  }
  std::vector<TreasureChest::CoinToCollect> coinsToCollect;
  for (auto& ref : board.Grid().chars) {
    auto* cell = ref.Get();
    if (!cell || !CoinReadyToBeCollected(board, *cell)) continue;
    // Deactivating the cell first keeps the coin from being collected twice and lets the next
    // Gravity treat its place as empty.
    cell->SetState(LetterState::Deactivated);
    ++play.waitingForConsumption;  // its consume animation
    ++board.MutableLevel().coinsFound;
    TreasureChest::CoinToCollect coin;
    if (auto* container = cell->bubbleCoinContainer.Get()) {
      const auto anchored = container->GetTransform().LocalPosition();
      coin.Position = {anchored.x, anchored.y, 0};
      coin.CoinContainer = container;
    }
    coin.CoinAmount = 1;
    coin.CoinObjectTemplate = board.Refs().coinTemplate;
    coin.MovementDuration = kCoinFlightSeconds;
    coin.MovementEasing = engine::tween::Ease::InSine;
    coinsToCollect.push_back(std::move(coin));
  }
  if (coinsToCollect.empty()) return;
  // Raised before the chest is called, so the counter is already up however soon the chest reports
  // that it is done.
  ++play.waitingForCoinConsumption;  // the chest's collect-complete lowers it
  if (const auto& chest = board.GetServices().treasureChestController) chest->CollectCoins(coinsToCollect);
  UpdateSaveDataOnDisk(board);
}

// ---- completion marks

engine::scene::GameObject* FoundWords::CompletionMark(const DataOrientedLetterSolverScript& board,
                                                      const std::string& word) {
  for (const auto& ref : board.Grid().wordFoundCompleteExposers) {
    auto* object = ref.Get();
    if (!object) continue;
    auto* exposer = object->GetComponent<WordFoundCompleteExposer>();
    if (exposer && exposer->word == word) return object;
  }
  return nullptr;
}

// Gives words to marks that have none by matching each unmarked word with the nearest free mark.
// Words that already have a mark are skipped, so it can be called again without changing earlier
// matches.
void FoundWords::LabelCompletionMarks(DataOrientedLetterSolverScript& board) {
  std::vector<engine::scene::GameObject*> unnamed;
  for (auto& ref : board.Grid().wordFoundCompleteExposers) {
    auto* object = ref.Get();
    if (!object) continue;
    auto* exposer = object->GetComponent<WordFoundCompleteExposer>();
    if (!exposer) exposer = &object->AddComponent<WordFoundCompleteExposer>();
    if (!exposer->explosionParticleSystem.Get()) {
      exposer->explosionParticleSystem = object->GetComponentInChildren<engine::scene::ParticleSystem>(true);
    }
    if (exposer->word.empty()) unnamed.push_back(object);
  }
  for (const auto& [word, line] : board.Grid().lineDic) {
    if (CompletionMark(board, word)) continue;
    const auto middle = WordMidpoint(board, word, line);
    if (!middle) continue;
    auto best = unnamed.end();
    float bestDistance = std::numeric_limits<float>::max();
    for (auto it = unnamed.begin(); it != unnamed.end(); ++it) {
      const Vector3 p = (*it)->GetTransform().Position();
      // Squared distance is enough for finding the nearest, and depth is left out because only the
      // place on the board's plane tells the marks apart.
      const float d = (p.x - middle->x) * (p.x - middle->x) + (p.y - middle->y) * (p.y - middle->y);
      if (d < bestDistance) {
        bestDistance = d;
        best = it;
      }
    }
    if (best == unnamed.end()) break;
    (*best)->GetComponent<WordFoundCompleteExposer>()->word = word;
    // A mark is taken out of the pool once used, so two words can't share it. When the pool runs
    // dry the remaining words go without a mark.
    unnamed.erase(best);
  }
}

// Builds a mark for each word that has a place in the display. It adds to the list without looking
// for marks already there, so a second call on the same grid would double them.
void FoundWords::MakeCompletionMarks(DataOrientedLetterSolverScript& board) {
  auto& grid = board.MutableGrid();
  const auto& refs = board.Refs();
  auto* canvas = refs.inGame3DCanvas.Get();
  if (!canvas || !refs.wordCompleteTemplate) return;
  for (const auto& [word, line] : grid.lineDic) {
    const auto middle = WordMidpoint(board, word, line);
    if (!middle) continue;
    auto& mark = engine::scene::Instantiate(*refs.wordCompleteTemplate, canvas->GetTransform());
    mark.GetTransform().SetPosition(*middle);
    const bool found = board.Level().wordsFound.count(word) != 0;
    // Restores the look that OnGridWordFound leaves behind: a word already found gets its mark at
    // full size and its tiles at scale 0, with no animation, while the others get a hidden mark
    // that grows when they are found.
    mark.GetTransform().SetLocalScale(found ? Vector3{1, 1, 1} : Vector3{0, 0, 0});
    auto* exposer = mark.GetComponent<WordFoundCompleteExposer>();
    if (!exposer) exposer = &mark.AddComponent<WordFoundCompleteExposer>();
    exposer->word = word;
    exposer->explosionParticleSystem = mark.GetComponentInChildren<engine::scene::ParticleSystem>(true);
    if (found) {
      // The lookup can't insert a new entry, because WordMidpoint has already found this word in
      // the same map.
      const int32_t column = grid.columnDic[word];
      const auto length = static_cast<int32_t>(Board::Utf16Length(word));
      for (int32_t k = 0; k < length; ++k) {
        if (auto* tile = FoundCell(board, line, column + k)) tile->GetGameObject().GetTransform().SetLocalScale({0, 0, 0});
      }
    }
    grid.wordFoundCompleteExposers.push_back(&mark);
  }
}

}  // namespace Lettora::Scripts::Runtime::Proto
