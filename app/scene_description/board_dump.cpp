/*
 * Writes the current board as plain text lines, each starting with a word for its kind, with
 * positions in whole screen points. DescribeBoard finds the board and its camera, then adds the
 * level, the counters, the words to swipe, the tiles, any open tip, a bonus word, the dial and the
 * found-words display. FindWord and FindBonusWord search the grid through CellAt and Playable, and
 * ScreenOf turns their cells into screen points. Board objects go through the board's camera,
 * while tips go through the camera of their own canvas.
 */
#include "app/scene_description/board_dump.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "board/found/found_words.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/event_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/selectable.h"
#include "engine/scene/transform.h"
#include "game/foreground/controllable_message_box.h"
#include "meta/economy/chest/treasure_chest_exposers.h"

namespace Lettora::Scripts::Runtime::SceneDescription {
namespace {

using Proto::DataOrientedLetterSolverScript;
using Proto::LetterExposer;
using Proto::LetterState;

// Accepts null and answers false for it, so callers can pass a lookup result directly. Tiles that
// hold a coin are left out. Sliding and falling tiles still count, so a position may belong to a
// tile in motion.
bool Playable(const LetterExposer* cell) {
  return cell && cell->GetGameObject().ActiveInHierarchy() && cell->State() != LetterState::Deactivated && !cell->hasCoin;
}

/// The cells of `word` along a row or column, first letter first; empty when it is not there.
/// The grid cell at (x, y), or null outside the grid.
LetterExposer* CellAt(const DataOrientedLetterSolverScript& board, int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= board.Grid().actualWidth || y >= board.Grid().actualHeight) return nullptr;
  // The cells are stored row by row: in a grid 5 wide, (2, 1) is index 2 + 1 * 5 = 7. The size
  // check after it covers a list shorter than width times height.
  const auto index = static_cast<size_t>(x + y * board.Grid().actualWidth);
  return index < board.Grid().chars.size() ? board.Grid().chars[index].Get() : nullptr;
}

// Tries every cell as the first letter and walks from it in each direction, returning the first
// full match. A word that appears twice is therefore reported at the place the scan meets first.
std::vector<LetterExposer*> FindWord(const DataOrientedLetterSolverScript& board, const std::string& word) {
  auto at = [&](int32_t x, int32_t y) { return CellAt(board, x, y); };
  const auto n = static_cast<int32_t>(word.size());
  // Both ways along x and both ways along y, with no diagonals.
  constexpr int32_t kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int32_t y = 0; y < board.Grid().actualHeight; ++y) {
    for (int32_t x = 0; x < board.Grid().actualWidth; ++x) {
      for (const auto& s : kSteps) {
        std::vector<LetterExposer*> cells;
        for (int32_t k = 0; k < n; ++k) {
          LetterExposer* cell = at(x + k * s[0], y + k * s[1]);
          const auto* text = cell ? cell->text.Get() : nullptr;
          // Tiles are compared in upper case, whatever the case of the level's word. The cast to
          // unsigned char is needed because toupper is undefined for negative char values.
          const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[static_cast<size_t>(k)])));
          if (!Playable(cell) || !text || text->GetText() != std::string(1, letter)) break;
          cells.push_back(cell);
        }
        // A mismatch leaves the loop early with fewer cells than letters, so only a complete word
        // passes.
        if (n > 0 && static_cast<int32_t>(cells.size()) == n) return cells;
      }
    }
  }
  return {};
}

/// The cells of a dictionary word in a straight line of the grid that is none of the level's words and no
/// bonus word found yet, first letter first; empty when none or while a tutorial takes no bonus word.
std::vector<LetterExposer*> FindBonusWord(const DataOrientedLetterSolverScript& board) {
  // Without a dictionary, or during either kind of tutorial, there is nothing to offer and the
  // search does not start.
  auto* dictionary = board.GetServices().switchingWordsDictionaryService.get();
  if (!dictionary || board.Play().tutorialGamePlayEnabled || board.Play().mustShowEmbeddedTutorial) return {};
  // Collects the words that must not be offered: those already found, the bonus words already
  // found and the level's remaining words. The remaining ones are put in upper case below to match
  // the text read from the tiles.
  std::set<std::string> known(board.Level().wordsFound.begin(), board.Level().wordsFound.end());
  known.insert(board.Level().bonusWordsFound.begin(), board.Level().bonusWordsFound.end());
  for (const std::string& word : board.Level().currentGridWords) {
    std::string upper;
    for (char c : word) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    known.insert(upper);
  }
  // The limits come from the board's own settings, so the word offered has a length within its
  // selection range.
  const int32_t shortest = board.Refs().minWordLength, longest = board.Refs().maxSelectedLetterCount;
  // Returns null for a cell outside the grid, out of play or without text, so a single check ends
  // the walk.
  auto at = [&](int32_t x, int32_t y) -> LetterExposer* {
    LetterExposer* cell = CellAt(board, x, y);
    return Playable(cell) && cell->text.Get() ? cell : nullptr;
  };
  constexpr int32_t kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int32_t y = 0; y < board.Grid().actualHeight; ++y) {
    for (int32_t x = 0; x < board.Grid().actualWidth; ++x) {
      for (const auto& s : kSteps) {
        std::vector<LetterExposer*> cells;
        std::string word;
        for (int32_t k = 0; k < longest; ++k) {
          LetterExposer* cell = at(x + k * s[0], y + k * s[1]);
          if (!cell) break;
          cells.push_back(cell);
          word += cell->text.Get()->GetText();
          // The text is tested after each added tile once it is long enough, so the shortest word
          // from a start wins: with a minimum of 3, the tiles C A T S give CAT before CATS is
          // tried. Checking the known words first saves a dictionary lookup.
          if (static_cast<int32_t>(cells.size()) >= shortest && !known.count(word) &&
              dictionary->HasWordWithCurrentLocale(word, shortest, longest)) {
            return cells;
          }
        }
      }
    }
  }
  return {};
}

