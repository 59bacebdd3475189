#pragma once
/// The attribution glue: the SDK's configuration from the configuration asset,
/// its start as the attribution step of the start-up chain, the device id it
/// answers, the player's id on every report, the push token, pauses and
/// resumes, and the events it tracks (funnel, purchases, milestones, consent).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/io/preferences.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/subject.h"
#include "engine/sdk/attribution.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/observable_contract.h"
#include "platform/config/config_asset.h"
#include "platform/device_services/application_counters.h"
#include "shared/account/user_account_contracts.h"
#include "shared/startup/startup_signals.h"
#include "ui/flow/popups/purchased_product.h"
#include "ui/flow/transitions/menu_streams.h"

namespace engine::rx {
class MainThreadScheduler;
}
namespace engine::sdk {
class ApplicationPauseEvents;
class IMessaging;
}  // namespace engine::sdk

namespace Common::Adjust {

/// The asset's key of the attribution configuration in the package.
inline constexpr const char* kAdjustConfigAssetKey = "AdjustConfig";

/// The SDK's configuration built on each attribution request, the last one replayed.
class IAdjustConfigurationStream : public virtual Common::IObservable<engine::sdk::AttributionConfig> {};

class AdjustConfigurationStream final : public IAdjustConfigurationStream {
 public:
  static constexpr const char* ADJUST_APP_TOKEN_KEY = "Adjust_App_Token";
  static constexpr const char* ADJUST_APP_SECRET_ID_KEY = "Adjust_App_Secret_Id";
  static constexpr const char* ADJUST_APP_SECRET_LONG1_KEY = "Adjust_App_Secret_Long1";
  static constexpr const char* ADJUST_APP_SECRET_LONG2_KEY = "Adjust_App_Secret_Long2";
  static constexpr const char* ADJUST_APP_SECRET_LONG3_KEY = "Adjust_App_Secret_Long3";
  static constexpr const char* ADJUST_APP_SECRET_LONG4_KEY = "Adjust_App_Secret_Long4";

  using Inject = engine::di::Deps<Brovik::Config::AbstractConfigScriptableObject,
                                  Common::IObservable<Startup::WantToInitializeAdjustInfo>>;
  using Interfaces = engine::di::Interfaces<IAdjustConfigurationStream>;

  AdjustConfigurationStream(std::shared_ptr<Brovik::Config::AbstractConfigScriptableObject> config,
                            std::shared_ptr<Common::IObservable<Startup::WantToInitializeAdjustInfo>> requests);
  ~AdjustConfigurationStream() override;

  /// Raises std::invalid_argument when a secret value is missing or not a signed 64-bit decimal.
  engine::sdk::AttributionConfig GetAdjustConfig() const;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::sdk::AttributionConfig> observer) override;

 private:
  std::shared_ptr<Brovik::Config::AbstractConfigScriptableObject> config;
  std::shared_ptr<Common::IObservable<Startup::WantToInitializeAdjustInfo>> requests;
  engine::rx::ReplaySubject<engine::sdk::AttributionConfig> last{1};
  engine::rx::Disposable subscription;
};

