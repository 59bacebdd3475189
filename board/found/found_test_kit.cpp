// Compiled once for every test target that uses the kit: the board's scene,
// its container and the fakes are built here, not in every test file.
#include "board/found/found_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto::foundkit {

NoConfiguration::NoConfiguration() = default;
NoConfiguration::~NoConfiguration() = default;
// Drops the observer and never sends a value, so code under test runs as if no configuration had
// arrived.
engine::rx::Disposable NoConfiguration::SubscribeObserver(engine::rx::ObserverPtr<Ptr>) {
  return engine::rx::Disposable::Empty();
}

Dictionary::Dictionary() = default;
Dictionary::~Dictionary() = default;
// Both bounds are inclusive: a five-letter word passes 3 to 5. Length is counted in bytes and the
// match is exact, so tests should store plain ASCII words in the case the board asks for.
bool Dictionary::HasWordWithCurrentLocale(std::string_view word, int32_t minLength, int32_t maxLength) {
  const auto n = static_cast<int32_t>(word.size());
  return n >= minLength && n <= maxLength && words.count(std::string(word));
}

DebugValues::DebugValues()
    : autoplay{DebugOptions::AutomaticPlayConfig{}}, topDown{DebugOptions::TopDownPlay{true}} {}
DebugValues::~DebugValues() = default;
const engine::rx::IReadOnlyReactiveProperty<DebugOptions::AutomaticPlayConfig>& DebugValues::AutoplayConfig() const {
  return autoplay;
}
const engine::rx::IReadOnlyReactiveProperty<DebugOptions::TopDownPlay>& DebugValues::TopDown() const { return topDown; }

TimedDaily::TimedDaily() = default;
TimedDaily::~TimedDaily() = default;
// No time-out is ever reported; a daily level in this bed does not end that way.
engine::rx::Disposable TimedDaily::SubscribeObserver(engine::rx::ObserverPtr<DailyPuzzle::DailyPuzzleEndedFromTimeOut>) {
  return engine::rx::Disposable::Empty();
}

// Keeps a reference to the loop, which must therefore outlive the chest.
Chest::Chest(engine::core::FrameLoop& loop) : loop(loop) {}
Chest::~Chest() = default;
void Chest::CollectCoins(const std::vector<TreasureChest::CoinToCollect>& coins) {
  handOvers.push_back(coins);
  // The hand-over is recorded at once, but its completion goes through the loop, so a caller is
  // not called back while still inside CollectCoins. The chest must still exist when the posted
  // call runs.
  loop.Post([this] { complete.OnNext({}); });
}
engine::rx::Observable<TreasureChest::TreasureChestTooltipOpened> Chest::TooltipOpened() const {
  return opened.AsObservable();
}
engine::rx::Observable<TreasureChest::TreasureChestTooltipClosed> Chest::TooltipClosed() const {
  return closed.AsObservable();
}
// Answers true once for each time the flag is set, then clears it. The tip counts as open until
// the test calls CloseTip, so a test can look at the board in between.
bool Chest::TryToDisplayTutorialBeforeCollect() {
  if (!tipBeforeCollect) return false;
  tipBeforeCollect = false;
  tipsShown++;
  return true;
}
void Chest::CloseTip() { closed.OnNext({}); }
engine::rx::Disposable Chest::SubscribeObserver(
    engine::rx::ObserverPtr<TreasureChest::TreasureChestsCollectCoinsAnimationComplete> observer) {
  return complete.SubscribeObserver(std::move(observer));
}

TapButton::TapButton() = default;
TapButton::~TapButton() = default;
engine::rx::Observable<engine::rx::Unit> TapButton::OnClickAsObservable() { return clicks.AsObservable(); }
// Shares its subject with OnClickAsObservable, so one emitted click reaches the listeners of both
// streams.
engine::rx::Observable<engine::rx::Unit> TapButton::OnClickStartedAsObservable() { return clicks.AsObservable(); }
// Finishes at once without waiting for a click or looking at the token.
engine::tasks::Task<> TapButton::OnClickAsync(engine::tasks::CancellationToken) { co_return; }

