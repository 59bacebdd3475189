#pragma once
/// The themes bought with a rewarded video or with coins, kept in
/// "rewardedVideoThemeSave.json" (encrypted by the file service), read when the
/// start-up chain asks and rewritten whole after each unlock action. A file
/// that exists but cannot be read or parsed is kept as
/// "rewardedVideoThemeSave.json.bak" with one log line, and the save starts
/// empty. Main thread only.

#include <filesystem>
#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/themes/colors_and_backgrounds.h"
#include "meta/themes/rewarded_video_theme_save.h"
#include "platform/io/io_service.h"
#include "shared/saves/config_paths.h"
#include "shared/startup/startup_signals.h"

namespace Lettora::Scripts::Runtime::Themes {

class IThemeSaveServices {
 public:
  virtual ~IThemeSaveServices() = default;
  /// Re-published after every save, even unchanged.
  virtual const engine::rx::IReadOnlyReactiveProperty<RewardedVideoThemeSave>& CurrentSave() const = 0;
  /// Counts one unlock action for the theme and writes the file.
  virtual void IncrementUnlockedValue(const ColorsAndBackGround& theme) = 0;
};

class ThemeSaveController final : public Common::AbstractController,
                                  public IThemeSaveServices,
                                  public virtual Common::IObservable<Startup::ThemeSaveInitializedInfo> {
 public:
  static constexpr const char* kFileName = "rewardedVideoThemeSave.json";
  using Inject = engine::di::Deps<Common::IObservable<Startup::WantToInitializeThemeSaveInfo>, Common::IO::IIoService,
                                  User::ConfigPaths>;
  using Interfaces = engine::di::Interfaces<IThemeSaveServices, Common::IObservable<Startup::ThemeSaveInitializedInfo>>;
  ThemeSaveController(std::shared_ptr<Common::IObservable<Startup::WantToInitializeThemeSaveInfo>> requests,
                      std::shared_ptr<Common::IO::IIoService> ioService, std::shared_ptr<User::ConfigPaths> paths);

  const engine::rx::IReadOnlyReactiveProperty<RewardedVideoThemeSave>& CurrentSave() const override { return save; }
  void IncrementUnlockedValue(const ColorsAndBackGround& theme) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Startup::ThemeSaveInitializedInfo> observer) override {
    return initialized.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  RewardedVideoThemeSave Load();

  std::shared_ptr<Common::IObservable<Startup::WantToInitializeThemeSaveInfo>> requests;
  std::shared_ptr<Common::IO::IIoService> ioService;
  std::filesystem::path path;
  engine::rx::ReactiveProperty<RewardedVideoThemeSave> save;
  engine::rx::ReplaySubject<Startup::ThemeSaveInitializedInfo> initialized;
};

}  // namespace Lettora::Scripts::Runtime::Themes
