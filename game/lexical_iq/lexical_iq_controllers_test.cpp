/*
 * Drives the lexical IQ controllers with hand-pushed events and checks the stored text, the
 * published values, the bests, the marks, the eligibility and the home block. LexicalIQBed wires
 * five real controllers to one in-memory preference store. A test that uses it follows a fixed
 * order: seed preferences or swap a fake, call Start, push ready, then play levels and run frames
 * so that the curve read can finish. Play moves the clock by hand, which makes durations exact.
 * The threshold and eligibility tests do without the bed.
 */
#include "game/lexical_iq/lexical_iq_controllers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "platform/testing/platform_test_kit.h"
#include "engine/rx/subject.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"
#include "engine/scene/canvas.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_context.h"
#include "game/lexical_iq/splash_menu_lexical_iq_block.h"

namespace {

using namespace Lettora::Scripts::Runtime::LexicalIQ;
using Lettora::Scripts::Runtime::Levels::LevelConfigData;
using Lettora::Scripts::Runtime::Proto::MoveStatusType;
using Lettora::Scripts::Runtime::Proto::UserPlayOccurredInfo;

// Turns a stream interface into one the test can fire by hand, taking the event type from the
// interface itself. A subject keeps no past values, so an event pushed before the controllers have
// subscribed is lost; that is why Start comes before the ready event.
template <class I, class T = typename I::ValueType>
class IqPush final : public I {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  void Push(const T& value) { subject.OnNext(value); }
  engine::rx::Subject<T> subject;
};

using Loads = ::Transitions::ILoadGameLevelStream<LevelConfigData, float>;
using Ends = ::Transitions::IGameCompletedStream<LevelConfigData, float>;
using Level = std::shared_ptr<Common::LevelConfig::ILevelConfiguration<LevelConfigData>>;

// Index and type are what tell one level from another here; the rest is filler. The parsed level
// data keeps index 1 whatever index is passed in.
Level IqLevel(int32_t index, Common::LevelConfig::LevelType type = Common::LevelConfig::LevelType::Classic) {
  return std::make_shared<Common::LevelConfig::LevelConfiguration<LevelConfigData>>(
      index, "L" + std::to_string(index), "cat", type, engine::core::DateTime(2026, 1, 1), 0, false,
      std::make_shared<const LevelConfigData>(nlohmann::json::parse(
          R"({"batch":"b","index":1,"nbWords":1,"nbLetters":3,"theme":"t","subTheme":"s","words":["CAT"],"treasureAmount":0})")
                                                      .get<LevelConfigData>()),
      false, 0, false);
}

// The recorded values, the curves, the statistics, the bests and the threshold over one preference store.
struct LexicalIQBed {
  // Must stay the first member: the initialisers below take clocks, preferences and the loop from
  // it, and members are built in declaration order. It is also destroyed last, after everything
  // that uses those.
  engine::testing::TestBed bed;
  std::shared_ptr<IqPush<LocalizationReady>> ready = std::make_shared<IqPush<LocalizationReady>>();
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(), std::make_shared<::Localization::test_kit::GameLanguages>(),
      bed.SharedClocks());
  // A separate instance from the one given to the localisation manager above, so a change to one
  // leaves the other as it was.
  std::shared_ptr<::Localization::test_kit::GameLanguages> languages = std::make_shared<::Localization::test_kit::GameLanguages>();
  std::shared_ptr<IqPush<Loads>> loads = std::make_shared<IqPush<Loads>>();
  std::shared_ptr<IqPush<Ends>> ends = std::make_shared<IqPush<Ends>>();
  std::shared_ptr<IqPush<Common::IObservable<UserPlayOccurredInfo>>> moves = std::make_shared<IqPush<Common::IObservable<UserPlayOccurredInfo>>>();
  std::shared_ptr<engine::io::MemoryPreferences> preferences = bed.Preferences();
  std::shared_ptr<PlatformTestKit::FrameAssetLoader> assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
  std::shared_ptr<LexicalIQCurrentUserRecordedValuesHistoryController> records;
  std::shared_ptr<LexicalIQCurveValueController> curves;
  std::shared_ptr<LexicalIQCurrentIQStatisticsValuesController> statistics;
  std::shared_ptr<LexicalIQAllTimeBestLexicalIQController> bestIQ;
  std::shared_ptr<LexicalIQAllTimeBestBrainActivityController> bestBrain;
  std::vector<LexicalIQStatisticsValues> published;
  engine::rx::Disposable listening;