// The parameter hides the member of the same name: inside the parentheses `real` is the argument,
// outside them the member.
FlakyIo::FlakyIo(std::shared_ptr<Common::IO::IIoService> real) : real(std::move(real)) {}
FlakyIo::~FlakyIo() = default;
Common::IO::IoVoidResult FlakyIo::SafeDeleteFile(const std::filesystem::path& path) { return real->SafeDeleteFile(path); }
Common::IO::IoValueResult<std::string> FlakyIo::SafeReadText(const std::filesystem::path& path, bool encrypted) {
  return real->SafeReadText(path, encrypted);
}
// While diskFull is set the write never reaches the real service, so an earlier file keeps its
// contents. Reads, deletes and copies go on working, which lets a test look at what a failed save
// left behind.
Common::IO::IoVoidResult FlakyIo::SafeWriteText(const std::filesystem::path& path, std::string_view text, bool encrypted) {
  if (diskFull) {
    // The failure is returned inside the result and not thrown, so callers meet it on their
    // ordinary error path. The 28 is the Linux error number that belongs to the text.
    return Common::IO::IoVoidResult::Err(std::make_exception_ptr(Common::IO::IoException(
        engine::io::IoError{engine::io::IoErrorKind::NoSpace, "write '" + path.string() + "': No space left on device", 28})));
  }
  return real->SafeWriteText(path, text, encrypted);
}
Common::IO::IoVoidResult FlakyIo::SafeCopyFileIfPresent(const std::filesystem::path& from,
                                                        const std::filesystem::path& to, bool logMissing,
                                                        bool logOther, bool overWrite) {
  return real->SafeCopyFileIfPresent(from, to, logMissing, logOther, overWrite);
}

Storage::Storage() = default;
Storage::~Storage() = default;

FixtureGrid::FixtureGrid() = default;
FixtureGrid::~FixtureGrid() = default;
void FixtureGrid::UpdateProgressOfStarGainFromBonusWord(DataOrientedLetterSolverScript& board) {
  // With starsPerDialStep at 0 the count stays put and the parts wrapped around this grid write no
  // save; any positive value makes a call count as a star won.
  board.MutableLevel().currentGridStarsGainFromBonusWords += starsPerDialStep;
}
// Only counts the call and moves no letter, so the layout a test compares stays the one it passed
// in.
void FixtureGrid::RegenerateWithoutRestart(DataOrientedLetterSolverScript&) { ++relaid; }

