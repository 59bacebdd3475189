// Layout sizes, groups, grids, fitters and the per-frame layout pass.

#include "engine/scene/layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine::scene {

namespace {

// Axis 0 is x and any other value is y. The reference overload lets callers write one component in
// place, so each layout routine is written once for both axes.
float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A Behaviour answers for its own enabled state; any other component counts as live while its
// object is active in the hierarchy.
bool Live(const Component& component) {
  const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
  return behaviour ? behaviour->IsActiveAndEnabled() : component.GetGameObject().ActiveInHierarchy();
}

template <class F>
void ForEachElement(const GameObject& object, F&& visit) {
  // Component and ILayoutElement are separate bases, so only a dynamic_cast across the hierarchy
  // tells whether a component reports sizes.
  for (const auto& component : object.Components()) {
    if (auto* element = dynamic_cast<ILayoutElement*>(component.get()); element && Live(*component)) visit(*element);
  }
}

/// The value of the highest priority that sets it, the largest among equal priorities.
float Property(const RectTransform& rect, float (ILayoutElement::*get)() const, float fallback) {
  float result = fallback;
  // Starting at INT_MIN lets the first set value replace the fallback. Example: a LayoutElement
  // (priority 1) with minimum 50 beats a group (priority 0) reporting 200, giving 50; with its
  // minimum left at -1, the 200 stands.
  int priority = INT_MIN;
  ForEachElement(rect.GetGameObject(), [&](ILayoutElement& element) {
    const float value = (element.*get)();
    // Zero counts as set, so a 0 at a higher priority hides a larger value below it.
    if (!(value >= 0)) return;  // unset (or NaN)
    const int p = element.LayoutPriority();
    if (p > priority) {
      result = value;
      priority = p;
    } else if (p == priority && value > result) {
      result = value;
    }
  });
  return result;
}

bool HasComponent(const GameObject& object, bool (*test)(const Component&)) {
  for (const auto& component : object.Components()) {
    if (test(*component) && Live(*component)) return true;
  }
  return false;
}
bool IsGroup(const Component& c) { return dynamic_cast<const LayoutGroup*>(&c) != nullptr; }
bool IsController(const Component& c) { return dynamic_cast<const ILayoutController*>(&c) != nullptr; }
bool IsElement(const Component& c) { return dynamic_cast<const ILayoutElement*>(&c) != nullptr; }

// A disabled LayoutElement does not exclude its object, even with the flag on.
bool IgnoresLayout(const GameObject& object) {
  for (const auto& component : object.Components()) {
    const auto* element = dynamic_cast<const LayoutElement*>(component.get());
    if (element && element->IsActiveAndEnabled() && element->IgnoreLayout()) return true;
  }
  return false;
}

// Sizes bottom-up: children before their parents. Below an object with no
// layout element nothing is read, so the walk stops there; it goes on below
// a controller, so every group Control reaches has read its children first.
void Calculate(GameObject& object, bool horizontal) {
  // An inactive object, or one without a rectangle, cuts off its whole subtree here.
  if (!object.ActiveInHierarchy() || !object.GetRectTransform()) return;
  if (!HasComponent(object, IsElement) && !HasComponent(object, IsController)) return;
  for (size_t i = 0; i < object.ChildCount(); ++i) Calculate(object.Child(i), horizontal);
  ForEachElement(object, [&](ILayoutElement& element) {
    if (horizontal) {
      element.CalculateLayoutInputHorizontal();
    } else {
      element.CalculateLayoutInputVertical();
    }
  });
}

// Sizes set top-down: a fitter sizes its own rectangle before a group on the
// same object places the children in it.
void Control(GameObject& object, bool horizontal) {
  if (!object.ActiveInHierarchy() || !object.GetRectTransform()) return;
  // The descent ends at an object with no live controller. A group further down is reached through
  // a root of its own.
  if (!HasComponent(object, IsController)) return;
  // Pass 0 runs the fitters and pass 1 the other controllers, so the order in which the components
  // were added does not matter.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < object.Components().size(); ++i) {
      // The local shared_ptr keeps the component alive through its call, and the index loop reads
      // the size again each time, so a list that changes meanwhile leaves no dangling iterator.
      std::shared_ptr<Component> component = object.Components()[i];
      auto* controller = dynamic_cast<ILayoutController*>(component.get());
      if (!controller || !Live(*component)) continue;
      const bool self = dynamic_cast<ContentSizeFitter*>(component.get()) != nullptr;
      if (self != (pass == 0)) continue;
      if (horizontal) {
        controller->SetLayoutHorizontal();
      } else {
        controller->SetLayoutVertical();
      }
    }
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) Control(object.Child(i), horizontal);
}