  LexicalIQBed() {
    localization->LoadFromString("en_US", "Key,en_US\nHello,Hello\n");
    assets->PutJson(LexicalIQCurveValueController::CurveAssetKey("en_US"),
                    nlohmann::json::parse(R"({"dCoef":{"k":1,"j":1},"vpCoef":{"k":1,"j":1},"bwCoef":{"k":1,"j":1},"egCoef":{"k":1,"j":1}})"));
  }
  // Builds the controllers here and not in the constructor, so that a test can first seed
  // preferences or replace a fake. The pointers are copied at this moment; swapping assets
  // afterwards would not reach the curve controller.
  void Start() {
    records = std::make_shared<LexicalIQCurrentUserRecordedValuesHistoryController>(ready, localization, languages, loads, ends,
                                                                                     moves, preferences, bed.SharedClocks());
    curves = std::make_shared<LexicalIQCurveValueController>(localization, ready, assets, languages);
    statistics = std::make_shared<LexicalIQCurrentIQStatisticsValuesController>(records, curves, bed.SharedClocks());
    bestIQ = std::make_shared<LexicalIQAllTimeBestLexicalIQController>(ready, localization, languages, preferences, statistics);
    bestBrain = std::make_shared<LexicalIQAllTimeBestBrainActivityController>(ready, localization, languages, preferences, statistics);
    for (Common::AbstractController* c : Controllers()) c->Initialize();
    // The property hands over its current, still empty value on subscription; the filter keeps it
    // out of published, so its size counts real publications.
    listening = statistics->Statistics().Subscribe([this](const LexicalIQStatisticsValues& v) {
      if (v.Initialized) published.push_back(v);
    });
  }
  // The pointers are null until Start has run, hence the check of records in the destructor. The
  // order puts the sources before the controllers that read them.
  std::vector<Common::AbstractController*> Controllers() {
    return {records.get(), curves.get(), statistics.get(), bestIQ.get(), bestBrain.get()};
  }
  // The listener goes first because its callback writes into this object. The controllers are then
  // disposed while the streams and the preference store they use still exist.
  ~LexicalIQBed() {
    listening.Dispose();
    if (records)
      for (Common::AbstractController* c : Controllers()) c->Dispose();
  }
  // Plays one level from load to end. The clock moves after the load has been pushed, so the level
  // lasts ms by its start stamp. With end false the level is left unfinished and nothing is
  // recorded for it yet.
  void Play(const Level& level, int validPlays, int bonusWords, int64_t ms, bool end = true) {
    loads->Push({level, {}});
    auto move = [this](MoveStatusType status) {
      UserPlayOccurredInfo info;
      info.MoveStatus = status;
      moves->Push(info);
    };
    for (int i = 0; i < validPlays; ++i) move(MoveStatusType::ValidPlay);
    for (int i = 0; i < bonusWords; ++i) move(MoveStatusType::BonusWord);
    // Pushes one of each status that must not count, so that a controller counting them would
    // break the exact sums expected by the tests.
    for (MoveStatusType ignored : {MoveStatusType::WrongWord, MoveStatusType::AlreadyPlayed, MoveStatusType::BonusWordAlreadyPlayed})
      move(ignored);
    bed.SystemClock().AdvanceMs(ms);
    if (end) ends->Push({::User::UserLevelStatus::WinPerfect, level, 1.0f, 1});
  }
  // The key is spelled out instead of taken from HistoryKey, so a change to the stored name fails
  // the tests.
  std::string History() const { return preferences->GetString("LexicalIQRecordedValuesHistory_en_US"); }
  std::string Cumulative() const { return preferences->GetString("LexicalIQRecordedValuesCumulative_en_US"); }
};

TEST(LexicalIQRecordedValues, AFirstStartStoresAnEmptyHistoryAndZeros) {
  LexicalIQBed s;
  s.Start();
  s.ready->Push({});
  // Compares the raw text, so a renamed field or another number format is noticed as well as a
  // wrong value.
  EXPECT_EQ(s.History(), R"({"recordedValues":[]})");
  EXPECT_EQ(s.Cumulative(), R"({"recordedValue":{"d":0.0,"vp":0.0,"bw":0.0,"ge":0.0,"rd":0}})");
}

