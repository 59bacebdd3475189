/*
 * Gives a test one object that builds the board, feeds it levels and records what the generation
 * reports. A test makes a GenerationBed, may change its config or the zone's ratio, and passes the
 * result of MakeLevel to Play. Play pushes the level through loads and runs frames until neither
 * the board nor the level parts are busy. The outcome is then read from generated, GridText or the
 * performance recorder. The container holds the same menus, popups and loads as the bed, so a test
 * steers the board through those members.
 */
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

#include "shared/config_values/built_in_values.h"
#include "board/scene/board_scene.h"
#include "board/testing/board_fakes.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"
#include "meta/progress/missions_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto::testkit {

using ::Popups::PopupTransitionState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;

using engine::testing::Borrow;

using ::Lettora::Scripts::Runtime::Proto::testing::Menus;
using ::Lettora::Scripts::Runtime::Proto::testing::PopupQueue;

using LoadStream = ::Transitions::testkit::PushStream<::Transitions::ILoadGameLevelStream<LevelConfigData, float>,
                                                    LoadedLevel>;

class GameConfiguration final : public DataOrientedLetterSolverScript::GameConfigurationProperty {
 public:
  using Ptr = Common::LevelConfig::GameConfigurationPtr<LevelConfigData, CategoryConfigurationData>;
  GameConfiguration();
  ~GameConfiguration() override;
  const Ptr& Value() const override { return value; }
  // True even before a test has set a value, so code that relies on this flag then gets a
  // default-constructed pointer.
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Ptr> observer) override;
  Ptr value;
};

class Dictionary final : public Board::ISwitchingWordsDictionaryService {
 public:
  Dictionary();
  ~Dictionary() override;
  bool TrySetCurrentLocale(const std::string&) override { return true; }
  // No word is ever found, although TrySetCurrentLocale accepts every locale.
  bool HasWordWithCurrentLocale(std::string_view, int32_t, int32_t) override { return false; }
};

/// The built-in configuration values; a test may change one.
class BuiltInConfig final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  BuiltInConfig();
  ~BuiltInConfig() override;
  std::string GetStringValue(std::string_view key) const override;
  // Like the double, float and bool getters, ignores the key and the maps: an entry in ints is not
  // converted, and a test cannot change the answer.
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view key) const override;
  bool HasIntValue(std::string_view key) const override;
  int32_t GetIntValue(std::string_view key) const override;
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }
  // Both maps are read afresh on each call, so an edit counts from the next lookup. They are
  // separate: a key present only here is still missing for GetIntValue.
  std::map<std::string, std::string> strings;
  std::map<std::string, int32_t> ints;
};

LevelConfiguration MakeLevel(int32_t index, std::vector<std::string> words, int32_t treasure = 0,
                             Common::LevelConfig::LevelType type = Common::LevelConfig::LevelType::Classic);

class TapButton final : public engine::scene::Behaviour, public Common::Component::Runtime::IButton {
 public:
  using Interfaces = engine::di::Interfaces<Common::Component::Runtime::IButton>;
  TapButton();
  ~TapButton() override;
  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override;
  engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() override;
  // Ignored, so a value pushed into clicks gets through even after the board has disabled the
  // button.
  void SetInteractable(bool) override {}
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken) override;
  engine::rx::Subject<engine::rx::Unit> clicks;
};

// Must stay where it was built: the subscription made in the constructor captures this, so a
// copied or moved bed would leave it pointing at the old one.
struct GenerationBed {
  engine::testing::TestBed bed;
  std::shared_ptr<Menus> menus;
  std::shared_ptr<PopupQueue> popups;
  std::shared_ptr<LoadStream> loads;
  std::shared_ptr<BuiltInConfig> config;
  std::shared_ptr<engine::sdk::RecordingPerformanceMonitoring> performance =
      std::make_shared<engine::sdk::RecordingPerformanceMonitoring>();
  BoardSceneObjects objects;
  std::shared_ptr<GenerationLevelParts> parts;
  // Grows with each notice and is not emptied by Play; after a second level it still holds the
  // first one's entries.
  std::vector<GridGeneratedInfo> generated;
  engine::rx::CompositeDisposable listening;

  GenerationBed();
  ~GenerationBed();

  DataOrientedLetterSolverScript& Board() { return *objects.board; }

  /// Makes the words zone `ratio` times as high as wide.
  void SetWordsZoneRatio(float ratio);
  // Passes on the result of RunUntil, so check it before reading the grid.
  bool Play(const LevelConfiguration& level);
  std::string GridText();
};

}  // namespace Lettora::Scripts::Runtime::Proto::testkit