/// Starts the SDK with the first configuration and answers the attribution step.
/// The desktop has no scene component of the SDK, so the start is one call.
class AdjustInitializationController final : public Common::AbstractController,
                                             public virtual Common::IObservable<Startup::AdjustInitializedInfo> {
 public:
  using Inject = engine::di::Deps<IAdjustConfigurationStream, engine::sdk::IAttribution>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<Startup::AdjustInitializedInfo>>;

  AdjustInitializationController(std::shared_ptr<IAdjustConfigurationStream> adjustConfigurationStream,
                                 std::shared_ptr<engine::sdk::IAttribution> attribution)
      : adjustConfigurationStream(std::move(adjustConfigurationStream)), attribution(std::move(attribution)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Startup::AdjustInitializedInfo> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<IAdjustConfigurationStream> adjustConfigurationStream;
  std::shared_ptr<engine::sdk::IAttribution> attribution;
  engine::rx::ReplaySubject<Startup::AdjustInitializedInfo> subject{1};
  bool started = false;
};

/// The SDK's device id once it has one; absent (empty optional) until then.
class IAdjustAdIdController {
 public:
  virtual ~IAdjustAdIdController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<std::optional<std::string>>& AdjustAdid() const = 0;
};

/// Polls the SDK's device id after each start: 10 frames after it, then every 5 frames, until one is not empty.
class AdjustAdIdController final : public Common::AbstractController, public IAdjustAdIdController {
 public:
  static constexpr int64_t kFirstPollFrames = 10;
  static constexpr int64_t kPollIntervalFrames = 5;
  using Inject = engine::di::Deps<Common::IObservable<Startup::AdjustInitializedInfo>, engine::sdk::IAttribution,
                                  engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<IAdjustAdIdController>;

  AdjustAdIdController(std::shared_ptr<Common::IObservable<Startup::AdjustInitializedInfo>> adjustInitializedInfo,
                       std::shared_ptr<engine::sdk::IAttribution> attribution,
                       std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : adjustInitializedInfo(std::move(adjustInitializedInfo)),
        attribution(std::move(attribution)),
        scheduler(std::move(scheduler)) {}

  const engine::rx::IReadOnlyReactiveProperty<std::optional<std::string>>& AdjustAdid() const override {
    return adjustAdid;
  }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Common::IObservable<Startup::AdjustInitializedInfo>> adjustInitializedInfo;
  std::shared_ptr<engine::sdk::IAttribution> attribution;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  engine::rx::ReactiveProperty<std::optional<std::string>> adjustAdid{std::nullopt};
  engine::rx::SerialDisposable polling;
};

/// Keeps the report parameter "uid" on the latest player id, one frame after each change.
class AdjustUidController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<User::UserAccount>, Common::IObservable<Startup::AdjustInitializedInfo>,
                                  engine::sdk::IAttribution, engine::rx::MainThreadScheduler>;

  AdjustUidController(std::shared_ptr<Common::IObservable<User::UserAccount>> lastUserAccountStream,
                      std::shared_ptr<Common::IObservable<Startup::AdjustInitializedInfo>> adjustInitializedStream,
                      std::shared_ptr<engine::sdk::IAttribution> attribution,
                      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : lastUserAccountStream(std::move(lastUserAccountStream)),
        adjustInitializedStream(std::move(adjustInitializedStream)),
        attribution(std::move(attribution)),
        scheduler(std::move(scheduler)) {}

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Common::IObservable<User::UserAccount>> lastUserAccountStream;
  std::shared_ptr<Common::IObservable<Startup::AdjustInitializedInfo>> adjustInitializedStream;
  std::shared_ptr<engine::sdk::IAttribution> attribution;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
};

/// Hands the messaging SDK's push tokens to the attribution SDK once it started. No messaging SDK: nothing.
class AdjustTrackDeviceTokenController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<Startup::AdjustInitializedInfo>, engine::sdk::IAttribution,
                                  engine::rx::MainThreadScheduler, engine::di::Optional<engine::sdk::IMessaging>>;

  AdjustTrackDeviceTokenController(std::shared_ptr<Common::IObservable<Startup::AdjustInitializedInfo>> adjustInitializedStream,
                                   std::shared_ptr<engine::sdk::IAttribution> attribution,
                                   std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                                   std::shared_ptr<engine::sdk::IMessaging> messaging)
      : adjustInitializedStream(std::move(adjustInitializedStream)),
        attribution(std::move(attribution)),
        scheduler(std::move(scheduler)),
        messaging(std::move(messaging)) {}

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Common::IObservable<Startup::AdjustInitializedInfo>> adjustInitializedStream;
  std::shared_ptr<engine::sdk::IAttribution> attribution;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  std::shared_ptr<engine::sdk::IMessaging> messaging;
  engine::rx::SerialDisposable listening;
};

/// Tells the SDK of each pause and resume after it started. No pause events bound: nothing.
class AdjustApplicationPauseController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<Startup::AdjustInitializedInfo>, engine::sdk::IAttribution,
                                  engine::di::Optional<engine::sdk::ApplicationPauseEvents>>;

  AdjustApplicationPauseController(std::shared_ptr<Common::IObservable<Startup::AdjustInitializedInfo>> adjustInitializedStream,
                                   std::shared_ptr<engine::sdk::IAttribution> attribution,
                                   std::shared_ptr<engine::sdk::ApplicationPauseEvents> pauses)
      : adjustInitializedStream(std::move(adjustInitializedStream)),
        attribution(std::move(attribution)),
        pauses(std::move(pauses)) {}

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Common::IObservable<Startup::AdjustInitializedInfo>> adjustInitializedStream;
  std::shared_ptr<engine::sdk::IAttribution> attribution;
  std::shared_ptr<engine::sdk::ApplicationPauseEvents> pauses;
  engine::rx::SerialDisposable listening;
};

