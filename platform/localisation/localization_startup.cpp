/*
 * Turns a start-up request into a filled language table and one announcement, and passes the
 * player's language changes on. A request goes through StartLoad, the coroutine Load and then
 * Fill, which pushes into the subject that observers reach through the main-thread scheduler. A
 * failed asset load takes the same path with an empty text, so it is answered too; a cancelled
 * load leaves early and announces nothing. The ready stream and the change controller are thin
 * adapters over their injected streams.
 */
#include "platform/localisation/localization_startup.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/select.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/tasks/asset_await.h"
#include "platform/localisation/localization_helper_service_contract.h"
#include "platform/localisation/localization_manager.h"

namespace Localization {

// Stores its collaborators only; requests are heard from InitializeController on.
LocalizationManagerInitializeController::LocalizationManagerInitializeController(
    std::shared_ptr<Common::IObservable<WantToInitializeLocalizationInfo>> wantToInitializeLocalizationStream,
    std::shared_ptr<ILocalizationManager> localizationManager,
    std::shared_ptr<ILocalizationHelperService> localizationHelperService,
    std::shared_ptr<engine::io::IAssetLoader> assetLoader,
    std::shared_ptr<engine::sdk::IPerformanceMonitoring> performanceMonitoring,
    std::shared_ptr<engine::rx::MainThreadScheduler> mainThreadScheduler)
    : wantToInitializeLocalizationStream(std::move(wantToInitializeLocalizationStream)),
      localizationManager(std::move(localizationManager)),
      localizationHelperService(std::move(localizationHelperService)),
      assetLoader_(std::move(assetLoader)),
      performanceMonitoring_(std::move(performanceMonitoring)),
      mainThreadScheduler_(std::move(mainThreadScheduler)) {}

// The hop is added per subscription, so Fill can push from inside the asset's dispatch while
// observers run at the following one, after the handle has been released.
engine::rx::Disposable LocalizationManagerInitializeController::SubscribeObserver(
    engine::rx::ObserverPtr<LocalizationInitializedInfo> observer) {
  return (subject.AsObservable() | engine::rx::ObserveOnMainThread(*mainThreadScheduler_))
      .SubscribeObserver(std::move(observer));
}

void LocalizationManagerInitializeController::InitializeController() {
  wantToInitializeLocalizationStream->Subscribe([this](const WantToInitializeLocalizationInfo&) { StartLoad(); })
      .AddTo(Disposable);
}

void LocalizationManagerInitializeController::StartLoad() {
  // Replacing the source cancels the pending load, which then ends without a result.
  loadSource_.reset();
  // Linked to the controller's own token, so cancelling either that token or this source ends the
  // load.
  loadSource_.emplace(engine::tasks::CancellationTokenSource::CreateLinkedTokenSource(Token()));
  Load(loadSource_->Token()).Forget();
}

// Takes the token by value, because the coroutine outlives the call that started it. Each way out
// of the wait releases the handle.
engine::tasks::Task<> LocalizationManagerInitializeController::Load(engine::tasks::CancellationToken token) {
  auto handle = assetLoader_->LoadAsync(kLocalizationAssetKey);
  std::string text;
  try {
    co_await engine::tasks::WaitForAsset(handle, token);
    text = std::string(handle->Text());
  } catch (const engine::tasks::OperationCanceledException&) {
    handle->Release();
    // No announcement here: when a newer request caused the cancel, its own load gives the answer,
    // so two quick requests produce one.
    co_return;
  } catch (const engine::tasks::AssetLoadException&) {
    // Does not return: text stays empty and Fill still runs, where the table refuses it and a
    // further error names the asset and the language.
    engine::core::Log::Error("Error loading localization file");
    if (!handle->Error().empty()) engine::core::Log::Error("Localization loading error: " + handle->Error());
  }
  Fill(text);
  handle->Release();
}

void LocalizationManagerInitializeController::Fill(const std::string& text) {
  const std::string language = localizationHelperService->GetLanguageFromPlayerPrefOrPhoneSettings();
  // Set before the table is read, so it records the chosen language even if the table falls back:
  // fr_FR stays here when the text has an en_US column only.
  performanceMonitoring_->SetSessionProperty(kGameLangSessionProperty, language, true);
  try {
    localizationManager->LoadFromString(language, text);
  } catch (const std::exception& error) {
    // The start-up chain waits for this answer without a time-out, so it comes
    // anyway: the table stays empty and every text shows its key.
    engine::core::Log::Error("[Startup] localisation: " + std::string(kLocalizationAssetKey) +
                             ": cannot be used for the language " + language + ": " + error.what());
  }
  subject.OnNext(LocalizationInitializedInfo{});
}

// Supplies just the source; keeping the last unit for late subscribers is the base class's work.
engine::rx::Observable<engine::rx::Unit> LocalizationManagerReadyStream::Describe() {
  return localizationInitializedStream->AsObservable() |
         engine::rx::Select([](const LocalizationInitializedInfo&) { return engine::rx::Unit{}; });
}

LocalizationChangeLanguageController::LocalizationChangeLanguageController(
    std::shared_ptr<IWantToChangeLocalizationStream> wantToChangeLocalizationStream,
    std::shared_ptr<ILocalizationHelperService> localizationHelperService,
    std::shared_ptr<OnChangeLanguage> onChangeLanguageDelegate)
    : wantToChangeLocalizationStream(std::move(wantToChangeLocalizationStream)),
      localizationHelperService(std::move(localizationHelperService)),
      onChangeLanguageDelegate(std::move(onChangeLanguageDelegate)) {}

// Calls the action directly within the push. Saving the language or reloading a scene is up to the
// action, not this controller. An empty id leaves the subscription in place, so the next request
// is still handled.
void LocalizationChangeLanguageController::InitializeController() {
  wantToChangeLocalizationStream
      ->Subscribe([this](const std::string& newLang) {
        if (newLang.empty()) {
          engine::core::Log::Error("Impossible to update language, new lang is null or empty");
          return;
        }
        (*onChangeLanguageDelegate)(newLang);
      })
      .AddTo(Disposable);
}

}  // namespace Localization
