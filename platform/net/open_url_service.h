#pragma once
/// Opens an address in the system's browser or the application that handles
/// it. Only http, https and mailto addresses are opened, and they are handed
/// to the launcher as one argument of an argument vector (never through a
/// shell), with the characters a URL may not hold raw (spaces, quotes,
/// brackets, bytes past ASCII) percent-encoded; any other address, or one
/// holding a control character, is refused with one warning naming its scheme.

#include <memory>
#include <string>
#include <string_view>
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
  /// The address as it is handed on: every byte a URL may not hold raw as %XX;
  /// reserved characters (& ? = # / : ; + % ...) are kept as written.
  static std::string EncodeUnsafeCharacters(const std::string& url);
  /// A text made fit for a query value, as a form encodes it but with spaces
  /// as %20 (mail clients show a "+" as it is): letters, digits and "-_.*"
  /// stay, every other byte (line breaks, "+", "&" included) becomes %XX.
  static std::string EscapeQueryText(std::string_view text);

 private:
  std::shared_ptr<IProcessLauncher> launcher_;
};

}  // namespace Common::Web
