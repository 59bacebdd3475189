// The quiz's ties to the rest of the game: the feature status, the burger
// menu's entry and badge, and the analytics events.
#include "meta/quiz/quiz_feature.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/memory_preferences.h"
#include "engine/scene/canvas.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_context.h"
#include "engine/testing/test_bed.h"
#include "platform/testing/platform_test_kit.h"
#include "telemetry/analytics/recording_event_logger.h"

namespace Lettora::Scripts::Runtime::Quiz {
namespace quiz_feature_test {

using Analytics::NameValue;
using Analytics::RecordedEvent;
using PlatformTestKit::SignalSource;
using ::Quiz::Runtime::QuizEntrySave;
using ::Quiz::Runtime::QuizEntryState;
using ::Quiz::Runtime::QuizSave;
using PopupState = ::Popups::PopupState<Popups::PopupType>;

// Answers with a fixed language, so the visit key is known in advance. The other members are there
// to satisfy the interface.
class GameLanguage final : public ::Localization::ILocalizationHelperService {
 public:
  std::string GetLanguageFromPlayerPrefOrPhoneSettings() override { return "de_DE"; }
  void SaveLanguagePlayerPref(std::string_view) override {}
  int32_t GetLanguageId(std::string_view) const override { return 0; }
  std::string GetLanguageName(int32_t) const override { return {}; }
};

// Exposes the save as a public property, so a test can put any save in place and have the button
// controller notified.
class FeatureSaveHolder final : public ::Quiz::Runtime::ICurrentQuizSaveController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<QuizSave>& CurrentSave() const override { return save; }
  engine::rx::ReactiveProperty<QuizSave> save{QuizSave{}};
};

// Builds a small scene with the two bound menu objects and runs the feature and button controllers
// on it. Signals are pushed by hand, so a test decides when the questions count as loaded.
struct FeatureRig {
  FeatureRig() {
    // The pointers are captured while the scene is built; the ids bound here must equal those the
    // button controller asks for.
    engine::scene::Scene& scene = bed.Load([this](engine::scene::SceneBuilder& b) {
      auto& canvas = b.AddCanvas("Burger");
      root = &b.Ui("QuizRoot", canvas.GetGameObject(), {});
      picto = &b.Ui("QuizPicto", *root, {});
      b.Bind("BurgerMenu/QuizButton/Root", *root->GetRectTransform());
      b.Bind("BurgerMenu/QuizPicto", *picto);
    });
    // The member initializers below have already run at this point, so the signal sources and
    // preferences exist before the controllers take them.
    feature = std::make_shared<QuizFeatureController>(initialized, popupStates, preferences, std::make_shared<GameLanguage>());
    feature->Initialize();
    auto& container = scene.Context()->Container();
    // Resolved by id from the scene's container, which also checks the bindings made above, and
    // then passed by hand.
    button = std::make_shared<QuizButtonController>(
        container.Resolve<engine::scene::RectTransform>(engine::di::BindingId("BurgerMenu/QuizButton/Root")),
        container.Resolve<engine::scene::GameObject>(engine::di::BindingId("BurgerMenu/QuizPicto")), feature, save);
    button->Initialize();
  }
  // Taken down in reverse order: the button controller is subscribed to the feature's status, so
  // it lets go first.
  ~FeatureRig() {
    button->Dispose();
    feature->Dispose();
  }

