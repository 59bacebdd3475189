#pragma once
/// Forward declarations of the SDK stand-ins.

namespace engine::sdk {

enum class SystemLanguage;
enum class HapticKind;
struct HapticRequest;
class DeviceLanguage;
class IHaptics;
class RecordingHaptics;
class IPerformanceMonitoring;
class RecordingPerformanceMonitoring;
class AudioMixer;
class FrameRateSetting;
class ApplicationFocusEvents;

}  // namespace engine::sdk
