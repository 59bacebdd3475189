// Compiled once for every test target that uses the kit: the board's scene,
// its container and the stand-ins are built here, not in every test file.
#include "board/generation/generation_test_kit.h"

#include "board/state/board_stand_ins.h"
#include "board/state/proto_installer.h"

namespace Lettora::Scripts::Runtime::Proto::testkit {

GameConfiguration::GameConfiguration() = default;
GameConfiguration::~GameConfiguration() = default;
// Hands over the current value once, during the call, and does not keep the observer. A later
// change to the value therefore reaches nobody who has already subscribed, and the returned
// disposable has nothing to cancel.
engine::rx::Disposable GameConfiguration::SubscribeObserver(engine::rx::ObserverPtr<Ptr> observer) {
  observer->OnNext(value);
  return engine::rx::Disposable::Empty();
}

Dictionary::Dictionary() = default;
Dictionary::~Dictionary() = default;

// Takes only the text and int32 rows of the table; a row of another type lands in neither map. If
// a key occurs twice with the same type, the later row wins.
BuiltInConfig::BuiltInConfig() {
  for (const auto& row : DefaultConfig::BuiltInConfigValues()) {
    if (auto* s = std::get_if<std::string_view>(&row.value)) strings[std::string(row.key)] = std::string(*s);
    if (auto* i = std::get_if<int32_t>(&row.value)) ints[std::string(row.key)] = *i;
  }
}
BuiltInConfig::~BuiltInConfig() = default;
// Throws std::out_of_range for a key that is not in the map, so ask HasStringValue first.
// GetIntValue behaves the same way for ints.
std::string BuiltInConfig::GetStringValue(std::string_view key) const { return strings.at(std::string(key)); }
bool BuiltInConfig::HasStringValue(std::string_view key) const { return strings.count(std::string(key)) != 0; }
bool BuiltInConfig::HasIntValue(std::string_view key) const { return ints.count(std::string(key)) != 0; }
int32_t BuiltInConfig::GetIntValue(std::string_view key) const { return ints.at(std::string(key)); }

LevelConfiguration MakeLevel(int32_t index, std::vector<std::string> words, int32_t treasure,
                             Common::LevelConfig::LevelType type) {
  // Counted before the words are moved into the payload, because the vector's size can't be relied
  // on afterwards.
  const auto count = static_cast<int32_t>(words.size());
  auto payload =
      std::make_shared<const LevelConfigData>("b1", index, count, 0, "Animals", "Pets", std::move(words), treasure);
  return std::make_shared<Common::LevelConfig::LevelConfiguration<LevelConfigData>>(
      index, "L" + std::to_string(index), "cat", type, engine::core::DateTime(2026, 1, 1), 0, false, payload, false, 0,
      false);
}

TapButton::TapButton() = default;
TapButton::~TapButton() = default;
// Click and click-started share one subject, so a single value pushed into clicks reaches the
// subscribers of both streams.
engine::rx::Observable<engine::rx::Unit> TapButton::OnClickAsObservable() { return clicks.AsObservable(); }
engine::rx::Observable<engine::rx::Unit> TapButton::OnClickStartedAsObservable() { return clicks.AsObservable(); }
engine::tasks::Task<> TapButton::OnClickAsync(engine::tasks::CancellationToken) { co_return; }

// The doubles a test steers are made in the initializer list because the container callback given
// to Load binds these same pointers. Plugging in the level parts and subscribing come after Load,
// since both go through the board that the scene callback puts into objects.
GenerationBed::GenerationBed()
    : menus(std::make_shared<Menus>()),
      popups(std::make_shared<PopupQueue>()),
      loads(std::make_shared<LoadStream>()),
      config(std::make_shared<BuiltInConfig>()) {
  bed.Load(
      [this](engine::scene::SceneBuilder& b) {
        BoardSceneOptions options;
        options.makeButton = [](engine::scene::SceneBuilder& builder, engine::scene::GameObject& parent,
                                const std::string& name, const std::string& id) {
          auto& button = builder.Ui(name, parent).AddComponent<TapButton>();
          if (!id.empty()) builder.Bind(id, button);
          return button.Shared<TapButton>();
        };
        objects = BuildBoardObjects(b, options);
      },
      [this](engine::di::Container& c) {
        c.Bind<::Transitions::ICurrentMenuStateController>().FromInstance(menus);
        c.Bind<::Popups::IPopupController<GamePopup>>().FromInstance(popups);
        c.Bind<::Transitions::ILoadGameLevelStream<LevelConfigData, float>>().FromInstance(loads);
        c.Bind<DataOrientedLetterSolverScript::GameConfigurationProperty>().FromInstance(
            std::make_shared<GameConfiguration>());
        c.Bind<Board::ISwitchingWordsDictionaryService>().FromInstance(std::make_shared<Dictionary>());
        c.Bind<::Localization::ILocalizationHelperService>().FromInstance(
            std::make_shared<::Localization::test_kit::RecordingLanguageService>());
        c.Bind<User::ConfigPaths>().FromInstance(std::make_shared<User::ConfigPaths>(bed.DataFolder()));
        c.Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
        c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens()));
        c.Bind<engine::core::FrameLoop>().FromInstance(Borrow(bed.Loop()));
        c.Install<ProtoInstaller>();
        c.Install<BoardStandInsInstaller>();
        c.BindInterfacesTo<StandIns::TreasureChestWithoutAnimation>().AsSingle().NonLazy();
        c.BindInterfacesTo<StandIns::NeverLeaveLevel>().AsSingle().NonLazy();
        c.BindInterfacesTo<StandIns::TimedDailyPuzzleOff>().AsSingle().NonLazy();
        c.BindInterfacesTo<StandIns::NeverDeleteSave>().AsSingle().NonLazy();
        c.BindInterfacesTo<StandIns::NoRewardAnimation>().AsSingle().NonLazy();
        c.BindInterfacesTo<StandIns::NoActiveDiscounts>().AsSingle().NonLazy();
        c.BindInterfacesTo<Missions::test_kit::LockedMissions>().AsSingle();
      });
  // Shares config and performance with the bed, so a test can alter the one and read the other
  // through its own members.
  parts = std::make_shared<GenerationLevelParts>(
      GenerationLevelParts::Dependencies{config, bed.Preferences(), [] { return std::string("en_US"); }, performance});
  Board().SetLevelParts(parts);
  listening.Add(Board().Streams().GridGeneratedInfoSubject.Subscribe(
      [this](const GridGeneratedInfo& info) { generated.push_back(info); }));
}

