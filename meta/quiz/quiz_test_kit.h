/*
 * Stands in for the quiz's surroundings in tests, with everything held in memory. Questions
 * answers as the quiz library, IntValues as the configuration values, and
 * GameConfigurationProperty publishes the configurations that ConfigurationOf builds. A test
 * changes the public entries and values directly, but a configuration through Set, as only that
 * notifies the observers.
 */
#pragma once
/// Test kit of the quiz, for both games' tests: questions numbered from 1,
/// the integer configuration values the quiz reads, and a game configuration
/// property of a language over the game's level types. For tests only.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "meta/quiz/quiz_services.h"
#include "platform/config/config_values.h"
#include "platform/config/game_configuration.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/config/test_payloads.h"
#include "shared/levels/level_flow_models.h"

namespace Quiz::Runtime::testkit {

// Question(2) carries "q2" and "category2"; apart from the text, the other values are the same for
// every index, so tests can tell questions apart by number.
inline ::Quiz::Runtime::QuizEntry Question(int32_t index, std::string question = "The {0}.") {
  return {index, "q" + std::to_string(index), "category" + std::to_string(index), std::move(question), "", 1, {"a", "b", "c"}};
}

/// Questions 1 to `count`, or those given.
class Questions final : public ::Quiz::Runtime::IQuizService {
 public:
  // A count of 0 or below leaves the list empty, which is also how a test starts before it fills
  // entries by hand.
  explicit Questions(int32_t count = 0) {
    for (int32_t i = 1; i <= count; ++i) entries.push_back(Question(i));
  }
  int32_t NumberOfEntries() const override { return static_cast<int32_t>(entries.size()); }
  // Searches by Index and not by position, so entries may have gaps or any order; of two with the
  // same Index the first wins.
  Common::Optional<::Quiz::Runtime::QuizEntry> GetQuizEntry(int32_t id) const override {
    for (const auto& entry : entries) {
      if (entry.Index == id) return Common::Optionals::Of(entry);
    }
    return Common::Optionals::Empty<::Quiz::Runtime::QuizEntry>();
  }
  std::vector<::Quiz::Runtime::QuizEntry> entries;
};

/// Integer values only; any other read is a test error.
class IntValues final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  std::string GetStringValue(std::string_view) const override { throw std::logic_error("not an integer value"); }
  // Long reads share the integer map, so one entry in values serves both.
  int64_t GetLongValue(std::string_view key) const override { return GetIntValue(key); }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return values.count(std::string(key)) > 0; }
  // A missing key throws std::out_of_range from at(), so code under test has to ask HasIntValue
  // first or the test fails.
  int32_t GetIntValue(std::string_view key) const override { return values.at(std::string(key)); }
  double GetDoubleValue(std::string_view) const override { throw std::logic_error("not an integer value"); }
  double GetFloatValue(std::string_view) const override { throw std::logic_error("not an integer value"); }
  bool GetBoolValue(std::string_view) const override { throw std::logic_error("not an integer value"); }
  /// Only the question count: every other value takes its built-in default.
  std::map<std::string, int32_t> values{{"quiz_question_count", 4}};
};

/// An empty game configuration of `language`.
template <class TLevelConfigData, class TCategoryData>
Common::LevelConfig::GameConfigurationPtr<TLevelConfigData, TCategoryData> ConfigurationOf(std::string language) {
  using GameConfig = Common::LevelConfig::GameConfiguration<TLevelConfigData, TCategoryData>;
  return std::make_shared<GameConfig>("1", std::vector<::Transitions::LevelConfigurationPtr<TLevelConfigData>>{},
                                      typename GameConfig::CategoryTable{},
                                      std::make_shared<Common::LevelConfig::test_kit::ScriptedVirtualLevels>(), std::move(language));
}

// Holds a null configuration until the first Set although HasValue is already true, so readers
// must test the pointer; QuizSaveController takes null as no language.
template <class TLevelConfigData, class TCategoryData>
class GameConfigurationProperty final
    : public Common::LevelConfig::IGameConfigurationReactiveProperty<TLevelConfigData, TCategoryData> {
 public:
  using GameConfigPtr = Common::LevelConfig::GameConfigurationPtr<TLevelConfigData, TCategoryData>;
  const GameConfigPtr& Value() const override { return value; }
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<GameConfigPtr> observer) override {
    // The current value goes out before the subscription, so a new observer gets it exactly once,
    // and it may be null. A Set made from inside this call does not reach that observer through
    // changes.
    observer->OnNext(value);
    return changes.SubscribeObserver(std::move(observer));
  }
  void Set(GameConfigPtr configuration) {
    // Stored before the notification, so an observer that reads Value() finds the new
    // configuration. Setting the same one again notifies again.
    value = std::move(configuration);
    changes.OnNext(value);
  }

 private:
  GameConfigPtr value;
  engine::rx::Subject<GameConfigPtr> changes;
};

}  // namespace Quiz::Runtime::testkit
