#pragma once
/// The analytics SDK (events with parameters, user properties, the user id and
/// its platform-dependency check) and the messaging SDK that comes with it
/// (the push token). Desktop build: no analytics SDK exists here, so the recording
/// stand-ins keep the newest calls and send nothing; the dependency check answers "available".

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/sdk/main_thread_answers.h"

namespace engine::sdk {

/// One event parameter: a name with a text or a double value.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
  bool operator==(const AnalyticsParameter&) const = default;
};

/// What the SDK's platform-dependency check found.
enum class DependencyStatus { Available, Missing, Disabled, Invalid, PermissionDenied, UpdateRequired, Updating, Other };
std::string_view ToString(DependencyStatus status);

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  /// Parameters keep their order.
  virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  virtual void SetUserId(std::string_view userId) = 0;
  /// Checks the SDK's platform dependencies and repairs what it can. `done`
  /// runs once, on the main thread, after the call has returned.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  /// The same check without repairs.
  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
};

/// Keeps the newest events in call order (see recording_bounds.h) and the latest value of each user
/// property. The dependency checks answer `SetDependencyStatus` (Available by
/// default) at the next dispatch, or never with `SetNeverAnswers(true)`.
/// Main thread only.
class RecordingAnalytics final : public IAnalytics {
 public:
  struct Event {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    bool operator==(const Event&) const = default;
  };

  explicit RecordingAnalytics(core::FrameLoop& loop) : answers_(loop) {}

  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void SetUserId(std::string_view userId) override;
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void CheckDependencies(std::function<void(DependencyStatus)> done) override;

  void SetDependencyStatus(DependencyStatus status) { status_ = status; }
  void SetNeverAnswers(bool never) { neverAnswers_ = never; }

  const std::vector<Event>& Events() const { return events_; }
  /// Events of one name, in call order.
  std::vector<Event> EventsNamed(std::string_view name) const;
  std::optional<std::string> UserProperty(std::string_view name) const;
  /// Every write of a user property, in call order, as (name, value).
  const std::vector<std::pair<std::string, std::string>>& UserPropertyCalls() const { return propertyCalls_; }
  /// Every user id set, in call order; the last one is current.
  const std::vector<std::string>& UserIds() const { return userIds_; }
  /// Checks asked for so far (with and without repairs).
  size_t DependencyChecks() const { return checks_; }

 private:
  void Check(std::function<void(DependencyStatus)> done);

  MainThreadAnswers answers_;
  std::vector<Event> events_;
  std::map<std::string, std::string, std::less<>> properties_;
  std::vector<std::pair<std::string, std::string>> propertyCalls_;
  std::vector<std::string> userIds_;
  DependencyStatus status_ = DependencyStatus::Available;
  bool neverAnswers_ = false;
  size_t checks_ = 0;
};

/// The messaging SDK: the device's push token, each time the platform issues
/// one. The real SDK may raise it on any thread; subscribers move it to the
/// main thread themselves.
class IMessaging {
 public:
  virtual ~IMessaging() = default;
  virtual rx::Observable<std::string> TokenReceived() const = 0;
};

/// Issues a token only when a test calls ReceiveToken; the desktop build never does.
class RecordingMessaging final : public IMessaging {
 public:
  rx::Observable<std::string> TokenReceived() const override { return tokens_.AsObservable(); }
  /// Every subscriber hears the token before this returns.
  void ReceiveToken(const std::string& token) { tokens_.OnNext(token); }

 private:
  rx::Subject<std::string> tokens_;
};

}  // namespace engine::sdk
