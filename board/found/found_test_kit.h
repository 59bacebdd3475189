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
#include "board/state/time_scale_service.h"
#include "board/swipe/swipe_play.h"
#include "engine/di/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/testing/test_bed.h"
#include "meta/progress/missions_progression_stand_in.h"
#include "platform/localisation/localisation_test_kit.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto::foundkit {

using ::Popups::PopupTransitionState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;

template <class T>
std::shared_ptr<T> Borrow(T& object) {
  return std::shared_ptr<T>(std::shared_ptr<T>{}, &object);
}

class Menus final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(MenuType) override {}
  engine::rx::ReactiveProperty<::Transitions::MenuState> state{
      ::Transitions::MenuState{MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done, false}};
};

class PopupQueue final : public ::Popups::IPopupController<GamePopup> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<BoardPopupState>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<GamePopup>> NextPopup() const override { return {}; }
  engine::rx::ReactiveProperty<BoardPopupState> state;
};

using LoadStream = ::Transitions::testkit::PushStream<::Transitions::ILoadGameLevelStream<LevelConfigData, float>,
                                                    LoadedLevel>;

class NoConfiguration final : public DataOrientedLetterSolverScript::GameConfigurationProperty {
 public:
  using Ptr = Common::LevelConfig::GameConfigurationPtr<LevelConfigData, CategoryConfigurationData>;
  const Ptr& Value() const override { return value; }
  bool HasValue() const override { return false; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Ptr>) override { return engine::rx::Disposable::Empty(); }
  Ptr value;
};

class Dictionary final : public Board::ISwitchingWordsDictionaryService {
 public:
  std::set<std::string> words;
  bool TrySetCurrentLocale(const std::string&) override { return true; }
  bool HasWordWithCurrentLocale(std::string_view word, int32_t minLength, int32_t maxLength) override {
    const auto n = static_cast<int32_t>(word.size());
    return n >= minLength && n <= maxLength && words.count(std::string(word));
  }
};

class DebugValues final : public DebugOptions::IBoardDebugValues {
 public:
  using Interfaces = engine::di::Interfaces<DebugOptions::IBoardDebugValues>;
  const engine::rx::IReadOnlyReactiveProperty<DebugOptions::AutomaticPlayConfig>& AutoplayConfig() const override {
    return autoplay;
  }
  const engine::rx::IReadOnlyReactiveProperty<DebugOptions::TopDownPlay>& TopDown() const override { return topDown; }
  engine::rx::ReactiveProperty<DebugOptions::AutomaticPlayConfig> autoplay{DebugOptions::AutomaticPlayConfig{}};
  engine::rx::ReactiveProperty<DebugOptions::TopDownPlay> topDown{DebugOptions::TopDownPlay{true}};
};

/// The timed daily puzzle, off unless a test switches it on.
class TimedDaily final : public DailyPuzzle::IUsingTimedDailyPuzzle,
                         public DailyPuzzle::IDailyPuzzleTimerController,
                         public DailyPuzzle::IDailyPuzzleTimerPopupController,
                         public DailyPuzzle::IDailyPuzzleEndedFromTimeOutStream {
 public:
  bool IsUsingTimedDailyPuzzle() const override { return on; }
  void StopTimer() override {}
  bool IsVisible() const override { return false; }
  bool IsActive() const override { return false; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<DailyPuzzle::DailyPuzzleEndedFromTimeOut>) override {
    return engine::rx::Disposable::Empty();
  }
  bool on = false;
};