/// Once-only event: tracked with the asset's token at `key` unless the preferences hold `key`; then `key` is saved.
void TrackOnce(engine::sdk::IAttribution& attribution, const Brovik::Config::AbstractConfigScriptableObject& config,
               engine::io::IPreferences& preferences, const std::string& key);

/// The funnel events and a revenue event per store purchase.
class AdjustEventController final : public Common::AbstractController {
 public:
  static constexpr const char* kFirstLoadKey = "adjust_event_First_Load";
  static constexpr const char* kPostPrivacyKey = "adjust_event_Post_Privacy";
  static constexpr const char* kReadyKey = "adjust_event_Ready";
  static constexpr const char* kRevenueKey = "revenue";
  using Inject = engine::di::Deps<Common::IObservable<::Shop::PurchasedProduct>, Brovik::Config::AbstractConfigScriptableObject,
                                  Common::IObservable<Startup::AdjustInitializedInfo>,
                                  Common::IObservable<Startup::GdprInitializedInfo>, ::Transitions::ICurrentMenuStateStream,
                                  engine::sdk::IAttribution, engine::io::IPreferences>;

  AdjustEventController(std::shared_ptr<Common::IObservable<::Shop::PurchasedProduct>> purchasedProductStream,
                        std::shared_ptr<Brovik::Config::AbstractConfigScriptableObject> config,
                        std::shared_ptr<Common::IObservable<Startup::AdjustInitializedInfo>> adjustInitializedInfoStream,
                        std::shared_ptr<Common::IObservable<Startup::GdprInitializedInfo>> gdprInitializedInfoStream,
                        std::shared_ptr<::Transitions::ICurrentMenuStateStream> currentMenuStateStream,
                        std::shared_ptr<engine::sdk::IAttribution> attribution,
                        std::shared_ptr<engine::io::IPreferences> preferences)
      : purchasedProductStream(std::move(purchasedProductStream)),
        config(std::move(config)),
        adjustInitializedInfoStream(std::move(adjustInitializedInfoStream)),
        gdprInitializedInfoStream(std::move(gdprInitializedInfoStream)),
        currentMenuStateStream(std::move(currentMenuStateStream)),
        attribution(std::move(attribution)),
        preferences(std::move(preferences)) {}

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Common::IObservable<::Shop::PurchasedProduct>> purchasedProductStream;
  std::shared_ptr<Brovik::Config::AbstractConfigScriptableObject> config;
  std::shared_ptr<Common::IObservable<Startup::AdjustInitializedInfo>> adjustInitializedInfoStream;
  std::shared_ptr<Common::IObservable<Startup::GdprInitializedInfo>> gdprInitializedInfoStream;
  std::shared_ptr<::Transitions::ICurrentMenuStateStream> currentMenuStateStream;
  std::shared_ptr<engine::sdk::IAttribution> attribution;
  std::shared_ptr<engine::io::IPreferences> preferences;
};

/// The player's answer on ads as the attribution SDK sees it.
enum class AdConsentAction : int32_t { Accept = 2, Decline = 4, Ask = 8 };

class IAdUserConsentActionStream : public virtual Common::IObservable<AdConsentAction> {};

/// Once the GDPR step is done, each consent of the player (its current one, then each change):
/// No is Decline, Yes and Close are Accept; None says nothing.
class AdUserConsentActionStream final : public IAdUserConsentActionStream {
 public:
  using Inject = engine::di::Deps<Common::IObservable<Startup::GdprInitializedInfo>, User::IUserAccountAndPreferencesController>;
  using Interfaces = engine::di::Interfaces<IAdUserConsentActionStream>;

  AdUserConsentActionStream(std::shared_ptr<Common::IObservable<Startup::GdprInitializedInfo>> gdprInitialized,
                            std::shared_ptr<User::IUserAccountAndPreferencesController> account)
      : gdprInitialized(std::move(gdprInitialized)), account(std::move(account)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<AdConsentAction> observer) override;

 private:
  std::shared_ptr<Common::IObservable<Startup::GdprInitializedInfo>> gdprInitialized;
  std::shared_ptr<User::IUserAccountAndPreferencesController> account;
};

/// "on", "off" or unspecified; any other action raises std::out_of_range naming "consent".
engine::sdk::PartnerSharing PartnerSharingOf(AdConsentAction consent);

