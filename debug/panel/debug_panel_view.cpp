/*
 * Builds the debug panel's objects and drives them from a registry of options. BuildDebugPanel
 * creates the objects and fills the view's pointers, which must be done before Start subscribes to
 * the buttons. Clicks and keys change the selection, page or edit state, or call an option's own
 * setter or action, and then Render redraws from the registry. Update handles the panel key, feeds
 * typing to an edit in progress and redraws when the registry's version moves or enough frames
 * have passed. Option values are not stored here, apart from the text being typed.
 */
#include "debug/panel/debug_panel_view.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace Brovik::DebugPanel {

using namespace engine::scene;
using engine::core::Color;

namespace {

constexpr Color kBackdrop{0.106f, 0.165f, 0.255f, 0.95f};
constexpr Color kRowA{0.173f, 0.259f, 0.4f, 1};
constexpr Color kRowB{0.145f, 0.22f, 0.345f, 1};
constexpr Color kButton{0.239f, 0.482f, 0.851f, 1};
constexpr Color kChosen{0.961f, 0.651f, 0.137f, 1};
constexpr Color kOn{0.247f, 0.682f, 0.416f, 1};
constexpr Color kPaper{1, 1, 1, 1};
constexpr Color kFaint{0.7f, 0.76f, 0.85f, 1};
constexpr TextAlignment kLeft{HorizontalAlignment::Left, VerticalAlignment::Middle};

// Creates a button with a label filling its face. Pass text to keep the label when it has to
// change later; leave it null for fixed captions.
Button& AddLabelledButton(SceneBuilder& b, GameObject& parent, const std::string& name, const UiRect& rect,
                          const std::string& label, float fontSize, Text** text = nullptr) {
  Button& button = b.AddButton(parent, name, rect);
  if (auto* face = button.GetGameObject().GetComponent<Image>()) face->SetColor(kButton);
  Text& t = b.AddText(button.GetGameObject(), "Label", UiRect::Stretch(4), label, fontSize);
  t.SetColor(kPaper);
  // The label lies over the face, so it is kept out of hit testing and the pointer meets the
  // button itself.
  t.SetRaycastTarget(false);
  if (text) *text = &t;
  return button;
}

}  // namespace

DebugPanelView& BuildDebugPanel(SceneBuilder& b) {
  Canvas& canvas = b.AddCanvas("DebugPanel", {.sortingOrder = 1000});
  GameObject& host = canvas.GetGameObject();
  // The view sits on the canvas object and not on the root below it. Closing deactivates only the
  // root, so Update keeps running and can hear the key that opens the panel again.
  auto& view = host.AddComponent<DebugPanelView>();
  Image& backdrop = b.AddImage(host, "Root", UiRect::Stretch(), {}, kBackdrop);
  GameObject& root = backdrop.GetGameObject();
  view.panelRoot = &root;
  view.title = &b.AddText(root, "Title", UiRect::At({0, 900}, {1040, 80}), "Debug panel", 48);
  view.title->SetColor(kPaper);
  // Buttons step down by 70 from 820, so the last of 22 stands at -650, above the pager at -730.
  // One more would land at -720, on top of the pager, so raising kCategoryRows needs a tighter
  // layout.
  for (int i = 0; i < DebugPanelView::kCategoryRows; ++i) {
    DebugPanelView::CategoryButton c;
    c.button = &AddLabelledButton(b, root, "Category" + std::to_string(i),
                                  UiRect::At({-350, 820.0f - 70.0f * i}, {340, 62}), {}, 28, &c.label);
    c.face = c.button->GetGameObject().GetComponent<Image>();
    view.categories.push_back(c);
  }
  view.previousCategories =
      &AddLabelledButton(b, root, "PreviousCategories", UiRect::At({-440, -730}, {160, 60}), "<", 36);
  view.nextCategories = &AddLabelledButton(b, root, "NextCategories", UiRect::At({-260, -730}, {160, 60}), ">", 36);
  // Rows step down by 66, so the last of 24 stands at -698, above the page buttons at -790. The
  // children of a row are placed relative to that row.
  for (int i = 0; i < DebugPanelView::kOptionRows; ++i) {
    DebugPanelView::Row r;
    Image& row = b.AddImage(root, "Row" + std::to_string(i), UiRect::At({180, 820.0f - 66.0f * i}, {700, 60}), {},
                            i % 2 ? kRowB : kRowA);
    r.root = &row.GetGameObject();
    r.label = &b.AddText(*r.root, "Label", UiRect::At({-175, 0}, {330, 56}), {}, 26, kLeft);
    r.label->SetColor(kPaper);
    r.value = &b.AddText(*r.root, "Value", UiRect::At({60, 0}, {120, 56}), {}, 26);
    r.value->SetColor(kFaint);
    r.minus = &AddLabelledButton(b, *r.root, "Minus", UiRect::At({155, 0}, {56, 54}), "-", 36);
    r.plus = &AddLabelledButton(b, *r.root, "Plus", UiRect::At({220, 0}, {56, 54}), "+", 36);
    r.press = &AddLabelledButton(b, *r.root, "Press", UiRect::At({300, 0}, {96, 54}), {}, 26, &r.pressLabel);
    view.rows.push_back(r);
  }
  view.previousPage = &AddLabelledButton(b, root, "PreviousPage", UiRect::At({40, -790}, {160, 60}), "<", 36);
  view.pageText = &b.AddText(root, "Page", UiRect::At({180, -790}, {120, 60}), {}, 28);
  view.pageText->SetColor(kFaint);
  view.nextPage = &AddLabelledButton(b, root, "NextPage", UiRect::At({320, -790}, {160, 60}), ">", 36);
  b.AddText(root, "Hint", UiRect::At({0, -880}, {1040, 60}), "Tab opens and closes the panel", 28).SetColor(kFaint);
  // The panel starts closed. This active flag is the open state itself, as IsOpen reads it.
  root.SetActive(false);
  b.Bind("DebugPanel/View", view);
  return view;
}