// Builds the grid from the rows and placements that Start has set and from the level's words, with
// no search and no waiting. All of it happens within this one call, which makes the layout the
// same on each run. `laidOut` tells a test whether a grid was built or restored.
void FixtureGrid::ContinueGridGeneration(DataOrientedLetterSolverScript& board) {
  auto& level = board.MutableLevel();
  auto& grid = board.MutableGrid();
  auto& play = board.MutablePlay();
  const auto& refs = board.Refs();
  ++laidOut;
  auto& scene = board.GetScene();
  // The objects go before the lists are cleared, because the lists are how the old letters are
  // found; clearing first would leave them standing in the scene.
  for (auto& ref : grid.chars) {
    if (auto* c = ref.Get()) scene.Destroy(c->GetGameObject());
  }
  for (auto& line : grid.charsFound) {
    for (auto& ref : line) {
      if (auto* c = ref.Get()) scene.Destroy(c->GetGameObject());
    }
  }
  for (auto& mark : grid.wordFoundCompleteExposers) {
    if (auto* m = mark.Get()) scene.Destroy(*m);
  }
  grid.chars.clear();
  grid.charsFound.clear();
  grid.wordFoundCompleteExposers.clear();
  // Ends the subscriptions to the destroyed letters, so that they do not pile up from level to
  // level.
  consumed.Clear();

  const auto n = static_cast<int32_t>(level.managedWords.size());
  level.currentGridWords = level.managedWords;
  level.currentGridIds.clear();
  grid.words.clear();
  grid.wordsLength.clear();
  grid.wordsStartIndex.clear();
  grid.wordsUsedIndices.clear();
  for (int32_t i = 0; i < n; ++i) {
    const auto& w = level.managedWords[static_cast<size_t>(i)];
    // An id is simply the word's position, so ids, line numbers and indices into managedWords can
    // be used for one another in this grid.
    level.currentGridIds.push_back(i);
    // All words lie in one run of characters, cut by start and length: "CAT" and "HOUSE" give
    // "CATHOUSE" with starts 0 and 3 and lengths 3 and 5. The start must be taken before the
    // letters are appended.
    grid.wordsStartIndex.push_back(static_cast<int32_t>(grid.words.size()));
    grid.wordsLength.push_back(static_cast<int32_t>(w.size()));
    // Turns each byte into one unit, which is right for ASCII words only.
    for (char c : w) grid.words.push_back(static_cast<char16_t>(c));
    // Without placements each word gets a plain default that carries its own index. When a test
    // passes placements, it must pass one per word, in word order, because they are picked by word
    // index.
    grid.wordsUsedIndices.push_back(placements.empty() ? IdOrientationAndDirection{i, true, false, i, false}
                                                        : placements[static_cast<size_t>(i)]);
  }
  grid.actualHeight = grid.gridHeight = static_cast<int32_t>(rows.size());
  // The first row sets the width for all, so there must be at least one row and all rows must be
  // equally long.
  grid.actualWidth = grid.gridWidth = static_cast<int32_t>(rows.front().size());
  grid.letterRatio = 1;
  auto* container = refs.charsContainer.Get();
  grid.chars.assign(rows.size() * rows.front().size(), nullptr);
  for (int32_t y = 0; y < grid.actualHeight; ++y) {
    // Rows are written from the top down while y grows upwards. With three rows, y = 0 reads
    // rows[2].
    const auto& row = rows[static_cast<size_t>(grid.actualHeight - 1 - y)];
    for (int32_t x = 0; x < grid.actualWidth; ++x) {
      auto& object = engine::scene::Instantiate(*refs.letterTemplate, container->GetTransform());
      // Centres the cells on the container: a width of 4 puts them at -1.5, -0.5, 0.5 and 1.5, a
      // width of 3 at -1, 0 and 1.
      object.GetTransform().SetLocalPosition(
          {x - grid.actualWidth * 0.5f + 0.5f, y - grid.actualHeight * 0.5f + 0.5f, 0});
      auto& cell = *object.GetComponent<LetterExposer>();
      cell.x = x;
      cell.y = y;
      const char ch = row[static_cast<size_t>(x)];
      cell.hasCoin = ch == '$';
      // A coin belongs to no word, hence -1; each other cell gets 0 whichever word its letter is
      // part of.
      cell.wordId = ch == '$' ? -1 : 0;
      cell.text.Get()->SetText(ch == '.' ? std::string(" ") : std::string(1, ch));
      // A '.' still gets a cell, with a blank as its text and switched off, so the grid has no
      // gaps and Rows can turn it back into '.'.
      if (ch == '.') cell.SetState(LetterState::Deactivated);
      if (ch == '$') cell.RefreshVisualState(LetterState::Normal);
      // Makes the same connection that FoundLevelParts makes for a restored grid, so consumed
      // items are counted on either path.
      consumed.Add(cell.ConsumedItemStream().Subscribe([&board](const ConsumedItem&) {
        if (board.Play().incrementWaitingForConsumption) board.Play().incrementWaitingForConsumption();
      }));
      // Stored row by row from the bottom: with width 4, the cell at x = 2, y = 1 has index 6.
      // FoundBed::At uses the same formula, so the two must change together.
      grid.chars[static_cast<size_t>(x + y * grid.actualWidth)] = &cell;
    }
  }
  // One display line per word, its letters from column 0.
  auto* found = refs.charsFoundContainer.Get();
  grid.lineDic.clear();
  grid.columnDic.clear();
  for (int32_t i = 0; i < n; ++i) {
    const auto& w = level.managedWords[static_cast<size_t>(i)];
    auto& line = grid.charsFound.emplace_back();
    for (int32_t k = 0; k < static_cast<int32_t>(w.size()); ++k) {
      auto& object = engine::scene::Instantiate(*refs.letterTemplate, found->GetTransform());
      // Letters are half size and half a unit apart, so they sit edge to edge, and lines are 0.6
      // apart. The third letter of the third word lands at x = -2, y = 6.8.
      object.GetTransform().SetLocalPosition({k * 0.5f - 3.f, 8.f - i * 0.6f, 0});
      object.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
      auto& cell = *object.GetComponent<LetterExposer>();
      cell.x = k;
      cell.y = i;
      // Each line holds one word, so there are no gaps to add and the spaced column equals the
      // plain one.
      cell.xWithSpace = static_cast<float>(k);
      cell.wordId = i;
      cell.text.Get()->SetText(std::string(1, w[static_cast<size_t>(k)]));
      cell.SetState(LetterState::Uncovered);
      line.emplace_back(&cell);
    }
    // Keyed by the word itself: a word listed twice would leave only its later line here, so test
    // levels need distinct words.
    grid.lineDic[w] = i;
    grid.columnDic[w] = 0;
  }
  FoundWords::MakeCompletionMarks(board);
  play.nextSolvableWordsExposer.assign(level.managedWords.size(), {});
  play.nextSolvableWordsIds = level.currentGridIds;
  // Comes last, so that whoever waits for play to begin finds the lists, marks and ids complete.
  board.LetPlayBegin();
}

