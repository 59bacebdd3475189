/*
 * Decides whether an address may be opened, encodes it and starts xdg-open with it. OpenUrl checks
 * the address as it was given and encodes it only afterwards, so a control character leads to a
 * refusal and is not turned into %XX. The launcher returns as soon as the child has started.
 * OpenUrl returns nothing, so a refusal or a failed start shows only as a warning in the log.
 */
#include "platform/net/open_url_service.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/text.h"

// POSIX leaves this declaration to the program; through it the child receives the parent's
// environment.
extern char** environ;

namespace Common::Web {

namespace {

constexpr const char* kTag = "OpenUrlService";

/// The scheme as written before the first ':', or "" when there is none.
std::string SchemeOf(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos) return {};
  return url.substr(0, colon);
}

bool HoldsControlCharacters(const std::string& url) {
  // Read as unsigned, bytes past ASCII stay above 0x7f. As signed char they would be negative and
  // count as control characters.
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) return true;
  }
  return false;
}

/// A scheme fit for a log line: letters, digits and + - . only, at most 20.
std::string Printable(const std::string& scheme) {
  std::string out;
  for (unsigned char c : scheme) {
    if (out.size() == 20) break;
    out += std::isalnum(c) || c == '+' || c == '-' || c == '.' ? static_cast<char>(c) : '?';
  }
  return out;
}

constexpr char kHex[] = "0123456789ABCDEF";

void AppendPercent(std::string& out, unsigned char c) {
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 0x0f];
}

/// Raw in a URL these break its parsing or its quoting by whoever reads it next.
bool IsUnsafeInUrl(unsigned char c) {
  // '%' is not listed, so an escape already in the address, such as "1%202", is kept and not
  // encoded twice.
  return c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '^' ||
         c == '`' || c == '{' || c == '|' || c == '}';
}

}  // namespace

bool PosixSpawnLauncher::Launch(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers lead into the strings of argv, which outlive the spawn call; the cast only
  // satisfies the C signature.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns an error number on failure, so the test is for anything but 0.
  if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // The pid is captured by value because the thread outlives this call; waiting here instead would
  // block the caller until the program exits.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

OpenUrlService::OpenUrlService(std::shared_ptr<IProcessLauncher> launcher) : launcher_(std::move(launcher)) {}

bool OpenUrlService::IsOpenable(const std::string& url) {
  if (HoldsControlCharacters(url)) return false;
  const std::string scheme = engine::core::AsciiToLower(SchemeOf(url));
  // Without the min, an empty address would make substr start at 1, past its end, and throw.
  const std::string rest = url.substr(std::min(url.size(), scheme.size() + 1));
  if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.starts_with("//");
  if (scheme == "mailto") return !rest.empty();
  return false;
}

std::string OpenUrlService::EncodeUnsafeCharacters(const std::string& url) {
  std::string out;
  out.reserve(url.size());
  for (unsigned char c : url) {
    if (IsUnsafeInUrl(c))
      AppendPercent(out, c);
    else
      out += static_cast<char>(c);
  }
  return out;
}

std::string OpenUrlService::EscapeQueryText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // '%' is escaped here, unlike in EncodeUnsafeCharacters, since the input is plain text. The
    // result holds nothing that function would change, so it can be placed in an address given to
    // OpenUrl.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '*')
      out += static_cast<char>(c);
    else if (c == ' ')
      out += "%20";
    else
      AppendPercent(out, c);
  }
  return out;
}

void OpenUrlService::OpenUrl(const std::string& url) {
  if (!IsOpenable(url)) {
    engine::core::Log::Warning("Refused to open an address with scheme '" + Printable(SchemeOf(url)) +
                                   "': only http, https and mailto addresses are opened",
                               kTag);
    return;
  }
  if (!launcher_->Launch({"xdg-open", EncodeUnsafeCharacters(url)})) {
    engine::core::Log::Warning("Could not start xdg-open to open an address", kTag);
  }
}

}  // namespace Common::Web