/// The chest: keeps each hand-over's amount and reports its animation done a frame later.
class Chest final : public TreasureChest::ITreasureChestController,
                    public TreasureChest::ITreasureChestTutorialController,
                    public TreasureChest::ITreasureChestsCollectCoinsAnimationCompleteStream {
 public:
  explicit Chest(engine::core::FrameLoop& loop) : loop(loop) {}
  int32_t CollectCoins(int32_t amount) override {
    handOvers.push_back(amount);
    loop.Post([this, amount] { complete.OnNext({amount}); });
    return amount;
  }
  bool IsCollectCoinsAnimationPlaying() const override { return false; }
  engine::rx::Observable<TreasureChest::TreasureChestTooltipOpened> TooltipOpened() const override {
    return opened.AsObservable();
  }
  engine::rx::Observable<TreasureChest::TreasureChestTooltipClosed> TooltipClosed() const override {
    return closed.AsObservable();
  }
  bool IsDisplayingTutorial() const override { return false; }
  bool TryToDisplayTutorialAfterCollect() override { return false; }
  /// Shows the before-collect tip once when set; `CloseTip` ends it.
  bool TryToDisplayTutorialBeforeCollect() override {
    if (!tipBeforeCollect) return false;
    tipBeforeCollect = false;
    tipsShown++;
    return true;
  }
  void CloseTip() { closed.OnNext({}); }
  bool tipBeforeCollect = false;
  int32_t tipsShown = 0;
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<TreasureChest::TreasureChestsCollectCoinsAnimationComplete> observer) override {
    return complete.SubscribeObserver(std::move(observer));
  }
  std::vector<int32_t> handOvers;

 private:
  engine::core::FrameLoop& loop;
  engine::rx::Subject<TreasureChest::TreasureChestsCollectCoinsAnimationComplete> complete;
  engine::rx::Subject<TreasureChest::TreasureChestTooltipOpened> opened;
  engine::rx::Subject<TreasureChest::TreasureChestTooltipClosed> closed;
};

class TapButton final : public engine::scene::Behaviour, public Common::Component::Runtime::IButton {
 public:
  using Interfaces = engine::di::Interfaces<Common::Component::Runtime::IButton>;
  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override { return clicks.AsObservable(); }
  engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() override { return clicks.AsObservable(); }
  void SetInteractable(bool) override {}
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken) override { co_return; }
  engine::rx::Subject<engine::rx::Unit> clicks;
};

/// A file service whose writes can be made to fail, as on a full disk.
class FlakyIo final : public Common::IO::IIoService {
 public:
  explicit FlakyIo(std::shared_ptr<Common::IO::IIoService> real) : real(std::move(real)) {}
  Common::IO::IoVoidResult SafeDeleteFile(const std::filesystem::path& path) override { return real->SafeDeleteFile(path); }
  Common::IO::IoValueResult<std::string> SafeReadText(const std::filesystem::path& path, bool encrypted) override {
    return real->SafeReadText(path, encrypted);
  }
  Common::IO::IoVoidResult SafeWriteText(const std::filesystem::path& path, std::string_view text, bool encrypted) override {
    if (diskFull) {
      return Common::IO::IoVoidResult::Err(std::make_exception_ptr(Common::IO::IoException(
          engine::io::IoError{engine::io::IoErrorKind::NoSpace, "write '" + path.string() + "': No space left on device", 28})));
    }
    return real->SafeWriteText(path, text, encrypted);
  }
  Common::IO::IoVoidResult SafeCopyFileIfPresent(const std::filesystem::path& from, const std::filesystem::path& to,
                                                 bool logMissing, bool logOther, bool overWrite) override {
    return real->SafeCopyFileIfPresent(from, to, logMissing, logOther, overWrite);
  }
  bool diskFull = false;

 private:
  std::shared_ptr<Common::IO::IIoService> real;
};

class Storage final : public Brovik::Utils::Runtime::IStorageBridge {
 public:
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

  void UpdateProgressOfStarGainFromBonusWord(DataOrientedLetterSolverScript& board) override {
    board.currentGridStarsGainFromBonusWords += starsPerDialStep;
  }
  void RegenerateWithoutRestart(DataOrientedLetterSolverScript&) override { ++relaid; }

