#pragma once
/// Automatic interface layout: layout elements report minimum, preferred and
/// flexible sizes; layout groups place and size their children from them;
/// content size fitters size their own rectangle. The rules are those of the
/// usual interface layout systems:
///
/// - A size of an object (LayoutUtility) comes from its enabled layout
///   elements (LayoutElement, Image, Text, the groups themselves): the one of
///   the highest priority that sets it (a negative value does not), the
///   largest among equal priorities; preferred is never below minimum; unset
///   sizes are 0.
/// - A horizontal (vertical) group lays its active children that do not
///   ignore layout left to right (top to bottom) inside its padding, spacing
///   apart. With childControlWidth it sets their widths: the minimum when
///   the group is at its total minimum, the preferred at its total preferred,
///   a blend in between, and the space beyond the preferred shared out in
///   proportion to the flexible sizes (childForceExpandWidth counts every
///   child as at least 1 flexible). Without it, widths stay and only the
///   positions are set. Across the axis a child takes the inner size clamped
///   to its minimum and (flexible: the whole size, else its preferred).
///   childAlignment places what does not fill the space.
/// - A grid lays fixed-size cells in rows (or columns), from a start corner,
///   with a fixed column or row count or as many as fit.
/// - A content size fitter sets its own width and/or height to its minimum
///   or preferred size.
///
/// | when                         | what                                          |
/// |------------------------------|-----------------------------------------------|
/// | every frame, after LateUpdate | each layout root (the topmost object of a run of groups above a controller) is laid out: sizes bottom-up, then widths top-down, then heights the same way |
/// | ForceRebuildLayoutImmediate  | the same for one root, at once (a script that reads sizes right after filling a list) |

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

namespace engine::scene {

/// Anything that reports layout sizes. -1 (or any negative) means "not set".
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  /// Called before the widths are read (children first).
  virtual void CalculateLayoutInputHorizontal() {}
  /// Called before the heights are read, after the widths were set.
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return -1; }
  virtual float PreferredWidth() const { return -1; }
  virtual float FlexibleWidth() const { return -1; }
  virtual float MinHeight() const { return -1; }
  virtual float PreferredHeight() const { return -1; }
  virtual float FlexibleHeight() const { return -1; }
  virtual int LayoutPriority() const { return 0; }
};

/// Sets sizes and positions: groups (children) and fitters (themselves).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

/// A layout element component with values set by hand (and tweened).
class LayoutElement : public Behaviour, public ILayoutElement {
 public:
  /// Left out of its parent group's layout altogether.
  bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }
  float MinWidth() const override { return minWidth_; }
  float MinHeight() const override { return minHeight_; }
  float PreferredWidth() const override { return preferredWidth_; }
  float PreferredHeight() const override { return preferredHeight_; }
  float FlexibleWidth() const override { return flexibleWidth_; }
  float FlexibleHeight() const override { return flexibleHeight_; }
  int LayoutPriority() const override { return priority_; }
  void SetMinWidth(float value) { minWidth_ = value; }
  void SetMinHeight(float value) { minHeight_ = value; }
  void SetPreferredWidth(float value) { preferredWidth_ = value; }
  void SetPreferredHeight(float value) { preferredHeight_ = value; }
  void SetFlexibleWidth(float value) { flexibleWidth_ = value; }
  void SetFlexibleHeight(float value) { flexibleHeight_ = value; }
  void SetLayoutPriority(int value) { priority_ = value; }
  /// Both axes at once (what size tweens animate).
  Vector2 MinSize() const { return {minWidth_, minHeight_}; }
  void SetMinSize(Vector2 size) {
    minWidth_ = size.x;
    minHeight_ = size.y;
  }
  Vector2 PreferredSize() const { return {preferredWidth_, preferredHeight_}; }
  void SetPreferredSize(Vector2 size) {
    preferredWidth_ = size.x;
    preferredHeight_ = size.y;
  }

 private:
  bool ignoreLayout_ = false;
  float minWidth_ = -1, minHeight_ = -1;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  int priority_ = 1;
};

namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, Axis axis);
float GetPreferredSize(const RectTransform& rect, Axis axis);
float GetFlexibleSize(const RectTransform& rect, Axis axis);
inline float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, Axis::Horizontal); }
inline float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, Axis::Vertical); }
inline float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, Axis::Horizontal); }
inline float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, Axis::Vertical); }
inline float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, Axis::Horizontal); }
inline float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, Axis::Vertical); }
}  // namespace LayoutUtility

