#pragma once
/// Tests only: the board on its real scene objects with the swipes, the found
/// words and the checkpoint plugged in over a hand-made grid (rows written
/// top row first; '.' an empty place, '$' a coin). The menu is settled in
/// game with no popup; the file service is the real one over the bed's data
/// folder unless a test gives its own; the debug orientation, the timed daily
/// switch and the chest are the kit's, so tests can change and watch them.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/checkpoint/level_checkpoint.h"
#include "board/found/found_level_parts.h"
#include "board/found/found_words.h"
#include "board/scene/board_scene.h"
#include "board/state/board_stand_ins.h"
#include "board/testing/board_fakes.h"
#include "board/state/time_scale_service.h"
#include "board/swipe/swipe_play.h"
#include "engine/di/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/testing/test_bed.h"
#include "meta/progress/missions_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto::foundkit {

using ::Popups::PopupTransitionState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;

using engine::testing::Borrow;

using ::Lettora::Scripts::Runtime::Proto::testing::Menus;
using ::Lettora::Scripts::Runtime::Proto::testing::PopupQueue;

using LoadStream = ::Transitions::testkit::PushStream<::Transitions::ILoadGameLevelStream<LevelConfigData, float>,
                                                    LoadedLevel>;

class NoConfiguration final : public DataOrientedLetterSolverScript::GameConfigurationProperty {
 public:
  using Ptr = Common::LevelConfig::GameConfigurationPtr<LevelConfigData, CategoryConfigurationData>;
  NoConfiguration();
  ~NoConfiguration() override;
  const Ptr& Value() const override { return value; }
  bool HasValue() const override { return false; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Ptr>) override;
  Ptr value;
};

class Dictionary final : public Board::ISwitchingWordsDictionaryService {
 public:
  Dictionary();
  ~Dictionary() override;
  std::set<std::string> words;
  bool TrySetCurrentLocale(const std::string&) override { return true; }
  bool HasWordWithCurrentLocale(std::string_view word, int32_t minLength, int32_t maxLength) override;
};

class DebugValues final : public DebugOptions::IBoardDebugValues {
 public:
  using Interfaces = engine::di::Interfaces<DebugOptions::IBoardDebugValues>;
  DebugValues();
  ~DebugValues() override;
  const engine::rx::IReadOnlyReactiveProperty<DebugOptions::AutomaticPlayConfig>& AutoplayConfig() const override;
  const engine::rx::IReadOnlyReactiveProperty<DebugOptions::TopDownPlay>& TopDown() const override;
  engine::rx::ReactiveProperty<DebugOptions::AutomaticPlayConfig> autoplay;
  engine::rx::ReactiveProperty<DebugOptions::TopDownPlay> topDown;
};

/// The timed daily puzzle, off unless a test switches it on.
class TimedDaily final : public DailyPuzzle::IUsingTimedDailyPuzzle,
                         public DailyPuzzle::IDailyPuzzleTimerController,
                         public DailyPuzzle::IDailyPuzzleTimerPopupController,
                         public DailyPuzzle::IDailyPuzzleEndedFromTimeOutStream {
 public:
  TimedDaily();
  ~TimedDaily() override;
  bool IsUsingTimedDailyPuzzle() const override { return on; }
  std::chrono::milliseconds TimerDurationAsSpan() const override { return {}; }
  void StartTimer(std::chrono::milliseconds) override {}
  void StopTimer() override {}
  void PauseTimer() override {}
  void ResumeTimer() override {}
  double GetRemainingTimeInSecond() const override { return 0; }
  DailyPuzzle::TimerSave GetSave() const override { return save; }
  bool IsVisible() const override { return false; }
  bool IsActive() const override { return false; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<DailyPuzzle::DailyPuzzleEndedFromTimeOut>) override;
  bool on = false;
  DailyPuzzle::TimerSave save;
};

/// The chest: keeps each hand-over's coins and reports its animation done a frame later.
class Chest final : public TreasureChest::ITreasureChestController,
                    public TreasureChest::ITreasureChestTutorialController,
                    public TreasureChest::ITreasureChestsCollectCoinsAnimationCompleteStream {
 public:
  explicit Chest(engine::core::FrameLoop& loop);
  ~Chest() override;
  void CollectCoins(const std::vector<TreasureChest::CoinToCollect>& coins) override;
  bool IsPlayingTreasureChestCollectAnimation() const override { return false; }
  bool TryToDisplayTutorialEnterLevel() override { return false; }
  engine::rx::Observable<TreasureChest::TreasureChestTooltipOpened> TooltipOpened() const override;
  engine::rx::Observable<TreasureChest::TreasureChestTooltipClosed> TooltipClosed() const override;
  bool IsDisplayingTutorial() const override { return false; }
  bool TryToDisplayTutorialAfterCollect() override { return false; }
  /// Shows the before-collect tip once when set; `CloseTip` ends it.
  bool TryToDisplayTutorialBeforeCollect() override;
  void CloseTip();
  bool tipBeforeCollect = false;
  int32_t tipsShown = 0;
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<TreasureChest::TreasureChestsCollectCoinsAnimationComplete> observer) override;
  std::vector<std::vector<TreasureChest::CoinToCollect>> handOvers;

 private:
  engine::core::FrameLoop& loop;
  engine::rx::Subject<TreasureChest::TreasureChestsCollectCoinsAnimationComplete> complete;
  engine::rx::Subject<TreasureChest::TreasureChestTooltipOpened> opened;
  engine::rx::Subject<TreasureChest::TreasureChestTooltipClosed> closed;
};