TEST(LexicalIQRecordedValues, LevelsOfOneDayAddUpInOneRecordAndTheCumulative) {
  LexicalIQBed s;
  s.Start();
  s.ready->Push({});
  s.Play(IqLevel(1), 10, 2, 60500);
  s.Play(IqLevel(2), 8, 0, 30000);
  const auto history = ReadHistory(s.History());
  ASSERT_EQ(history.recordedValues.size(), 1u);
  const auto& today = history.recordedValues[0];
  // 60500 ms and 30000 ms make 90.5 s, valid plays 10 + 8 = 18, bonus words 2 + 0 = 2, and ge
  // rises by one per level. These floats are exact, so no tolerance is needed.
  EXPECT_EQ(today.d, 90.5f);
  EXPECT_EQ(today.vp, 18.0f);
  EXPECT_EQ(today.bw, 2.0f);
  EXPECT_EQ(today.ge, 2.0f);
  // Equality to the tick holds because the clock has not moved since the second level ended.
  EXPECT_EQ(today.rd, engine::core::DateTime::FromUnixMs(s.bed.Clocks().LocalNowMs(), engine::core::DateTimeKind::Local).Ticks());
  EXPECT_EQ(ReadCumulative(s.Cumulative()).recordedValue, today);

  // The same level again without another load in between: its second end records nothing.
  s.Play(IqLevel(2), 5, 5, 1000);
  // Level 2 was also the last one loaded, so its repeated load opens no new measure and ge stays 2
  // instead of becoming 3.
  EXPECT_EQ(ReadHistory(s.History()).recordedValues[0].ge, 2.0f);
}

TEST(LexicalIQRecordedValues, ALevelLoadedAgainKeepsItsStartTime) {
  LexicalIQBed s;
  s.Start();
  s.ready->Push({});
  s.Play(IqLevel(3), 1, 0, 20000, false);  // left for the home screen
  s.Play(IqLevel(3), 1, 0, 5000);
  // The start stamp of the first load is kept, so the span is 20000 + 5000 ms = 25.0 s, and the
  // valid plays of both visits add up to 2.
  EXPECT_EQ(ReadHistory(s.History()).recordedValues.at(0).d, 25.0f);
  EXPECT_EQ(ReadHistory(s.History()).recordedValues.at(0).vp, 2.0f);
}

TEST(LexicalIQRecordedValues, OldDaysAreDroppedAtStartAndADamagedTextIsKeptAside) {
  LexicalIQBed s;
  const int64_t now = engine::core::DateTime::FromUnixMs(s.bed.Clocks().LocalNowMs(), engine::core::DateTimeKind::Local).Ticks();
  LexicalIQCurrentUserRecordedValuesHistory stored;
  // The fields are d, vp, bw, ge and rd in that order. The first record lies exactly one day back
  // and must go; the second carries the current tick and must stay.
  stored.recordedValues = {{5, 1, 1, 1, now - engine::core::kTicksPerDay}, {7, 2, 0, 1, now}};
  s.preferences->SetString("LexicalIQRecordedValuesHistory_en_US", WriteHistory(stored));
  s.Start();
  s.ready->Push({});
  EXPECT_EQ(ReadHistory(s.History()).recordedValues.size(), 1u);
  EXPECT_EQ(ReadCumulative(s.Cumulative()).recordedValue.d, 7.0f) << "a missing cumulative is rebuilt from the history";

  LexicalIQBed damaged;
  damaged.preferences->SetString("LexicalIQRecordedValuesHistory_en_US", "{broken");
  damaged.Start();
  // Opened after Start and before the ready event, because the damaged text is read when the
  // language becomes known.
  engine::core::ScopedLogCapture log;
  damaged.ready->Push({});
  EXPECT_EQ(damaged.History(), R"({"recordedValues":[]})");
  EXPECT_EQ(damaged.preferences->GetString("LexicalIQRecordedValuesHistory_en_US.bak"), "{broken");
  EXPECT_TRUE(log->Contains("#LexicalIQ# Error loading Lexical IQ Current User History : "));
}

