#pragma once
/// The two scene components that frame the application's start-up for the
/// performance-monitoring SDK, under the sample's names: the shipped game's
/// components, which do exactly this (start the SDK, integration testing off,
/// when the first wakes; end the start-up measure when the second wakes).
/// The start component belongs to the earliest scene, the end component to
/// where start-up counts as ended.

#include "telemetry/crashlytics/startup_marks.h"

namespace SampleGame::Scripts::Startup {

using PerformanceMonitoringStartScript = Lettora::Scripts::Runtime::BrovikEmbrace::BrovikEmbraceSDKStartScript;
using PerformanceMonitoringEndAppStartupScript =
    Lettora::Scripts::Runtime::BrovikEmbrace::BrovikEmbraceSDKEndAppStartupScript;

}  // namespace SampleGame::Scripts::Startup
