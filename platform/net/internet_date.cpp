/*
 * Turns each ask into one fetch of the date per current subscriber and decodes the answer into the
 * model. An ask goes through a subject; for each subscriber it is mapped to a new inner
 * observable, and Switch listens to the latest one alone. That inner observable is either an
 * immediate empty optional or a GET whose text is parsed. The pipeline is built once and shared,
 * but it keeps no answer, so a late subscriber gets nothing until the next ask.
 */
#include "platform/net/internet_date.h"

#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/io/json_parse.h"
#include "engine/io/json_read.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/create.h"
#include "engine/rx/select.h"
#include "engine/rx/switch.h"
#include "platform/net/network_reachability.h"
#include "platform/net/observable_web_services.h"

namespace Common::Date::Runtime {

namespace Models {

std::string InternetDateModel::ToString() const {
  return "InternetDateModel => utc_datetime : " + utc_datetime + ", day_of_week : " + std::to_string(day_of_week) +
         ", day_of_year : " + std::to_string(day_of_year) + ", week_number : " + std::to_string(week_number);
}

InternetDateModel InternetDateModel::FromJson(const std::string& text) {
  const nlohmann::json json = engine::io::ParseJson(text);
  // find() on a JSON array or number just returns end(), so without this test an answer such as
  // [1,2] would pass as a model full of defaults.
  if (!json.is_object()) throw nlohmann::json::type_error::create(302, "the answer is not a JSON object", &json);
  InternetDateModel model;
  const auto read = [&json](const char* name, auto& field) {
    const auto found = json.find(name);
    if (found == json.end() || found->is_null()) return;
    using Field = std::remove_reference_t<decltype(field)>;
    // A plain get_to would convert numbers silently: 2.5 would become 2, and 4294967298 would wrap
    // to 2 in an int32_t. The checked reader raises for these instead.
    if constexpr (std::is_integral_v<Field>) {
      field = engine::io::ReadJsonInteger<Field>(*found, name);
    } else {
      found->get_to(field);
    }
  };
  read("week_number", model.week_number);
  read("day_of_year", model.day_of_year);
  read("day_of_week", model.day_of_week);
  read("utc_offset", model.utc_offset);
  read("utc_datetime", model.utc_datetime);
  read("datetime", model.datetime);
  read("unixtime", model.unixtime);
  read("timezone", model.timezone);
  read("client_ip", model.client_ip);
  read("abbreviation", model.abbreviation);
  return model;
}

}  // namespace Models

namespace Streams {

InternetDateTimeStream::InternetDateTimeStream(
    std::shared_ptr<::Common::Web::IObservableHttpClientService> observableWwwService,
    std::shared_ptr<::Common::Web::INetworkReachability> reachability, std::shared_ptr<InternetTimeSettings> settings)
    : observableWwwService(std::move(observableWwwService)),
      reachability(std::move(reachability)),
      settings(std::move(settings)) {}

void InternetDateTimeStream::Ask() { askSubject.OnNext(engine::rx::Unit{}); }

engine::rx::Observable<DateAnswer> InternetDateTimeStream::Fetch() const {
  if (!::Common::Web::InternetReachableHelper::IsInternetConnected(*reachability)) {
    return engine::rx::Return(::Common::EmptyOptional<InternetDateModel>::Instance());
  }
  return observableWwwService->Get(settings->BaseAddress + Path) | engine::rx::Select([](const std::string& text) {
           try {
             return ::Common::Optionals::Of(InternetDateModel::FromJson(text));
           } catch (const std::exception& e) {
             // Logged with the cause, then rethrown, so that the subscriber gets an error and not
             // an empty optional, which stands for being offline.
             engine::core::Log::Error(std::string("InternetDateModel is corrupted and got exception : ") + e.what());
             throw;
           }
         });
}

const engine::rx::Observable<DateAnswer>& InternetDateTimeStream::Stream() {
  if (!stream) {
    // Fetch runs inside the lambda, so reachability and the base address are read anew for each
    // ask. The lambda keeps a plain this, so this object must outlive its subscriptions.
    stream = askSubject.AsObservable() | engine::rx::Select([this](const engine::rx::Unit&) { return Fetch(); }) |
             engine::rx::Switch();
  }
  return stream;
}

engine::rx::Disposable InternetDateTimeStream::SubscribeObserver(engine::rx::ObserverPtr<DateAnswer> observer) {
  return Stream().SubscribeObserver(std::move(observer));
}

}  // namespace Streams

}  // namespace Common::Date::Runtime
