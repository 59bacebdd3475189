#pragma once
/// Stand-ins for the board's neighbours that are not in the tree yet, one
/// installer row each (BoardStandInsInstaller), so replacing one is one line.
/// Each leaves its feature out: no discount is active, the chest
/// only answers, the theme is the classic one, no reward animation, mission or tip runs, nobody
/// leaves the level, and the debug values are the shipped ones. TimedDailyPuzzleOff, NeverDeleteSave,
/// NoRewardAnimation, NoActiveDiscounts and TreasureChestWithoutAnimation are not in that installer: the game binds
/// the real timed daily puzzle, level reset, timed discounts and treasure chest and reads the real reward animation
/// (AnimationRewardsStatusReader).

#include <memory>
#include <utility>
#include <vector>

#include "board/state/board_neighbours.h"
#include "engine/core/frame_loop.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/subject.h"

namespace Lettora::Scripts::Runtime::Proto::StandIns {

namespace dp = Lettora::Scripts::Runtime::DailyPuzzle;
namespace tc = Lettora::Scripts::Runtime::TreasureChest;
namespace td = Lettora::Scripts::Runtime::TimedDiscounts;
namespace th = Lettora::Scripts::Runtime::Themes;
namespace mi = Lettora::Scripts::Runtime::Missions;
namespace ig = Lettora::Scripts::Runtime::InGame;
namespace lr = Lettora::Scripts::Runtime::LevelReset;
namespace db = Lettora::Scripts::Runtime::DebugOptions;

/// For the board's own test beds: the timed daily puzzle is off (the game binds the real one).
class TimedDailyPuzzleOff final : public dp::IUsingTimedDailyPuzzle,
                                  public dp::IDailyPuzzleTimerController,
                                  public dp::IDailyPuzzleTimerPopupController,
                                  public dp::IDailyPuzzleEndedFromTimeOutStream {
 public:
  using Interfaces = engine::di::Interfaces<dp::IUsingTimedDailyPuzzle, dp::IDailyPuzzleTimerController,
                                            dp::IDailyPuzzleTimerPopupController, dp::IDailyPuzzleEndedFromTimeOutStream>;
  bool IsUsingTimedDailyPuzzle() const override { return false; }
  std::chrono::milliseconds TimerDurationAsSpan() const override { return {}; }
  void StartTimer(std::chrono::milliseconds) override {}
  void StopTimer() override {}
  void PauseTimer() override {}
  void ResumeTimer() override {}
  double GetRemainingTimeInSecond() const override { return 0; }
  dp::TimerSave GetSave() const override { return {}; }
  bool IsVisible() const override { return false; }
  bool IsActive() const override { return false; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<dp::DailyPuzzleEndedFromTimeOut>) override {
    return engine::rx::Disposable::Empty();
  }
};

/// For the board's own test beds: no tooltip and no flight; a hand-over is
/// reported complete on a later frame.
class TreasureChestWithoutAnimation final : public tc::ITreasureChestController,
                                            public tc::ITreasureChestTutorialController,
                                            public tc::ITreasureChestsCollectCoinsAnimationCompleteStream {
 public:
  using Inject = engine::di::Deps<engine::core::FrameLoop>;
  using Interfaces = engine::di::Interfaces<tc::ITreasureChestController, tc::ITreasureChestTutorialController,
                                            tc::ITreasureChestsCollectCoinsAnimationCompleteStream>;
  explicit TreasureChestWithoutAnimation(std::shared_ptr<engine::core::FrameLoop> loop)
      : loop(std::move(loop)), complete(std::make_shared<engine::rx::Subject<tc::TreasureChestsCollectCoinsAnimationComplete>>()) {}

  void CollectCoins(const std::vector<tc::CoinToCollect>& coins) override {
    if (coins.empty()) return;
    std::weak_ptr<engine::rx::Subject<tc::TreasureChestsCollectCoinsAnimationComplete>> weak = complete;
    loop->Post([weak] {
      if (auto subject = weak.lock()) subject->OnNext({});
    });
  }
  bool IsPlayingTreasureChestCollectAnimation() const override { return false; }
  bool TryToDisplayTutorialEnterLevel() override { return false; }
  engine::rx::Observable<tc::TreasureChestTooltipOpened> TooltipOpened() const override { return opened.AsObservable(); }
  engine::rx::Observable<tc::TreasureChestTooltipClosed> TooltipClosed() const override { return closed.AsObservable(); }
  bool IsDisplayingTutorial() const override { return false; }
  bool TryToDisplayTutorialAfterCollect() override { return false; }
  bool TryToDisplayTutorialBeforeCollect() override { return false; }
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<tc::TreasureChestsCollectCoinsAnimationComplete> observer) override {
    return complete->SubscribeObserver(std::move(observer));
  }