LevelConfiguration MakeLevel(int32_t index, std::vector<std::string> words, Common::LevelConfig::LevelType type) {
  // Counted in a statement of its own, because the words are moved away in the next one and the
  // order in which arguments are evaluated is not fixed.
  const auto count = static_cast<int32_t>(words.size());
  auto payload = std::make_shared<const LevelConfigData>("b1", index, count, 0, "Animals", "Pets", std::move(words), 0);
  // The id follows from the index, so 3 gives "L3", and the date is fixed, so a test does not
  // depend on the day it runs.
  return std::make_shared<Common::LevelConfig::LevelConfiguration<LevelConfigData>>(
      index, "L" + std::to_string(index), "cat", type, engine::core::DateTime(2026, 1, 1), 0, false, payload, false, 0,
      false);
}

FoundBed::FoundBed(FoundBedOptions options)
    : menus(std::make_shared<Menus>()),
      popups(std::make_shared<PopupQueue>()),
      loads(std::make_shared<LoadStream>()),
      dictionary(std::make_shared<Dictionary>()),
      debug(std::make_shared<DebugValues>()),
      timed(std::make_shared<TimedDaily>()),
      chest(std::make_shared<Chest>(bed.Loop())),
      storage(std::make_shared<Storage>()),
      analytics(std::make_shared<engine::sdk::RecordingAnalytics>(bed.Loop())),
      grid(std::make_shared<FixtureGrid>()) {
  // A test can pass its own file service to control what happens on disk; otherwise real files are
  // used.
  io = options.io ? options.io : std::make_shared<Common::IO::IoService>("FoundBedKey01234", "FoundBedIv012345");
  bed.Load(
      [this](engine::scene::SceneBuilder& b) {
        BoardSceneOptions scene;
        scene.makeButton = [](engine::scene::SceneBuilder& builder, engine::scene::GameObject& parent,
                              const std::string& name, const std::string& id) {
          auto& button = builder.Ui(name, parent).AddComponent<TapButton>();
          // Buttons without an id are created all the same but not bound in the container.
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
        c.Bind<::Localization::ILocalizationHelperService>().FromInstance(
            std::make_shared<::Localization::test_kit::RecordingLanguageService>());
        c.Bind<User::ConfigPaths>().FromInstance(std::make_shared<User::ConfigPaths>(bed.DataFolder()));
        c.Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
        c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens()));
        c.Bind<engine::core::FrameLoop>().FromInstance(Borrow(bed.Loop()));
        // One object stands behind the four timer interfaces, so what is changed through one of
        // them shows in the others.
        c.Bind<DailyPuzzle::IUsingTimedDailyPuzzle>().FromInstance(timed);
        c.Bind<DailyPuzzle::IDailyPuzzleTimerController>().FromInstance(timed);
        c.Bind<DailyPuzzle::IDailyPuzzleTimerPopupController>().FromInstance(timed);
        c.Bind<DailyPuzzle::IDailyPuzzleEndedFromTimeOutStream>().FromInstance(timed);
        c.BindInterfacesTo<TimeScaleService>().AsSingle().NonLazy();
        // Hands out the board already bound under its id as an initialisable too. The cast shares
        // that same object, so no second board comes into being.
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
          c.BindInterfacesTo<Missions::test_kit::LockedMissions>().AsSingle().NonLazy();
        }
        c.BindInterfacesTo<StandIns::NoInGameTips>().AsSingle().NonLazy();
        c.BindInterfacesTo<StandIns::NeverLeaveLevel>().AsSingle().NonLazy();
        if (levelReset) {
          // levelReset is a factory and receives the bed's popup queue, so the reset under test
          // and the board see the same popups.
          c.Bind<LevelReset::IWantToDeleteCurrentSaveDataStream>().FromInstance(levelReset(popups));
        } else {
          c.BindInterfacesTo<StandIns::NeverDeleteSave>().AsSingle().NonLazy();
        }
      });
  // Built from the inside out: the checkpoint, the found words that write to it, the level parts
  // around the grid and last the swipes. Reports of a full disk are only counted, for the test to
  // read.
  checkpoint = std::make_shared<LevelCheckpoint>(LevelCheckpoint::Dependencies{
      io, storage, analytics, [this] { ++diskFullReports; }, nullptr, nullptr, {}});
  found = std::make_shared<FoundWords>(FoundWords::Dependencies{checkpoint, nullptr, {}});
  // Gets the same checkpoint as the found words, so what is written in play is what the next start
  // reads. The two empty functions mean that a re-lay counts as finished at once and headers are
  // left alone.
  foundParts = std::make_shared<FoundLevelParts>(grid, FoundLevelParts::Dependencies{found, checkpoint, {}, {}});
  parts = std::make_shared<SwipeLevelParts>(
      foundParts, SwipePlay::Dependencies{dictionary, bed.Preferences(), {},
                                          [this](DataOrientedLetterSolverScript& board) {
                                            // Goes to foundParts and not to the fixture grid, so
                                            // that a re-lay asked for by the swipes is followed by
                                            // a save.
                                            foundParts->RegenerateWithoutRestart(board);
                                          },
                                          {}, {}, found, {}, {}, nullptr, nullptr});
  Board().SetLevelParts(parts);
  // The found-words display above the grid, as laid out in the game.
  if (auto* zone = Board().Refs().foundWordZone.Get()) {
    // The found words take the top fifth and the letters the lower three quarters, with a strip of
    // 5 percent between them that belongs to neither.
    zone->SetAnchorMin({0, 0.8f});
    zone->SetAnchorMax({1, 1});
  }
  if (auto* zone = Board().Refs().wordsZone.Get()) {
    zone->SetAnchorMin({0, 0});
    zone->SetAnchorMax({1, 0.75f});
  }
  // Subscribed before a test can push a level, so the first grid is recorded too.
  listening.Add(Board().Streams().GridGeneratedInfoSubject.Subscribe(
      [this](const GridGeneratedInfo& info) { generated.push_back(info); }));
  listening.Add(Board().Streams().endGameTriggerSubject.Subscribe(
      [this](const LevelConfiguration& level) { ended.push_back(level); }));
}

