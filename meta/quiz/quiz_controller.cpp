/*
 * Runs each load as a coroutine that fills a local value first and moves it into configuration_
 * only once the whole asset has been parsed, so lookups see the old questions or the new ones and
 * no mixture. A load that is not cancelled ends with a push to the subject, whether it succeeded
 * or failed. SubscribeObserver adds the main-thread hop for each observer.
 */
#include "meta/quiz/quiz_controller.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/tasks/asset_await.h"

namespace Quiz::Runtime {

QuizController::QuizController(
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
    std::shared_ptr<Common::IObservable<WantToInitializeQuizConfiguration>> wantToInitializeQuizConfiguration,
    std::shared_ptr<engine::io::IAssetLoader> assetLoader, std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : localizationManager(std::move(localizationManager)),
      wantToInitializeQuizConfiguration(std::move(wantToInitializeQuizConfiguration)),
      assetLoader_(std::move(assetLoader)),
      scheduler_(std::move(scheduler)) {}

engine::rx::Disposable QuizController::SubscribeObserver(engine::rx::ObserverPtr<QuizInitializedInfo> observer) {
  return (quizInitializedInfoSubject.AsObservable() | engine::rx::ObserveOnMainThread(*scheduler_))
      .SubscribeObserver(std::move(observer));
}

int32_t QuizController::NumberOfEntries() const {
  return configuration_ ? static_cast<int32_t>(configuration_->QuizEntries.size()) : 0;
}

Common::Optional<QuizEntry> QuizController::GetQuizEntry(int32_t id) const {
  if (configuration_) {
    for (const QuizEntry& entry : configuration_->QuizEntries) {
      // The scan goes in asset order, so the first of two entries with the same Index wins.
      if (entry.Index == id) return Common::Optionals::Of(entry);
    }
  }
  return Common::Optionals::Empty<QuizEntry>();
}

void QuizController::InitializeController() {
  wantToInitializeQuizConfiguration
      ->Subscribe([this](const WantToInitializeQuizConfiguration&) { Load(Token()).Forget(); })
      .AddTo(Disposable);
}

engine::tasks::Task<> QuizController::Load(engine::tasks::CancellationToken token) {
  // The key is fixed before the first suspension; a language change during the load does not
  // affect it.
  const std::string key = QuizConfigurationKey(localizationManager->GetLanguage());
  // Declared outside the try block so that the cancelled and the ordinary way out can both release
  // it.
  std::shared_ptr<engine::io::AssetHandle> handle;
  std::optional<QuizConfiguration> loaded;
  std::string error;
  try {
    handle = assetLoader_->LoadAsync(key);
    if (!handle) throw std::runtime_error("the asset loader gave no handle");
    co_await engine::tasks::WaitForAsset(handle, token);
    loaded = QuizConfiguration::FromAsset(*handle);
  } catch (const engine::tasks::OperationCanceledException&) {
    if (handle) handle->Release();
    co_return;  // disposed: the result is dropped
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  // The entries own their texts by now, so the handle can go before they are stored.
  if (handle) handle->Release();
  if (loaded) {
    configuration_ = std::move(loaded);
  } else {
    // One line for the start-up log, keeping both error texts so either can be searched for.
    engine::core::Log::Error("[Startup] quiz configuration: " + key +
                             ": Error loading quiz configuration ! Loading quiz error: \"" + error + "\"");
  }
  // Comes after configuration_ is set, so an observer that asks for entries at once finds the new
  // ones.
  quizInitializedInfoSubject.OnNext(QuizInitializedInfo{});
}

}  // namespace Quiz::Runtime
