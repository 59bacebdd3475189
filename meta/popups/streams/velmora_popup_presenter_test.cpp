// The presenter over a queue whose states the test sets: the texts of the
// two shared views per kind, the views switched, the animation chosen, the
// wait for the texts, and every key it reads present in the four languages.

#include "meta/popups/streams/velmora_popup_presenter.h"

#include <gtest/gtest.h>

#include "meta/popups/popup_test_kit.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/io/data_paths.h"
#include "engine/scene/camera.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "foundations/streams/subject_stream.h"
#include "platform/localisation/localisation_test_kit.h"

namespace Lettora::Scripts::Runtime::Popups {
namespace {

using ::Popups::PopupTransitionState;
using ::Localization::LocalizationManager;

using Queue = testkit::StatesQueue;

// Online by default. A case that needs the offline text flips the property before it opens the
// popup, because the texts are picked while the state is Opening.
class Internet final : public Common::Web::IInternetAvailableController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<bool>& InternetAvailable() const override { return available; }
  engine::rx::ReactiveProperty<bool> available{true};
};
// Fixed at French while the bed loads the English table, so the language question has to name a
// language other than the one it is written in: "Would you like to play in French?".
class ChosenLanguage final : public IChosenLanguage {
 public:
  std::string GetLanguage() const override { return "fr_FR"; }
};
// The flag is a plain member so that a case can set it before the Opening state, the moment the
// animation is chosen.
class PurchaseSuccess final : public IPurchaseSuccessPopupView {
 public:
  bool IsInBoxState() const override { return box; }
  bool box = false;
};
// Stands for the end of loading: the presenter takes the first value as its signal to start, and
// Take(1) makes it ignore later ones.
class LocalisationReady final : public Common::SubjectStream<::Localization::LocalizationInitializedInfo> {};

/// A level that needs `required` levels done.
class Level final : public Common::LevelConfig::ILevelConfiguration<int> {
 public:
  // The presenter reads RequiredCompletedLevels and nothing else of a level, so the other
  // overrides return fixed or empty values just to complete the interface.
  explicit Level(int32_t required) : required(required) {}
  int32_t LevelIndex() const override { return 0; }
  const std::string& Id() const override { return id; }
  const std::string& CategoryId() const override { return id; }
  const Payload& LevelConfigData() const override { return payload; }
  Common::LevelConfig::LevelType LevelType() const override { return {}; }
  bool IsVirtual() const override { return false; }
  bool RequireAdDisplay() const override { return false; }
  int32_t RequiredCompletedLevels() const override { return required; }
  bool Premium() const override { return false; }
  const engine::core::DateTime& Date() const override { return date; }
  int32_t DailyIndex() const override { return 0; }
  // Identity, not content: two levels with the same required count are still different levels
  // here.
  bool Equals(const ILevelConfiguration* other) const override { return other == this; }
  std::shared_ptr<ILevelConfiguration> CopyWithNewDate(const engine::core::DateTime&, int32_t) const override {
    return nullptr;
  }

 private:
  int32_t required;
  std::string id = "level";
  Payload payload;
  engine::core::DateTime date;
};

class PresenterLevelClicks final : public Streams::ILastClickedLevelSource<int> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<Levels::LevelClickedInfo<int>>& LastClickedLevel() const override {
    return clicked;
  }
  engine::rx::ReactiveProperty<Levels::LevelClickedInfo<int>> clicked{Levels::LevelClickedInfo<int>{}};
};

/// A save with `levels` level results.
std::shared_ptr<engine::rx::ReactiveProperty<::User::CurrentUserSaveData<float>>> SaveWith(int levels) {
  auto save = ::User::UserSaveData<float>::CreateDefault();
  for (int i = 0; i < levels; ++i) {
    // Each result gets its own id (level0, level1 and so on), so that they count as separate
    // levels. The presenter subtracts this count from what the clicked level requires.
    save->SaveLevel("level" + std::to_string(i),
                    std::make_shared<::User::LevelSaveData<float>>(::User::UserLevelStatus{}, 1.0f));
  }
  return std::make_shared<engine::rx::ReactiveProperty<::User::CurrentUserSaveData<float>>>(
      ::User::CurrentUserSaveData<float>{save});
}