namespace LayoutRebuilder {
/// Lays out the layout root above `rect` (see the table above) at once.
void ForceRebuildLayoutImmediate(RectTransform& rect);
}  // namespace LayoutRebuilder

/// Insets inside a group's rectangle, in its units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// What groups share: padding, alignment, the children they lay out and the
/// sizes they report as layout elements (priority 0).
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
 public:
  const RectOffset& Padding() const { return padding_; }
  void SetPadding(RectOffset padding) { padding_ = padding; }
  TextAnchor ChildAlignment() const { return alignment_; }
  void SetChildAlignment(TextAnchor alignment) { alignment_ = alignment; }

  void CalculateLayoutInputHorizontal() override;
  float MinWidth() const override { return total_[0].min; }
  float PreferredWidth() const override { return total_[0].preferred; }
  float FlexibleWidth() const override { return total_[0].flexible; }
  float MinHeight() const override { return total_[1].min; }
  float PreferredHeight() const override { return total_[1].preferred; }
  float FlexibleHeight() const override { return total_[1].flexible; }

 protected:
  struct Totals {
    float min = 0, preferred = 0, flexible = 0;
  };
  /// The children laid out: active, with a rectangle, not ignoring layout.
  const std::vector<RectTransform*>& Children() const { return children_; }
  void SetTotals(int axis, float min, float preferred, float flexible) { total_[axis] = {min, preferred, flexible}; }
  const Totals& TotalsOf(int axis) const { return total_[axis]; }
  float AlignmentOnAxis(int axis) const;
  /// The offset from the start edge (left, top) that aligns `required` (without padding) in the rectangle.
  float StartOffset(int axis, float required) const;
  /// Places a child from the start edge (left, top) of this rectangle, optionally sizing it.
  static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float position);
  Vector2 Size() const;

  void EngineEnable() override;
  void EngineDisable() override;

 private:
  RectOffset padding_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> children_;
  Totals total_[2];
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  bool ChildControlWidth() const { return control_[0]; }
  bool ChildControlHeight() const { return control_[1]; }
  void SetChildControlWidth(bool value) { control_[0] = value; }
  void SetChildControlHeight(bool value) { control_[1] = value; }
  bool ChildForceExpandWidth() const { return expand_[0]; }
  bool ChildForceExpandHeight() const { return expand_[1]; }
  void SetChildForceExpandWidth(bool value) { expand_[0] = value; }
  void SetChildForceExpandHeight(bool value) { expand_[1] = value; }
  /// Lays the children out last to first.
  bool ReverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool value) { reverse_ = value; }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);

 private:
  void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

  bool vertical_;
  float spacing_ = 0;
  bool control_[2] = {true, true};
  bool expand_[2] = {true, true};
  bool reverse_ = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner : uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis : uint8_t { Horizontal, Vertical };
  enum class Constraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 CellSize() const { return cellSize_; }
  void SetCellSize(Vector2 size) { cellSize_ = size; }
  Vector2 Spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
  Corner StartCorner() const { return corner_; }
  void SetStartCorner(Corner corner) { corner_ = corner; }
  StartAxis GetStartAxis() const { return startAxis_; }
  void SetStartAxis(StartAxis axis) { startAxis_ = axis; }
  Constraint GetConstraint() const { return constraint_; }
  void SetConstraint(Constraint constraint) { constraint_ = constraint; }
  int ConstraintCount() const { return constraintCount_; }
  /// At least 1.
  void SetConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int axis);

  Vector2 cellSize_{100, 100};
  Vector2 spacing_{};
  Corner corner_ = Corner::UpperLeft;
  StartAxis startAxis_ = StartAxis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

class ContentSizeFitter final : public Behaviour, public ILayoutController {
 public:
  enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };
  FitMode HorizontalFit() const { return fit_[0]; }
  FitMode VerticalFit() const { return fit_[1]; }
  void SetHorizontalFit(FitMode mode) { fit_[0] = mode; }
  void SetVerticalFit(FitMode mode) { fit_[1] = mode; }

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  void Fit(int axis);
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

namespace detail {
/// Lays out every layout root of the scene (the scene's end-of-frame pass).
void RunSceneLayout(Scene& scene);
}  // namespace detail

}  // namespace engine::scene