// The callbacks append to members of this object, so they are cut off here, before any member is
// destroyed.
FoundBed::~FoundBed() { listening.Dispose(); }

bool FoundBed::Start(const LevelConfiguration& level, std::vector<std::string> rows,
                     std::vector<IdOrientationAndDirection> placements) {
  // Rows and placements must be in place before the push, because laying out reads them. When the
  // level is restored from its checkpoint they go unused.
  grid->rows = std::move(rows);
  grid->placements = std::move(placements);
  loads->Push({level, {}});
  // Lets the pushed level be picked up first. Without this frame the wait could end at once on the
  // flag left by the level before.
  bed.RunFrames(1);
  // Gives false if play has not begun within the limit, so tests should check the result before
  // touching the grid.
  return bed.RunUntil([&] { return !Board().Play().loadingNextLevel; }, 2000);
}
// Does no range check: x and y must lie inside the grid.
LetterExposer* FoundBed::At(int32_t x, int32_t y) {
  auto& b = Board();
  return b.Grid().chars[static_cast<size_t>(x + y * b.Grid().actualWidth)].Get();
}
std::vector<std::string> FoundBed::Rows() {
  auto& b = Board();
  std::vector<std::string> out;
  // Goes from the top row down, the form Start takes, so the result can be compared directly with
  // the rows passed in.
  for (int32_t y = b.Grid().actualHeight - 1; y >= 0; --y) {
    std::string row;
    for (int32_t x = 0; x < b.Grid().actualWidth; ++x) {
      auto* cell = At(x, y);
      // The switched-off state is tested first, so a coin's cell that is no longer active reads as
      // '.' and not as '$'. Expects a cell at each place.
      row += cell->State() == LetterState::Deactivated ? std::string(".")
             : cell->hasCoin                           ? std::string("$")
                                                       : cell->text.Get()->GetText();
    }
    out.push_back(row);
  }
  return out;
}
bool FoundBed::Settle(int maxFrames) {
  // Both conditions are needed: a grid can be at rest while a coin still waits to be collected,
  // and collecting it sets things moving again.
  return bed.RunUntil([&] { return SwipePlay::GridAtRest(Board()) && !FoundWords::CheckIfAtLeastOneCoinIsReadyToBeCollected(Board()); },
                      maxFrames);
}

}  // namespace Lettora::Scripts::Runtime::Proto::foundkit
