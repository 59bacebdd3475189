#pragma once
/// The debug panel as the window draws it: a full-screen overlay above every
/// other canvas, the panel categories down the left (a page at a time) and the
/// chosen category's controls on the right, one row each: its label, its
/// value, "-" and "+" for numbers, and a button that flips a toggle, runs
/// an action or edits a text (typed, Backspace to erase, Return or the button
/// again to keep it). The Tab key opens and closes it; a run without the panel has
/// none of these objects, so the key does nothing there.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "debug/panel/debug_options.h"
#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/input.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"

namespace Brovik::DebugPanel {

/// The key that opens and closes the panel (named in the program's --help).
inline constexpr engine::scene::KeyCode kPanelKey = engine::scene::KeyCode::Tab;

class DebugPanelView final : public engine::scene::Behaviour {
 public:
  static constexpr int kCategoryRows = 22;
  static constexpr int kOptionRows = 24;

  struct Row {
    engine::scene::GameObject* root = nullptr;
    engine::scene::Text* label = nullptr;
    engine::scene::Text* value = nullptr;
    engine::scene::Button* minus = nullptr;
    engine::scene::Button* plus = nullptr;
    engine::scene::Button* press = nullptr;
    engine::scene::Text* pressLabel = nullptr;
  };
  struct CategoryButton {
    engine::scene::Button* button = nullptr;
    engine::scene::Image* face = nullptr;
    engine::scene::Text* label = nullptr;
  };

  using Inject = engine::di::Deps<DebugPanelRegistry>;
  DebugPanelView() { ReceiveUpdates(kUpdate); }
  void Construct(std::shared_ptr<DebugPanelRegistry> registry);

  void Open();
  void Close();
  void Toggle() { IsOpen() ? Close() : Open(); }
  bool IsOpen() const;
  /// Shows a category's controls (its first page); false when it is not shown.
  bool SelectCategory(const std::string& category);
  const std::string& SelectedCategory() const { return selected_; }
  /// The controls of the chosen category on the current page, in row order.
  std::vector<DebugOption> ShownOptions() const;
  /// What a player's click on a row's buttons does.
  void Press(int row);
  void Increase(int row) { Step(row, +1); }
  void Decrease(int row) { Step(row, -1); }
  void NextPage();
  void PreviousPage();

  // Set by BuildDebugPanel.
  engine::scene::GameObject* panelRoot = nullptr;
  engine::scene::Text* title = nullptr;
  engine::scene::Text* pageText = nullptr;
  engine::scene::Button* previousPage = nullptr;
  engine::scene::Button* nextPage = nullptr;
  engine::scene::Button* previousCategories = nullptr;
  engine::scene::Button* nextCategories = nullptr;
  std::vector<CategoryButton> categories;
  std::vector<Row> rows;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Render();
  void Step(int row, int direction);
  const DebugOption* OptionAt(int row) const;
  void Edit();
  void Commit();

  std::shared_ptr<DebugPanelRegistry> registry_;
  engine::rx::CompositeDisposable clicks_;
  std::string selected_;
  int page_ = 0;
  int categoryPage_ = 0;
  int64_t renderedVersion_ = -1;
  int framesSinceRender_ = 0;
  /// The text control being edited (its name) and what has been typed.
  std::string editing_;
  std::string typed_;
};

/// The panel's objects, closed, and its view bound as "DebugPanel/View".
DebugPanelView& BuildDebugPanel(engine::scene::SceneBuilder& b);

}  // namespace Brovik::DebugPanel
