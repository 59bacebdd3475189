#pragma once
/// Switchers of an interface piece's look between the values of an
/// enumeration the caller chooses: VisualStateCanvasGroup shows and hides
/// groups, VisualStateColorChange recolours one graphic, VisualStateSpriteChange
/// swaps the sprite of one image. Each is a plain object a scene component
/// holds; its table of rows (state, look) comes from the scene data. Every
/// change is immediate.
///
/// | switcher    | SetVisualState(s)                                        | no row for s       |
/// |-------------|----------------------------------------------------------|--------------------|
/// | canvas group| hides every other row's groups, then shows s's rows'     | hides every group  |
/// | colour      | the graphic takes the first row's colour                 | InvalidOperation   |
/// | sprite      | the first row's sprite, image on; no sprite: image off   | InvalidOperation   |
///
/// The colour and sprite switchers without their graphic or image log an
/// error and change nothing, the recorded state included. A fresh switcher has
/// one default row per value of the enumeration, in ascending order of value
/// (as unsigned numbers), and records the lowest value as its state.
///
/// The enumeration's values come from VisualStateValues<E>, which a feature
/// specialises next to its enumeration:
///
///     template <> struct VisualStateHelpers::VisualStateValues<RateButtonState> {
///       static constexpr std::array values{RateButtonState::Active, RateButtonState::Inactive};
///     };

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/sprite.h"
#include "platform/config/key_errors.h"

namespace VisualStateHelpers {

template <class E>
struct VisualStateValues;

template <class E>
concept VisualStateEnum = std::is_enum_v<E> && sizeof(std::underlying_type_t<E>) == 4 &&
                          requires { VisualStateValues<E>::values; };

namespace detail {

/// Every value of E, ascending as unsigned numbers.
template <VisualStateEnum E>
std::vector<E> SortedValues() {
  static_assert(VisualStateValues<E>::values.size() > 0, "an enumeration without values has no default table");
  std::vector<E> values(VisualStateValues<E>::values.begin(), VisualStateValues<E>::values.end());
  std::sort(values.begin(), values.end(),
            [](E a, E b) { return static_cast<uint32_t>(a) < static_cast<uint32_t>(b); });
  return values;
}

template <class Row, class E>
const Row& FirstRowOf(const std::vector<Row>& rows, E state) {
  for (const Row& row : rows) {
    if (row.itemType == state) return row;
  }
  throw Common::InvalidOperationException("Sequence contains no matching element");
}

}  // namespace detail

template <VisualStateEnum TEnumType>
class VisualStateCanvasGroup {
 public:
  struct Descriptor {
    TEnumType itemType{};
    std::vector<engine::scene::Ref<engine::scene::CanvasGroup>> canvasGroups;

    Descriptor() = default;
    explicit Descriptor(TEnumType state) : itemType(state) {}
    void SetCanvasGroupVisible(bool active) const {
      for (const auto& ref : canvasGroups) {
        auto* group = ref.Get();
        if (group == nullptr) continue;
        group->SetAlpha(active ? 1.f : 0.f);
        group->SetInteractable(active);
        group->SetBlocksRaycasts(active);
      }
    }
    bool IsToMakeVisible(TEnumType state) const { return itemType == state; }
  };

  VisualStateCanvasGroup() {
    for (TEnumType value : detail::SortedValues<TEnumType>()) internalList.emplace_back(value);
    currentVisualState = internalList.front().itemType;
  }
  virtual ~VisualStateCanvasGroup() = default;

  void SetVisualState(TEnumType type) {
    std::vector<const Descriptor*> show, hide;
    for (const Descriptor& row : internalList) (row.IsToMakeVisible(type) ? show : hide).push_back(&row);
    for (const Descriptor* row : hide) row->SetCanvasGroupVisible(false);
    for (const Descriptor* row : show) row->SetCanvasGroupVisible(true);
    currentVisualState = type;
  }
  /// Takes a value of any enumeration and stores it as TEnumType.
  template <class AnyEnum>
    requires std::is_enum_v<AnyEnum>
  void SetCurrentVisualState(AnyEnum value) {
    currentVisualState = static_cast<TEnumType>(value);
  }
  TEnumType CurrentVisualState() const { return currentVisualState; }

  std::vector<Descriptor> internalList;

 protected:
  TEnumType currentVisualState{};
};

template <VisualStateEnum TEnumType>
class VisualStateColorChange {
 public:
  struct Descriptor {
    TEnumType itemType{};
    engine::core::Color color{0, 0, 0, 0};

    Descriptor() = default;
    explicit Descriptor(TEnumType state) : itemType(state) {}
    Descriptor(TEnumType state, engine::core::Color c) : itemType(state), color(c) {}
  };

  VisualStateColorChange() {
    for (TEnumType value : detail::SortedValues<TEnumType>()) internalList.emplace_back(value);
    currentVisualState = internalList.front().itemType;
  }
  virtual ~VisualStateColorChange() = default;

  virtual bool IsInitialized() const { return graphic.Get() != nullptr; }

  void SetVisualState(TEnumType type) {
    if (!IsInitialized()) {
      engine::core::Log::Error("VisualStateColorChange is not initialized : graphic field null");
      return;
    }
    const Descriptor& row = detail::FirstRowOf(internalList, type);
    graphic.Get()->SetColor(row.color);
    currentVisualState = type;
  }
  template <class AnyEnum>
    requires std::is_enum_v<AnyEnum>
  void SetCurrentVisualState(AnyEnum value) {
    currentVisualState = static_cast<TEnumType>(value);
  }
  TEnumType CurrentVisualState() const { return currentVisualState; }

  engine::scene::Ref<engine::scene::Graphic> graphic;
  std::vector<Descriptor> internalList;

 protected:
  TEnumType currentVisualState{};
};

template <VisualStateEnum TEnumType>
class VisualStateSpriteChange {
 public:
  struct Descriptor {
    TEnumType itemType{};
    engine::scene::SpriteRef sprite;

    Descriptor() = default;
    explicit Descriptor(TEnumType state) : itemType(state) {}
    Descriptor(TEnumType state, engine::scene::SpriteRef s) : itemType(state), sprite(std::move(s)) {}
  };

  VisualStateSpriteChange() {
    for (TEnumType value : detail::SortedValues<TEnumType>()) internalList.emplace_back(value);
    currentVisualState = internalList.front().itemType;
  }
  virtual ~VisualStateSpriteChange() = default;

  virtual bool IsInitialized() const { return image.Get() != nullptr; }

  void SetVisualState(TEnumType type) {
    if (!IsInitialized()) {
      engine::core::Log::Error("VisualStateSpriteChange is not initialized : image field null");
      return;
    }
    const Descriptor& row = detail::FirstRowOf(internalList, type);
    engine::scene::Image& target = *image.Get();
    if (row.sprite == nullptr) {
      target.SetEnabled(false);
    } else {
      target.SetEnabled(true);
      target.SetSprite(row.sprite);
    }
    currentVisualState = type;
  }
  template <class AnyEnum>
    requires std::is_enum_v<AnyEnum>
  void SetCurrentVisualState(AnyEnum value) {
    currentVisualState = static_cast<TEnumType>(value);
  }
  TEnumType CurrentVisualState() const { return currentVisualState; }

  engine::scene::Ref<engine::scene::Image> image;
  std::vector<Descriptor> internalList;

 protected:
  TEnumType currentVisualState{};
};

}  // namespace VisualStateHelpers