// Ends the subscription before any member is destroyed, because its callback writes to generated
// through this.
GenerationBed::~GenerationBed() { listening.Dispose(); }

// Changes one side and leaves the other. At 100 wide and 300 high, ratio 2 gives the height a
// delta of 200 - 300 = -100; at 400 wide and 200 high, ratio 1 gives the width 200 / 1 - 400 =
// -200. Neither sum can ask for a larger zone.
void GenerationBed::SetWordsZoneRatio(float ratio) {
  auto* zone = Board().Refs().wordsZone.Get();
  const auto rect = zone->Rect();
  if (rect.height >= ratio * rect.width) {
    zone->SetSizeDelta({0, ratio * rect.width - rect.height});
  } else {
    zone->SetSizeDelta({rect.height / ratio - rect.width, 0});
  }
}
bool GenerationBed::Play(const LevelConfiguration& level) {
  loads->Push({level, {}});
  // Gives the board a frame to take up the pushed level; without it the condition below could find
  // everything still idle and report success before the load had begun.
  bed.RunFrames(1);
  return bed.RunUntil([&] { return !Board().Play().loadingNextLevel && !parts->IsGenerating(); }, 20000,
                      std::chrono::microseconds(50));
}
std::string GenerationBed::GridText() {
  std::string out;
  // Joins the cells in the order of chars with no separator between rows, so a test has to cut the
  // text by the grid's width itself.
  for (auto& cell : Board().Grid().chars) out += cell.Get()->text.Get()->GetText();
  return out;
}

}  // namespace Lettora::Scripts::Runtime::Proto::testkit