// Reads the table the game ships rather than a copy written for the test, so a changed text or key
// shows up here. A file that cannot be opened gives an empty string and no error of its own; the
// failure then appears in the texts compared later.
std::string PackagedTable() {
  std::ifstream file(engine::io::SourceAssetsFolder() / "localisation" / "Localization.csv");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The manager comes back with no table loaded. The bed and the language test load one; the
// fallback test leaves it empty on purpose.
std::shared_ptr<LocalizationManager> Manager() {
  return std::make_shared<LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(),
      std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>()));
}

// A popup layer with the choice popup, the notification and one feature view, and a presenter
// running over it. The constructor works in dependency order: texts, scene, view directory,
// clicked level, and the presenter last, since it may present the queue's current state as soon as
// it is initialised.
struct PresenterBed {
  // With waitForTexts the presenter receives the ready stream and does nothing until a test sends
  // a value. Without it the stream is null and the presenter starts inside Initialize.
  explicit PresenterBed(bool waitForTexts = false) {
    localisation->LoadFromString("en_US", PackagedTable());
    bed.Load([&](engine::scene::SceneBuilder& b) {
      camera = &b.AddCamera("Popup/Camera");
      canvas = &b.AddCanvas("Popup");
      auto& layer = b.Ui("AnimationRoot", canvas->GetGameObject(), engine::scene::UiRect::Stretch());
      animator = &layer.AddComponent<engine::scene::Animator>();
      auto& animations = layer.AddComponent<PopupAnimatorsExposer>();
      animations.PopupBump = bump;
      animations.PopupFade = fade;
      animations.PopupInstant = instant;
      animators = &animations;
      auto& root = b.Ui("Choice", layer, engine::scene::UiRect::Stretch());
      choice = &root.AddComponent<ChoicePopup>();
      choice->Construct(localisation);
      choice->Root = &root;
      choice->titleTextfield = &b.AddText(root, "Title", engine::scene::UiRect::Stretch(), "");
      choice->descriptionTextfield = &b.AddText(root, "Description", engine::scene::UiRect::Stretch(), "");
      choice->descriptionImageContainerRoot = &b.Ui("Image", root, engine::scene::UiRect::Stretch());
      // Builds both buttons the same way. The tuples carry the addresses of the popup's own
      // pointer members, so the assignments through button and text below fill in the popup itself
      // and not local copies.
      for (auto [button, text, name] : {std::tuple{&choice->AcceptButton, &choice->AcceptText, "Accept"},
                                        std::tuple{&choice->DeclineButton, &choice->DeclineText, "Decline"}}) {
        PopupButton& wrapper = testkit::AddPopupButton(b, root, name, engine::scene::UiRect::Stretch());
        *button = &wrapper;
        *text = &b.AddText(wrapper.GetGameObject(), "Text", engine::scene::UiRect::Stretch(), "");
      }
      notification = &b.Ui("Notification", layer, engine::scene::UiRect::Stretch());
      // The initial text is a marker. A kind whose main text belongs to its feature must leave it
      // in place, which the ProfileError case checks.
      mainText = &b.AddText(*notification, "Main", engine::scene::UiRect::Stretch(), "written by the feature");
      buttonText = &b.AddText(*notification, "Button", engine::scene::UiRect::Stretch(), "");
      featureView = &b.Ui("Feature", layer, engine::scene::UiRect::Stretch());
      // All three views start inactive, so a view found active later was switched on by the
      // presenter and not by the scene's setup.
      for (engine::scene::GameObject* view : {&root, notification, featureView}) view->SetActive(false);
    });
    // Wraps a scene object in a shared_ptr that owns nothing: the aliasing constructor with an
    // empty owner keeps the address but never deletes it. The scene stays the owner, so such a
    // handle must not be used after the test bed is gone.
    const auto handle = [](auto* object) { return std::shared_ptr<std::remove_pointer_t<decltype(object)>>(std::shared_ptr<void>{}, object); };
    // The values are positional and must follow the order of the Dependencies fields. After the
    // choice popup and the notification, the nine nulls are the optional roots this scene lacks;
    // Achievements gets its view through the feature list instead.
    views = std::make_shared<PopupViews>(PopupViews::Dependencies{
        handle(choice), handle(notification), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, {std::make_shared<FeaturePopupView>(FeaturePopupView{PopupType::Achievements, handle(featureView)})}});
    // The clicked level requires 12 completed levels and the save passed below holds 9, so the
    // presenter has 12 - 9 = 3 still to ask for.
    clicks->clicked.SetValue({std::make_shared<Level>(12), Levels::ClickedLevelIntent::MustCompleteMoreLevels});
    presenter = std::make_shared<VelmoraPopupController<float, int>>(VelmoraPopupController<float, int>::Dependencies{
        queue, views, localisation, waitForTexts ? ready : nullptr, handle(mainText), handle(buttonText), handle(canvas),
        handle(camera), handle(animator), handle(animators), purchase, std::make_shared<ChosenLanguage>(), internet,
        clicks, SaveWith(9)});
    presenter->Initialize();
  }
  // Runs before any member is destroyed, so the presenter's subscriptions end while the queue and
  // the scene they reach still exist.
  ~PresenterBed() { presenter->Dispose(); }

