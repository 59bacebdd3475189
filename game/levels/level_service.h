#pragma once
/// The rules of one level before it is played (playable, completed) and the
/// stream the level list items use to say an item animation runs.
///
/// The rules read the current player save at the moment of the call; nothing
/// is cached. Main thread only.

#include <memory>
#include <string>

#include "shared/saves/user_save_data.h"
#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "foundations/streams/observable_contract.h"
#include "shared/levels/level_config_data.h"
#include "meta/unlocks/unlockable_content_sets.h"
#include "platform/config/level_configuration.h"

namespace Lettora::Scripts::Runtime::Levels {

/// The playable rule both games share: enough saved levels (equal is enough),
/// then no ad needed or the level's id unlocked.
template <class TLevelConfigData>
bool IsLevelPlayableFor(const Common::LevelConfig::ILevelConfiguration<TLevelConfigData>& levelConf, int32_t savedLevels,
                        const UnlockableContents::IUnlockableContentService<UnlockableLevel>& unlockedLevels) {
  if (savedLevels < levelConf.RequiredCompletedLevels()) return false;
  if (!levelConf.RequireAdDisplay()) return true;
  return unlockedLevels.HasUnlockedContent(levelConf.Id());
}

class ILevelService {
 public:
  virtual ~ILevelService() = default;
  /// Enough saved levels (at least RequiredCompletedLevels, equal is enough),
  /// then: no ad needed, or the level's id unlocked.
  virtual bool IsLevelPlayable(const Common::LevelConfig::ILevelConfiguration<LevelConfigData>& levelConf) const = 0;
  /// The level's record is WinPerfect; any other status, or none, is not completed.
  template <class TLevelConfigData>
  bool IsLevelCompleted(const Common::LevelConfig::ILevelConfiguration<TLevelConfigData>& levelConf) const {
    return IsLevelIdCompleted(levelConf.Id());
  }

 protected:
  // A template member cannot be virtual: the generic test goes through the level's id.
  virtual bool IsLevelIdCompleted(const std::string& levelId) const = 0;
};

class LevelService final : public ILevelService {
 public:
  using SaveProperty = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<float>>;
  using UnlockedLevels = UnlockableContents::IUnlockableContentService<UnlockableLevel>;
  using Inject = engine::di::Deps<SaveProperty, UnlockedLevels>;
  using Interfaces = engine::di::Interfaces<ILevelService>;

  LevelService(std::shared_ptr<SaveProperty> currentUserSaveData, std::shared_ptr<UnlockedLevels> unlockedLevels);

  bool IsLevelPlayable(const Common::LevelConfig::ILevelConfiguration<LevelConfigData>& levelConf) const override;

 protected:
  bool IsLevelIdCompleted(const std::string& levelId) const override;

 private:
  std::shared_ptr<SaveProperty> currentUserSaveData;
  std::shared_ptr<UnlockedLevels> unlockedLevels;
};

/// Told true when a level item's unlock or completion animation starts, false when it ends.
class IPlayingLevelListItemAnimationSetter {
 public:
  virtual ~IPlayingLevelListItemAnimationSetter() = default;
  virtual void Dispatch(bool isPlaying) = 0;
};

/// What the setter is told; only values told after subscribing (no replay).
class IPlayingLevelListItemAnimationStream : public virtual Common::IObservable<bool> {};

class PlayingLevelListItemAnimationStream final : public IPlayingLevelListItemAnimationSetter,
                                                  public IPlayingLevelListItemAnimationStream {
 public:
  using Interfaces = engine::di::Interfaces<IPlayingLevelListItemAnimationSetter,
                                            IPlayingLevelListItemAnimationStream, Common::IObservable<bool>>;

  void Dispatch(bool isPlaying) override { subject.OnNext(isPlaying); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<bool> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::Subject<bool> subject;
};

}  // namespace Lettora::Scripts::Runtime::Levels
