/*
 * Passes the fixed rate to the injected setting, so Construct must run before Initialize.
 */
#include "platform/device_services/frame_rate_controller.h"

#include "engine/sdk/frame_rate.h"

namespace Common::Device {

void FrameRateController::Initialize() { frameRate_->SetTargetFrameRate(TargetFrameRate); }

}  // namespace Common::Device
