#include "debug/panel/debug_options.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Brovik::DebugPanel {

DebugOption DebugOption::Bool(std::string category, std::string name, std::function<bool()> get,
                              std::function<void(bool)> set, std::string displayName) {
  DebugOption o;
  o.category = std::move(category);
  o.name = std::move(name);
  o.displayName = std::move(displayName);
  o.kind = OptionKind::Bool;
  o.get = [get = std::move(get)] { return OptionValue{get()}; };
  if (set) o.set = [set = std::move(set)](const OptionValue& v) { set(std::get<bool>(v)); };
  return o;
}

DebugOption DebugOption::Int(std::string category, std::string name, std::function<int32_t()> get,
                             std::function<void(int32_t)> set, std::string displayName, float step) {
  DebugOption o;
  o.category = std::move(category);
  o.name = std::move(name);
  o.displayName = std::move(displayName);
  o.kind = OptionKind::Int;
  o.get = [get = std::move(get)] { return OptionValue{get()}; };
  if (set) o.set = [set = std::move(set)](const OptionValue& v) { set(std::get<int32_t>(v)); };
  o.step = step;
  return o;
}

DebugOption DebugOption::Float(std::string category, std::string name, std::function<float()> get,
                               std::function<void(float)> set, std::string displayName, float step) {
  DebugOption o;
  o.category = std::move(category);
  o.name = std::move(name);
  o.displayName = std::move(displayName);
  o.kind = OptionKind::Float;
  o.get = [get = std::move(get)] { return OptionValue{get()}; };
  if (set) o.set = [set = std::move(set)](const OptionValue& v) { set(std::get<float>(v)); };
  o.step = step;
  return o;
}

DebugOption DebugOption::String(std::string category, std::string name, std::function<std::string()> get,
                                std::function<void(std::string)> set, std::string displayName) {
  DebugOption o;
  o.category = std::move(category);
  o.name = std::move(name);
  o.displayName = std::move(displayName);
  o.kind = OptionKind::String;
  o.get = [get = std::move(get)] { return OptionValue{get()}; };
  if (set) o.set = [set = std::move(set)](const OptionValue& v) { set(std::get<std::string>(v)); };
  return o;
}

DebugOption DebugOption::Action(std::string category, std::string name, std::function<void()> press,
                                std::string displayName) {
  DebugOption o;
  o.category = std::move(category);
  o.name = std::move(name);
  o.displayName = std::move(displayName);
  o.kind = OptionKind::Button;
  o.press = std::move(press);
  return o;
}

void DebugPanelRegistry::AddOptionContainer(std::shared_ptr<IDebugOptionsObject> object) {
  if (!object || Shows(object)) return;
  auto options = object->Options();
  entries_.push_back({std::move(object), std::move(options)});
  Refresh();
}

void DebugPanelRegistry::RemoveOptionContainer(const std::shared_ptr<IDebugOptionsObject>& object) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.object == object; });
  if (it == entries_.end()) return;
  entries_.erase(it);
  Refresh();
}

bool DebugPanelRegistry::Shows(const std::shared_ptr<IDebugOptionsObject>& object) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.object && e.object == object; });
}

void DebugPanelRegistry::AddOption(DebugOption option) {
  entries_.push_back({nullptr, {std::move(option)}});
  Refresh();
}

std::vector<std::string> DebugPanelRegistry::Categories() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_)
    for (const DebugOption& o : e.options)
      if (std::find(out.begin(), out.end(), o.category) == out.end()) out.push_back(o.category);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<DebugOption> DebugPanelRegistry::OptionsOf(const std::string& category) const {
  std::vector<DebugOption> out;
  for (const Entry& e : entries_)
    for (const DebugOption& o : e.options)
      if (o.category == category) out.push_back(o);
  std::stable_sort(out.begin(), out.end(),
                   [](const DebugOption& a, const DebugOption& b) { return a.sortPriority < b.sortPriority; });
  return out;
}

const DebugOption* DebugPanelRegistry::Find(const std::string& category, const std::string& name) const {
  for (const Entry& e : entries_)
    for (const DebugOption& o : e.options)
      if (o.category == category && o.name == name) return &o;
  return nullptr;
}

std::string FormatValue(const DebugOption& option) {
  if (option.kind == OptionKind::Button || !option.get) return {};
  const OptionValue v = option.get();
  if (const bool* b = std::get_if<bool>(&v)) return *b ? "on" : "off";
  if (const int32_t* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(*f));
    return text;
  }
  return std::get<std::string>(v);
}

}  // namespace Brovik::DebugPanel
