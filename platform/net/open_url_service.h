#pragma once
/// Opens an address in the system's browser or the application that handles
/// it. Only http, https and mailto addresses are opened, and they are handed
/// to the launcher as one argument of an argument vector (never through a
/// shell); any other address is refused with a warning naming its scheme.

#include <memory>
#include <string>
#include <vector>

#include "engine/di/inject.h"

namespace Common::Web {

/// Starts a program from an argument vector (argv[0] is the program, looked up
/// in PATH); false when it could not be started.
class IProcessLauncher {
 public:
  virtual ~IProcessLauncher() = default;
  virtual bool Launch(const std::vector<std::string>& argv) = 0;
};

/// posix_spawnp without a shell; the child is reaped on a thread of its own so
/// it never lingers as a zombie.
class PosixSpawnLauncher final : public IProcessLauncher {
 public:
  bool Launch(const std::vector<std::string>& argv) override;
};

class IOpenUrlService {
 public:
  virtual ~IOpenUrlService() = default;
  virtual void OpenUrl(const std::string& url) = 0;
};

class OpenUrlService final : public IOpenUrlService {
 public:
  using Inject = engine::di::Deps<IProcessLauncher>;
  using Interfaces = engine::di::Interfaces<IOpenUrlService>;

  explicit OpenUrlService(std::shared_ptr<IProcessLauncher> launcher);
  /// Runs `xdg-open <url>` for an http, https or mailto address.
  void OpenUrl(const std::string& url) override;

  /// True for the addresses OpenUrl hands on.
  static bool IsOpenable(const std::string& url);

 private:
  std::shared_ptr<IProcessLauncher> launcher_;
};

}  // namespace Common::Web
