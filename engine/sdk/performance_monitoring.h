#pragma once
/// The performance-monitoring SDK: session properties that tag every report
/// of the session. The stand-in records them.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

class IPerformanceMonitoring {
 public:
  virtual ~IPerformanceMonitoring() = default;
  /// A permanent property is kept for the following sessions too.
  virtual void SetSessionProperty(std::string_view name, std::string_view value, bool permanent) = 0;
};

/// Sends nothing; keeps the latest value of each property and every call. Main thread only.
class RecordingPerformanceMonitoring final : public IPerformanceMonitoring {
 public:
  struct Property {
    std::string value;
    bool permanent = false;
    bool operator==(const Property&) const = default;
  };
  struct PropertyCall {
    std::string name;
    Property property;
    bool operator==(const PropertyCall&) const = default;
  };

  void SetSessionProperty(std::string_view name, std::string_view value, bool permanent) override;
  std::optional<Property> SessionProperty(std::string_view name) const;
  const std::vector<PropertyCall>& PropertyCalls() const { return calls_; }

 private:
  std::map<std::string, Property, std::less<>> properties_;
  std::vector<PropertyCall> calls_;
};

}  // namespace engine::sdk