  // Passes through both states as a real opening does. The presenter does its work on Opening;
  // Opened must then leave the result unchanged.
  void Open(PopupType kind) {
    queue->Set(kind, PopupTransitionState::Opening);
    queue->Set(kind, PopupTransitionState::Opened);
  }
  void Close(PopupType kind) {
    queue->Set(kind, PopupTransitionState::Closing);
    queue->Set(kind, PopupTransitionState::Closed);
  }
  // A hidden title may still hold the text of an earlier popup, so the visibility is checked
  // first. Returning "(hidden)" lets one string comparison cover both the visibility and the text.
  std::string Title() const {
    return choice->titleTextfield->GetGameObject().ActiveSelf() ? choice->titleTextfield->GetText() : "(hidden)";
  }
  // Same convention as Title, but it looks at the whole button, since a kind without a decline
  // choice hides the button and not just its text.
  std::string Decline() const {
    return choice->DeclineButton->GetGameObject().ActiveSelf() ? choice->DeclineText->GetText() : "(hidden)";
  }

  // Declared first and therefore destroyed last: the views and the presenter below hold non-owning
  // handles to objects in its scene.
  engine::testing::TestBed bed;
  std::shared_ptr<LocalizationManager> localisation = Manager();
  std::shared_ptr<Queue> queue = std::make_shared<Queue>();
  std::shared_ptr<Internet> internet = std::make_shared<Internet>();
  std::shared_ptr<PurchaseSuccess> purchase = std::make_shared<PurchaseSuccess>();
  std::shared_ptr<LocalisationReady> ready = std::make_shared<LocalisationReady>();
  std::shared_ptr<PresenterLevelClicks> clicks = std::make_shared<PresenterLevelClicks>();
  std::shared_ptr<const engine::scene::AnimatorController> bump = std::make_shared<engine::scene::AnimatorController>("Bump");
  std::shared_ptr<const engine::scene::AnimatorController> fade = std::make_shared<engine::scene::AnimatorController>("Fade");
  std::shared_ptr<const engine::scene::AnimatorController> instant =
      std::make_shared<engine::scene::AnimatorController>("Instant");
  // These raw pointers are set while the scene loads in the constructor, and the scene owns what
  // they point to.
  engine::scene::Camera* camera = nullptr;
  engine::scene::Canvas* canvas = nullptr;
  engine::scene::Animator* animator = nullptr;
  PopupAnimatorsExposer* animators = nullptr;
  ChoicePopup* choice = nullptr;
  engine::scene::GameObject* notification = nullptr;
  engine::scene::Text* mainText = nullptr;
  engine::scene::Text* buttonText = nullptr;
  engine::scene::GameObject* featureView = nullptr;
  std::shared_ptr<PopupViews> views;
  std::shared_ptr<VelmoraPopupController<float, int>> presenter;
};

