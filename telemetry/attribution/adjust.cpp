/*
 * Feeds the attribution SDK through reactive streams. A start-up request makes the configuration
 * stream read its tokens and secrets, the first configuration starts the SDK, and a replayed
 * "initialized" signal then lets the device id, uid, push token, pause and consent controllers do
 * their work. Funnel and purchase events go to the same `attribution` object, with their tokens
 * taken from the same configuration asset. Subscriptions live in each controller's `Disposable`;
 * an inner one, opened only after the SDK has started, sits in a `SerialDisposable` that is
 * released along with it.
 */
#include "telemetry/attribution/adjust.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/io/asset_loader.h"
#include "engine/rx/combine_latest.h"
#include "engine/rx/delay_frame.h"
#include "engine/rx/every_update.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/scheduler.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/application_pause.h"
#include "foundations/controllers/binding_extensions.h"
#include "platform/config/config_asset_json.h"

namespace Common::Adjust {

namespace {

// Reads the value as text because it must survive as a full signed 64-bit integer. A throw here
// leaves `GetAdjustConfig` before any configuration is returned, so a partly filled secret never
// reaches the SDK.
int64_t ParseSecret(const Brovik::Config::AbstractConfigScriptableObject& config, const char* key) {
  const std::string text = config.GetString(key);
  int64_t value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // `from_chars` takes a leading minus but no plus sign or leading space, reports overflow through
  // `ec`, and stops at the first non-digit. "12a" gives 12 with `ptr` on the "a", so only the
  // comparison with `end` rejects it.
  if (text.empty() || ec != std::errc{} || ptr != end) {
    // The value is a credential: name the key only.
    throw std::invalid_argument(std::string("[Adjust][Setup] not a 64-bit integer: ") + key);
  }
  return value;
}

}  // namespace

AdjustConfigurationStream::AdjustConfigurationStream(
    std::shared_ptr<Brovik::Config::AbstractConfigScriptableObject> config,
    std::shared_ptr<Common::IObservable<Startup::WantToInitializeAdjustInfo>> requests)
    : config(std::move(config)), requests(std::move(requests)) {
  // `this->requests` is the member; the parameter of the same name has already been moved from.
  // The callback uses `config` and `last`, both constructed before this body runs, so a request
  // replayed during Subscribe finds them ready.
  subscription = this->requests->Subscribe([this](const Startup::WantToInitializeAdjustInfo&) { last.OnNext(GetAdjustConfig()); });
}

// The callback holds a raw `this`, so it is detached before the members it uses are destroyed.
AdjustConfigurationStream::~AdjustConfigurationStream() { subscription.Dispose(); }

engine::sdk::AttributionConfig AdjustConfigurationStream::GetAdjustConfig() const {
  engine::sdk::AttributionConfig result;
  result.appToken = config->GetString(ADJUST_APP_TOKEN_KEY);
  // From here to the deep link setting the values are fixed in code; only the app token and the
  // secret come from the asset.
  result.environment = engine::sdk::AttributionEnvironment::Production;
  result.allowSuppressLogLevel = false;
  result.logLevel = engine::sdk::AttributionLogLevel::Info;
  result.sendInBackground = false;
  result.eventBuffering = false;
  result.launchDeferredDeepLinks = false;
  engine::sdk::AttributionAppSecret secret;
  secret.id = ParseSecret(*config, ADJUST_APP_SECRET_ID_KEY);
  // The keys count from 1 and the parts from 0, so LONG1 fills `parts[0]` and LONG4 fills
  // `parts[3]`.
  secret.parts[0] = ParseSecret(*config, ADJUST_APP_SECRET_LONG1_KEY);
  secret.parts[1] = ParseSecret(*config, ADJUST_APP_SECRET_LONG2_KEY);
  secret.parts[2] = ParseSecret(*config, ADJUST_APP_SECRET_LONG3_KEY);
  secret.parts[3] = ParseSecret(*config, ADJUST_APP_SECRET_LONG4_KEY);
  result.appSecret = secret;
  return result;
}

engine::rx::Disposable AdjustConfigurationStream::SubscribeObserver(
    engine::rx::ObserverPtr<engine::sdk::AttributionConfig> observer) {
  return last.SubscribeObserver(std::move(observer));
}

void AdjustInitializationController::InitializeController() {
  Disposable.Add(adjustConfigurationStream->Subscribe([this](const engine::sdk::AttributionConfig& config) {
    if (started) return;
    // Set before `Start`, so a configuration arriving during that call cannot start the SDK twice.
    // The signal goes out last, because its subscribers call `attribution` as a running SDK.
    started = true;
    attribution->Start(config);
    subject.OnNext(Startup::AdjustInitializedInfo{});
  }));
}

void AdjustAdIdController::InitializeController() {
  Disposable.Add(adjustInitializedInfo->Subscribe([this](const Startup::AdjustInitializedInfo&) {
    // Once an id is known, a repeated start signal changes nothing. Before that, it replaces the
    // running poll and counts frames from zero again.
    if (adjustAdid.Value()) return;
    auto frames = std::make_shared<int64_t>(0);
    polling.Set(engine::rx::EveryUpdate(*scheduler).Subscribe([this, frames](int64_t) {
      const int64_t n = ++*frames;
      // Frames 1 to 9 are skipped, frame 10 polls (0 % 5 is 0), 11 to 14 are skipped, and 15 polls
      // again.
      if (n < kFirstPollFrames || (n - kFirstPollFrames) % kPollIntervalFrames != 0) return;
      std::string id = attribution->DeviceId();
      if (id.empty()) return;
      adjustAdid.SetValue(std::move(id));
      // Kept as the last statement, so no captured state is used after the poll's subscription is
      // released.
      polling.Dispose();
    }));
  }));
  // `polling` is filled later and is not itself in `Disposable`; this entry stops a poll still
  // running when the controller is disposed.
  Disposable.Add(engine::rx::Disposable::Create([this] { polling.Dispose(); }));
}

void AdjustUidController::InitializeController() {
  // Emits only when both an account and the start signal have arrived, whichever comes first, so
  // no uid is sent before the SDK has started.
  auto latest = engine::rx::CombineLatest(
      lastUserAccountStream->AsObservable(), adjustInitializedStream->AsObservable(),
      [](const User::UserAccount& account, const Startup::AdjustInitializedInfo&) { return account; });
  Disposable.Add((latest | engine::rx::DelayFrame(1, *scheduler)).Subscribe([this](const User::UserAccount& account) {
    attribution->RemoveReportParameter("uid");
    attribution->AddReportParameter("uid", account.UserId);
  }));
}

void AdjustTrackDeviceTokenController::InitializeController() {
  // `messaging` is an optional dependency and is null when nothing is bound.
  if (!messaging) return;
  Disposable.Add(adjustInitializedStream->Subscribe([this](const Startup::AdjustInitializedInfo&) {
    // A repeated start replaces the earlier token subscription, so one at most is live. Tokens are
    // moved to the main thread before the SDK is called.
    listening.Set((messaging->TokenReceived() | engine::rx::ObserveOnMainThread(*scheduler))
                      .Subscribe([this](const std::string& token) {
                        if (!token.empty()) attribution->SetPushToken(token);
                      }));
  }));
  Disposable.Add(engine::rx::Disposable::Create([this] { listening.Dispose(); }));
}

void AdjustApplicationPauseController::InitializeController() {
  if (!pauses) return;
  Disposable.Add(adjustInitializedStream->Subscribe([this](const Startup::AdjustInitializedInfo&) {
    // Keeps the first subscription on a repeated start, so each pause or resume is reported once.
    if (listening.HasCurrent()) return;
    listening.Set(pauses->PauseChanged().Subscribe([this](bool paused) {
      if (paused) {
        attribution->OnPause();
      } else {
        attribution->OnResume();
      }
    }));
  }));
  Disposable.Add(engine::rx::Disposable::Create([this] { listening.Dispose(); }));
}

void TrackOnce(engine::sdk::IAttribution& attribution, const Brovik::Config::AbstractConfigScriptableObject& config,
               engine::io::IPreferences& preferences, const std::string& key) {
  // `key` names both the event token in the asset and the flag in the preferences. Only the flag's
  // presence counts; its value is not read.
  if (preferences.HasKey(key)) return;
  attribution.TrackEvent(engine::sdk::AttributionEvent{config.GetString(key), {}, {}});
  // The preferences have no flag type: a flag is the integer 1.
  (void)preferences.SetInt(key, 1);
  (void)preferences.Save();
}

void AdjustEventController::InitializeController() {
  // Each call of `once` builds a handler with its own `done`, so the two funnel events do not
  // block each other. `done` covers repeats within this run, the preferences those across runs.
  auto once = [this](const char* key) {
    return [this, key, done = false](const auto&) mutable {
      if (done) return;
      done = true;
      TrackOnce(*attribution, *config, *preferences, key);
    };
  };
  Disposable.Add(adjustInitializedInfoStream->Subscribe(once(kFirstLoadKey)));
  Disposable.Add(gdprInitializedInfoStream->Subscribe(once(kPostPrivacyKey)));
  Disposable.Add(currentMenuStateStream->Subscribe([this, done = false](const ::Transitions::MenuState& state) mutable {
    if (done) return;
    if (!state.IsOpen(::Transitions::MenuType::InGameMenu) && !state.IsOpen(::Transitions::MenuType::SplashMenu)) return;
    done = true;
    TrackOnce(*attribution, *config, *preferences, kReadyKey);
  }));
  // No once-only guard here: every purchase emitted is tracked as its own revenue event.
  Disposable.Add(purchasedProductStream->Subscribe([this](const ::Shop::PurchasedProduct& purchased) {
    const auto& product = purchased.Product.product;
    engine::sdk::AttributionEvent event;
    event.token = config->GetString(kRevenueKey);
    event.revenue = engine::sdk::AttributionEvent::Revenue{product.localizedPrice, product.isoCurrencyCode};
    event.transactionId = purchased.Product.transactionId;
    attribution->TrackEvent(event);
  }));
}

// Each observer gets its own pair of subscriptions, shared by the callbacks and the returned
// disposable. The callback reads `account` through `this`, so the stream must outlive them.
engine::rx::Disposable AdUserConsentActionStream::SubscribeObserver(engine::rx::ObserverPtr<AdConsentAction> observer) {
  auto shared = std::move(observer);
  auto inner = std::make_shared<engine::rx::SerialDisposable>();
  auto held = std::make_shared<engine::rx::CompositeDisposable>();
  held->Add(gdprInitialized->Subscribe([this, shared, inner](const Startup::GdprInitializedInfo&) {
    if (inner->HasCurrent()) return;
    inner->Set(account->GdprConsentType().Subscribe([shared](const User::GdprConsentType& consent) {
      switch (consent.ConsentType) {
        case User::ConsentType::No: shared->OnNext(AdConsentAction::Decline); break;
        case User::ConsentType::Yes:
        case User::ConsentType::Close: shared->OnNext(AdConsentAction::Accept); break;
        case User::ConsentType::None: break;
      }
    }));
  }));
  return engine::rx::Disposable::Create([held, inner] {
    // The GDPR subscription ends first, so it cannot open a new consent subscription after `inner`
    // is disposed.
    held->Dispose();
    inner->Dispose();
  });
}

engine::sdk::PartnerSharing PartnerSharingOf(AdConsentAction consent) {
  switch (consent) {
    case AdConsentAction::Accept: return engine::sdk::PartnerSharing::On;
    case AdConsentAction::Decline: return engine::sdk::PartnerSharing::Off;
    case AdConsentAction::Ask: return engine::sdk::PartnerSharing::Unspecified;
  }
  // Reached only by a value outside the enumerators, such as a cast 3. Without a default label,
  // compilers can warn when a new enumerator is not handled.
  throw std::out_of_range("consent");
}

void AdjustTrackAdConsentActionController::InitializeController() {
  Disposable.Add(adjustInitializedStream->Subscribe([this](const Startup::AdjustInitializedInfo&) {
    listening.Set(adUserConsentActionStream->Subscribe([this](AdConsentAction consent) {
      const auto sharing = PartnerSharingOf(consent);
      const char* text = sharing == engine::sdk::PartnerSharing::On    ? "True"
                         : sharing == engine::sdk::PartnerSharing::Off ? "False"
                                                                       : "";
      engine::core::Log::Info(std::string("[Adjust] Setting Third Party Sharing : ") + text);
      attribution->SetPartnerSharing(sharing);
      engine::core::Log::Info("[Adjust] Third Party Sharing Sent to Adjust");
    }));
  }));
  Disposable.Add(engine::rx::Disposable::Create([this] { listening.Dispose(); }));
}

// `IAttribution` and the configuration asset are not bound here, so they must come from the
// caller, as in `InstallLocalAttribution`.
void AdjustInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  B::BindStream<AdjustConfigurationStream>(container);
  B::BindController<AdjustInitializationController>(container);
  B::BindController<AdjustAdIdController>(container);
  B::BindController<AdjustApplicationPauseController>(container);
  B::BindController<AdjustUidController>(container);
  B::BindController<AdjustEventController>(container);
  B::BindController<AdjustTrackDeviceTokenController>(container);
  B::BindStream<AdUserConsentActionStream>(container);
  B::BindController<AdjustTrackAdConsentActionController>(container);
}

std::optional<std::string> MilestoneKey(const char* prefix, int32_t count, int32_t step) {
  // The lower bound matters because 0 % step is 0 and would otherwise pass. With step 25, 50 gives
  // a key, while 30 (remainder 5) and 275 (above 250) give none. `step` must not be zero.
  if (count < 1 || count > 250 || count % step != 0) return std::nullopt;
  return std::string(prefix) + std::to_string(count);
}

void InstallLocalAttribution(engine::di::Container& container) {
  // An existing binding wins, so a caller with its own implementation must bind it before this
  // call.
  if (!container.HasBinding<engine::sdk::IAttribution>()) {
    container.Bind<engine::sdk::IAttribution>().To<engine::sdk::RecordingAttribution>().AsSingle();
  }
  // The asset is loaded when the configuration is first resolved, not here, so `IAssetLoader` must
  // be bound by then. The single instance is shared by the configuration stream and the event
  // controller.
  container.Bind<Brovik::Config::AbstractConfigScriptableObject>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return Brovik::Config::LoadConfigAsset(*context.Resolve<engine::io::IAssetLoader>(), kAdjustConfigAssetKey);
      })
      .AsSingle();
  container.Install<AdjustInstaller>();
}

}  // namespace Common::Adjust