 private:
  std::shared_ptr<engine::core::FrameLoop> loop;
  std::shared_ptr<engine::rx::Subject<tc::TreasureChestsCollectCoinsAnimationComplete>> complete;
  engine::rx::Subject<tc::TreasureChestTooltipOpened> opened;
  engine::rx::Subject<tc::TreasureChestTooltipClosed> closed;
};

class NoActiveDiscounts final : public td::ITimedDiscountStatusProperties {
 public:
  using Interfaces = engine::di::Interfaces<td::ITimedDiscountStatusProperties>;
  const engine::rx::IReadOnlyReactiveProperty<td::TimedDiscountStatus>& BonusWordStarBoost() const override { return off; }
  const engine::rx::IReadOnlyReactiveProperty<td::TimedDiscountStatus>& RevealWord() const override { return off; }
  const engine::rx::IReadOnlyReactiveProperty<td::TimedDiscountStatus>& RevealLetter() const override { return off; }
  const engine::rx::IReadOnlyReactiveProperty<td::TimedDiscountStatus>& Shuffle() const override { return off; }

 private:
  engine::rx::ReactiveProperty<td::TimedDiscountStatus> off;
};

/// The classic list's theme at the saved "CurrentBackground" index, clamped to the list.
class ClassicTheme final : public th::ICurrentThemeProperty {
 public:
  static constexpr int32_t kClassicThemeCount = 6;
  using Inject = engine::di::Deps<engine::io::IPreferences>;
  explicit ClassicTheme(std::shared_ptr<engine::io::IPreferences> preferences)
      : theme(Clamped(preferences->GetInt("CurrentBackground", 0))) {}
  using Interfaces = engine::di::Interfaces<th::ICurrentThemeProperty>;
  const engine::rx::IReadOnlyReactiveProperty<th::CurrentTheme>& Theme() const override { return theme; }

 private:
  static th::CurrentTheme Clamped(int32_t savedIndex) {
    th::CurrentTheme current;
    current.Index = savedIndex < 0 ? 0 : (savedIndex >= kClassicThemeCount ? kClassicThemeCount - 1 : savedIndex);
    return current;
  }
  engine::rx::ReactiveProperty<th::CurrentTheme> theme;
};

class NoRewardAnimation final : public th::IAnimationRewardsStatus {
 public:
  using Interfaces = engine::di::Interfaces<th::IAnimationRewardsStatus>;
  bool IsOngoing() const override { return false; }
};


class NoInGameTips final : public ig::IInGameLeaderboardButtonTutorialController,
                           public ig::IInGameRewardsTutorialController,
                           public ig::IInGameRewardedAdTutorialController {
 public:
  using Interfaces = engine::di::Interfaces<ig::IInGameLeaderboardButtonTutorialController,
                                            ig::IInGameRewardsTutorialController, ig::IInGameRewardedAdTutorialController>;
  bool IsDisplayingTutorial() const override { return false; }
};

/// For the board's own test beds: nobody leaves the level.
class NeverLeaveLevel final : public ig::IWantToBackFromInGameMenuStream {
 public:
  using Interfaces = engine::di::Interfaces<ig::IWantToBackFromInGameMenuStream>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<ig::WantToBackFromInGameMenu<Levels::LevelConfigData>>) override {
    return engine::rx::Disposable::Empty();
  }
};

/// For the board's own test beds.
class NeverDeleteSave final : public lr::IWantToDeleteCurrentSaveDataStream {
 public:
  using Interfaces = engine::di::Interfaces<lr::IWantToDeleteCurrentSaveDataStream>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<lr::WantToDeleteCurrentSaveData>) override {
    return engine::rx::Disposable::Empty();
  }
};

class ShippedDebugValues final : public db::IBoardDebugValues {
 public:
  using Interfaces = engine::di::Interfaces<db::IBoardDebugValues>;
  const engine::rx::IReadOnlyReactiveProperty<db::AutomaticPlayConfig>& AutoplayConfig() const override { return autoplay; }
  const engine::rx::IReadOnlyReactiveProperty<db::TopDownPlay>& TopDown() const override { return topDown; }

 private:
  engine::rx::ReactiveProperty<db::AutomaticPlayConfig> autoplay{db::AutomaticPlayConfig{3.0f, 1.5f, 0.05f, false}};
  engine::rx::ReactiveProperty<db::TopDownPlay> topDown{db::TopDownPlay{true}};
};

}  // namespace Lettora::Scripts::Runtime::Proto::StandIns