// What the player reads on the choice popup, kind by kind (English).
TEST(PopupPresenter, TheChoicePopupShowsTheTextsAndButtonsOfEachKind) {
  struct Case {
    PopupType kind;
    std::string title, description, accept, decline;
    bool image;
  };
  // The rows cover the variants of the popup: a title with a single button (InGameRewarded),
  // button texts of its own (ReinitSaveAskConfirm), a text built from the chosen language
  // (ConfirmChangeLanguage), and the default Yes and No.
  const Case cases[] = {
      {PopupType::ApplicationQuit, "(hidden)", "Leave the game?", "Yes", "No", false},
      {PopupType::InGameRewarded, "Free reward", "Watch a video to earn a reward?", "Yes", "(hidden)", true},
      {PopupType::ReinitSaveAskConfirm, "(hidden)", "Start this level again?\nYour progress on it will be lost.", "Restart",
       "Cancel", false},
      {PopupType::ConfirmChangeLanguage, "(hidden)", "Would you like to play in French?", "Yes", "No", true},
      {PopupType::DailyRewardAskNotifications, "(hidden)", "Get a reminder when your daily reward is ready?", "Yes", "No",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.kind));
    // A new bed for each kind, because the choice popup keeps what an earlier kind wrote and could
    // make a missing write look right.
    PresenterBed s;
    s.Open(c.kind);
    EXPECT_TRUE(s.choice->Root->ActiveSelf());
    EXPECT_FALSE(s.notification->ActiveSelf());
    EXPECT_EQ(s.Title(), c.title);
    EXPECT_EQ(s.choice->descriptionTextfield->GetText(), c.description);
    EXPECT_EQ(s.choice->AcceptText->GetText(), c.accept);
    EXPECT_EQ(s.Decline(), c.decline);
    EXPECT_EQ(s.choice->CurrentDescriptionImage() != nullptr, c.image);
  }
}

