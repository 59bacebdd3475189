#pragma once
/// The current date from a public time service (GET "/api/timezone/Europe/London"
/// on a base address that is a setting), and its answer model.
///
/// InternetDateTimeStream: every Ask() makes each subscriber fetch the date;
/// a newer ask drops an older fetch still pending (its request is aborted and
/// its answer never comes). Offline, a fetch emits one empty optional and
/// sends nothing. A failed GET or an answer that is not the model's JSON
/// ("InternetDateModel is corrupted and got exception : <message>", an error)
/// ends that subscriber's stream. An ask made while nobody listens is lost.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | Ask(): each subscriber sends a GET (or gets the empty optional)  |
/// | N+k   | dispatch after the answer: the parsed model, as an optional      |
///
/// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"

namespace Common::Web {
class IObservableHttpClientService;
class INetworkReachability;
}  // namespace Common::Web

namespace Common::Date::Runtime::Models {

/// The time service's answer; members missing from it keep their default,
/// members it has beyond these are ignored.
struct InternetDateModel {
  int32_t week_number = 0;
  int32_t day_of_year = 0;
  int32_t day_of_week = 0;
  std::string utc_offset;
  std::string utc_datetime;
  std::string datetime;
  int64_t unixtime = 0;
  std::string timezone;
  std::string client_ip;
  std::string abbreviation;

  /// "InternetDateModel => utc_datetime : <utc>, day_of_week : 1, day_of_year : 2, week_number : 3"
  std::string ToString() const;
  bool operator==(const InternetDateModel&) const = default;

  /// Decodes the answer's JSON; raises for text that is not a JSON object of these members.
  static InternetDateModel FromJson(const std::string& text);
};

}  // namespace Common::Date::Runtime::Models

namespace Common::Date::Runtime::Streams {

using Models::InternetDateModel;
using DateAnswer = ::Common::Optional<InternetDateModel>;

/// Where the time service lives: scheme and host (and port), no trailing slash.
struct InternetTimeSettings {
  std::string BaseAddress;
};

class IAskInternetDateTime {
 public:
  virtual ~IAskInternetDateTime() = default;
  virtual void Ask() = 0;
};

class IInternetDateTimeStream : public virtual ::Common::IObservable<DateAnswer> {};

class InternetDateTimeStream final : public IInternetDateTimeStream, public IAskInternetDateTime {
 public:
  using Inject = engine::di::Deps<::Common::Web::IObservableHttpClientService, ::Common::Web::INetworkReachability,
                                  InternetTimeSettings>;
  using Interfaces = engine::di::Interfaces<IInternetDateTimeStream, IAskInternetDateTime>;
  static constexpr const char* Path = "/api/timezone/Europe/London";

  InternetDateTimeStream(std::shared_ptr<::Common::Web::IObservableHttpClientService> observableWwwService,
                         std::shared_ptr<::Common::Web::INetworkReachability> reachability,
                         std::shared_ptr<InternetTimeSettings> settings);

  void Ask() override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<DateAnswer> observer) override;

 private:
  engine::rx::Observable<DateAnswer> Fetch() const;
  /// Built at the first subscription and kept.
  const engine::rx::Observable<DateAnswer>& Stream();

  std::shared_ptr<::Common::Web::IObservableHttpClientService> observableWwwService;
  std::shared_ptr<::Common::Web::INetworkReachability> reachability;
  std::shared_ptr<InternetTimeSettings> settings;
  engine::rx::Observable<DateAnswer> stream;
  engine::rx::Subject<engine::rx::Unit> askSubject;
};

}  // namespace Common::Date::Runtime::Streams