TEST(LexicalIQStatistics, NothingIsPublishedBeforeTheCurvesThenOnePerFinishedLevel) {
  LexicalIQBed s;
  s.Start();
  s.ready->Push({});
  s.Play(IqLevel(1), 2, 1, 10000);
  EXPECT_TRUE(s.published.empty()) << "the curve file is still being read";
  s.bed.RunFrames(3);
  ASSERT_EQ(s.published.size(), 1u);
  EXPECT_EQ(s.published[0].CumulativeRangeLexicalAgility, 1.0f) << "the first value already holds that level";
  // Vocabulary here equals valid plays plus bonus words: 2 + 1 = 3 after the first level, and 3 +
  // 4 + 0 = 7 after the second.
  EXPECT_EQ(s.published[0].TodayVocabulary, 3.0f);
  s.Play(IqLevel(2), 4, 0, 10000);
  ASSERT_EQ(s.published.size(), 2u);
  EXPECT_EQ(s.published[1].TodayVocabulary, 7.0f);
  EXPECT_EQ(s.published[1].TodayLexicalAgility, 2.0f);
}

TEST(LexicalIQStatistics, AMissingCurveFileIsLoggedAndNothingIsPublished) {
  LexicalIQBed s;
  // This loader holds no curve file. It has to replace the bed's own before Start, which hands the
  // pointer on.
  s.assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(s.bed.Loop());
  s.Start();
  engine::core::ScopedLogCapture log;
  s.ready->Push({});
  s.bed.RunFrames(3);
  EXPECT_TRUE(log->Contains("#LexicalIQ# LOCAL EXCEPTION : "));
  s.Play(IqLevel(1), 2, 1, 10000);
  EXPECT_TRUE(s.published.empty());
}

TEST(LexicalIQBests, TheStoredBestOnlyRises) {
  {
    LexicalIQBed first;
    first.Start();
    first.ready->Push({});
    first.bed.RunFrames(3);
    EXPECT_EQ(first.preferences->GetFloat("LexicalIQAllTimeBestLexicalIQ_en_US"), 80.0f) << "no play at all is 80";
    EXPECT_EQ(first.bestIQ->Best().Value(), (AllTimeBestValue{80.0f, true}));
  }
  LexicalIQBed s;
  s.preferences->SetFloat("LexicalIQAllTimeBestLexicalIQ_en_US", 120.0f);
  s.Start();
  // No key may appear before the language is known, since the key ends in it.
  EXPECT_TRUE(s.preferences->HasKey("LexicalIQAllTimeBestBrainActivity_en_US") == false);
  s.ready->Push({});
  // The dimension best meets the empty value first: 0 is stored and the property stays empty.
  EXPECT_EQ(s.preferences->GetFloat("LexicalIQAllTimeBestBrainActivity_en_US", -1.0f), 0.0f);
  EXPECT_EQ(s.bestBrain->Best().Value(), (AllTimeBestValue{0.0f, false}));
  s.bed.RunFrames(3);
  EXPECT_EQ(s.preferences->GetFloat("LexicalIQAllTimeBestLexicalIQ_en_US"), 120.0f);
  EXPECT_EQ(s.bestIQ->Best().Value(), (AllTimeBestValue{120.0f, true}));
  // The same computed 80 has opposite effects: it loses to the stored 120 but beats the 0 that
  // brain activity began with, which also sets Initialized.
  EXPECT_EQ(s.bestBrain->Best().Value(), (AllTimeBestValue{80.0f, true}));
}

TEST(LexicalIQThresholds, TheNextMarkIsTheFirstStrictlyAbove) {
  struct Case {
    float iq;
    float mark;
  };
  // 85 giving 115 shows that reaching a mark moves on to the next one, while 84.9 still gives 85.
  // 200 has no mark above it and falls back to the last.
  for (const Case& c : std::vector<Case>{{80, 85}, {84.9f, 85}, {85, 115}, {129.99f, 130}, {150, 200}, {200, 200}}) {
    const auto next = LexicalIQNextThresholdController::NextThresholdFor(c.iq);
    EXPECT_EQ(next.Value, c.mark) << c.iq;
    // The cast to int matters: to_string on a float would append six decimals, as in 115.000000.
    EXPECT_EQ(next.LocalizationKey, "LexicalIQ_Threshold_" + std::to_string(static_cast<int>(c.mark)));
    EXPECT_TRUE(next.Initialized);
  }
}

class IqValues final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  std::string GetStringValue(std::string_view) const override { return ""; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view) const override { return true; }
  // Answers 10 for the availability key and 0 for other keys, so a service reading the wrong key
  // would see a minimum of 0.
  int32_t GetIntValue(std::string_view key) const override { return key == "lexical_iq_availability_min_level" ? 10 : 0; }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }
};

