#pragma once
/// The in-game debug panel's model: option objects show one control per
/// property (a toggle for a bool, a number for an int or a float, a text for a
/// string) and one button per action, grouped in panel categories listed in
/// ascending ordinal order of their names ("00 - ...", "03 - ...", "1 - ...",
/// "9 - ..."); inside a category the controls follow their sort priority,
/// then the order their object declares them. Objects and single options are
/// added and withdrawn while the game runs; the panel's view follows
/// `Version()`, which moves at each change.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/rx/reactive_property.h"

namespace Brovik::DebugPanel {

enum class OptionKind : uint8_t { Bool, Int, Float, String, Button };

using OptionValue = std::variant<bool, int32_t, float, std::string>;

/// One control of the panel.
struct DebugOption {
  std::string category;
  std::string name;         ///< the member's name
  std::string displayName;  ///< shown instead of the name when not empty
  OptionKind kind = OptionKind::Button;
  int32_t sortPriority = 0;
  std::function<OptionValue()> get;             ///< properties
  std::function<void(const OptionValue&)> set;  ///< writable properties; empty: read only
  std::function<void()> press;                  ///< buttons
  /// The step of the number controls' "-" and "+" (ints and floats).
  float step = 1;

  const std::string& Label() const { return displayName.empty() ? name : displayName; }
  bool ReadOnly() const { return kind != OptionKind::Button && !set; }

  static DebugOption Bool(std::string category, std::string name, std::function<bool()> get,
                          std::function<void(bool)> set, std::string displayName = {});
  static DebugOption Int(std::string category, std::string name, std::function<int32_t()> get,
                         std::function<void(int32_t)> set, std::string displayName = {}, float step = 1);
  static DebugOption Float(std::string category, std::string name, std::function<float()> get,
                           std::function<void(float)> set, std::string displayName = {}, float step = 0.5f);
  /// `set` empty: read only.
  static DebugOption String(std::string category, std::string name, std::function<std::string()> get,
                            std::function<void(std::string)> set, std::string displayName = {});
  static DebugOption Action(std::string category, std::string name, std::function<void()> press,
                            std::string displayName = {});
};

/// An object whose members the panel shows, in declaration order.
class IDebugOptionsObject {
 public:
  virtual ~IDebugOptionsObject() = default;
  virtual std::vector<DebugOption> Options() = 0;
};

/// What the panel shows now.
class DebugPanelRegistry {
 public:
  /// Adding an object already shown, or withdrawing one not shown, changes nothing.
  void AddOptionContainer(std::shared_ptr<IDebugOptionsObject> object);
  void RemoveOptionContainer(const std::shared_ptr<IDebugOptionsObject>& object);
  bool Shows(const std::shared_ptr<IDebugOptionsObject>& object) const;
  void AddOption(DebugOption option);

  /// The categories in ascending ordinal order, each once.
  std::vector<std::string> Categories() const;
  /// The controls of one category, by sort priority, then in the order they came.
  std::vector<DebugOption> OptionsOf(const std::string& category) const;
  /// The first control of that name in that category, if any.
  const DebugOption* Find(const std::string& category, const std::string& name) const;

  /// Moves at every change of what is shown, and when a shown value changed
  /// behind the panel (`Refresh`), so the view redraws.
  const engine::rx::IReadOnlyReactiveProperty<int64_t>& Version() const { return version_; }
  void Refresh() { version_.SetValue(version_.Value() + 1); }

 private:
  struct Entry {
    std::shared_ptr<IDebugOptionsObject> object;  ///< null for a single option
    std::vector<DebugOption> options;
  };
  std::vector<Entry> entries_;
  engine::rx::ReactiveProperty<int64_t> version_{0};
};

/// The text a control shows for its value.
std::string FormatValue(const DebugOption& option);

}  // namespace Brovik::DebugPanel
