#pragma once
/// What the board reads of features that are not in the tree yet, each under
/// the name that feature will give it. A feature that lands moves its contract
/// to its own folder and its stand-in row out of BoardStandInsInstaller.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/scene/sprite.h"
#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"
#include "game/ingame/ingame_menu_signals.h"
#include "shared/levels/level_config_data.h"
#include "meta/economy/discounts/timed_discount_types.h"
#include "meta/daily/daily_puzzle_timed_mode.h"
#include "meta/daily/timed/timed_daily_puzzle_contracts.h"
#include "meta/economy/chest/treasure_chest_contracts.h"
#include "meta/progress/missions_progression.h"

namespace Lettora::Scripts::Runtime::Themes {

/// The colours and sprites of the colour theme in use.
struct CurrentTheme {
  int32_t Index = 0;
  engine::core::Color HighLightColor{1, 1, 1, 1};
  engine::core::Color SuperHighLightColor{1, 1, 1, 1};
  engine::scene::SpriteRef NormalSprite;
  engine::scene::SpriteRef HighLightSprite;
  bool operator==(const CurrentTheme& o) const {
    return Index == o.Index && HighLightColor == o.HighLightColor && SuperHighLightColor == o.SuperHighLightColor;
  }
};
class ICurrentThemeProperty {
 public:
  virtual ~ICurrentThemeProperty() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<CurrentTheme>& Theme() const = 0;
};
class IAnimationRewardsStatus {
 public:
  virtual ~IAnimationRewardsStatus() = default;
  virtual bool IsOngoing() const = 0;
};

}  // namespace Lettora::Scripts::Runtime::Themes

namespace Lettora::Scripts::Runtime::InGame {

/// Any of the small in-game tips that hold the board while they show.
class IDisplayingTutorial {
 public:
  virtual ~IDisplayingTutorial() = default;
  virtual bool IsDisplayingTutorial() const = 0;
};
class IInGameLeaderboardButtonTutorialController : public virtual IDisplayingTutorial {};
class IInGameRewardsTutorialController : public virtual IDisplayingTutorial {};
class IInGameRewardedAdTutorialController : public virtual IDisplayingTutorial {};

/// The player leaves the level through the in-game menu (the in-game menu's own signal).
class IWantToBackFromInGameMenuStream
    : public virtual Common::IObservable<WantToBackFromInGameMenu<Levels::LevelConfigData>> {};

}  // namespace Lettora::Scripts::Runtime::InGame

namespace Lettora::Scripts::Runtime::LevelReset {

struct WantToDeleteCurrentSaveData {
  bool operator==(const WantToDeleteCurrentSaveData&) const = default;
};
class IWantToDeleteCurrentSaveDataStream : public virtual Common::IObservable<WantToDeleteCurrentSaveData> {};

}  // namespace Lettora::Scripts::Runtime::LevelReset

namespace Lettora::Scripts::Runtime::DebugOptions {

struct AutomaticPlayConfig {
  float StartDelayInSeconds = 3.0f;
  float DelayBetweenWordsInSeconds = 1.5f;
  float DelayBetweenLettersInSeconds = 0.05f;
  bool Enabled = false;
  bool operator==(const AutomaticPlayConfig&) const = default;
};
struct TopDownPlay {
  bool TopDown = true;
  bool operator==(const TopDownPlay&) const = default;
};
/// The debug panel's two play values, changeable while playing.
class IBoardDebugValues {
 public:
  virtual ~IBoardDebugValues() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<AutomaticPlayConfig>& AutoplayConfig() const = 0;
  virtual const engine::rx::IReadOnlyReactiveProperty<TopDownPlay>& TopDown() const = 0;
};

}  // namespace Lettora::Scripts::Runtime::DebugOptions
