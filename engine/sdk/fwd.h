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
class MainThreadAnswers;
class IAnalytics;
class RecordingAnalytics;
class IMessaging;
class RecordingMessaging;
class ICrashReporting;
class RecordingCrashReporting;
class IAttribution;
class RecordingAttribution;
enum class AdFormat;
class IAdMediation;
class TestAdNetwork;
class IAdvertiserTracking;
class RecordingAdvertiserTracking;
class IBiddingPartner;
class RecordingBiddingPartner;
class IInAppStore;
class RecordingInAppStore;
class IGoogleSignIn;
class RecordingGoogleSignIn;
class IAppleSignIn;
class RecordingAppleSignIn;
class ILocalNotifications;
class RecordingLocalNotifications;
class IShareSheet;
class RecordingShareSheet;
class IStoreReview;
class RecordingStoreReview;
class IAppUpdate;
class RecordingAppUpdate;

}  // namespace engine::sdk