// What the player reads on the notification, kind by kind (English).
TEST(PopupPresenter, TheNotificationShowsTheTextOfEachKind) {
  struct Case {
    PopupType kind;
    bool online;
    std::string main, button;
  };
  // ProfileError expects the scene's marker text with the presenter's own button text, and
  // MustCompleteMoreLevels expects the 3 that comes from 12 required and 9 saved.
  const Case cases[] = {
      {PopupType::UnlockLevelRewardedAdUnavailable, true, "No video is available right now. Try again later.", "OK"},
      {PopupType::InGameRewardedUnavailable, false, "No internet connection. Check your connection and try again.", "OK"},
      {PopupType::MustCompleteMoreLevels, true, "Complete 3 more levels to play this one!", "OK"},
      {PopupType::ReinitSaveConfirm, true, "The level starts again.", "OK"},
      {PopupType::RewardedAdErrorDailyReward, true, "The video could not be shown. Try again later.", "OK"},
      {PopupType::ProfileError, true, "written by the feature", "OK"},
      {PopupType::LeaderboardError, true, "Something went wrong. Try again later.", "OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.kind));
    PresenterBed s;
    // Must come before Open: a change of the connection after Opening would not rewrite a text
    // already chosen.
    s.internet->available.SetValue(c.online);
    s.Open(c.kind);
    EXPECT_TRUE(s.notification->ActiveSelf());
    EXPECT_FALSE(s.choice->Root->ActiveSelf());
    EXPECT_EQ(s.mainText->GetText(), c.main);
    EXPECT_EQ(s.buttonText->GetText(), c.button);
  }
}

TEST(PopupPresenter, MustCompleteMoreLevelsCountsTheLevelsStillToDo) {
  // Calls TextsOf directly with a manager that has no table, so the key cannot be found and the
  // count of 3 goes into the built-in sentence. The wording differs from the table's, which shows
  // which of the two was used.
  EXPECT_EQ(TextsOf(PopupType::MustCompleteMoreLevels, {*Manager(), true, 3, ""}).notificationMain,
            "Must complete 3 more levels!")
      << "the fallback, for a table without the key";
}

// The choice popup keeps its buttons from one popup to the next: each kind
// that sets them sets them again, so the quit question after the level
// reset's shows the default texts, while the unlock by video keeps them.
TEST(PopupPresenter, EachChoiceKindSetsItsButtonsAgainButTheUnlockByVideoKeepsThePrevious) {
  // One bed for the whole sequence, unlike the tests by kind above, because what carries over from
  // one popup to the next is the subject here.
  PresenterBed s;
  s.Open(PopupType::ReinitSaveAskConfirm);
  s.Close(PopupType::ReinitSaveAskConfirm);
  s.Open(PopupType::ApplicationQuit);
  EXPECT_EQ(s.choice->AcceptText->GetText(), "Yes");
  EXPECT_EQ(s.Decline(), "No");
  s.Close(PopupType::ApplicationQuit);
  EXPECT_EQ(s.choice->CurrentDescriptionImage(), nullptr);
  // The title is new while the decline button stays visible with its old text, so this kind writes
  // its texts but leaves the buttons alone.
  s.Open(PopupType::UnlockLevelRewardedAd);
  EXPECT_EQ(s.Title(), "Unlock this level");
  EXPECT_EQ(s.Decline(), "No") << "as the quit question left it";
}

TEST(PopupPresenter, ShowsOnlyTheOpenKindsViewAndOnClosedHidesTheLayer) {
  PresenterBed s;
  // The presenter has already met the queue's initial state during Initialize, and that state
  // switches the layer off.
  EXPECT_FALSE(s.canvas->Enabled()) << "nothing open at start";
  s.Open(PopupType::Achievements);
  EXPECT_TRUE(s.featureView->ActiveSelf());
  EXPECT_FALSE(s.choice->Root->ActiveSelf());
  EXPECT_FALSE(s.notification->ActiveSelf());
  EXPECT_TRUE(s.canvas->Enabled());
  EXPECT_TRUE(s.camera->Enabled());
  // Closing and Closed are set one by one instead of through Close, so that the view can be
  // checked between them.
  s.queue->Set(PopupType::Achievements, PopupTransitionState::Closing);
  EXPECT_TRUE(s.featureView->ActiveSelf()) << "shown while it closes";
  s.queue->Set(PopupType::Achievements, PopupTransitionState::Closed);
  EXPECT_FALSE(s.featureView->ActiveSelf());
  EXPECT_FALSE(s.canvas->Enabled());
  EXPECT_FALSE(s.camera->Enabled());
  // HasView answers from the directory, not from what is active, so it still holds once everything
  // is hidden. Achievements has the feature's view, ShopUnavailable relies on a shared one, and
  // Leaderboard has none in this scene.
  EXPECT_TRUE(s.views->HasView(PopupType::Achievements));
  EXPECT_TRUE(s.views->HasView(PopupType::ShopUnavailable));
  EXPECT_FALSE(s.views->HasView(PopupType::Leaderboard));
}

TEST(PopupPresenter, TheLayerComesOnWithTheAnimationOfItsKind) {
  struct Case {
    PopupType kind;
    bool box;
    const char* animation;
  };
  // PurchaseProductSuccess appears twice since its animation depends on the box flag as well as on
  // the kind. Most of these kinds have no view in this bed; the animation is chosen all the same.
  const Case cases[] = {
      {PopupType::Missions, false, "Fade"},         {PopupType::ThemeUnlock, false, "Fade"},
      {PopupType::Achievements, false, "Fade"},     {PopupType::LexicalIQProfile, false, "Fade"},
      {PopupType::PurchaseProductSuccess, true, "Fade"}, {PopupType::PurchaseProductSuccess, false, "Bump"},
      {PopupType::DailyMissionPresentation, false, "Instant"}, {PopupType::DailyMissionRewardCollection, false, "Instant"},
      {PopupType::ApplicationQuit, false, "Bump"},  {PopupType::DailyMissionCurrentState, false, "Bump"},
  };
  // Shared by all cases, so each Opening has to replace the controller the previous kind left on
  // the animator.
  PresenterBed s;
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.kind));
    s.purchase->box = c.box;
    s.queue->Set(c.kind, PopupTransitionState::Opening);
    EXPECT_EQ(s.animator->RuntimeAnimatorController()->Name(), c.animation);
    s.Close(c.kind);
  }
}

