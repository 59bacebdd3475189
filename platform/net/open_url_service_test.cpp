/*
 * Checks which addresses are handed to the launcher, in what form, and what is logged for the
 * others. The OpenUrl tests use a launcher that only records its arguments, so no browser is
 * started; the last test runs the real launcher with harmless programs. The tables pair an input
 * with the text expected for it.
 */
#include "platform/net/open_url_service.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace Common::Web {
namespace {

// Reports success each time, so OpenUrl never takes its path for a failed start.
class RecordingLauncher final : public IProcessLauncher {
 public:
  bool Launch(const std::vector<std::string>& argv) override {
    launches.push_back(argv);
    return true;
  }
  std::vector<std::vector<std::string>> launches;
};

TEST(OpenUrlService, OpensWebAndMailAddressesAsOneArgumentWithUnsafeCharactersEncoded) {
  auto launcher = std::make_shared<RecordingLauncher>();
  OpenUrlService service(launcher);
  // The upper-case "HTTP" is accepted and handed on unchanged, because only the comparison ignores
  // case. "%20" and "+" also stay as written, while the two bytes of the accented letter become
  // two escapes.
  const std::pair<std::string, std::string> cases[] = {
      {"https://example.org/help?lang=fr&x=1", "https://example.org/help?lang=fr&x=1"},
      {"HTTP://example.org/a b;c", "HTTP://example.org/a%20b;c"},
      {"mailto:support@example.org?subject=Hi", "mailto:support@example.org?subject=Hi"},
      {"https://example.org/\"q\"'s<b>{x}|y^`\\", "https://example.org/%22q%22%27s%3Cb%3E%7Bx%7D%7Cy%5E%60%5C"},
      {"https://example.org/caf\xc3\xa9?a=1%202&b=+", "https://example.org/caf%C3%A9?a=1%202&b=+"},
  };
  for (const auto& [url, handedOn] : cases) service.OpenUrl(url);
  // Asserted and not just expected: the loop below indexes launches by case number.
  ASSERT_EQ(launcher->launches.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(launcher->launches[i], (std::vector<std::string>{"xdg-open", cases[i].second})) << cases[i].first;
  }
}

TEST(OpenUrlService, EscapesAQueryTextWithSpacesAsPercentTwenty) {
  const std::pair<std::string, std::string> cases[] = {
      {"Contact support", "Contact%20support"},
      {"a+b", "a%2Bb"},
      {"x&y=z?#", "x%26y%3Dz%3F%23"},
      {"\r\n\r\n", "%0D%0A%0D%0A"},
      {"\"quoted\" 'single'", "%22quoted%22%20%27single%27"},
      {"uid : 42", "uid%20%3A%2042"},
      {"Zurück", "Zur%C3%BCck"},
      {"keep-_.*", "keep-_.*"},
      {"", ""},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(OpenUrlService::EscapeQueryText(text), escaped) << text;
}

TEST(OpenUrlService, RefusesEveryOtherAddressAndLogsItsScheme) {
  auto launcher = std::make_shared<RecordingLauncher>();
  OpenUrlService service(launcher);
  const std::pair<std::string, std::string> refused[] = {
      {"file:///etc/passwd", "file"},      {"javascript:alert(1)", "javascript"}, {"-h", ""},
      {"/usr/bin/xterm", ""},              {"https:", "https"},                   {"http:/one-slash", "http"},
      {"https://x\n--help", "https"},      {"mailto:", "mailto"},                 {"smb://share", "smb"},
      {"$(reboot)://x", "??reboot?"},
  };
  for (const auto& [url, scheme] : refused) {
    // A fresh capture for each address lets the count of one warning hold for that address alone.
    engine::core::ScopedLogCapture log;
    service.OpenUrl(url);
    const auto warnings = log->Messages(engine::core::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << url;
    EXPECT_EQ(warnings[0], "Refused to open an address with scheme '" + scheme +
                               "': only http, https and mailto addresses are opened");
  }
  EXPECT_TRUE(launcher->launches.empty());
}

TEST(PosixSpawnLauncher, StartsAProgramWithoutAShell) {
  PosixSpawnLauncher launcher;
  // A shell would expand the second argument; here it reaches the program as plain text, which
  // "true" ignores. Launch reports only that the program started, not how it exited.
  EXPECT_TRUE(launcher.Launch({"true", "$(false); exit 1"}));
  EXPECT_FALSE(launcher.Launch({"/nonexistent/program"}));
  // An empty vector is turned down before its first element is used as the program name.
  EXPECT_FALSE(launcher.Launch({}));
}

}  // namespace
}  // namespace Common::Web