  engine::testing::TestBed bed;
  std::shared_ptr<SignalSource<::Quiz::Runtime::QuizInitializedInfo>> initialized =
      std::make_shared<SignalSource<::Quiz::Runtime::QuizInitializedInfo>>(false);
  std::shared_ptr<SignalSource<PopupState>> popupStates = std::make_shared<SignalSource<PopupState>>(false);
  std::shared_ptr<engine::io::MemoryPreferences> preferences = std::make_shared<engine::io::MemoryPreferences>();
  std::shared_ptr<FeatureSaveHolder> save = std::make_shared<FeatureSaveHolder>();
  std::shared_ptr<QuizFeatureController> feature;
  std::shared_ptr<QuizButtonController> button;
  // Plain pointers to objects made by the scene builder; the rig does not own them.
  engine::scene::GameObject* root = nullptr;
  engine::scene::GameObject* picto = nullptr;
};

TEST(QuizFeature, TheBurgerEntryWaitsForTheQuestionsAndItsBadgeForAQuizStillToWin) {
  FeatureRig rig;
  // Before any signal the status is unavailable, and both the entry and its badge must be hidden.
  EXPECT_FALSE(rig.feature->FeatureStatus().Value().Available);
  EXPECT_FALSE(rig.root->ActiveSelf());
  EXPECT_FALSE(rig.picto->ActiveSelf());

  rig.initialized->Push();
  EXPECT_TRUE(rig.feature->FeatureStatus().Value().Available);
  EXPECT_TRUE(rig.root->ActiveSelf());

  // Each row replaces the whole save. The badge follows whether a started quiz is still unwon, so
  // it goes on with the second row and off again with the third.
  const struct {
    const char* what;
    std::vector<QuizEntrySave> entries;
    bool badge;
  } kSaves[] = {
      {"one quiz won", {{0, QuizEntryState::Rewarded, false}}, false},
      {"a second started, not won", {{0, QuizEntryState::Rewarded, false}, {1, QuizEntryState::SkippedOrNotFinished, false}}, true},
      {"that one won too", {{0, QuizEntryState::Rewarded, false}, {1, QuizEntryState::Rewarded, true}}, false},
  };
  for (const auto& c : kSaves) {
    rig.save->save.SetValue(QuizSave{c.entries});
    EXPECT_EQ(rig.picto->ActiveSelf(), c.badge) << c.what;
  }
}

TEST(QuizFeature, EachOpeningOfTheListIsNotedForTheGameLanguageOnly) {
  FeatureRig rig;
  const std::string key = QuizFeatureController::GetQuizListPopupVisitedPlayerPrefKey("de_DE");
  EXPECT_EQ(key, "quiz_popup_visited-de_DE");
  // The right popup but still opening, then a popup fully open but not the quiz list: each fails
  // one half of the condition, so no key may appear.
  rig.popupStates->Push({::Popups::PopupClosingReason::NotClosedByUser, ::Popups::PopupTransitionState::Opening,
                         ::Transitions::MenuType::SplashMenu, Popups::PopupType::QuizList});
  rig.popupStates->Push({::Popups::PopupClosingReason::NotClosedByUser, ::Popups::PopupTransitionState::Opened,
                         ::Transitions::MenuType::SplashMenu, Popups::PopupType::Achievements});
  EXPECT_FALSE(rig.preferences->HasKey(key));
  // Both halves hold now, and the note is written under the key of the fixed language.
  rig.popupStates->Push({::Popups::PopupClosingReason::NotClosedByUser, ::Popups::PopupTransitionState::Opened,
                         ::Transitions::MenuType::SplashMenu, Popups::PopupType::QuizList});
  EXPECT_EQ(rig.preferences->GetInt(key), 1);
}

// Runs the tag controller on hand-pushed signals with a recording logger and a real list pool. The
// destructor disposes the controller while its sources still exist.
struct TagRig {
  TagRig() { tags->Initialize(); }
  ~TagRig() { tags->Dispose(); }
  std::shared_ptr<Analytics::RecordingEventLogger> logger = std::make_shared<Analytics::RecordingEventLogger>();
  std::shared_ptr<Analytics::ParameterListPool> pool = std::make_shared<Analytics::ParameterListPool>();
  std::shared_ptr<SignalSource<Startup::FirebaseTagInitializedInfo>> tagging =
      std::make_shared<SignalSource<Startup::FirebaseTagInitializedInfo>>(false);
  std::shared_ptr<SignalSource<UserQuizStartedInfo>> quizStarted = std::make_shared<SignalSource<UserQuizStartedInfo>>(false);
  std::shared_ptr<SignalSource<UserQuizEndedInfo>> quizEnded = std::make_shared<SignalSource<UserQuizEndedInfo>>(false);
  std::shared_ptr<SignalSource<UserQuestionStartedInfo>> questionStarted =
      std::make_shared<SignalSource<UserQuestionStartedInfo>>(false);
  std::shared_ptr<SignalSource<UserQuestionEndedInfo>> questionEnded = std::make_shared<SignalSource<UserQuestionEndedInfo>>(false);
  // Declared last because its initializer uses the members above, which are built in declaration
  // order.
  std::shared_ptr<QuizTagController> tags =
      std::make_shared<QuizTagController>(tagging, quizStarted, quizEnded, questionStarted, questionEnded, logger, pool);
  // Plays a quiz in its natural order: quiz started, question started, question ended, quiz ended.
  // Level index 3 and score 2 differ, so swapping them would show in the result.
  void PlayOneOfEach() {
    quizStarted->Push({3, "31-32-33"});
    questionStarted->Push({"32", "31-32-33", 3});
    questionEnded->Push({"32", "31-32-33", 3, UserQuestionEndedInfoResponse::B, UserQuestionEndedInfoStatus::Quit});
    quizEnded->Push({3, 2, "31-32-33"});
  }
};

TEST(QuizTags, NothingPlayedBeforeTheTaggingStepIsSent) {
  TagRig rig;
  // The tagging signal was never pushed, so the controller has no quiz subscriptions yet and these
  // signals are lost, not queued.
  rig.PlayOneOfEach();
  EXPECT_TRUE(rig.logger->Events().empty());
}

TEST(QuizTags, EachQuizAndQuestionEventCarriesItsFieldsInOrder) {
  TagRig rig;
  rig.tagging->Push();
  rig.PlayOneOfEach();
  // For the quiz events the arguments are recorded as text, with the score 2 as the last one. The
  // question events carry theirs as named parameters, and the level index there stays a 64-bit
  // integer.
  const std::vector<RecordedEvent> expected = {
      {"GameStarted", {"31-32-33", "3", "quiz"}, {}},
      {"CustomEvent",
       {"question_started", "false"},
       {{"question_id", "32"}, {"level_id", "31-32-33"}, {"level_index", int64_t{3}}, {"lattice_type", "quiz"}}},
      {"CustomEvent",
       {"question_ended", "false"},
       {{"question_id", "32"},
        {"level_id", "31-32-33"},
        {"level_index", int64_t{3}},
        {"response", "B"},
        {"status", "quit"},
        {"lattice_type", "quiz"}}},
      {"GameEnded", {"31-32-33", "3", "quiz", "2"}, {}},
  };
  // One pooled list after two question events fits with the second event having reused the list
  // that the first gave back.
  EXPECT_EQ(rig.logger->Events(), expected);
  // The pooled lists go back to the pool once sent.
  EXPECT_EQ(rig.pool->Pooled(), 1u);
}

// Covers the three statuses that the test above leaves out, and pairs them with all three
// responses.
TEST(QuizTags, EveryAnswerStatusHasItsLowerCaseName) {
  TagRig rig;
  rig.tagging->Push();
  const struct {
    UserQuestionEndedInfoResponse response;
    UserQuestionEndedInfoStatus status;
    const char* responseName;
    const char* statusName;
  } kCases[] = {
      {UserQuestionEndedInfoResponse::A, UserQuestionEndedInfoStatus::Right, "A", "right"},
      {UserQuestionEndedInfoResponse::C, UserQuestionEndedInfoStatus::Continue, "C", "continue"},
      {UserQuestionEndedInfoResponse::B, UserQuestionEndedInfoStatus::Try_again, "B", "try_again"},
  };
  for (const auto& c : kCases) rig.questionEnded->Push({"1", "1", 0, c.response, c.status});
  const auto sent = rig.logger->Of("CustomEvent");
  // Must hold before the loop, which uses one index for both the sent events and the cases.
  ASSERT_EQ(sent.size(), std::size(kCases));
  for (size_t i = 0; i < sent.size(); ++i) {
    // Positions 3 and 4 follow the order in which TagQuestionEnded fills its list.
    EXPECT_EQ(sent[i].parameters[3].StringValue, kCases[i].responseName);
    EXPECT_EQ(sent[i].parameters[4].StringValue, kCases[i].statusName);
  }
}

}  // namespace quiz_feature_test
}  // namespace Lettora::Scripts::Runtime::Quiz
