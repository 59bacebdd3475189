// The lexical IQ in the shipped game: a finished level is recorded, the
// statistics are published from the packaged curves, and the popup's view
// shows them.
#include <gtest/gtest.h>

#include "app/root/start_bed.h"
#include "engine/scene/text.h"
#include "game/lexical_iq/lexical_iq_popup.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

// The steps that reach the end-of-level menu are ASSERTs, since the statistics read later depend
// on a level having really been finished.
TEST(LexicalIQInTheGame, AFinishedLevelIsRecordedScoredAndShownByThePopup) {
  StartBed s;
  ASSERT_TRUE(s.FirstLevelReady());
  ASSERT_TRUE(s.Player().PlayAllWords());
  ASSERT_TRUE(s.ReachesMenu("EndGameMenu"));
  auto statistics = s.Scene()->Resolve<LexicalIQ::LexicalIQCurrentIQStatisticsValuesController>();
  // Leaving the level is not enough: the figures are published some time later, so the bed runs
  // until the cumulative agility reaches 1, with 600 as the bound. Reading them straight away
  // could see the state before the level was counted.
  ASSERT_TRUE(s.bed.RunUntil([&] { return statistics->Statistics().Value().CumulativeRangeLexicalAgility == 1.0f; }, 600));
  const auto& values = statistics->Statistics().Value();
  EXPECT_TRUE(values.Initialized);
  EXPECT_GE(values.LexicalIQ, 80.0f);
  EXPECT_GT(values.CumulativeRangeVocabulary, 0.0f) << "the level's words were counted";
  EXPECT_EQ(values.TodayLexicalAgility, 1.0f);

  // The controller is asked directly to fill its view, so the popup need not be opened before the
  // texts are read.
  s.Scene()->Resolve<LexicalIQ::LexicalIQProfilePopupController>()->UpdateStatistics();
  auto exposer = s.Scene()->Resolve<LexicalIQ::LexicalIQProfilePopupExposer>(engine::di::BindingId("Popup/LexicalIQProfile"));
  // The cast drops the fraction, so a score of 104.9 has to be shown as "104", not rounded to
  // "105".
  EXPECT_EQ(exposer->LexicalIQTotalText->GetText(), std::to_string(static_cast<int>(values.LexicalIQ)));
  EXPECT_EQ(exposer->LexicalAgigilityExposer->currentTotalValue->GetText(), "1");
  EXPECT_EQ(exposer->LexicalAgigilityExposer->progressBarBonusText->GetText(), "+1");
  EXPECT_FALSE(exposer->BrainActivityExposer->doubleColorProgressBarScript->ProgressText->GetText().empty());
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
