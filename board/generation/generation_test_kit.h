#pragma once
/// Tests only: the board on its real scene objects with the grid building
/// plugged in; the menu settled in game, no popup, the configuration from
/// the built-in table, every other neighbour a stand-in.

#include "board/generation/generation_level_parts.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/config_values/built_in_values.h"
#include "board/scene/board_scene.h"
#include "board/state/proto_installer.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"
#include "meta/progress/missions_progression_stand_in.h"

namespace Lettora::Scripts::Runtime::Proto::testkit {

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

class GameConfiguration final : public DataOrientedLetterSolverScript::GameConfigurationProperty {
 public:
  using Ptr = Common::LevelConfig::GameConfigurationPtr<LevelConfigData, CategoryConfigurationData>;
  const Ptr& Value() const override { return value; }
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Ptr> observer) override {
    observer->OnNext(value);
    return engine::rx::Disposable::Empty();
  }
  Ptr value;
};

class Dictionary final : public Board::ISwitchingWordsDictionaryService {
 public:
  bool TrySetCurrentLocale(const std::string&) override { return true; }
  bool HasWordWithCurrentLocale(std::string_view, int32_t, int32_t) override { return false; }
};

/// The built-in configuration values; a test may change one.
class BuiltInConfig final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  BuiltInConfig() {
    for (const auto& row : DefaultConfig::BuiltInConfigValues()) {
      if (auto* s = std::get_if<std::string_view>(&row.value)) strings[std::string(row.key)] = std::string(*s);
      if (auto* i = std::get_if<int32_t>(&row.value)) ints[std::string(row.key)] = *i;
    }
  }
  std::string GetStringValue(std::string_view key) const override { return strings.at(std::string(key)); }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view key) const override { return strings.count(std::string(key)) != 0; }
  bool HasIntValue(std::string_view key) const override { return ints.count(std::string(key)) != 0; }
  int32_t GetIntValue(std::string_view key) const override { return ints.at(std::string(key)); }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }
  std::map<std::string, std::string> strings;
  std::map<std::string, int32_t> ints;
};

inline LevelConfiguration MakeLevel(int32_t index, std::vector<std::string> words, int32_t treasure = 0,
                             Common::LevelConfig::LevelType type = Common::LevelConfig::LevelType::Classic) {
  const auto count = static_cast<int32_t>(words.size());
  auto payload =
      std::make_shared<const LevelConfigData>("b1", index, count, 0, "Animals", "Pets", std::move(words), treasure);
  return std::make_shared<Common::LevelConfig::LevelConfiguration<LevelConfigData>>(
      index, "L" + std::to_string(index), "cat", type, engine::core::DateTime(2026, 1, 1), 0, false, payload, false, 0,
      false);
}

class TapButton final : public engine::scene::Behaviour, public Common::Component::Runtime::IButton {
 public:
  using Interfaces = engine::di::Interfaces<Common::Component::Runtime::IButton>;
  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override { return clicks.AsObservable(); }
  engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() override { return clicks.AsObservable(); }
  void SetInteractable(bool) override {}
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken) override { co_return; }
  engine::rx::Subject<engine::rx::Unit> clicks;
};

struct GenerationBed {
  engine::testing::TestBed bed;
  std::shared_ptr<Menus> menus = std::make_shared<Menus>();
  std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
  std::shared_ptr<LoadStream> loads = std::make_shared<LoadStream>();
  std::shared_ptr<BuiltInConfig> config = std::make_shared<BuiltInConfig>();
  BoardSceneObjects objects;
  std::shared_ptr<GenerationLevelParts> parts;
  std::vector<GridGeneratedInfo> generated;
  engine::rx::CompositeDisposable listening;

  GenerationBed() {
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
          c.Bind<Localization::ILocalizationHelperService>().FromInstance(
              std::make_shared<Localization::test_kit::RecordingLanguageService>());
          c.Bind<User::ConfigPaths>().FromInstance(std::make_shared<User::ConfigPaths>(bed.DataFolder()));
          c.Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
          c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens()));
          c.Bind<engine::core::FrameLoop>().FromInstance(Borrow(bed.Loop()));
          c.Install<ProtoInstaller>();
          c.Install<BoardStandInsInstaller>();
          c.BindInterfacesTo<StandIns::NeverDeleteSave>().AsSingle().NonLazy();
          c.BindInterfacesTo<Missions::NoMissions>().AsSingle();
        });
    parts = std::make_shared<GenerationLevelParts>(
        GenerationLevelParts::Dependencies{config, bed.Preferences(), [] { return std::string("en_US"); }});
    Board().SetLevelParts(parts);
    listening.Add(Board().Streams().GridGeneratedInfoSubject.Subscribe(
        [this](const GridGeneratedInfo& info) { generated.push_back(info); }));
  }
  ~GenerationBed() { listening.Dispose(); }

  DataOrientedLetterSolverScript& Board() { return *objects.board; }

  /// Makes the words zone `ratio` times as high as wide.
  void SetWordsZoneRatio(float ratio) {
    auto* zone = Board().wordsZone.Get();
    const auto rect = zone->Rect();
    if (rect.height >= ratio * rect.width) {
      zone->SetSizeDelta({0, ratio * rect.width - rect.height});
    } else {
      zone->SetSizeDelta({rect.height / ratio - rect.width, 0});
    }
  }
  bool Play(const LevelConfiguration& level) {
    loads->Push({level, {}});
    bed.RunFrames(1);
    return bed.RunUntil([&] { return !Board().loadingNextLevel && !parts->IsGenerating(); }, 20000,
                        std::chrono::microseconds(50));
  }
  std::string GridText() {
    std::string out;
    for (auto& cell : Board().chars) out += cell.Get()->text.Get()->GetText();
    return out;
  }
};

}  // namespace Lettora::Scripts::Runtime::Proto::testkit