// Climbs while the direct parent holds a live group. For a fitter inside group A inside group B
// inside a plain panel the result is B; an object whose parent is no group is its own root.
GameObject& LayoutRoot(GameObject& object) {
  GameObject* root = &object;
  while (GameObject* parent = root->Parent()) {
    if (!parent->GetRectTransform() || !HasComponent(*parent, IsGroup)) break;
    root = parent;
  }
  return *root;
}

// The order matters: heights may depend on widths, as in a flexible grid whose row count follows
// from its width, so widths must be set before heights are calculated. The horizontal calculation
// also collects the child lists the three later steps use.
void Rebuild(GameObject& root) {
  Calculate(root, true);
  Control(root, true);
  Calculate(root, false);
  Control(root, false);
}

}  // namespace

// --- LayoutUtility ------------------------------------------------------------------

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
  return Property(rect, axis == Axis::Horizontal ? &ILayoutElement::MinWidth : &ILayoutElement::MinHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
  const bool h = axis == Axis::Horizontal;
  // An element that sets only a minimum of 80 therefore has a preferred size of 80, not 0.
  return std::max(GetMinSize(rect, axis), Property(rect, h ? &ILayoutElement::PreferredWidth : &ILayoutElement::PreferredHeight, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
  return Property(rect, axis == Axis::Horizontal ? &ILayoutElement::FlexibleWidth : &ILayoutElement::FlexibleHeight, 0);
}

// Starts from the topmost group, so siblings and enclosing groups are laid out again too, not just
// this rectangle.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { Rebuild(LayoutRoot(rect.GetGameObject())); }

void detail::RunSceneLayout(Scene& scene) {
  if (scene.LayoutControllers().empty()) return;
  // Roots first, then each once: a root may hold several controllers.
  std::vector<GameObject*>& roots = scene.LayoutRootsScratch();
  // The vector belongs to the scene and is reused between calls; clearing drops the old pointers
  // but keeps the capacity.
  roots.clear();
  for (Behaviour* controller : scene.LayoutControllers()) {
    GameObject& root = LayoutRoot(controller->GetGameObject());
    if (std::find(roots.begin(), roots.end(), &root) == roots.end()) roots.push_back(&root);
  }
  // Layout starts only after the controller list has been walked, so a component enabled or
  // disabled during a rebuild cannot upset that loop.
  for (size_t i = 0; i < roots.size(); ++i) Rebuild(*roots[i]);
}

// --- LayoutGroup --------------------------------------------------------------------

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // Derived groups call this before they add up sizes. The list holds plain pointers and is
  // refreshed only here, so the vertical calculation and both placing steps work on the children
  // found now.
  children_.clear();
  GameObject& object = GetGameObject();
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    RectTransform* rect = child.GetRectTransform();
    if (!rect || !child.ActiveInHierarchy() || IgnoresLayout(child)) continue;
    children_.push_back(rect);
  }
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // Relies on TextAnchor being declared in rows of three: the remainder is the column, the
  // quotient the row. MiddleRight is 5, giving 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1, so 0.5
  // down.
  const int a = static_cast<int>(alignment_);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

Vector2 LayoutGroup::Size() const {
  const core::Rect r = GetRectTransform()->Rect();
  return {r.width, r.height};
}

float LayoutGroup::StartOffset(int axis, float required) const {
  // Example: width 300, padding 10 left and 20 right, required 100, centred. The surplus is 300 -
  // 130 = 170 and the offset 10 + 85 = 95. If the content is too large the surplus is negative,
  // and centred content sticks out on both sides.
  const float padded = required + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  const float surplus = On(Size(), axis) - padded;
  return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  // SizeDelta equals the real size only while both anchors coincide on this axis, which the
  // overload called at the end ensures.
  Vector2 delta = child.SizeDelta();
  if (On(delta, axis) != size) {
    On(delta, axis) = size;
    child.SetSizeDelta(delta);
  }
  SetChildAlongAxis(child, axis, position);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
  // Anchored at the group's left (top) edge, so positions count from there.
  const float edge = axis == 0 ? 0.0f : 1.0f;
  Vector2 anchorMin = child.AnchorMin();
  Vector2 anchorMax = child.AnchorMax();
  // The y axis points up, so the top edge is anchor 1. The other axis keeps its anchors.
  if (On(anchorMin, axis) != edge || On(anchorMax, axis) != edge) {
    On(anchorMin, axis) = edge;
    On(anchorMax, axis) = edge;
    child.SetAnchorMin(anchorMin);
    child.SetAnchorMax(anchorMax);
  }
  const float size = On(child.SizeDelta(), axis);
  const float pivot = On(child.Pivot(), axis);
  Vector2 anchored = child.AnchoredPosition();
  // The anchored position locates the pivot, not the edge. With position 10, size 100 and pivot
  // 0.5, x becomes 60; for y the distance runs downwards, so the result is -10 - 50 = -60.
  const float target = axis == 0 ? position + size * pivot : -position - size * (1 - pivot);
  // An unchanged layout computes the same value again, and the setter is then skipped.
  if (On(anchored, axis) != target) {
    On(anchored, axis) = target;
    child.SetAnchoredPosition(anchored);
  }
}

void LayoutGroup::EngineEnable() {
  Behaviour::EngineEnable();
  // Being in this list is what gets the group laid out by the per-frame pass.
  GetScene().layoutControllers_.push_back(this);
}

void LayoutGroup::EngineDisable() {
  auto& list = GetScene().layoutControllers_;
  // The scene holds plain pointers, so the entry must go when the component is disabled.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  Behaviour::EngineDisable();
}

// --- Horizontal and vertical groups ------------------------------------------------

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
  const Axis a = axis == 0 ? Axis::Horizontal : Axis::Vertical;
  // A child whose size is not controlled reports its current size as both minimum and preferred,
  // so it cannot be squeezed.
  if (!control_[axis]) {
    min = On(child.SizeDelta(), axis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, a);
    preferred = LayoutUtility::GetPreferredSize(child, a);
    flexible = LayoutUtility::GetFlexibleSize(child, a);
  }
  // Applies to uncontrolled children too: their slot grows while their own size stays, and
  // alignment places them in the slot.
  if (expand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  // True when the axis runs across the group's direction: x for a vertical group, y for a
  // horizontal one. Across, the largest child decides the total; along, the children add up.
  const bool across = vertical_ != (axis == 1);
  for (RectTransform* child : Children()) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    if (across) {
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop added one gap per child, one too many. Three children of 50 with spacing 10 and
  // padding 20 give 20 + 180 - 10 = 190. Without children there is no gap to take back.
  if (!across && !Children().empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  const std::vector<RectTransform*>& children = Children();
  const float size = On(Size(), axis);
  const bool across = vertical_ != (axis == 1);
  const float alignment = AlignmentOnAxis(axis);
  const size_t count = children.size();
  // Reversal changes only the order of visiting; the totals stay valid because sums do not depend
  // on order.
  auto child = [&](size_t i) -> RectTransform& { return *children[reverse_ ? count - 1 - i : i]; };
  if (across) {
    const float inner = size - (axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    for (size_t i = 0; i < count; ++i) {
      RectTransform& c = child(i);
      float min, preferred, flexible;
      ChildSizes(c, axis, min, preferred, flexible);
      // With size 200, inner 180, minimum 50 and preferred 120, a rigid child gets 120 and a
      // flexible one 180. A minimum of 220 wins and overflows. The inner max keeps the upper bound
      // from falling below the lower, which std::clamp requires.
      const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
      const float start = StartOffset(axis, required);
      if (control_[axis]) {
        SetChildAlongAxis(c, axis, start, required);
      } else {
        // The child keeps its size and takes its share of the slot's spare room: 100 centred in a
        // slot of 180 moves by 40.
        SetChildAlongAxis(c, axis, start + (required - On(c.SizeDelta(), axis)) * alignment);
      }
    }
    return;
  }
  const Totals& totals = TotalsOf(axis);
  float position = axis == 0 ? Padding().left : Padding().top;
  float perFlexible = 0;
  const float surplus = size - totals.preferred;
  if (surplus > 0) {
    if (totals.flexible == 0) {
      // The totals include padding and StartOffset adds it again, so it is taken off first.
      // Alignment shifts the run as a whole only when no child is flexible.
      position = StartOffset(axis, totals.preferred - (axis == 0 ? Padding().Horizontal() : Padding().Vertical()));
    } else {
      // A surplus of 90 over flexible sizes 1 and 2 gives 30 per unit, so the children grow by 30
      // and 60.
      perFlexible = surplus / totals.flexible;
    }
  }
  float blend = 0;
  // The test prevents a division by zero. With totals 100 and 200 and a size of 150 the blend is
  // 0.5, so a child with minimum 40 and preferred 80 gets 60. Below the total minimum the blend
  // stays 0 and the children run past the end.
  if (totals.min != totals.preferred) blend = core::Clamp01((size - totals.min) / (totals.preferred - totals.min));
  for (size_t i = 0; i < count; ++i) {
    RectTransform& c = child(i);
    float min, preferred, flexible;
    ChildSizes(c, axis, min, preferred, flexible);
    const float childSize = min + (preferred - min) * blend + flexible * perFlexible;
    if (control_[axis]) {
      SetChildAlongAxis(c, axis, position, childSize);
    } else {
      SetChildAlongAxis(c, axis, position + (childSize - On(c.SizeDelta(), axis)) * alignment);
    }
    // Advances by the slot, not by the child's own size, which may differ when it is not
    // controlled.
    position += childSize + spacing_;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // Must come first: the totals are computed over the list this call fills.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1); }
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1); }

// --- Grid ---------------------------------------------------------------------------

namespace {
// Division rounded up: 7 cells in lines of 3 need (7 + 2) / 3 = 3 lines. A divisor of zero or less
// returns the count itself.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
/// How many cells of `cell` with `spacing` fit in `available`; at least 1.
int CellsThatFit(float available, float cell, float spacing) {
  if (cell + spacing <= 0) return INT_MAX;
  // The last cell needs no gap after it, so one spacing is added to the room: 320 with cells of
  // 100 and spacing 10 gives 330 / 110 = 3. The small tolerance keeps rounding from losing a cell
  // that just fits.
  const float n = std::floor((available + spacing + 0.001f) / (cell + spacing));
  return n < 1 ? 1 : (n > static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(n));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(Children().size());
  int minColumns = 1, preferredColumns = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, constraintCount_);
  } else {
    // Prefers a roughly square block: 10 children give ceil(3.16) = 4 columns, while the minimum
    // stays at one.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  const float pad = Padding().Horizontal();
  // Four columns of 100 with spacing 10 and padding 20 give 20 + 440 - 10 = 450. The -1 leaves the
  // flexible size unset.
  SetTotals(0, pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
            pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(Children().size());
  int rows;
  if (constraint_ == Constraint::FixedColumnCount) {
    rows = CeilDiv(count, constraintCount_);
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
  } else {
    // Reads the width the horizontal pass has just set; with an older width the row count would
    // lag behind.
    rows = CeilDiv(count, CellsThatFit(Size().x - Padding().Horizontal(), cellSize_.x, spacing_.x));
  }
  const float space = Padding().Vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
  SetTotals(1, space, space, -1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const std::vector<RectTransform*>& children = Children();
  if (axis == 0) {
    // Widths first (and heights with them): the vertical pass places the cells.
    for (RectTransform* child : children) {
      SetChildAlongAxis(*child, 0, 0, cellSize_.x);
      SetChildAlongAxis(*child, 1, 0, cellSize_.y);
    }
    return;
  }
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  const Vector2 size = Size();
  int columns = 1, rows = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    columns = constraintCount_;
    if (count > columns) rows = CeilDiv(count, columns);
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
    if (count > rows) columns = CeilDiv(count, rows);
  } else {
    columns = CellsThatFit(size.x - Padding().Horizontal(), cellSize_.x, spacing_.x);
    rows = CellsThatFit(size.y - Padding().Vertical(), cellSize_.y, spacing_.y);
  }
  // Depends on the order of Corner: odd values are the right-hand corners, values from 2 up the
  // lower ones.
  const int cornerX = static_cast<int>(corner_) % 2;
  const int cornerY = static_cast<int>(corner_) / 2;
  int perLine, shownX, shownY;
  if (startAxis_ == StartAxis::Horizontal) {
    perLine = columns;
    shownX = std::clamp(columns, 1, count);
    // Counts only lines that hold cells, so alignment works on the filled block: 10 children in 4
    // columns with room for 5 rows show 3.
    shownY = std::clamp(rows, 1, CeilDiv(count, perLine));
  } else {
    perLine = rows;
    shownY = std::clamp(rows, 1, count);
    shownX = std::clamp(columns, 1, CeilDiv(count, perLine));
  }
  const float requiredX = static_cast<float>(shownX) * cellSize_.x + static_cast<float>(shownX - 1) * spacing_.x;
  const float requiredY = static_cast<float>(shownY) * cellSize_.y + static_cast<float>(shownY - 1) * spacing_.y;
  const float startX = StartOffset(0, requiredX);
  const float startY = StartOffset(1, requiredY);
  for (int i = 0; i < count; ++i) {
    // With 4 per line, child 5 lands at column 1, row 1; a vertical start axis swaps quotient and
    // remainder.
    int x = startAxis_ == StartAxis::Horizontal ? i % perLine : i / perLine;
    int y = startAxis_ == StartAxis::Horizontal ? i / perLine : i % perLine;
    // Mirrors within the shown block: with 4 columns, column 1 becomes 2, and an incomplete last
    // row sits against the right side.
    if (cornerX == 1) x = shownX - 1 - x;
    if (cornerY == 1) y = shownY - 1 - y;
    RectTransform& child = *children[static_cast<size_t>(i)];
    SetChildAlongAxis(child, 0, startX + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
    SetChildAlongAxis(child, 1, startY + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
  }
}

// --- ContentSizeFitter --------------------------------------------------------------

void ContentSizeFitter::Fit(int axis) {
  RectTransform* rect = GetRectTransform();
  if (!rect || fit_[axis] == FitMode::Unconstrained) return;
  const Axis a = axis == 0 ? Axis::Horizontal : Axis::Vertical;
  // Draws on the elements of this same object, including a group on it, so their calculation for
  // this axis must have run before.
  const float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, a) : LayoutUtility::GetPreferredSize(*rect, a);
  const core::Rect r = rect->Rect();
  if ((axis == 0 ? r.width : r.height) != size) rect->SetSizeWithCurrentAnchors(a, size);
}

void ContentSizeFitter::EngineEnable() {
  Behaviour::EngineEnable();
  // Shares the list with the groups, so a fitter on an object without a group still gets its turn.
  GetScene().layoutControllers_.push_back(this);
}

void ContentSizeFitter::EngineDisable() {
  auto& list = GetScene().layoutControllers_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  Behaviour::EngineDisable();
}

}  // namespace engine::scene
