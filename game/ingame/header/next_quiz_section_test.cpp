// The in-game rewards popup's next quiz section: what it shows, and what it follows.
#include "game/ingame/header/next_quiz_section.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rx/replay_subject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_context.h"
#include "engine/testing/test_bed.h"
#include "foundations/streams/subject_stream.h"
#include "platform/localisation/localisation_test_kit.h"

namespace Lettora::Scripts::Runtime::InGame {
namespace next_quiz_section_test {

using engine::scene::GameObject;
using engine::scene::UiRect;
using ::Quiz::Runtime::QuizProgression;

// Feeds the section whatever a test puts in next. The other answers are fixed fillers, since the
// controller calls only GetNextQuizToUnlockProgression.
class NextQuizProgression final : public ::Quiz::Runtime::IQuizProgressionService {
 public:
  bool ShouldShowQuizMenuAfterLevelIndex(int32_t) const override { return false; }
  int32_t NumberOfQuizes() const override { return 5; }
  Common::Optional<int32_t> GetNextQuizIndexToUnlock() const override { return {}; }
  std::vector<::Quiz::Runtime::QuizEntry> GetQuizEntries(int32_t) const override { return {}; }
  std::string GetQuizId(int32_t) const override { return {}; }
  Common::Optional<QuizProgression> GetNextQuizToUnlockProgression() const override { return next; }
  int32_t GetLevelForUnlockQuizAtIndex(int32_t) const override { return -1; }
  Common::Optional<QuizProgression> next;
};

// All three questions share one answer, though the section asks only QuizAvailable. Left empty, it
// stands for an availability that is not known yet.
class NextQuizAvailability final : public ::Quiz::Runtime::IQuizAvailableService {
 public:
  Common::Optional<bool> QuizAvailable() const override { return available; }
  Common::Optional<bool> QuizAvailableForLevel() const override { return available; }
  Common::Optional<bool> QuizAvailableForLanguage() const override { return available; }
  Common::Optional<bool> available;
};

// Holds a default quiz save from the start; tests notify through the public property to act as a
// quiz being played.
class NextQuizSave final : public ::Quiz::Runtime::ICurrentQuizSaveController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Quiz::Runtime::QuizSave>& CurrentSave() const override { return save; }
  engine::rx::ReactiveProperty<::Quiz::Runtime::QuizSave> save{::Quiz::Runtime::QuizSave{}};
};

// A test ends loading by calling OnNext on this stream.
class NextQuizLoading final : public Loading::ILoadingCompletedStream, public Common::SubjectStream<engine::rx::Unit> {
 public:
  using Common::SubjectStream<engine::rx::Unit>::SubscribeObserver;
};

class NextQuizSaves final : public ::User::ILastUserSaveDataStream<float> {
 public:
  using Save = std::shared_ptr<::User::IUserSaveData<float>>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Save> observer) override {
    return saves.SubscribeObserver(std::move(observer));
  }
  // Keeps the latest save for late subscribers. The controller subscribes only after loading, so a
  // save sent earlier still reaches it.
  engine::rx::ReplaySubject<Save> saves{1};
};

// Puts a real controller over a small scene and hand-driven services. Construction stops just
// after Initialize, with loading not yet completed, so each test chooses when the section starts
// to follow anything.
struct SectionBed {
  SectionBed() {
    // The table's wording differs from the fallback text in the controller, so a matching text
    // proves that the key was looked up.
    localization->LoadFromString("en_US", "Key,en_US\nInGame_Rewards_Popup_Next_Quiz_Text,Clear level {0}\n");
    bed.Load([this](engine::scene::SceneBuilder& b) {
      auto& canvas = b.AddCanvas("Popup");
      frame = &b.Ui("NextQuiz", canvas.GetGameObject(), UiRect::Stretch());
      GameObject& root = b.Ui("Row", *frame, UiRect::Stretch());
      row = &root.AddComponent<InGameRewardsPopupSectionContentExposer>();
      row->Text = &b.AddText(root, "Text", UiRect::Stretch(), "", 20);
    });
    // The row gets its localization before the section can write to it.
    row->Construct(localization);
    // The values are matched by position, so they must keep the order in which Dependencies
    // declares its fields: save comes before availability here, unlike in the members below.
    section = std::make_shared<InGameRewardsPopupNextQuizSectionController>(InGameRewardsPopupNextQuizSectionController::Dependencies{
        frame->Shared(), row->Shared<InGameRewardsPopupSectionContentExposer>(), progression, save, availability,
        localization, loading, saves});
    section->Initialize();
  }
  // Runs before any member is destroyed, so the section drops its subscriptions while the scene it
  // writes to still exists.
  ~SectionBed() { section->Dispose(); }