// A screen position in whole points; long is what lround returns and what the %ld formats expect.
struct Point {
  long x, y;
};

// The offset moves the point along x in world units before projection. The distance between the
// results with and without it is therefore a length on screen, which is how tile sizes are
// measured.
Point ScreenOf(const engine::scene::Camera& camera, const LetterExposer& cell, float offset = 0) {
  auto world = cell.GetGameObject().GetTransform().Position();
  world.x += offset;
  const auto screen = camera.WorldToScreenPoint(world);
  return {std::lround(screen.x), std::lround(screen.y)};
}

/// "kind WORD x1 y1 x2 y2 half": a word's first and last cell in screen points, a cell's half size.
std::string LineOf(const char* kind, const std::string& word, const engine::scene::Camera& camera,
                   const std::vector<LetterExposer*>& cells) {
  // The list must not be empty, since its first and last cells are read; both callers check that
  // first.
  const Point first = ScreenOf(camera, *cells.front()), last = ScreenOf(camera, *cells.back());
  // Half of the tile's world width, taking its scale as its width. If the centre lands at 100 on
  // screen and the shifted point at 140, the half size written is 40.
  const float half = 0.5f * cells.front()->GetGameObject().GetTransform().LossyScale().x;
  const Point edge = ScreenOf(camera, *cells.front(), half);
  char line[160];
  std::snprintf(line, sizeof line, "%s %s %ld %ld %ld %ld %ld\n", kind, word.c_str(), first.x, first.y, last.x, last.y,
                std::labs(edge.x - first.x));
  return line;
}

}  // namespace