void DebugPanelView::Construct(std::shared_ptr<DebugPanelRegistry> registry) { registry_ = std::move(registry); }

// Subscribes every button once. The handlers capture this and an index, not a pointer into the
// vectors, and clicks_ holds the subscriptions until OnDestroy.
void DebugPanelView::Start() {
  for (size_t i = 0; i < categories.size(); ++i) {
    clicks_.Add(categories[i].button->OnClick().Subscribe([this, i](engine::rx::Unit) {
      // The names are read at the click, since the list may have changed since it was drawn. On
      // category page 1, button 3 stands for index 1 * 22 + 3 = 25; an index past the end does
      // nothing.
      const auto names = registry_ ? registry_->Categories() : std::vector<std::string>{};
      const size_t at = static_cast<size_t>(categoryPage_) * categories.size() + i;
      if (at < names.size()) SelectCategory(names[at]);
    }));
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i);
    clicks_.Add(rows[i].minus->OnClick().Subscribe([this, row](engine::rx::Unit) { Decrease(row); }));
    clicks_.Add(rows[i].plus->OnClick().Subscribe([this, row](engine::rx::Unit) { Increase(row); }));
    clicks_.Add(rows[i].press->OnClick().Subscribe([this, row](engine::rx::Unit) { Press(row); }));
  }
  clicks_.Add(previousPage->OnClick().Subscribe([this](engine::rx::Unit) { PreviousPage(); }));
  clicks_.Add(nextPage->OnClick().Subscribe([this](engine::rx::Unit) { NextPage(); }));
  clicks_.Add(previousCategories->OnClick().Subscribe([this](engine::rx::Unit) {
    categoryPage_ = std::max(0, categoryPage_ - 1);
    Render();
  }));
  clicks_.Add(nextCategories->OnClick().Subscribe([this](engine::rx::Unit) {
    const size_t count = registry_ ? registry_->Categories().size() : 0;
    // Moves on only if the next page would have an entry. With 45 categories, page 1 may advance
    // because 2 * 22 = 44 is below 45, but page 2 may not, as 66 is not.
    if (static_cast<size_t>(categoryPage_ + 1) * categories.size() < count) ++categoryPage_;
    Render();
  }));
}

// Ends the subscriptions, whose handlers hold a bare pointer to this view.
void DebugPanelView::OnDestroy() { clicks_.Dispose(); }

void DebugPanelView::Update() {
  // Handled first, so a press that closes the panel also skips editing and drawing for that frame.
  if (GetScene().Manager().GetInput().GetKeyDown(kPanelKey)) Toggle();
  if (!IsOpen() || !registry_) return;
  if (!editing_.empty()) Edit();
  // Balances and flags change behind the panel: their rows are read again now and then.
  if (registry_->Version().Value() != renderedVersion_ || ++framesSinceRender_ >= 20) Render();
}

// False also while no root has been set, which lets Close and Update run on a view that was not
// built.
bool DebugPanelView::IsOpen() const { return panelRoot && panelRoot->ActiveSelf(); }

// Does nothing when already open. The category and page chosen before the last close are kept.
void DebugPanelView::Open() {
  if (!panelRoot || IsOpen()) return;
  panelRoot->SetActive(true);
  engine::core::Log::Info("[DebugPanel] opened");
  Render();
}

