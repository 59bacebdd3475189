/*
 * Turns clip time into a position or a counted text on each processed frame. The assets resolve
 * their references and fill a behaviour when it is created; the behaviour then divides clip time
 * by duration, evaluates its curves at that ratio and clamps the result before it interpolates.
 * The translation takes its settings anew from a bound configuration each frame, while the counter
 * keeps the copy it was given.
 */
#include "ui/widgets/timeline/element_tracks.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace Animation::Runtime::Scripts::Timeline {

namespace {

float LerpClamped(float a, float b, float t) { return a + (b - a) * engine::core::Clamp01(t); }

}  // namespace

std::string FormatCountedNumber(float value, ::Localization::ILocalizationManager* localization) {
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  double rounded = std::nearbyint(double(value));
  // Negative zero compares equal to zero, so -0.4, rounded to -0.0, enters here and loses its
  // sign.
  if (rounded == 0) rounded = 0;  // no "-0" for a value just below zero
  if (localization != nullptr) return localization->GetNumberStringFormat(rounded, 0, true);
  // The largest finite float prints as 39 digits, which fits with sign and terminator.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
  return buffer;
}

}  // namespace Animation::Runtime::Scripts::Timeline

namespace Animation::Runtime::Scripts::Timeline::Configs {

void ElementLerpingConfig::SetText(float value) {
  // A missing text is passed over silently here, unlike in the counting clip, which logs it.
  if (auto* label = text.Get()) label->SetText(FormatCountedNumber(value, LocalizationManager.get()));
}

}  // namespace Animation::Runtime::Scripts::Timeline::Configs

namespace Animation::Runtime::Scripts::Timeline::Behaviours {

void ElemTranslationBehaviour::ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData&,
                                            engine::scene::Object* playerData) {
  // With no configuration bound the cast gives null, and the references and curves set by
  // CreateBehaviour stay in use.
  if (auto* config = dynamic_cast<Configs::ElemTranslationConfig*>(playerData)) {
    main = config->Main;
    start = config->Start;
    end = config->End;
    xCurve = config->XCurve;
    yCurve = config->YCurve;
    zCurve = config->ZCurve;
  }
  engine::scene::Transform* moved = main.Get();
  const engine::scene::Transform* from = start.Get();
  const engine::scene::Transform* to = end.Get();
  if (moved == nullptr || from == nullptr || to == nullptr) return;
  const float u = static_cast<float>(playable.GetTime() / playable.GetDuration());
  const engine::core::Vector3 a = from->Position(), b = to->Position();
  // Each axis has its own factor, clamped after the curve: a curve value of 1.5 between 0 and 100
  // gives 100, so an overshooting curve stops at the anchor.
  moved->SetPosition({LerpClamped(a.x, b.x, xCurve.Evaluate(u)), LerpClamped(a.y, b.y, yCurve.Evaluate(u)),
                      LerpClamped(a.z, b.z, zCurve.Evaluate(u))});
}

void LerpingBehaviour::ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData&,
                                    engine::scene::Object*) {
  engine::scene::Text* label = text.Get();
  if (label == nullptr) {
    engine::core::Log::Exception(
        std::make_exception_ptr(engine::scene::MissingReferenceException("Trying to lerp with missing text")));
    return;
  }
  // FLT_MIN is the smallest normal float, so this is in effect a test for equality: 1 and 1.0001
  // are still counted.
  if (std::abs(StartValue - EndValue) < FLT_MIN) {
    // Nothing to count: the value is shown once.
    if (!equalValueWritten) label->SetText(FormatCountedNumber(StartValue, LocalizationManager.get()));
    // Later frames leave the label alone, so a text set by other code in the meantime stays.
    equalValueWritten = true;
    return;
  }
  const float u = static_cast<float>(playable.GetTime() / playable.GetDuration());
  label->SetText(FormatCountedNumber(LerpClamped(StartValue, EndValue, learpingCurve.Evaluate(u)), LocalizationManager.get()));
}

}  // namespace Animation::Runtime::Scripts::Timeline::Behaviours

namespace Animation::Runtime::Scripts::Timeline::Assets {

std::unique_ptr<engine::scene::PlayableBehaviour> ElemTranslationAsset::CreateBehaviour(engine::scene::Playable& playable) {
  auto behaviour = std::make_unique<Behaviours::ElemTranslationBehaviour>();
  behaviour->main = ResolveAs<engine::scene::Transform>(playable, main);
  behaviour->start = ResolveAs<engine::scene::Transform>(playable, start);
  behaviour->end = ResolveAs<engine::scene::Transform>(playable, end);
  behaviour->xCurve = xCurve;
  behaviour->yCurve = yCurve;
  behaviour->zCurve = zCurve;
  return behaviour;
}

std::unique_ptr<engine::scene::PlayableBehaviour> ElemLerpingAsset::CreateBehaviour(engine::scene::Playable& playable) {
  auto behaviour = std::make_unique<Behaviours::LerpingBehaviour>();
  // If the reference leads to no configuration, the behaviour is still returned, but without a
  // text, and so logs the missing text on each processed frame.
  if (auto* source = ResolveAs<Configs::ElementLerpingConfig>(playable, config).Get()) {
    behaviour->LocalizationManager = source->LocalizationManager;
    behaviour->text = source->text;
    behaviour->learpingCurve = source->Curve;
    behaviour->StartValue = source->StartValue;
    behaviour->EndValue = source->EndValue;
  }
  return behaviour;
}

}  // namespace Animation::Runtime::Scripts::Timeline::Assets
