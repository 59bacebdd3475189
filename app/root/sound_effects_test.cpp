// The sound effects of the composed game, heard as the front end would hear
// them (the scene's audio events of every frame): each letter of a swipe a
// step up the scale, the word found, and the level won.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/root/start_bed.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

struct SoundEar {
  explicit SoundEar(StartBed& s)
      : hearing(s.bed.Loop().Add(engine::core::Phase::EndOfFrame, [this, &s] {
          for (const auto& e : s.bed.Scenes().AudioEvents())
            if (e.clip.rfind("sfx/", 0) == 0) heard.push_back(e.clip);
        })) {}
  bool Heard(const std::string& clip) const { return std::find(heard.begin(), heard.end(), clip) != heard.end(); }
  std::vector<std::string> heard;
  engine::core::FrameCallbackHandle hearing;
};

TEST(SoundEffects, ASwipeSoundsEachLetterThenTheWordAndTheLastWordTheLevel) {
  StartBed s;
  ASSERT_TRUE(s.FirstLevelReady()) << s.Report().menu;
  SoundEar ear(s);
  std::string found;
  auto plays = s.Scene()->Resolve<Common::IObservable<Proto::UserPlayOccurredInfo>>()->Subscribe(
      [&](const Proto::UserPlayOccurredInfo& play) {
        if (play.MoveStatus == Proto::MoveStatusType::ValidPlay && found.empty()) found = play.Word;
      });
  Proto::testing::ScriptedPlayer player(s.bed, s.Board());
  ASSERT_EQ(player.MakeValidMoves(1), 1);
  s.bed.RunFrames(10);
  std::vector<std::string> letters;
  for (const auto& clip : ear.heard)
    if (clip.rfind("sfx/letter_", 0) == 0) letters.push_back(clip);
  // A quick swipe may take two letters in one frame: each sound is a step up, the last one the word's length.
  ASSERT_FALSE(letters.empty());
  for (size_t i = 1; i < letters.size(); ++i) EXPECT_LT(letters[i - 1], letters[i]);
  EXPECT_EQ(letters.back(), "sfx/letter_" + std::to_string(std::min<size_t>(found.size(), 7)));
  EXPECT_TRUE(ear.Heard("sfx/word_found"));
  EXPECT_FALSE(ear.Heard("sfx/wrong"));

  ear.heard.clear();
  ASSERT_TRUE(player.PlayAllWords());
  ASSERT_TRUE(s.ReachesMenu("EndGameMenu")) << s.Report().menu;
  EXPECT_TRUE(ear.Heard("sfx/level_complete"));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
