#pragma once
/// Debug(label): in development builds (NDEBUG not defined) writes every
/// subscription, notification and cancellation to the engine log as an info
/// line "<label> OnNext(<value>)" (tag "rx"); values print when they can be
/// streamed. It forwards every notification unchanged. In release builds it
/// returns the source itself.
///
///   source:        --1--2--|
///   Debug("x")     --1--2--|     log: x OnSubscribe, x OnNext(1), x OnNext(2), x OnCompleted

#include <exception>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/rx/detail/sink.h"

namespace engine::rx {

/// True in development builds, where Debug() logs.
#ifdef NDEBUG
inline constexpr bool kRxDebugBuild = false;
#else
inline constexpr bool kRxDebugBuild = true;
#endif

namespace detail {

template <class T>
concept Streamable = requires(std::ostream& os, const T& value) { os << value; };

inline void DebugLine(const std::string& label, const std::string& what) { core::Log::Info(label + " " + what, "rx"); }

template <class T>
class DebugSink final : public Sink<T> {
 public:
  DebugSink(ObserverPtr<T> down, std::string label) : Sink<T>(std::move(down)), label_(std::move(label)) {}

  void OnNext(const T& value) override {
    if (this->Done()) return;
    if constexpr (Streamable<T>) {
      std::ostringstream text;
      text << "OnNext(" << value << ")";
      DebugLine(label_, text.str());
    } else {
      DebugLine(label_, "OnNext");
    }
    this->EmitNext(value);
  }
  void OnError(std::exception_ptr error) override {
    if (this->Done()) return;
    DebugLine(label_, "OnError(" + core::ExceptionMessage(error) + ")");
    this->EmitError(std::move(error));
  }
  void OnCompleted() override {
    if (this->Done()) return;
    DebugLine(label_, "OnCompleted");
    this->EmitCompleted();
  }

 private:
  void OnCancel() override { DebugLine(label_, "OnCancel"); }
  std::string label_;
};

}  // namespace detail

struct DebugOp : detail::OperatorTag {
  std::string label;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    if constexpr (!kRxDebugBuild) {
      return source;
    } else {
      return detail::MakeObservable<T>([source, label = label](ObserverPtr<T> down) {
        detail::DebugLine(label, "OnSubscribe");
        return detail::Attach(detail::MakeSink<detail::DebugSink<T>>(std::move(down), label), source);
      });
    }
  }
};

inline DebugOp Debug(std::string label) { return {{}, std::move(label)}; }

}  // namespace engine::rx
