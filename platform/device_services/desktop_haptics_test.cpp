// The desktop's haptics: said once, logged up to a bound, the latest kept.
#include "platform/device_services/desktop_haptics.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace Common::Vibrations::Runtime {
namespace {

using engine::sdk::HapticKind;

TEST(DesktopHaptics, SaysOnceThatNothingIsFeltThenLogsEachRequestUpToItsBound) {
  // Created before the first request, so that the one-time notice is captured too.
  engine::core::ScopedLogCapture log;
  DesktopHaptics haptics;
  haptics.Play({HapticKind::LightImpact, false, false});
  haptics.Play({HapticKind::Warning, false, false});
  // Two requests give three lines, since the notice comes before the first.
  EXPECT_EQ(log->Messages(engine::core::LogLevel::Info),
            (std::vector<std::string>{"haptics: no vibration motor on this machine; requests are logged, not felt",
                                      "haptic: light impact", "haptic: warning"}));

  // Starts at 2 for the two requests already played and runs to 73, which makes 74 in all.
  for (size_t i = 2; i < DesktopHaptics::kKeptRequests + 10; ++i) haptics.Play({HapticKind::Success, false, false});
  // Twenty request lines and the one-time notice make 21.
  EXPECT_EQ(log->Count(engine::core::LogLevel::Info), DesktopHaptics::kLoggedRequests + 1) << "a flood does not flood the log";
  EXPECT_TRUE(log->Contains("(later requests are not logged)"));
  EXPECT_EQ(haptics.Total(), DesktopHaptics::kKeptRequests + 10);
  ASSERT_EQ(haptics.Recent().size(), DesktopHaptics::kKeptRequests) << "memory stays bounded";
  // Of 74 requests the first ten are dropped, among them the light impact and the warning, so only
  // successes remain.
  EXPECT_EQ(haptics.Recent().front().kind, HapticKind::Success) << "the oldest went first";
}

}  // namespace
}  // namespace Common::Vibrations::Runtime