  void ContinueGridGeneration(DataOrientedLetterSolverScript& board) override {
    ++laidOut;
    auto& scene = board.GetScene();
    for (auto& ref : board.chars) {
      if (auto* c = ref.Get()) scene.Destroy(c->GetGameObject());
    }
    for (auto& line : board.charsFound) {
      for (auto& ref : line) {
        if (auto* c = ref.Get()) scene.Destroy(c->GetGameObject());
      }
    }
    for (auto& mark : board.wordFoundCompleteExposers) {
      if (auto* m = mark.Get()) scene.Destroy(*m);
    }
    board.chars.clear();
    board.charsFound.clear();
    board.wordFoundCompleteExposers.clear();
    consumed.Clear();

    const auto n = static_cast<int32_t>(board.managedWords.size());
    board.currentGridWords = board.managedWords;
    board.currentGridIds.clear();
    board.words.clear();
    board.wordsLength.clear();
    board.wordsStartIndex.clear();
    board.wordsUsedIndices.clear();
    for (int32_t i = 0; i < n; ++i) {
      const auto& w = board.managedWords[static_cast<size_t>(i)];
      board.currentGridIds.push_back(i);
      board.wordsStartIndex.push_back(static_cast<int32_t>(board.words.size()));
      board.wordsLength.push_back(static_cast<int32_t>(w.size()));
      for (char c : w) board.words.push_back(static_cast<char16_t>(c));
      board.wordsUsedIndices.push_back(placements.empty() ? IdOrientationAndDirection{i, true, false, i, false}
                                                          : placements[static_cast<size_t>(i)]);
    }
    board.actualHeight = board.gridHeight = static_cast<int32_t>(rows.size());
    board.actualWidth = board.gridWidth = static_cast<int32_t>(rows.front().size());
    board.letterRatio = 1;
    auto* container = board.charsContainer.Get();
    board.chars.assign(rows.size() * rows.front().size(), nullptr);
    for (int32_t y = 0; y < board.actualHeight; ++y) {
      const auto& row = rows[static_cast<size_t>(board.actualHeight - 1 - y)];
      for (int32_t x = 0; x < board.actualWidth; ++x) {
        auto& object = engine::scene::Instantiate(*board.letterTemplate, container->GetTransform());
        object.GetTransform().SetLocalPosition({x - board.actualWidth * 0.5f + 0.5f, y - board.actualHeight * 0.5f + 0.5f, 0});
        auto& cell = *object.GetComponent<LetterExposer>();
        cell.x = x;
        cell.y = y;
        const char ch = row[static_cast<size_t>(x)];
        cell.hasCoin = ch == '$';
        cell.wordId = ch == '$' ? -1 : 0;
        cell.text.Get()->SetText(ch == '.' ? std::string(" ") : std::string(1, ch));
        if (ch == '.') cell.SetState(LetterState::Deactivated);
        if (ch == '$') cell.RefreshVisualState(LetterState::Normal);
        consumed.Add(cell.ConsumedItemStream().Subscribe([&board](const ConsumedItem&) {
          if (board.incrementWaitingForConsumption) board.incrementWaitingForConsumption();
        }));
        board.chars[static_cast<size_t>(x + y * board.actualWidth)] = &cell;
      }
    }
    // One display line per word, its letters from column 0.
    auto* found = board.charsFoundContainer.Get();
    board.lineDic.clear();
    board.columnDic.clear();
    for (int32_t i = 0; i < n; ++i) {
      const auto& w = board.managedWords[static_cast<size_t>(i)];
      auto& line = board.charsFound.emplace_back();
      for (int32_t k = 0; k < static_cast<int32_t>(w.size()); ++k) {
        auto& object = engine::scene::Instantiate(*board.letterTemplate, found->GetTransform());
        object.GetTransform().SetLocalPosition({k * 0.5f - 3.f, 8.f - i * 0.6f, 0});
        object.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
        auto& cell = *object.GetComponent<LetterExposer>();
        cell.x = k;
        cell.y = i;
        cell.xWithSpace = static_cast<float>(k);
        cell.wordId = i;
        cell.text.Get()->SetText(std::string(1, w[static_cast<size_t>(k)]));
        cell.SetState(LetterState::Uncovered);
        line.emplace_back(&cell);
      }
      board.lineDic[w] = i;
      board.columnDic[w] = 0;
    }
    FoundWords::MakeCompletionMarks(board);
    board.nextSolvableWordsExposer.assign(board.managedWords.size(), {});
    board.nextSolvableWordsIds = board.currentGridIds;
    board.LetPlayBegin();
  }

 private:
  engine::rx::CompositeDisposable consumed;
};