std::string DescribeBoard(const engine::scene::Scene& scene) {
  // The search includes inactive objects, so a hidden board is found too. Without a board or its
  // camera the result is an empty string.
  const auto* board = scene.FindObjectOfType<DataOrientedLetterSolverScript>(true);
  const auto* camera = board ? board->Refs().targetCamera.Get() : nullptr;
  if (!camera) return {};
  std::string out = "level " + std::to_string(board->Level().currentLevel) + "\n";
  // What holds the end of the level back, for a tool that waits for it.
  int moving = 0;
  // Counts the tiles still sliding or falling, since positions written for them are soon out of
  // date.
  for (const auto& ref : board->Grid().chars) {
    const LetterExposer* cell = ref.Get();
    if (cell && (cell->State() == LetterState::Sliding || cell->State() == LetterState::Falling)) ++moving;
  }
  // One line of names and values, for example "left 3 loading 0 consuming 0 coins 0 moving 2".
  out += "left " + std::to_string(board->Level().currentGridWords.size()) + " loading " +
         std::to_string(board->Play().loadingNextLevel ? 1 : 0) + " consuming " +
         std::to_string(board->Play().waitingForConsumption) + " coins " +
         std::to_string(board->Play().waitingForCoinConsumption) + " moving " + std::to_string(moving) + "\n";
  // The word a tutorial asks for goes in first, followed by all remaining words. A reader that
  // takes the first word line then follows the tutorial, but the same word can appear twice.
  std::vector<std::string> words;
  const auto embedded = static_cast<size_t>(board->Play().embeddedTutorialWordId);
  // The id is used as an index only after it proves not negative and below the number of words;
  // otherwise the other kind of tutorial is tried.
  if (board->Play().mustShowEmbeddedTutorial && board->Play().embeddedTutorialWordId >= 0 &&
      embedded < board->Level().currentGridWords.size()) {
    words.push_back(board->Level().currentGridWords[embedded]);
  } else if (board->Play().tutorialGamePlayEnabled && !board->Level().tutorialGridWordsOrdered.empty()) {
    words.push_back(board->Level().tutorialGridWordsOrdered.front());
  }
  words.insert(words.end(), board->Level().currentGridWords.begin(), board->Level().currentGridWords.end());
  char line[160];
  for (const std::string& word : words) {
    // A word that does not lie in a straight line of playable tiles right now gets no line, so
    // there can be fewer word lines than the "left" count says.
    const auto cells = FindWord(*board, word);
    if (!cells.empty()) out += LineOf("word", word, *camera, cells);
  }
  // Every letter tile of the grid still in play, and the tip box's rectangle while it shows.
  for (const auto& ref : board->Grid().chars) {
    const LetterExposer* cell = ref.Get();
    if (!Playable(cell) || !cell->text.Get()) continue;
    const Point centre = ScreenOf(*camera, *cell);
    const Point edge = ScreenOf(*camera, *cell, 0.5f * cell->GetGameObject().GetTransform().LossyScale().x);
    std::snprintf(line, sizeof line, "tile %s %ld %ld %ld\n", cell->text.Get()->GetText().c_str(), centre.x, centre.y,
                  std::labs(edge.x - centre.x));
    out += line;
  }
  // The tip box sits on the foreground, seen through the foreground's camera.
  const auto* box = scene.FindObjectOfType<Foreground::ControllableMessageZoneExposer>(true);
  // Each step passes null on to the next, so a missing box, canvas or camera simply leaves the tip
  // lines out.
  const auto* rect = box ? box->Root.Get() : nullptr;
  const auto* canvas = rect ? rect->GetGameObject().GetComponentInParent<engine::scene::Canvas>() : nullptr;
  const auto* eye = canvas ? canvas->EventCamera() : nullptr;
  const auto describe = [&out, eye](const char* kind, const engine::scene::RectTransform* shown) {
    if (!eye || !shown || !shown->GetGameObject().ActiveInHierarchy()) return;
    // Corners 0 and 2 are opposite ones, which is enough to give the whole rectangle.
    const auto corners = shown->GetWorldCorners();
    const auto low = eye->WorldToScreenPoint(corners[0]), high = eye->WorldToScreenPoint(corners[2]);
    char text[96];
    std::snprintf(text, sizeof text, "%s %ld %ld %ld %ld\n", kind, std::lround(low.x), std::lround(low.y),
                  std::lround(high.x), std::lround(high.y));
    out += text;
  };
  describe("message", rect);
  // Whether a click at the middle of `area` would reach `button` now ("covered" while something lies over it or
  // it refuses clicks), for a tool that answers a tip only once its button takes the click.
  const auto clickable = [&scene](const engine::scene::RectTransform& area, const engine::scene::Camera* camera,
                                  const engine::scene::Button& button) {
    const auto middle = engine::scene::RectTransformUtility::WorldToScreenPoint(camera, area.WorldCenter());
    // Asks the event system what lies on top at that point, so anything drawn over the button is
    // taken into account.
    const engine::scene::GameObject* top = scene.Manager().GetEventSystem().Raycast({middle.x, middle.y});
    bool reached = false;
    // The hit object may be a label or a face inside the button, so the walk climbs through its
    // parents until it meets the button or runs out.
    for (const engine::scene::Transform* t = top ? &top->GetTransform() : nullptr; t && !reached; t = t->Parent()) {
      reached = &t->GetGameObject() == &button.GetGameObject();
    }
    return std::string("gotitclick ") + (reached && button.IsInteractable() ? "reaches" : "covered") + "\n";
  };
  // Its got-it button, while the tip waits for it.
  if (rect && rect->GetGameObject().ActiveInHierarchy()) {
    // The box is known to exist here, because rect came from it and is not null. The rectangle is
    // written only while the button's root is active, and the click line below needs the same.
    describe("gotit", box->GotItButtonRoot.Get());
    const auto* root = box->GotItButtonRoot.Get();
    const auto* wrapper = box->GotItButton.Get();
    const engine::scene::Button* button = wrapper ? wrapper->Button.Get() : nullptr;
    if (eye && root && button && root->GetGameObject().ActiveInHierarchy()) out += clickable(*root, eye, *button);
  }
  // A treasure chest tooltip holds the board the same way until its close button is tapped.
  std::vector<TreasureChest::TreasureChestTooltipZoneExposer*> zones;
  for (const auto& root : scene.RootObjects()) root->GetComponentsInChildren(zones, true);
  for (const auto* zone : zones) {
    const auto* root = zone->Root.Get();
    const auto* close = zone->Button.Get();
    // Inactive zones were collected as well, so those not on screen are dropped here, along with
    // any that have no close button.
    if (!root || !root->ActiveInHierarchy() || !close) continue;
    const auto* zoneCanvas = close->GetGameObject().GetComponentInParent<engine::scene::Canvas>();
    const auto* zoneEye = zoneCanvas ? zoneCanvas->EventCamera() : nullptr;
    const auto* area = close->GetGameObject().GetRectTransform();
    if (!area) continue;
    const auto corners = area->GetWorldCorners();
    // Unlike the message box, a tooltip is written even when its canvas has no camera; this helper
    // takes the camera as a pointer.
    const auto low = engine::scene::RectTransformUtility::WorldToScreenPoint(zoneEye, corners[0]);
    const auto high = engine::scene::RectTransformUtility::WorldToScreenPoint(zoneEye, corners[2]);
    char text[96];
    // The line kinds are the same as for the tip's button, so a reader can close both sorts of tip
    // with one rule.
    std::snprintf(text, sizeof text, "gotit %ld %ld %ld %ld\n", std::lround(low.x), std::lround(low.y), std::lround(high.x),
                  std::lround(high.y));
    out += text;
    out += clickable(*area, zoneEye, *close);
  }
  // A bonus word to swipe, and the bonus dial: its fill and where it is.
  if (const auto bonus = FindBonusWord(*board); !bonus.empty()) {
    // The search returns only cells, so the word is spelled again from their letters, in the order
    // of the swipe.
    std::string word;
    for (const auto* cell : bonus) word += cell->text.Get()->GetText();
    out += LineOf("bonus", word, *camera, bonus);
  }
  if (const auto* dial = board->Refs().bonusWordCountToNextStarImage.Get()) {
    const auto* rect = dial->GetRectTransform();
    if (rect) {
      const auto corners = rect->GetWorldCorners();
      const auto low = camera->WorldToScreenPoint(corners[0]), high = camera->WorldToScreenPoint(corners[2]);
      // Writes the fill, the centre and half the width. Corners at x 100 and 180 give a centre of
      // 140 and a half width of 40.
      std::snprintf(line, sizeof line, "dial %.3f %ld %ld %ld\n", static_cast<double>(dial->FillAmount()),
                    std::lround((low.x + high.x) / 2), std::lround((low.y + high.y) / 2),
                    std::labs(std::lround(high.x - low.x)) / 2);
      out += line;
    }
  }
  for (const auto& row : board->Grid().charsFound) {
    for (const auto& ref : row) {
      const LetterExposer* cell = ref.Get();
      if (!cell || !cell->GetGameObject().ActiveInHierarchy()) continue;
      // Revealed and Normal cells are written as "found", Uncovered ones as "hidden", and cells in
      // other states are skipped. No letter is written, so a line is told apart by its position
      // alone.
      const bool found = cell->State() == LetterState::Revealed || cell->State() == LetterState::Normal;
      if (!found && cell->State() != LetterState::Uncovered) continue;
      const float half = 0.5f * cell->GetGameObject().GetTransform().LossyScale().x;
      const Point centre = ScreenOf(*camera, *cell), edge = ScreenOf(*camera, *cell, half);
      std::snprintf(line, sizeof line, "%s %ld %ld %ld\n", found ? "found" : "hidden", centre.x, centre.y,
                    std::labs(edge.x - centre.x));
      out += line;
    }
  }
  for (const auto& ref : board->Grid().wordFoundCompleteExposers) {
    const engine::scene::GameObject* mark = ref.Get();
    const auto* exposer = mark ? mark->GetComponent<Proto::WordFoundCompleteExposer>() : nullptr;
    // Only a mark that has grown in full: one still popping has no settled size.
    if (!exposer || !mark->ActiveInHierarchy() || mark->GetTransform().LocalScale().x < 0.999f) continue;
    // The half height below is measured from this centre. A letterRatio of 2 gives 0.25, and a
    // ratio of zero or less counts as 1 and gives 0.5, which avoids a division by zero.
    const auto world = mark->GetTransform().Position();
    // A mark is one tile high: a tile of the found-words display is 1 / letterRatio.
    const float half = 0.5f / (board->Grid().letterRatio > 0 ? board->Grid().letterRatio : 1.0f);
    const auto centre = camera->WorldToScreenPoint(world);
    const auto top = camera->WorldToScreenPoint({world.x, world.y + half, world.z});
    // The size is taken upwards and not sideways as for tiles, because it is the mark's height
    // that equals one tile. The word comes from the mark's own component.
    std::snprintf(line, sizeof line, "mark %s %ld %ld %ld\n", exposer->word.c_str(), std::lround(centre.x),
                  std::lround(centre.y), std::labs(std::lround(top.y) - std::lround(centre.y)));
    out += line;
  }
  return out;
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