TEST(LexicalIQEligibility, OfferedFromTheConfiguredLevelOnceTheValuesAreReady) {
  auto save = ::User::UserSaveData<float>::CreateDefault();
  save->MaxLevelIndexCompleted(9);
  // Holds the same save object that is changed below, so raising its level makes this property
  // emit nothing; the pushes on saves announce it.
  auto current = std::make_shared<engine::rx::ReactiveProperty<::User::CurrentUserSaveData<float>>>(::User::CurrentUserSaveData<float>{save});
  auto ready = std::make_shared<IqPush<LexicalIQEligibiltyService::ConfigReady>>();
  auto saves = std::make_shared<IqPush<LexicalIQEligibiltyService::Saves>>();
  LexicalIQEligibiltyService service(std::make_shared<IqValues>(), ready, current, saves);
  service.Initialize();
  std::vector<bool> heard;
  auto listening = service.IsEligibleProperty().Subscribe([&heard](bool value) { heard.push_back(value); });
  save->MaxLevelIndexCompleted(10);
  EXPECT_FALSE(service.IsEligible()) << "the values are not ready";
  ready->Push({});
  saves->Push(save);
  saves->Push(save);
  EXPECT_TRUE(service.IsEligible());
  // The false is the value handed over on subscription. The second identical save adds no further
  // true.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  listening.Dispose();
  service.Dispose();
}

// A plain flag without a change event, so the block has to ask again on each UpdateContainer.
class HomeEligibility final : public Lettora::Scripts::Runtime::InGame::ILexicalIQEligibilityService {
 public:
  bool IsEligible() const override { return eligible; }
  bool eligible = false;
};

TEST(LexicalIQHomeBlock, ShowsThePlayersIQOnceKnownAndOnlyWhileThePlayerIsEligible) {
  LexicalIQBed s;
  s.localization->LoadFromString("en_US", "Key,en_US\nSplashMenu_LexicalIQ_CurrentPlayerLexicalIQValue,My IQ: {0}\n");
  engine::scene::GameObject* root = nullptr;
  engine::scene::Text* description = nullptr;
  engine::scene::Text* value = nullptr;
  s.bed.Load([&](engine::scene::SceneBuilder& b) {
    auto& canvas = b.AddCanvas("Home");
    root = &b.Ui("Block", canvas.GetGameObject(), {});
    description = &b.AddText(*root, "Description", {}, "before", 20);
    value = &b.AddText(*root, "Value", {}, "before", 20);
  });
  s.Start();
  // The bed does not create this controller, so it is built after Start, when the statistics
  // exist, and disposed by hand at the end of the test.
  auto threshold = std::make_shared<LexicalIQNextThresholdController>(s.statistics);
  threshold->Initialize();
  auto eligibility = std::make_shared<HomeEligibility>();
  // The lazy references resolve through their callbacks: one keeps its own copy of the threshold
  // pointer, the other reads the bed's statistics when called.
  SplashMenuLexicalIQContainerService block(description->Shared<engine::scene::Text>(), value->Shared<engine::scene::Text>(),
                                            root->Shared(),
                                            engine::di::LazyRef<LexicalIQNextThresholdController>([threshold] { return std::shared_ptr<void>(threshold); }),
                                            engine::di::LazyRef<LexicalIQCurrentIQStatisticsValuesController>(
                                                [&s] { return std::shared_ptr<void>(s.statistics); }),
                                            eligibility,
                                            s.localization);
  // The rows build on each other and cannot be reordered. In the last one the texts keep 80
  // although the block is hidden, because losing eligibility changes visibility and not the texts.
  const struct {
    const char* when;
    std::function<void()> step;
    bool shown;
    const char* description;
    const char* value;
  } kSteps[] = {
      {"before the statistics", [] {}, false, "before", "before"},
      {"eligible, statistics still unknown", [&] { eligibility->eligible = true; }, false, "before", "before"},
      {"statistics known", [&] { s.ready->Push({}); s.bed.RunFrames(3); }, true, "My IQ: 80", "80"},
      {"no longer eligible", [&] { eligibility->eligible = false; }, false, "My IQ: 80", "80"},
  };
  for (const auto& c : kSteps) {
    c.step();
    // Switched on before each update, so a hidden block is the work of UpdateContainer and not
    // left over from the row before.
    root->SetActive(true);
    block.UpdateContainer();
    EXPECT_EQ(root->ActiveSelf(), c.shown) << c.when;
    EXPECT_EQ(description->GetText(), c.description) << c.when;
    EXPECT_EQ(value->GetText(), c.value) << c.when;
  }
  threshold->Dispose();
}

}  // namespace
