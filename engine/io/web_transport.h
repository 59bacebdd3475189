#pragma once
/// The worker that runs web requests: one thread driving every transfer in
/// flight, handing each outcome to the main thread through FrameLoop::Post.
///
/// Warning: the frame loop must outlive the transport. Destroying the
/// transport stops every transfer in flight; their requests then never
/// complete, and requests sent later stay in progress.

#include <cstddef>
#include <memory>

#include "engine/core/frame_loop.h"

namespace engine::io {

class WebTransportCore;

class WebTransport {
 public:
  explicit WebTransport(core::FrameLoop& loop);
  ~WebTransport();
  WebTransport(const WebTransport&) = delete;
  WebTransport& operator=(const WebTransport&) = delete;

  /// Transfers started and not yet ended (diagnostics and tests).
  size_t InFlight() const;
  /// Transfers started since the transport was made (tests).
  size_t Started() const;

 private:
  friend class WebRequest;
  std::shared_ptr<WebTransportCore> core_;
};

}  // namespace engine::io
