#pragma once
/// The base of every installer: a unit that adds one feature's bindings to a container.
///
/// An installer keeps no state beyond its arguments. It may itself declare an
/// `Inject` list (the container builds it like any other object, so an installer
/// receives, say, the text bound for it under "IOEncryptionKey"), and it installs
/// other installers in place with `container.Install<Other>(arguments...)`.
/// Generic installers are class templates.

#include "engine/di/fwd.h"

namespace engine::di {

class Installer {
 public:
  virtual ~Installer() = default;
  virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine::di
