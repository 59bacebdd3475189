#pragma once
/// The localisation's start-up: on the start-up chain's request the table is
/// loaded from the packaged text "Localization" in the language the language
/// service chooses, and LocalizationInitializedInfo announces it; the ready
/// stream keeps the last announcement for late subscribers; the player's
/// language change is handed to the change action.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | WantToInitializeLocalizationInfo: the asset load starts           |
/// | N+k   | dispatch: the load completes; language chosen, "game_lang" set,   |
/// |       | table filled, LocalizationInitializedInfo pushed, asset released  |
/// | N+k+1 | dispatch: observers receive LocalizationInitializedInfo           |
///
/// A newer request replaces a pending load, whose result is dropped. A table
/// that cannot be read (bad packaged data) logs one error naming the asset,
/// the language and the reason, and is still answered (the table stays empty),
/// since the start-up chain has no time-out.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "foundations/streams/observable_contract.h"

namespace engine::io {
class IAssetLoader;
class IPreferences;
}  // namespace engine::io
namespace engine::rx {
class MainThreadScheduler;
}
namespace engine::sdk {
class IPerformanceMonitoring;
}

namespace Localization {

class ILocalizationManager;
class ILocalizationHelperService;

/// The start-up chain's request and this start-up's answer.
struct WantToInitializeLocalizationInfo {
  bool operator==(const WantToInitializeLocalizationInfo&) const = default;
};
struct LocalizationInitializedInfo {
  bool operator==(const LocalizationInitializedInfo&) const = default;
};

inline constexpr std::string_view kLocalizationAssetKey = "Localization";
/// The performance-monitoring session property that carries the chosen language.
inline constexpr std::string_view kGameLangSessionProperty = "game_lang";

class LocalizationManagerInitializeController final : public Common::AbstractController,
                                                      public virtual Common::IObservable<LocalizationInitializedInfo> {
 public:
  using Inject = engine::di::Deps<Common::IObservable<WantToInitializeLocalizationInfo>, ILocalizationManager,
                                  ILocalizationHelperService, engine::io::IAssetLoader,
                                  engine::sdk::IPerformanceMonitoring, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<LocalizationInitializedInfo>>;

  LocalizationManagerInitializeController(
      std::shared_ptr<Common::IObservable<WantToInitializeLocalizationInfo>> wantToInitializeLocalizationStream,
      std::shared_ptr<ILocalizationManager> localizationManager,
      std::shared_ptr<ILocalizationHelperService> localizationHelperService,
      std::shared_ptr<engine::io::IAssetLoader> assetLoader,
      std::shared_ptr<engine::sdk::IPerformanceMonitoring> performanceMonitoring,
      std::shared_ptr<engine::rx::MainThreadScheduler> mainThreadScheduler);

  /// Each signal reaches observers at the dispatch after it was sent.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<LocalizationInitializedInfo> observer) override;

 protected:
  void InitializeController() override;

 private:
  void StartLoad();
  engine::tasks::Task<> Load(engine::tasks::CancellationToken token);
  void Fill(const std::string& text);

  std::shared_ptr<Common::IObservable<WantToInitializeLocalizationInfo>> wantToInitializeLocalizationStream;
  std::shared_ptr<ILocalizationManager> localizationManager;
  std::shared_ptr<ILocalizationHelperService> localizationHelperService;
  std::shared_ptr<engine::io::IAssetLoader> assetLoader_;
  std::shared_ptr<engine::sdk::IPerformanceMonitoring> performanceMonitoring_;
  std::shared_ptr<engine::rx::MainThreadScheduler> mainThreadScheduler_;
  engine::rx::Subject<LocalizationInitializedInfo> subject;
  /// The pending load's source; replaced (and so cancelled) by a newer request.
  std::optional<engine::tasks::CancellationTokenSource> loadSource_;
};

class ILocalizationManagerReadyStream : public virtual Common::IObservable<engine::rx::Unit> {};

/// One unit per table load; a late subscriber gets the last one at once.
class LocalizationManagerReadyStream final : public Common::AbstractReplayLastStream<engine::rx::Unit>,
                                             public ILocalizationManagerReadyStream {
 public:
  using Inject = engine::di::Deps<Common::IObservable<LocalizationInitializedInfo>>;
  using Interfaces = engine::di::Interfaces<ILocalizationManagerReadyStream>;

  explicit LocalizationManagerReadyStream(
      std::shared_ptr<Common::IObservable<LocalizationInitializedInfo>> localizationInitializedStream)
      : localizationInitializedStream(std::move(localizationInitializedStream)) {}

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override;

 private:
  std::shared_ptr<Common::IObservable<LocalizationInitializedInfo>> localizationInitializedStream;
};

/// The language ids the player picks (the game supplies it).
class IWantToChangeLocalizationStream : public virtual Common::IObservable<std::string> {};

/// The language-change action: takes the new language id.
struct OnChangeLanguage {
  std::function<void(const std::string& newLang)> action;
  void operator()(const std::string& newLang) const { action(newLang); }
};

/// Hands each requested language to the change action; an empty id is logged and ignored.
class LocalizationChangeLanguageController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<IWantToChangeLocalizationStream, ILocalizationHelperService, OnChangeLanguage>;

  LocalizationChangeLanguageController(std::shared_ptr<IWantToChangeLocalizationStream> wantToChangeLocalizationStream,
                                       std::shared_ptr<ILocalizationHelperService> localizationHelperService,
                                       std::shared_ptr<OnChangeLanguage> onChangeLanguageDelegate);

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<IWantToChangeLocalizationStream> wantToChangeLocalizationStream;
  std::shared_ptr<ILocalizationHelperService> localizationHelperService;  // injected, not used
  std::shared_ptr<OnChangeLanguage> onChangeLanguageDelegate;
};

}  // namespace Localization
