/*
 * Loads the theme save on request, then rewrites and republishes it after each unlock. A failed
 * read or parse ends in a default save, so the request is still answered with the initialized
 * signal.
 */
#include "meta/themes/theme_save_controller.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "shared/saves/save_files.h"

namespace Lettora::Scripts::Runtime::Themes {

ThemeSaveController::ThemeSaveController(std::shared_ptr<Common::IObservable<Startup::WantToInitializeThemeSaveInfo>> requests,
                                         std::shared_ptr<Common::IO::IIoService> ioService,
                                         std::shared_ptr<User::ConfigPaths> paths)
    : requests(std::move(requests)), ioService(std::move(ioService)), path(paths->PersistentDataPath() / kFileName) {}

void ThemeSaveController::InitializeController() {
  Disposable.Add(requests->Subscribe([this](const Startup::WantToInitializeThemeSaveInfo&) {
    // The save is set before the signal goes out, so whoever reacts to the signal reads the loaded
    // value. The forced notification reaches subscribers even if that value equals the one already
    // held.
    save.SetValueAndForceNotify(Load());
    initialized.OnNext({});
  }));
}

RewardedVideoThemeSave ThemeSaveController::Load() {
  const auto read = ioService->SafeReadText(path, true);
  std::string text;
  std::exception_ptr failure;
  if (!read.TryUnwrap(text)) {
    read.TryGetErr(failure);
    User::KeepUnreadableSaveFile(*ioService, "theme save data", path, failure);
    return RewardedVideoThemeSave::CreateDefault();
  }
  try {
    return RewardedVideoThemeSave::Parse(text);
  } catch (const std::exception& error) {
    // The parse error is wrapped in a new message, so a corrupted text can be told from a failed
    // read.
    User::KeepUnreadableSaveFile(
        *ioService, "theme save data", path,
        std::make_exception_ptr(std::runtime_error(std::string("Rewarded video theme save is corrupted: ") + error.what())));
    return RewardedVideoThemeSave::CreateDefault();
  }
}

void ThemeSaveController::IncrementUnlockedValue(const ColorsAndBackGround& theme) {
  // Works on a copy, so subscribers see the new count only after the write was tried. Call this
  // after the load: the whole file is written from the current value, and an earlier call would
  // replace the stored unlocks.
  RewardedVideoThemeSave next = save.Value();
  next.IncrementUnlockedValue(theme.Id);
  std::exception_ptr failure;
  if (ioService->SafeWriteText(path, next.ToText(), true).TryGetErr(failure)) engine::core::Log::Exception(failure);
  // Published even when the write failed: the theme stays bought for this run.
  save.SetValueAndForceNotify(next);
}

}  // namespace Lettora::Scripts::Runtime::Themes
