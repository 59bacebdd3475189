#include "ui/widgets/progress/color_extension.h"

#include <cmath>

namespace Common::Component {
namespace {

bool Near(float a, float b, double precision) { return static_cast<double>(std::fabs(a - b)) < precision; }

}  // namespace

bool ColorExtension::IsSameColor(engine::core::Color source, engine::core::Color compare, double precision) {
  return Near(source.r, compare.r, precision) && Near(source.g, compare.g, precision) &&
         Near(source.b, compare.b, precision);
}

bool ColorExtension::IsSameColorAndAlpha(engine::core::Color source, engine::core::Color compare, double precision) {
  return IsSameColor(source, compare, precision) && Near(source.a, compare.a, precision);
}

Color32 ColorExtension::GetColorWithCustomAlpha(Color32 source, float alpha) {
  // The float-to-int conversion truncates; a value out of the int range is
  // clamped first so the cast stays defined, and only the low byte is kept.
  const double scaled = static_cast<double>(alpha) * 255.0;
  int64_t whole = 0;
  if (std::isfinite(scaled)) {
    whole = scaled >= 9.0e18 ? INT64_MAX : scaled <= -9.0e18 ? INT64_MIN : static_cast<int64_t>(scaled);
  }
  source.a = static_cast<uint8_t>(static_cast<uint64_t>(whole) & 0xFFu);
  return source;
}

Color32 ColorExtension::GetColorWithCustomAlpha(Color32 source, uint8_t alpha) {
  source.a = alpha;
  return source;
}

engine::core::Color ColorExtension::GetColorWithCustomAlpha(engine::core::Color source, float alpha) {
  source.a = alpha;
  return source;
}

}  // namespace Common::Component