  // Must stay the first member: the localization below takes its clocks while being initialized,
  // and being declared first also means the bed is destroyed last.
  engine::testing::TestBed bed;
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(), std::make_shared<::Localization::test_kit::GameLanguages>(),
      bed.SharedClocks());
  std::shared_ptr<NextQuizProgression> progression = std::make_shared<NextQuizProgression>();
  std::shared_ptr<NextQuizAvailability> availability = std::make_shared<NextQuizAvailability>();
  std::shared_ptr<NextQuizSave> save = std::make_shared<NextQuizSave>();
  std::shared_ptr<NextQuizLoading> loading = std::make_shared<NextQuizLoading>();
  std::shared_ptr<NextQuizSaves> saves = std::make_shared<NextQuizSaves>();
  // Created in the constructor body, because it needs the frame and row that exist only once the
  // scene is loaded.
  std::shared_ptr<InGameRewardsPopupNextQuizSectionController> section;
  GameObject* frame = nullptr;
  InGameRewardsPopupSectionContentExposer* row = nullptr;
};

// Each row pairs an availability with a progression and checks visibility and text separately. The
// first two rows show that a hidden section still gets its text written, while the last one leaves
// the text as the scene built it, because the refresh returns before touching the row.
TEST(NextQuizSection, ShowsTheLevelsTowardsTheNextQuizWhileTheQuizIsAvailable) {
  // The last number is the level the text names: 35 gives "Clear level 35".
  const Common::Optional<QuizProgression> towards35 = Common::Optionals::Of(QuizProgression{4, 10, 35});
  const struct {
    const char* what;
    Common::Optional<bool> available;
    Common::Optional<QuizProgression> next;
    bool shown;
    const char* text;
  } kCases[] = {
      {"availability not known yet", {}, towards35, false, "Clear level 35"},
      {"not available", Common::Optionals::Of(false), towards35, false, "Clear level 35"},
      {"available, a quiz to come", Common::Optionals::Of(true), towards35, true, "Clear level 35"},
      {"available, every quiz unlocked", Common::Optionals::Of(true), {}, false, ""},
  };
  for (const auto& c : kCases) {
    SectionBed s;
    // Starts visible, so the rows that expect a hidden frame prove that the section hid it.
    s.frame->SetActive(true);
    s.availability->available = c.available;
    s.progression->next = c.next;
    s.loading->OnNext({});
    // The save can be null because the section never reads it; its arrival alone causes a refresh.
    s.saves->saves.OnNext(nullptr);
    EXPECT_EQ(s.frame->ActiveSelf(), c.shown) << c.what;
    EXPECT_EQ(s.row->Text->GetText(), c.text) << c.what;
  }
}

// Checks the order of events: a save before the end of loading changes nothing, the end of loading
// catches up with it, and from then on either stream is enough to refresh the section.
TEST(NextQuizSection, FollowsSavesAndTheQuizSaveOnlyOnceLoadingIsDone) {
  SectionBed s;
  s.availability->available = Common::Optionals::Of(true);
  s.progression->next = Common::Optionals::Of(QuizProgression{2, 10, 25});
  // Starts hidden although a quiz is available and one is left to unlock, so a refresh that came
  // too early would show it and fail the next check.
  s.frame->SetActive(false);
  s.saves->saves.OnNext(nullptr);
  EXPECT_FALSE(s.frame->ActiveSelf()) << "before the end of loading";
  s.loading->OnNext({});
  EXPECT_TRUE(s.frame->ActiveSelf()) << "the replayed save counts";
  EXPECT_EQ(s.row->Text->GetText(), "Clear level 25");

  s.progression->next = Common::Optionals::Of(QuizProgression{0, 10, 35});
  // The new save equals the default one already held, so the notification is forced; a plain set
  // could pass without one.
  s.save->save.SetValueAndForceNotify({});
  EXPECT_EQ(s.row->Text->GetText(), "Clear level 35") << "a quiz played moves the next one on";
  // Availability stays true, so only the missing progression can hide the section here.
  s.progression->next = {};
  s.saves->saves.OnNext(nullptr);
  EXPECT_FALSE(s.frame->ActiveSelf());
}

}  // namespace next_quiz_section_test
}  // namespace Lettora::Scripts::Runtime::InGame
