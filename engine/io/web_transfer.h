#pragma once
/// Internal to engine/io: what a web request hands its transport and gets back.
/// The worker thread writes the outcome; the main thread reads it only after
/// the completion posted by the worker has been dispatched.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/web_request.h"

namespace engine::io {

struct WebTransfer {
  // Fixed before the transfer starts.
  std::string method;
  std::string url;
  WebHeaders headers;
  std::vector<uint8_t> body;
  double timeoutSeconds = 0;
  size_t maxResponseBytes = 0;  ///< 0: no limit

  // Written by the worker.
  WebRequestResult result = WebRequestResult::InProgress;
  int64_t responseCode = 0;
  std::string reason;  ///< reason phrase of the last status line
  std::string error;
  WebHeaders responseHeaders;
  std::vector<uint8_t> bytes;
  bool responseTooLarge = false;

  std::atomic<bool> cancelled{false};
};

class WebTransportCore {
 public:
  virtual ~WebTransportCore() = default;
  /// Starts the transfer; `onDone` runs on the worker when it ended (not when
  /// cancelled). False when the transport has stopped.
  virtual bool Submit(std::shared_ptr<WebTransfer> transfer, std::function<void()> onDone) = 0;
  /// Stops the transfer soon; its `onDone` is not called.
  virtual void Cancel(const std::shared_ptr<WebTransfer>& transfer) = 0;
  /// Posts to the main thread; false once the transport has stopped.
  virtual bool PostToMainThread(std::function<void()> work) = 0;
  virtual size_t InFlight() const = 0;
  /// Transfers submitted since the transport was made.
  virtual size_t Started() const = 0;
};

}  // namespace engine::io