void DebugPanelView::Close() {
  if (!IsOpen()) return;
  // Closing drops a text being typed without storing it.
  editing_.clear();
  panelRoot->SetActive(false);
  engine::core::Log::Info("[DebugPanel] closed");
}

// Needs the exact name. An unknown one returns false and leaves the selection, page and edit as
// they were; a known one goes to its first page and drops any unsaved text.
bool DebugPanelView::SelectCategory(const std::string& category) {
  if (!registry_) return false;
  const auto names = registry_->Categories();
  const auto it = std::find(names.begin(), names.end(), category);
  if (it == names.end()) return false;
  selected_ = category;
  editing_.clear();
  page_ = 0;
  // Brings the chosen name into view on the left: index 25 with 22 buttons is on page 1.
  categoryPage_ = static_cast<int>(static_cast<size_t>(it - names.begin()) / categories.size());
  engine::core::Log::Info("[DebugPanel] category " + category);
  Render();
  return true;
}

std::vector<DebugOption> DebugPanelView::ShownOptions() const {
  if (!registry_) return {};
  auto all = registry_->OptionsOf(selected_);
  // Both ends are clamped to the list. With 50 options and 24 rows, page 2 covers 48 to 50, and a
  // page past the end gives an empty list instead of iterators out of range.
  const size_t from = std::min(all.size(), static_cast<size_t>(page_) * rows.size());
  const size_t to = std::min(all.size(), from + rows.size());
  return {all.begin() + static_cast<std::ptrdiff_t>(from), all.begin() + static_cast<std::ptrdiff_t>(to)};
}

// Turns a row on the current page into the registry's own entry, or null if the row is empty. The
// page list is a local copy, so its elements cannot be pointed to after returning; the entry is
// found again by name.
const DebugOption* DebugPanelView::OptionAt(int row) const {
  if (!registry_ || row < 0) return nullptr;
  const auto shown = ShownOptions();
  if (static_cast<size_t>(row) >= shown.size()) return nullptr;
  return registry_->Find(selected_, shown[static_cast<size_t>(row)].name);
}

// Acts by kind: an action runs, a toggle flips, a text starts or ends its edit. Other kinds, and
// options without the needed functions, change nothing and are only redrawn.
void DebugPanelView::Press(int row) {
  const DebugOption* option = OptionAt(row);
  if (!option) return;
  engine::core::Log::Info("[DebugPanel] " + option->category + " / " + option->name);
  // Copied: the action may change what the registry holds.
  const DebugOption chosen = *option;
  if (chosen.kind == OptionKind::Button && chosen.press) {
    chosen.press();
  } else if (chosen.kind == OptionKind::Bool && chosen.set && chosen.get) {
    // Flips the value as it is now, not as it was last drawn.
    chosen.set(OptionValue{!std::get<bool>(chosen.get())});
  } else if (chosen.kind == OptionKind::String && chosen.set) {
    // A second press on the same text stores it, and Commit does its own redraw. Pressing another
    // text instead replaces the edit, and what was typed for the first is lost.
    if (editing_ == chosen.name) {
      Commit();
      return;
    }
    editing_ = chosen.name;
    typed_ = chosen.get ? std::get<std::string>(chosen.get()) : std::string();
  }
  Render();
}

void DebugPanelView::Edit() {
  const Input& input = GetScene().Manager().GetInput();
  // Checked before the other input, so characters arriving in the same frame as Return are not
  // added.
  if (input.GetKeyDown(KeyCode::Return)) {
    Commit();
    return;
  }
  bool changed = false;
  if (input.GetKeyDown(KeyCode::Backspace) && !typed_.empty()) {
    // Whole UTF-8 characters only.
    do typed_.pop_back();
    while (!typed_.empty() && (static_cast<unsigned char>(typed_.back()) & 0xC0) == 0x80);
    changed = true;
  }
  // The panel's own key only opens and closes it.
  for (char c : input.InputString())
    if (c != '\t') {
      typed_ += c;
      changed = true;
    }
  if (changed) Render();
}

// Stores the typed text through the option's setter and ends the edit. If the option has gone from
// the registry meanwhile, the text is dropped.
void DebugPanelView::Commit() {
  // Looked up before editing_ is cleared, because that name is the key.
  const DebugOption* option = registry_ ? registry_->Find(selected_, editing_) : nullptr;
  const std::string text = typed_;
  editing_.clear();
  if (option && option->set) {
    const DebugOption chosen = *option;
    chosen.set(OptionValue{text});
  }
  Render();
}

