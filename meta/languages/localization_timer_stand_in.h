// Stand-in: leaves out the remaining-time writing; every timer is the empty text.
#pragma once

#include "engine/di/inject.h"
#include "meta/languages/localization_timer.h"

namespace Lettora::Scripts::Runtime::Localization {

class EmptyLocalizationTimerService final : public ILocalizationTimerService {
 public:
  using Interfaces = engine::di::Interfaces<ILocalizationTimerService>;
  std::string GetTimer(engine::core::TimeSpan, bool, bool, int32_t, int32_t) override { return {}; }
  std::string GetTimer(engine::core::DateTime, bool, bool, int32_t, int32_t) override { return {}; }
};

}  // namespace Lettora::Scripts::Runtime::Localization
