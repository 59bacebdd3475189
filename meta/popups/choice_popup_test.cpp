// The shared choice popup: its two button configurations (and the error of
// any other), the title hidden for a description alone, and the image it
// takes over and destroys when replaced.

#include "meta/popups/choice_popup.h"

#include <gtest/gtest.h>

#include "meta/popups/popup_test_kit.h"

#include <memory>

#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "foundations/result/argument_errors.h"

namespace Lettora::Scripts::Runtime::Popups {
namespace {

using ::Popups::ChoicePopupButtonsConfiguration;

// Drives a ChoicePopup built in a small scene and checks what its calls leave behind. ChoiceBed
// wires the popup's fields by hand inside the scene load, so a test can call it straight away. The
// tests then call the popup's setters in sequence on one instance, since several checks depend on
// what the previous call left: a hidden button, a hidden title or an image still in place. Results
// are read from the scene objects themselves, through their active flags, texts, parents and
// destroyed state.
struct ChoiceBed {
  ChoiceBed() {
    bed.Load([&](engine::scene::SceneBuilder& b) {
      auto& canvas = b.AddCanvas("Popup");
      auto& root = b.Ui("Choice", canvas.GetGameObject(), engine::scene::UiRect::Stretch());
      choice = &root.AddComponent<ChoicePopup>();
      choice->Root = &root;
      choice->titleTextfield = &b.AddText(root, "Title", engine::scene::UiRect::Stretch(), "");
      choice->descriptionTextfield = &b.AddText(root, "Description", engine::scene::UiRect::Stretch(), "");
      choice->descriptionImageContainerRoot = &b.Ui("Image", root, engine::scene::UiRect::Stretch());
      // The pairs hold the addresses of the popup's own fields, so writing through them in the
      // body wires the popup: the first pass fills AcceptButton and AcceptText, the second
      // DeclineButton and DeclineText.
      for (auto [button, text] : {std::pair{&choice->AcceptButton, &choice->AcceptText},
                                  std::pair{&choice->DeclineButton, &choice->DeclineText}}) {
        PopupButton& wrapper = testkit::AddPopupButton(b, root, "Button", engine::scene::UiRect::Stretch());
        *button = &wrapper;
        *text = &b.AddText(wrapper.GetGameObject(), "Text", engine::scene::UiRect::Stretch(), "");
      }
      // The build callback adds nothing, as the image test needs just an object it can recognise
      // by the prefab's name, "Video".
      choice->ImagesConfiguration.VideoImage = std::make_shared<engine::scene::Prefab>(
          "Video", true, [](engine::scene::SceneBuilder&, engine::scene::GameObject&) {});
    });
  }
  bool DeclineShown() const { return choice->DeclineButton->GetGameObject().ActiveSelf(); }

  engine::testing::TestBed bed;
  ChoicePopup* choice = nullptr;
};

TEST(ChoicePopup, ShowsOneOrTwoButtonsAndRefusesAnyOtherConfigurationAfterSettingTheTexts) {
  ChoiceBed s;
  s.choice->SetButtonsConfiguration(ChoicePopupButtonsConfiguration::AcceptAndDeclineButton, "Go", "Stay");
  EXPECT_TRUE(s.DeclineShown());
  s.choice->SetButtonsConfiguration(ChoicePopupButtonsConfiguration::AcceptAndCloseButton, "Watch", "-");
  EXPECT_FALSE(s.DeclineShown());
  EXPECT_TRUE(s.choice->AcceptButton->GetGameObject().ActiveSelf());
  try {
    // Zero matches neither configuration. The texts are written before the value is refused, so
    // "Now" and "Later" are in place after the throw, while Decline keeps the hidden state that
    // AcceptAndCloseButton gave it.
    s.choice->SetButtonsConfiguration(static_cast<ChoicePopupButtonsConfiguration>(0), "Now", "Later");
    ADD_FAILURE() << "no error";
  } catch (const Brovik::Common::ArgumentOutOfRangeException& error) {
    EXPECT_EQ(error.ParamName(), "configuration");
  }
  EXPECT_EQ(s.choice->AcceptText->GetText(), "Now");
  EXPECT_EQ(s.choice->DeclineText->GetText(), "Later");
  EXPECT_FALSE(s.DeclineShown()) << "the buttons stay as they were";
  s.choice->SetButtonsConfiguration(ChoicePopupButtonsConfiguration::AcceptAndDeclineButton);
  EXPECT_EQ(s.choice->AcceptText->GetText(), "ChoicePopup_Accept_Button") << "no texts: the keys";
}

TEST(ChoicePopup, ADescriptionAloneHidesTheTitleAndATitleShowsItAgain) {
  ChoiceBed s;
  s.choice->SetChoicePopupTexts("Leave?");
  EXPECT_FALSE(s.choice->titleTextfield->GetGameObject().ActiveSelf());
  EXPECT_EQ(s.choice->descriptionTextfield->GetText(), "Leave?");
  s.choice->SetChoicePopupTexts("Reward", "Watch a video?");
  EXPECT_TRUE(s.choice->titleTextfield->GetGameObject().ActiveSelf());
  EXPECT_EQ(s.choice->titleTextfield->GetText(), "Reward");
  EXPECT_EQ(s.choice->descriptionTextfield->GetText(), "Watch a video?");
}

// The popup owns the image it is given: a new one destroys the old, Clear
// destroys the last; a kind outside the list is an error.
TEST(ChoicePopup, TakesOverItsImageAndDestroysItWhenReplaced) {
  ChoiceBed s;
  engine::scene::GameObject& video = s.choice->GetChoicePopupImage(ChoicePopupImageKind::DescriptionVideoImage);
  EXPECT_EQ(video.Name(), "Video");
  s.choice->SetChoicePopupDescriptionImage(video);
  EXPECT_EQ(video.GetTransform().Parent(), &s.choice->descriptionImageContainerRoot->GetTransform());
  // None yields a real object too, not a null, so setting it counts as a replacement and the video
  // is destroyed.
  engine::scene::GameObject& none = s.choice->GetChoicePopupImage(ChoicePopupImageKind::None);
  s.choice->SetChoicePopupDescriptionImage(none);
  // The references are read after their objects are destroyed, so this relies on a destroyed
  // object staying readable within the frame.
  EXPECT_TRUE(video.IsDestroyed());
  EXPECT_EQ(s.choice->CurrentDescriptionImage(), &none);
  s.choice->Clear();
  EXPECT_TRUE(none.IsDestroyed());
  EXPECT_EQ(s.choice->CurrentDescriptionImage(), nullptr);
  EXPECT_THROW(s.choice->GetChoicePopupImage(static_cast<ChoicePopupImageKind>(9)), Brovik::Common::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Popups