inline LevelConfiguration MakeLevel(int32_t index, std::vector<std::string> words,
                                    Common::LevelConfig::LevelType type = Common::LevelConfig::LevelType::Classic) {
  const auto count = static_cast<int32_t>(words.size());
  auto payload = std::make_shared<const LevelConfigData>("b1", index, count, 0, "Animals", "Pets", std::move(words), 0);
  return std::make_shared<Common::LevelConfig::LevelConfiguration<LevelConfigData>>(
      index, "L" + std::to_string(index), "cat", type, engine::core::DateTime(2026, 1, 1), 0, false, payload, false, 0,
      false);
}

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
  std::shared_ptr<Menus> menus = std::make_shared<Menus>();
  std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
  std::shared_ptr<LoadStream> loads = std::make_shared<LoadStream>();
  std::shared_ptr<Dictionary> dictionary = std::make_shared<Dictionary>();
  std::shared_ptr<DebugValues> debug = std::make_shared<DebugValues>();
  std::shared_ptr<TimedDaily> timed = std::make_shared<TimedDaily>();
  std::shared_ptr<Chest> chest = std::make_shared<Chest>(bed.Loop());
  std::shared_ptr<Storage> storage = std::make_shared<Storage>();
  std::shared_ptr<engine::sdk::RecordingAnalytics> analytics = std::make_shared<engine::sdk::RecordingAnalytics>(bed.Loop());
  std::shared_ptr<Common::IO::IIoService> io;
  int32_t diskFullReports = 0;
  BoardSceneObjects objects;
  std::shared_ptr<FixtureGrid> grid = std::make_shared<FixtureGrid>();
  std::shared_ptr<LevelCheckpoint> checkpoint;
  std::shared_ptr<FoundWords> found;
  std::shared_ptr<FoundLevelParts> foundParts;
  std::shared_ptr<SwipeLevelParts> parts;
  std::vector<GridGeneratedInfo> generated;
  std::vector<LevelConfiguration> ended;
  engine::rx::CompositeDisposable listening;

  explicit FoundBed(FoundBedOptions options = {}) {
    io = options.io ? options.io : std::make_shared<Common::IO::IoService>("FoundBedKey01234", "FoundBedIv012345");
    bed.Load(
        [this](engine::scene::SceneBuilder& b) {
          BoardSceneOptions scene;
          scene.makeButton = [](engine::scene::SceneBuilder& builder, engine::scene::GameObject& parent,
                                const std::string& name, const std::string& id) {
            auto& button = builder.Ui(name, parent).AddComponent<TapButton>();
            if (!id.empty()) builder.Bind(id, button);
            return button.Shared<TapButton>();
          };
          objects = BuildBoardObjects(b, scene);
        },
        [this, missions = options.missions, levelReset = options.levelReset](engine::di::Container& c) {
          c.Bind<::Transitions::ICurrentMenuStateController>().FromInstance(menus);
          c.Bind<::Popups::IPopupController<GamePopup>>().FromInstance(popups);
          c.Bind<::Transitions::ILoadGameLevelStream<LevelConfigData, float>>().FromInstance(loads);
          c.Bind<DataOrientedLetterSolverScript::GameConfigurationProperty>().FromInstance(
              std::make_shared<NoConfiguration>());
          c.Bind<Board::ISwitchingWordsDictionaryService>().FromInstance(dictionary);
          c.Bind<Localization::ILocalizationHelperService>().FromInstance(
              std::make_shared<Localization::test_kit::RecordingLanguageService>());
          c.Bind<User::ConfigPaths>().FromInstance(std::make_shared<User::ConfigPaths>(bed.DataFolder()));
          c.Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
          c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens()));
          c.Bind<engine::core::FrameLoop>().FromInstance(Borrow(bed.Loop()));
          c.Bind<DailyPuzzle::IUsingTimedDailyPuzzle>().FromInstance(timed);
          c.Bind<DailyPuzzle::IDailyPuzzleTimerController>().FromInstance(timed);
          c.Bind<DailyPuzzle::IDailyPuzzleTimerPopupController>().FromInstance(timed);
          c.Bind<DailyPuzzle::IDailyPuzzleEndedFromTimeOutStream>().FromInstance(timed);
          c.BindInterfacesTo<TimeScaleService>().AsSingle().NonLazy();
          c.Bind<engine::di::IInitializable>().FromResolveGetter<DataOrientedLetterSolverScript>(
              engine::di::BindingId(kBoardId), [](const std::shared_ptr<DataOrientedLetterSolverScript>& board) {
                return std::static_pointer_cast<engine::di::IInitializable>(board);
              });
          c.Bind<TreasureChest::ITreasureChestController>().FromInstance(chest);
          c.Bind<TreasureChest::ITreasureChestTutorialController>().FromInstance(chest);
          c.Bind<TreasureChest::ITreasureChestsCollectCoinsAnimationCompleteStream>().FromInstance(chest);
          c.Bind<DebugOptions::IBoardDebugValues>().FromInstance(debug);
          c.BindInterfacesTo<StandIns::NoActiveDiscounts>().AsSingle().NonLazy();
          c.BindInterfacesTo<StandIns::ClassicTheme>().AsSingle().NonLazy();
          c.BindInterfacesTo<StandIns::NoRewardAnimation>().AsSingle().NonLazy();
          if (missions) {
            c.Bind<Missions::IMissionsV2ProgressionController>().FromInstance(missions);
          } else {
            c.BindInterfacesTo<Missions::NoMissions>().AsSingle().NonLazy();
          }
          c.BindInterfacesTo<StandIns::NoInGameTips>().AsSingle().NonLazy();
          c.BindInterfacesTo<StandIns::NeverLeaveLevel>().AsSingle().NonLazy();
          if (levelReset) {
            c.Bind<LevelReset::IWantToDeleteCurrentSaveDataStream>().FromInstance(levelReset(popups));
          } else {
            c.BindInterfacesTo<StandIns::NeverDeleteSave>().AsSingle().NonLazy();
          }
        });
    checkpoint = std::make_shared<LevelCheckpoint>(LevelCheckpoint::Dependencies{
        io, storage, analytics, [this] { ++diskFullReports; }, nullptr});
    found = std::make_shared<FoundWords>(FoundWords::Dependencies{checkpoint, nullptr, {}});
    foundParts = std::make_shared<FoundLevelParts>(grid, FoundLevelParts::Dependencies{found, checkpoint, {}});
    parts = std::make_shared<SwipeLevelParts>(
        foundParts, SwipePlay::Dependencies{dictionary, bed.Preferences(), {},
                                            [this](DataOrientedLetterSolverScript& board) {
                                              foundParts->RegenerateWithoutRestart(board);
                                            },
                                            {}, {}, found});
    Board().SetLevelParts(parts);
    // The found-words display above the grid, as laid out in the game.
    if (auto* zone = Board().foundWordZone.Get()) {
      zone->SetAnchorMin({0, 0.8f});
      zone->SetAnchorMax({1, 1});
    }
    if (auto* zone = Board().wordsZone.Get()) {
      zone->SetAnchorMin({0, 0});
      zone->SetAnchorMax({1, 0.75f});
    }
    listening.Add(Board().Streams().GridGeneratedInfoSubject.Subscribe(
        [this](const GridGeneratedInfo& info) { generated.push_back(info); }));
    listening.Add(Board().Streams().endGameTriggerSubject.Subscribe(
        [this](const LevelConfiguration& level) { ended.push_back(level); }));
  }
  ~FoundBed() { listening.Dispose(); }

  DataOrientedLetterSolverScript& Board() { return *objects.board; }
  const std::filesystem::path& CheckpointPath() { return Board().currentLevelSavePath; }

  /// Starts the level on `rows` and runs until play may begin.
  bool Start(const LevelConfiguration& level, std::vector<std::string> rows,
             std::vector<IdOrientationAndDirection> placements = {}) {
    grid->rows = std::move(rows);
    grid->placements = std::move(placements);
    loads->Push({level, {}});
    bed.RunFrames(1);
    return bed.RunUntil([&] { return !Board().loadingNextLevel; }, 2000);
  }
  LetterExposer* At(int32_t x, int32_t y) {
    auto& b = Board();
    return b.chars[static_cast<size_t>(x + y * b.actualWidth)].Get();
  }
  /// The grid's letters, top row first ('.' for an empty place).
  std::vector<std::string> Rows() {
    auto& b = Board();
    std::vector<std::string> out;
    for (int32_t y = b.actualHeight - 1; y >= 0; --y) {
      std::string row;
      for (int32_t x = 0; x < b.actualWidth; ++x) {
        auto* cell = At(x, y);
        row += cell->State() == LetterState::Deactivated ? std::string(".")
               : cell->hasCoin                           ? std::string("$")
                                                         : cell->text.Get()->GetText();
      }
      out.push_back(row);
    }
    return out;
  }
  /// Runs until nothing moves or waits.
  bool Settle(int maxFrames = 600) {
    return bed.RunUntil([&] { return SwipePlay::GridAtRest(Board()) && !FoundWords::CheckIfAtLeastOneCoinIsReadyToBeCollected(Board()); },
                        maxFrames);
  }
};

}  // namespace Lettora::Scripts::Runtime::Proto::foundkit