class TapButton final : public engine::scene::Behaviour, public Common::Component::Runtime::IButton {
 public:
  using Interfaces = engine::di::Interfaces<Common::Component::Runtime::IButton>;
  TapButton();
  ~TapButton() override;
  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override;
  engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() override;
  void SetInteractable(bool) override {}
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken) override;
  engine::rx::Subject<engine::rx::Unit> clicks;
};

/// A file service whose writes can be made to fail, as on a full disk.
class FlakyIo final : public Common::IO::IIoService {
 public:
  explicit FlakyIo(std::shared_ptr<Common::IO::IIoService> real);
  ~FlakyIo() override;
  Common::IO::IoVoidResult SafeDeleteFile(const std::filesystem::path& path) override;
  Common::IO::IoValueResult<std::string> SafeReadText(const std::filesystem::path& path, bool encrypted) override;
  Common::IO::IoVoidResult SafeWriteText(const std::filesystem::path& path, std::string_view text, bool encrypted) override;
  Common::IO::IoVoidResult SafeCopyFileIfPresent(const std::filesystem::path& from, const std::filesystem::path& to,
                                                 bool logMissing, bool logOther, bool overWrite) override;
  bool diskFull = false;

 private:
  std::shared_ptr<Common::IO::IIoService> real;
};

class Storage final : public Brovik::Utils::Runtime::IStorageBridge {
 public:
  Storage();
  ~Storage() override;
  int64_t availableBytesInPersistentDataPath() override { return bytes; }
  int64_t bytes = 1 << 20;
};

/// The grid the kit lays out instead of a generated one.
class FixtureGrid final : public BoardLevelParts {
 public:
  std::vector<std::string> rows;
  /// One per level word; empty: every word across, in level order.
  std::vector<IdOrientationAndDirection> placements;
  int32_t laidOut = 0;
  /// Stars each step of the bonus dial adds (a full bar).
  int32_t starsPerDialStep = 0;
  int32_t relaid = 0;

  FixtureGrid();
  ~FixtureGrid() override;
  void UpdateProgressOfStarGainFromBonusWord(DataOrientedLetterSolverScript& board) override;
  void RegenerateWithoutRestart(DataOrientedLetterSolverScript&) override;
  void ContinueGridGeneration(DataOrientedLetterSolverScript& board) override;

 private:
  engine::rx::CompositeDisposable consumed;
};

LevelConfiguration MakeLevel(int32_t index, std::vector<std::string> words,
                             Common::LevelConfig::LevelType type = Common::LevelConfig::LevelType::Classic);

struct FoundBedOptions {
  /// The file service; the real one over the bed's folder when null.
  std::shared_ptr<Common::IO::IIoService> io{};
  /// The running daily mission; none running when null.
  std::shared_ptr<Missions::IMissionsV2ProgressionController> missions{};
  /// Makes the level reset's deletion stream over the kit's popup queue; none: it never asks.
  std::function<std::shared_ptr<LevelReset::IWantToDeleteCurrentSaveDataStream>(std::shared_ptr<PopupQueue>)> levelReset{};
};

struct FoundBed {
  engine::testing::TestBed bed;
  std::shared_ptr<Menus> menus;
  std::shared_ptr<PopupQueue> popups;
  std::shared_ptr<LoadStream> loads;
  std::shared_ptr<Dictionary> dictionary;
  std::shared_ptr<DebugValues> debug;
  std::shared_ptr<TimedDaily> timed;
  std::shared_ptr<Chest> chest;
  std::shared_ptr<Storage> storage;
  std::shared_ptr<engine::sdk::RecordingAnalytics> analytics;
  std::shared_ptr<Common::IO::IIoService> io;
  int32_t diskFullReports = 0;
  BoardSceneObjects objects;
  std::shared_ptr<FixtureGrid> grid;
  std::shared_ptr<LevelCheckpoint> checkpoint;
  std::shared_ptr<FoundWords> found;
  std::shared_ptr<FoundLevelParts> foundParts;
  std::shared_ptr<SwipeLevelParts> parts;
  std::vector<GridGeneratedInfo> generated;
  std::vector<LevelConfiguration> ended;
  engine::rx::CompositeDisposable listening;

  explicit FoundBed(FoundBedOptions options = {});
  ~FoundBed();

  DataOrientedLetterSolverScript& Board() { return *objects.board; }
  const std::filesystem::path& CheckpointPath() { return Board().Level().currentLevelSavePath; }

  /// Starts the level on `rows` and runs until play may begin.
  bool Start(const LevelConfiguration& level, std::vector<std::string> rows,
             std::vector<IdOrientationAndDirection> placements = {});
  LetterExposer* At(int32_t x, int32_t y);
  /// The grid's letters, top row first ('.' for an empty place).
  std::vector<std::string> Rows();
  /// Runs until nothing moves or waits.
  bool Settle(int maxFrames = 600);
};

}  // namespace Lettora::Scripts::Runtime::Proto::foundkit
