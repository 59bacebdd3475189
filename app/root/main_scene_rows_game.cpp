#include "app/root/game_installer.h"
#include "app/root/achievement_counters.h"
#include "app/root/board_theme.h"
#include "app/root/main_scene_rows.h"
#include "board/bonus_popup/bonus_words_popup_installer.h"
#include "board/dictionary/words_dictionary_service.h"
#include "board/moons/missions_feed.h"
#include "board/parts/board_parts.h"
#include "board/reset/reinit_current_level.h"
#include "board/state/proto_installer.h"
#include "board/state/reward_animation_status.h"
#include "game/foreground/foreground_installer.h"
#include "game/foreground/foreground_star_counter.h"
#include "game/daily/hourglass_popups_installer.h"
#include "meta/daily/daily_puzzle_installer.h"
#include "meta/daily/timed/timed_daily_puzzle_installer.h"
#include "shared/levels/level_config_data.h"
#include "engine/io/assets.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "foundations/controllers/binding_extensions.h"

namespace Lettora::Scripts::Runtime::Root::Rows {

namespace {

class TimedDailyLevelPlayBegins final : public DailyPuzzle::ITimedDailyLevelPlayBeginsStream {
 public:
  explicit TimedDailyLevelPlayBegins(std::shared_ptr<Common::IObservable<Proto::GridGeneratedInfo>> grids)
      : grids(std::move(grids)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<DailyPuzzle::TimedDailyLevelPlayBegins> observer) override {
    return (grids->AsObservable() | engine::rx::Where([](const Proto::GridGeneratedInfo& info) { return !info.Shuffled; }) |
            engine::rx::Select([](const Proto::GridGeneratedInfo&) { return DailyPuzzle::TimedDailyLevelPlayBegins{}; }))
        .Subscribe(std::move(observer));
  }

 private:
  std::shared_ptr<Common::IObservable<Proto::GridGeneratedInfo>> grids;
};

}  // namespace

void GameSurroundings(Container& c, M) { c.Install<GameInstaller<Levels::LevelConfigData, float, float>>(); }
void Dictionary(Container& c, M) {
  c.Bind<Board::ISwitchingWordsDictionaryService, Board::SwitchingWordsDictionaryService>()
      .To<Board::SwitchingWordsDictionaryService>()
      .FromMethod([](const engine::di::InjectContext& context) {
        return std::make_shared<Board::SwitchingWordsDictionaryService>(context.Resolve<engine::io::IAssetLoader>());
      })
      .AsSingle()
      .NonLazy();
}
void Board(Container& c, M) {
  c.Install<Proto::ProtoInstaller>();
  c.Install<DailyPuzzle::TimedDailyPuzzleInstaller>();
  // A timed daily level begins when its grid is first laid out (not when it is shuffled again).
  c.Bind<DailyPuzzle::ITimedDailyLevelPlayBeginsStream>().FromMethod([](const engine::di::InjectContext& context) {
    return std::make_shared<TimedDailyLevelPlayBegins>(context.Resolve<Common::IObservable<Proto::GridGeneratedInfo>>());
  }).AsSingle();
  c.Install<Proto::BoardStandInsInstaller>();
  c.BindInterfacesTo<Proto::AnimationRewardsStatusReader>().AsSingle();
  // The board follows the player's colour theme, not the stand-in's fixed one.
  c.Rebind<Themes::ICurrentThemeProperty>().To<BoardThemeFromThemes>().AsSingle().NonLazy();
  c.BindInterfacesAndSelfTo<Proto::BoardLevelPartsController>().AsSingle().NonLazy();
  // The daily mission hears the board's words, levels and play time; its reached steps are collected by
  // the reward collection popup of the in-game menu's row.
  Common::BindingExtensions::BindController<Proto::MissionsBoardFeed>(c);
  // The achievements follow the board's lifetime totals, the themes and the lexical IQ.
  c.BindInterfacesTo<GameAchievementCounters>().AsSingle();
}
// The balance reads the timed mode's switch, bound with the board (row 57).
void Hourglass(Container& c, M) {
  c.Install<DailyPuzzle::HourglassInstaller>();
  c.Install<DailyPuzzle::HourglassPopupsInstaller>();
}
void LevelRestart(Container& c, M) { c.Install<ReinitCurrentLevel::ReinitCurrentLevelInstaller>(); }
void BonusWordsPopup(Container& c, M) { c.Install<Proto::BonusWordsPopupInstaller>(); }
void Foreground(Container& c, M) {
  c.Install<Foreground::ForegroundInstaller>();
  ForegroundShopIcon(c);
  Common::BindingExtensions::BindController<Foreground::ForegroundStarCounterController>(c);
}

}  // namespace Lettora::Scripts::Runtime::Root::Rows