// Until the texts are loaded nothing is presented; then the current state is:
// a popup still opening gets its view, one already open stays without it.
TEST(PopupPresenter, WaitsForTheTextsThenPresentsAPopupOnlyIfItIsStillOpening) {
  for (const bool stillOpening : {true, false}) {
    SCOPED_TRACE(stillOpening);
    PresenterBed s(true);
    s.queue->Set(PopupType::ApplicationQuit, PopupTransitionState::Opening);
    EXPECT_FALSE(s.choice->Root->ActiveSelf());
    // Moves the popup past Opening while the presenter is still waiting. When it starts, the
    // current state is Opened, for which it does nothing, so the view stays off.
    if (!stillOpening) s.queue->Set(PopupType::ApplicationQuit, PopupTransitionState::Opened);
    s.ready->OnNext({});
    EXPECT_EQ(s.choice->Root->ActiveSelf(), stillOpening);
  }
}

// Every text the presenter writes is in the game's table in each language,
// once: a missing key would show the key, a duplicated one is discarded.
TEST(PopupPresenter, EveryTextItWritesIsInTheGamesTableInTheFourLanguages) {
  const std::string table = PackagedTable();
  for (const char* language : {"en_US", "fr_FR", "de_DE", "it_IT"}) {
    SCOPED_TRACE(language);
    // Declared before the table is loaded, so errors logged during loading are counted together
    // with those of the lookups. Each language gets its own capture.
    engine::core::ScopedLogCapture log;
    auto manager = Manager();
    manager->LoadFromString(language, table);
    // Goes through the full list of kinds, so a kind added to that list is checked here without an
    // edit.
    for (const PopupType kind : AllPopupTypes) {
      const PopupTexts texts = TextsOf(kind, {*manager, true, 3, language});
      // The result is dropped on purpose: with the network off some kinds read other keys, and a
      // failed lookup shows in the captured log.
      TextsOf(kind, {*manager, false, 3, language});
      if (texts.buttons) {
        // The default button texts are not part of what TextsOf returns, so they are looked up
        // here. A missing key comes back as the key itself, hence the comparison with its own
        // name.
        EXPECT_NE(manager->Get("ChoicePopup_Accept_Button"), "ChoicePopup_Accept_Button");
        EXPECT_NE(manager->Get("ChoicePopup_Decline_Button"), "ChoicePopup_Decline_Button");
      }
    }
    EXPECT_EQ(log->Count(engine::core::LogLevel::Error), 0u) << (log->Messages(engine::core::LogLevel::Error).empty()
                                                                     ? std::string()
                                                                     : log->Messages(engine::core::LogLevel::Error)[0]);
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Popups