class AdjustTrackAdConsentActionController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<Startup::AdjustInitializedInfo>, IAdUserConsentActionStream,
                                  engine::sdk::IAttribution>;

  AdjustTrackAdConsentActionController(std::shared_ptr<Common::IObservable<Startup::AdjustInitializedInfo>> adjustInitializedStream,
                                       std::shared_ptr<IAdUserConsentActionStream> adUserConsentActionStream,
                                       std::shared_ptr<engine::sdk::IAttribution> attribution)
      : adjustInitializedStream(std::move(adjustInitializedStream)),
        adUserConsentActionStream(std::move(adUserConsentActionStream)),
        attribution(std::move(attribution)) {}

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Common::IObservable<Startup::AdjustInitializedInfo>> adjustInitializedStream;
  std::shared_ptr<IAdUserConsentActionStream> adUserConsentActionStream;
  std::shared_ptr<engine::sdk::IAttribution> attribution;
  engine::rx::SerialDisposable listening;
};

/// The configuration stream, the start and the device id; the rest only outside the development editor,
/// which this build never is.
class AdjustInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

/// The attribution as a game installs it on this platform, where no attribution service exists: the SDK's recording
/// form takes the calls (unless a test bound its own), the configuration is the game's "AdjustConfig" asset, then
/// `AdjustInstaller`.
void InstallLocalAttribution(engine::di::Container& container);

/// The milestone token key of a count, or nothing: "<prefix><count>" when 1 <= count <= 250 and count is a multiple of `step`.
std::optional<std::string> MilestoneKey(const char* prefix, int32_t count, int32_t step);

/// Milestone events at every 25th full-screen ad and every 10th level started, up to 250.
template <class TLevelConfigData>
class AdjustCustomEventController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Brovik::Config::AbstractConfigScriptableObject,
                                  Common::IObservable<Common::Application::TotalGameCountInfo<TLevelConfigData>>,
                                  Common::IObservable<Common::Application::TotalFullScreenAdShown>, engine::sdk::IAttribution>;

  AdjustCustomEventController(
      std::shared_ptr<Brovik::Config::AbstractConfigScriptableObject> abstractConfigScriptableObject,
      std::shared_ptr<Common::IObservable<Common::Application::TotalGameCountInfo<TLevelConfigData>>> totalGameStartedCountStream,
      std::shared_ptr<Common::IObservable<Common::Application::TotalFullScreenAdShown>> totalFullScreenAdShownStream,
      std::shared_ptr<engine::sdk::IAttribution> attribution)
      : abstractConfigScriptableObject(std::move(abstractConfigScriptableObject)),
        totalGameStartedCountStream(std::move(totalGameStartedCountStream)),
        totalFullScreenAdShownStream(std::move(totalFullScreenAdShownStream)),
        attribution(std::move(attribution)) {}

  void InformGameStarted(int32_t count) { Track(MilestoneKey("game_started_", count, 10)); }
  void InformFullScreenAdShown(int32_t count) { Track(MilestoneKey("fullscreen_ad_shown_", count, 25)); }

 protected:
  void InitializeController() override {
    Disposable.Add(totalFullScreenAdShownStream->Subscribe(
        [this](const Common::Application::TotalFullScreenAdShown& shown) { InformFullScreenAdShown(shown.Count); }));
    Disposable.Add(totalGameStartedCountStream->Subscribe(
        [this](const Common::Application::TotalGameCountInfo<TLevelConfigData>& started) {
          InformGameStarted(started.Count);
        }));
  }

 private:
  void Track(const std::optional<std::string>& key) {
    if (!key) return;
    attribution->TrackEvent(engine::sdk::AttributionEvent{abstractConfigScriptableObject->GetString(*key), {}, {}});
  }

  std::shared_ptr<Brovik::Config::AbstractConfigScriptableObject> abstractConfigScriptableObject;
  std::shared_ptr<Common::IObservable<Common::Application::TotalGameCountInfo<TLevelConfigData>>> totalGameStartedCountStream;
  std::shared_ptr<Common::IObservable<Common::Application::TotalFullScreenAdShown>> totalFullScreenAdShownStream;
  std::shared_ptr<engine::sdk::IAttribution> attribution;
};

template <class TLevelConfigData>
class AdjustCustomEventTaggingInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<AdjustCustomEventController<TLevelConfigData>>(container);
  }
};

}  // namespace Common::Adjust
