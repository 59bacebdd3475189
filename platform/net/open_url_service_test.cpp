#include "platform/net/open_url_service.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace Common::Web {
namespace {

class RecordingLauncher final : public IProcessLauncher {
 public:
  bool Launch(const std::vector<std::string>& argv) override {
    launches.push_back(argv);
    return true;
  }
  std::vector<std::vector<std::string>> launches;
};

TEST(OpenUrlService, OpensWebAndMailAddressesAsOneArgument) {
  auto launcher = std::make_shared<RecordingLauncher>();
  OpenUrlService service(launcher);
  const std::string urls[] = {"https://example.org/help?lang=fr&x=1", "HTTP://example.org/a b;c", "mailto:support@example.org?subject=Hi"};
  for (const std::string& url : urls) service.OpenUrl(url);
  ASSERT_EQ(launcher->launches.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(launcher->launches[i], (std::vector<std::string>{"xdg-open", urls[i]}));
  }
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
  EXPECT_TRUE(launcher.Launch({"true", "$(false); exit 1"}));
  EXPECT_FALSE(launcher.Launch({"/nonexistent/program"}));
  EXPECT_FALSE(launcher.Launch({}));
}

}  // namespace
}  // namespace Common::Web