// Moves a number by one step up (+1) or down (-1), starting from its live value. Options lacking a
// getter or setter are left alone.
void DebugPanelView::Step(int row, int direction) {
  const DebugOption* option = OptionAt(row);
  if (!option || !option->set || !option->get) return;
  const DebugOption chosen = *option;
  const OptionValue v = chosen.get();
  if (chosen.kind == OptionKind::Int) {
    // Computed in 64 bits and then clamped: 2147483640 plus a step of 10 stops at 2147483647
    // instead of overflowing.
    const int64_t next = static_cast<int64_t>(std::get<int32_t>(v)) + direction * static_cast<int64_t>(chosen.step);
    chosen.set(OptionValue{static_cast<int32_t>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX))});
  } else if (chosen.kind == OptionKind::Float) {
    chosen.set(OptionValue{std::get<float>(v) + static_cast<float>(direction) * chosen.step});
  }
  Render();
}

void DebugPanelView::NextPage() {
  if (!registry_) return;
  // With 50 options and 24 rows the last page is 2, as 3 * 24 = 72 is not below 50.
  if (static_cast<size_t>(page_ + 1) * rows.size() < registry_->OptionsOf(selected_).size()) ++page_;
  Render();
}

void DebugPanelView::PreviousPage() {
  page_ = std::max(0, page_ - 1);
  Render();
}

// Redraws everything from the registry and the view's state. It can be called at any time after
// building and returns early without a registry.
void DebugPanelView::Render() {
  framesSinceRender_ = 0;
  if (!registry_) return;
  // Noted before the contents are read, so a change made during the redraw still differs from it
  // and brings another one.
  renderedVersion_ = registry_->Version().Value();
  const auto names = registry_->Categories();
  // Covers the first opening, when nothing is selected yet, and a selected category that has been
  // withdrawn. Both go to the first name, or to an empty one when there are none.
  if (std::find(names.begin(), names.end(), selected_) == names.end()) {
    selected_ = names.empty() ? std::string() : names.front();
    page_ = 0;
  }
  for (size_t i = 0; i < categories.size(); ++i) {
    const size_t at = static_cast<size_t>(categoryPage_) * categories.size() + i;
    const bool shown = at < names.size();
    categories[i].button->GetGameObject().SetActive(shown);
    if (!shown) continue;
    categories[i].label->SetText(names[at]);
    categories[i].face->SetColor(names[at] == selected_ ? kChosen : kButton);
  }
  previousCategories->GetGameObject().SetActive(categoryPage_ > 0);
  nextCategories->GetGameObject().SetActive(static_cast<size_t>(categoryPage_ + 1) * categories.size() < names.size());
  title->SetText(selected_.empty() ? "Debug panel" : "Debug panel - " + selected_);
  const auto all = registry_->OptionsOf(selected_);
  const auto shown = ShownOptions();
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& r = rows[i];
    const bool used = i < shown.size();
    r.root->SetActive(used);
    if (!used) continue;
    const DebugOption& o = shown[i];
    r.label->SetText(o.Label());
    // Numbers without a setter show their value but get no minus and plus.
    const bool number = (o.kind == OptionKind::Int || o.kind == OptionKind::Float) && o.set;
    r.minus->GetGameObject().SetActive(number);
    r.plus->GetGameObject().SetActive(number);
    const bool editing = o.kind == OptionKind::String && o.name == editing_;
    // While a text is edited its row shows what has been typed, so the periodic redraw does not
    // put the stored value back over it.
    r.value->SetText(editing ? typed_ + "_" : FormatValue(o));
    const bool pressable =
        o.kind == OptionKind::Button || ((o.kind == OptionKind::Bool || o.kind == OptionKind::String) && o.set);
    r.press->GetGameObject().SetActive(pressable);
    if (pressable) {
      // True only for a toggle that is on. The colour is set on each redraw, because a row last
      // used by a lit toggle may now hold an action.
      const bool on = o.kind == OptionKind::Bool && o.get && std::get<bool>(o.get());
      r.pressLabel->SetText(o.kind == OptionKind::Button   ? "Run"
                            : o.kind == OptionKind::String ? (editing ? "Keep" : "Edit")
                                                           : (on ? "On" : "Off"));
      if (auto* face = r.press->GetGameObject().GetComponent<Image>()) face->SetColor(on ? kOn : kButton);
    }
  }
  // Rounds up: 50 options in 24 rows give (50 + 23) / 24 = 3 pages. An empty category gives 0,
  // raised to 1 so the text reads "1/1".
  const size_t pages = std::max<size_t>(1, (all.size() + rows.size() - 1) / rows.size());
  pageText->SetText(std::to_string(page_ + 1) + "/" + std::to_string(pages));
  previousPage->GetGameObject().SetActive(page_ > 0);
  nextPage->GetGameObject().SetActive(static_cast<size_t>(page_ + 1) < pages);
}

}  // namespace Brovik::DebugPanel
