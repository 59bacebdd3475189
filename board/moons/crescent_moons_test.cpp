// Crescent moons on the board's real scene objects over a hand-made grid.
#include "board/moons/crescent_moons.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/found/found_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using foundkit::FoundBed;
using foundkit::MakeLevel;
using Missions::MissionV2Type;
using Missions::RunningMissionV2;

// A mission source whose answer is read anew on each call, so a test can set `running` after the
// bed is built but before the level starts.
class Mission final : public Missions::IMissionsV2ProgressionController {
 public:
  bool MissionsUnlocked(int32_t) const override { return true; }
  Common::Optional<RunningMissionV2> RunningMission() const override {
    return running ? Common::Optionals::Of(*running) : Common::Optionals::Empty<RunningMissionV2>();
  }
  std::optional<RunningMissionV2> running;
};

// Builds a moon mission of three steps: 1 completed leaves it running, while 3 completed makes it
// a finished one that must not mark anything.
RunningMissionV2 MoonMission(int32_t completed = 0) {
  RunningMissionV2 m;
  m.MissionType = MissionV2Type::CollectCrescentMoons;
  m.TotalStepCount = 3;
  m.CompletedStepsCount = completed;
  return m;
}

struct MoonBed {
  // Declared before `t` because the bed's options take it, and members are initialized in
  // declaration order. The board and the moon parts thus share one mission object.
  std::shared_ptr<Mission> mission = std::make_shared<Mission>();
  FoundBed t{foundkit::FoundBedOptions{.missions = mission}};
  std::shared_ptr<CrescentMoonsLevelParts> moons;
  std::vector<CrescentMoonsWordGenerated> generated;
  engine::rx::CompositeDisposable listening;

  MoonBed() {
    // The moon parts wrap the bed's own parts and ask them whether the level was resumed. The
    // random source returns 0, so the first fitting word is the one chosen.
    moons = std::make_shared<CrescentMoonsLevelParts>(
        t.parts, CrescentMoonsLevelParts::Dependencies{[this] { return t.foundParts->Resumed(); }, mission,
                                                        [](int32_t) { return 0; }});
    t.Board().SetLevelParts(moons);
    // Listening starts before any level does, so the first announcement is not missed.
    listening.Add(t.Board().Streams().crescentMoonsWordGeneratedSubject.Subscribe(
        [this](const CrescentMoonsWordGenerated& s) { generated.push_back(s); }));
  }
  ~MoonBed() { listening.Dispose(); }
  // Lists the words with at least one marked cell. The break keeps a word with several marked
  // letters from being listed more than once.
  std::vector<std::string> MarkedWords() {
    std::vector<std::string> out;
    auto& b = t.Board();
    for (const auto& [word, line] : b.Grid().lineDic) {
      for (auto& ref : b.Grid().charsFound[static_cast<size_t>(line)]) {
        if (ref.Get()->IsCrescentMooned()) {
          out.push_back(word);
          break;
        }
      }
    }
    return out;
  }
};

TEST(CrescentMoons, OnlyARunningUncompletedMoonMissionMarksAWordOfFourToSevenLetters) {
  RunningMissionV2 other;
  other.MissionType = MissionV2Type::PlayDuration;
  other.TotalStepCount = 3;
  struct Case {
    const char* name;
    std::optional<RunningMissionV2> mission;
    std::vector<std::string> words;
    std::vector<std::string> marked;
  };
  const Case cases[] = {
      {"no mission", std::nullopt, {"CAT", "HORSE"}, {}},
      {"another mission", other, {"CAT", "HORSE"}, {}},
      {"a completed moon mission", MoonMission(3), {"CAT", "HORSE"}, {}},
      {"a running moon mission", MoonMission(1), {"CAT", "HORSE"}, {"HORSE"}},
      {"no word of 4 to 7 letters", MoonMission(1), {"CAT", "ELEPHANT"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MoonBed m;
    m.mission->running = c.mission;
    // The first word is padded with dots to the length of the second, so "CAT" with "HORSE"
    // becomes "CAT..". The second word must therefore be at least as long as the first, or the
    // unsigned difference would wrap around.
    ASSERT_TRUE(m.t.Start(MakeLevel(3, c.words), {c.words[0] + std::string(c.words[1].size() - c.words[0].size(), '.'), c.words[1]}));
    // Marking happens in a task that checks the loading flag frame by frame, so frames have to run
    // before the result can be read.
    m.t.bed.RunFrames(2);
    EXPECT_EQ(m.MarkedWords(), c.marked);
    ASSERT_EQ(m.generated.size(), 1u) << "announced once, marked or not";
    // The marked cases all choose HORSE, hence five cells; the others still announce, with an
    // empty list.
    EXPECT_EQ(m.generated[0].Exposers.size(), c.marked.empty() ? 0u : 5u);
  }
}

TEST(CrescentMoons, AFiveLetterWordShowsItsMoonsOneAfterAnotherATenthOfASecondApart) {
  MoonBed m;
  m.mission->running = MoonMission();
  ASSERT_TRUE(m.t.Start(MakeLevel(3, {"CAT", "HORSE"}), {"CAT..", "HORSE"}));
  auto& line = m.t.Board().Grid().charsFound[static_cast<size_t>(m.t.Board().Grid().lineDic.at("HORSE"))];
  auto visible = [&] {
    int n = 0;
    // Each active moon container adds 1 and each inactive one 0.
    for (auto& ref : line) n += ref.Get()->crescentMoonContainer.Get()->ActiveSelf();
    return n;
  };
  m.t.bed.RunFrames(1);
  std::vector<int> counts;
  for (int step = 0; step < 5; ++step) {
    // Counted before the clock moves: 1 moon at the start, 2 after 0.1 s, and all 5 after 0.4 s.
    // The count after the loop, at 0.5 s, shows that no further moon appears.
    counts.push_back(visible());
    m.t.bed.Advance(0.1);
  }
  counts.push_back(visible());
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 5}));
}

TEST(CrescentMoons, ALevelResumedFromItsCheckpointKeepsItsMarkedWord) {
  MoonBed m;
  m.mission->running = MoonMission();
  ASSERT_TRUE(m.t.Start(MakeLevel(3, {"BEAR", "HORSE"}), {"BEAR.", "HORSE"}));
  m.t.bed.RunFrames(2);
  ASSERT_EQ(m.MarkedWords(), std::vector<std::string>{"BEAR"});
  // Writes the marked level to its save, which the second start below resumes from.
  m.t.found->UpdateSaveDataOnDisk(m.t.Board());

  m.moons = std::make_shared<CrescentMoonsLevelParts>(
      m.t.parts, CrescentMoonsLevelParts::Dependencies{[&m] { return m.t.foundParts->Resumed(); }, m.mission,
                                                          [](int32_t) { return 1; }});  // would now choose HORSE
  // The new parts replace the old ones before the second start. Both words fit, so a fresh choice
  // with index 1 would show up as a different word.
  m.t.Board().SetLevelParts(m.moons);
  ASSERT_TRUE(m.t.Start(MakeLevel(3, {"BEAR", "HORSE"}), {"BEAR.", "HORSE"}));
  m.t.bed.RunFrames(2);
  ASSERT_TRUE(m.t.foundParts->Resumed());
  EXPECT_EQ(m.MarkedWords(), std::vector<std::string>{"BEAR"});
  // One signal per start: the second carries the four restored letters of BEAR.
  ASSERT_EQ(m.generated.size(), 2u);
  EXPECT_EQ(m.generated[1].Exposers.size(), 4u);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
