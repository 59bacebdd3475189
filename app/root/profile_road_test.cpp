// The shipped profile menu from the home screen of a player past its unlock
// level: the first opening asks for a name (a one-letter one refused in the
// popup, which stays), grants the welcome pack once, and a completed avatar
// tapped becomes the picture, still there at the next launch, when the
// tutorial does not come again. A damaged avatar save is kept aside and the
// menu lists the configuration's avatars.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/root/start_bed.h"
#include "engine/io/preferences.h"
#include "engine/scene/canvas.h"
#include "engine/scene/selectable.h"
#include "game/home/splash_screen_exposers.h"
#include "meta/collections/avatar_list.h"
#include "meta/collections/collections_loading.h"
#include "meta/collections/image_collection.h"
#include "meta/profile/profile_menu_controller.h"
#include "meta/profile/profile_menu_parts.h"
#include "meta/profile/profile_welcome_pack.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Root {
namespace profile_road_test {

using Brovik::Multi::Collections::CollectionAvatarScrollAdapter;
using Brovik::Multi::Collections::CollectionType;
using Brovik::Multi::Collections::GameCollections;
using Popups::PopupType;

/// Fifteen levels won (the profile's unlock level) and, unless told, two classic avatars completed.
void SeedPastTheUnlock(const std::filesystem::path& data, const std::string& avatars) {
  std::ofstream save(data / "userSaveData-en_US.json");
  save << R"({"LastCompletedLevelId":"L15","MaxLevelIndexCompleted":15,"LevelSaveData":{)";
  for (int i = 1; i <= 15; ++i) save << (i > 1 ? "," : "") << "\"L" << i << R"(":{"LevelStatus":4,"SaveData":100.0})";
  save << "}}";
  std::ofstream(data / "AvatarCollection.json") << avatars;
}

const char* const kTwoClassicsCompleted =
    R"({"v":20221011,"c":[{"cid":"Default","ci":0,"c":[0,-1,-1,0,0,0,0,0,0,0],"iv":true,"iu":true,"ir":false}]})";

class ProfileRoad : public ::testing::Test {
 protected:
  /// A launch at home on the first launch's folder, past the unlock.
  std::unique_ptr<StartBed> LaunchAtHome(const std::string& avatars = kTwoClassicsCompleted) {
    if (!first.bed.RunUntil([&] { return first.Report().stepsAnswered == 6; }, 1200)) return nullptr;
    first.AcceptConsent();
    if (!first.ReachesMenu("InGameMenu")) return nullptr;
    SeedPastTheUnlock(first.bed.DataFolder(), avatars);
    return Relaunch();
  }
  std::unique_ptr<StartBed> Relaunch() {
    auto next = std::make_unique<StartBed>(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
    return next->AtHome() ? std::move(next) : nullptr;
  }
  static void Click(engine::scene::Button& button) {
    engine::scene::PointerEventData data;
    button.OnPointerClick(data);
  }
  static const ::Popups::PopupState<PopupType>& Popup(StartBed& s) {
    return s.Scene()->Resolve<::Popups::IPopupController<PopupType>>()->CurrentPopupState().Value();
  }
  static bool PopupIs(StartBed& s, PopupType kind, ::Popups::PopupTransitionState state, int frames = 600) {
    return s.bed.RunUntil([&] { return Popup(s).CustomInfo == kind && Popup(s).TransitionState == state; }, frames);
  }
  /// Taps the home screen's profile picture, once the daily wheel offered past its unlock level is taken
  /// and the tip that points at the button closed.
  static void OpenProfile(StartBed& s) {
    s.bed.RunUntil([&] { return Popup(s).CustomInfo == PopupType::DailyReward; }, 300);
    // The wheel, a discount it may grant and the reminder question of its first visit come in turn.
    bool asked = false;
    for (int chunk = 0; chunk < 40 && !(asked && Popup(s).TransitionState == ::Popups::PopupTransitionState::Closed); ++chunk) {
      s.TakeTheOfferedWheel();
      s.CollectANewDiscount();
      asked = s.AnswerReminderQuestionIfShown() || asked;
      s.bed.RunFrames(30);
    }
    s.CloseTipIfShown(240);
    auto exposer = s.Scene()->Resolve<Menus::Splash::SplashScreenProfileButtonExposer>("SplashMenu/ProfilePictureButton");
    Click(*dynamic_cast<engine::scene::Component&>(*exposer->button).GetGameObject().GetComponent<engine::scene::Button>());
  }
  static std::shared_ptr<Profile::ProfileMenuController> Menu(StartBed& s) {
    return s.Scene()->Resolve<Profile::ProfileMenuController>();
  }
  /// Every fragment the avatar collection holds (a completed avatar counts its target).
  static int Fragments(StartBed& s) {
    int total = 0;
    for (const auto& category : s.Scene()->Resolve<GameCollections>()->Service(CollectionType::Avatar)->GetCollection().Categories) {
      for (const auto& item : category.Items) total += item.IsCompleted() ? static_cast<int>(item.Target) : std::max(0, item.Progress);
    }
    return total;
  }
  static Brovik::Multi::Collections::ProfileAvatarItemExposer* ClassicAvatar(StartBed& s, size_t index) {
    auto list = s.Scene()->Resolve<CollectionAvatarScrollAdapter>("Menu/Profile/AvatarList");
    auto* row = list->GetItemViewsHolderIfVisible(0);
    return row ? row->Exposer->GetAvatarItemExposer(index) : nullptr;
  }

  StartBed first;
};

TEST_F(ProfileRoad, TheFirstOpeningNamesThePlayerAndGrantsThePackOnceAndTheAvatarTakenStays) {
  auto s = LaunchAtHome();
  ASSERT_TRUE(s) << first.Report().menu;
  const int seeded = Fragments(*s);
  OpenProfile(*s);
  ASSERT_TRUE(s->ReachesMenu("ProfileMenu")) << s->Report().menu << " popup " << Popup(*s).ToString();
  ASSERT_TRUE(PopupIs(*s, PopupType::ProfileUserNameTutorial, ::Popups::PopupTransitionState::Opened));
  auto popup = s->Scene()->Resolve<Profile::ProfileUserNameTutorialPopupExposer>("Popup/ProfileUserName");
  EXPECT_EQ(popup->textMinMaxLenght->GetText(), "(2 to 15 characters max)");

  popup->TextInputField->SetText("R");
  Click(*popup->SaveButton);
  ASSERT_TRUE(popup->InvalidNameTimeline.Get());
  EXPECT_TRUE(s->bed.RunUntil([&] { return popup->InvalidNameTimeline->State() == engine::scene::PlayState::Playing; }, 60))
      << "the refusal plays its animation";
  s->bed.RunFrames(60);
  EXPECT_GT(popup->InvalidNameTextCanvasGroup->Alpha(), 0.5f) << "refused in the popup";
  EXPECT_EQ(Popup(*s).CustomInfo, PopupType::ProfileUserNameTutorial);
  EXPECT_EQ(Popup(*s).TransitionState, ::Popups::PopupTransitionState::Opened);
  EXPECT_EQ(Fragments(*s), seeded) << "nothing granted for a refused name";

  popup->TextInputField->SetText("Robin");
  Click(*popup->SaveButton);
  ASSERT_TRUE(PopupIs(*s, PopupType::ProfileUserNameTutorial, ::Popups::PopupTransitionState::Closed));
  ASSERT_TRUE(s->bed.RunUntil([&] { return Menu(*s)->UserName() == "Robin"; }, 3000)) << "read again after the pack";
  EXPECT_EQ(Fragments(*s), seeded + 6);
  EXPECT_EQ(first.bed.Preferences()->GetInt(Profile::ProfileSetNameThenWelcomePackTutorialService::PROFILE_SHOWN_KEY, 0), 1);

  // One of the two completed classics is not the picture: it takes the tap.
  const std::string picture = Menu(*s)->UserPictureId();
  const size_t other = picture == "Default_02" ? 2 : 1;
  ASSERT_TRUE(s->bed.RunUntil([&] { return ClassicAvatar(*s, other) && ClassicAvatar(*s, other)->Button->Interactable(); }, 600));
  const std::string chosen = ClassicAvatar(*s, other)->AvatarIdAndSprite;
  s->bed.RunFrames(10);
  Click(*ClassicAvatar(*s, other)->Button);
  ASSERT_TRUE(s->bed.RunUntil([&] { return Menu(*s)->UserPictureId() == chosen; }, 600));
  EXPECT_EQ(ClassicAvatar(*s, other)->State, Brovik::Multi::Collections::ProfileAvatarItemExposer::VisualState::Selected);
  s->Back();
  ASSERT_TRUE(s->ReachesMenu("SplashMenu"));
  s.reset();

  auto again = Relaunch();
  ASSERT_TRUE(again);
  OpenProfile(*again);
  ASSERT_TRUE(again->ReachesMenu("ProfileMenu"));
  ASSERT_TRUE(again->bed.RunUntil([&] { return Menu(*again)->UserPictureId() == chosen; }, 1200));
  EXPECT_EQ(Menu(*again)->UserName(), "Robin");
  again->bed.RunFrames(240);
  EXPECT_NE(Popup(*again).CustomInfo, PopupType::ProfileUserNameTutorial) << "the tutorial comes once";
  EXPECT_EQ(Fragments(*again), seeded + 6) << "and so does the pack";
}

TEST_F(ProfileRoad, ADamagedAvatarSaveIsKeptAsideAndTheMenuListsTheConfiguration) {
  auto s = LaunchAtHome("{\"v\":20221011,\"c\":[{\"cid\":");
  ASSERT_TRUE(s) << first.Report().menu;
  EXPECT_TRUE(std::filesystem::exists(first.bed.DataFolder() / "AvatarCollection.json.bak"));
  EXPECT_EQ(Fragments(*s), 0);
  OpenProfile(*s);
  ASSERT_TRUE(s->ReachesMenu("ProfileMenu"));
  ASSERT_TRUE(s->bed.RunUntil([&] { return ClassicAvatar(*s, 0) != nullptr; }, 600));
  EXPECT_EQ(ClassicAvatar(*s, 0)->AvatarIdAndSprite, "Default_01");
  EXPECT_EQ(ClassicAvatar(*s, 0)->progressText->GetText(), "0/4");
}

TEST_F(ProfileRoad, TheCollectionButtonOpensTheCollectionMenuWhoseBackGoesHome) {
  // The name was chosen at an earlier visit: the menu opens straight on its card.
  first.bed.Preferences()->SetInt(Profile::ProfileSetNameThenWelcomePackTutorialService::PROFILE_SHOWN_KEY, 1);
  auto s = LaunchAtHome();
  ASSERT_TRUE(s) << first.Report().menu;
  OpenProfile(*s);
  ASSERT_TRUE(s->ReachesMenu("ProfileMenu")) << s->Report().menu;
  auto menu = s->Scene()->Resolve<Profile::ProfileMenuExposer>("ProfileMenu");
  ASSERT_TRUE(menu->CollectionButton);
  ASSERT_TRUE(s->bed.RunUntil([&] { return menu->CollectionButton->Interactable(); }, 1200));
  Click(*menu->CollectionButton);
  ASSERT_TRUE(s->ReachesMenu("CollectionMenu")) << s->Report().menu;
  auto images = s->Scene()->Resolve<Brovik::Multi::Collections::CollectionImageController>();
  ASSERT_TRUE(s->bed.RunUntil([&] { return !images->Rows().empty(); }, 120));
  EXPECT_EQ(images->Rows().front().Name, "Pets");
  auto list = s->Scene()->Resolve<Brovik::Multi::Collections::CollectionImageScrollAdapter>("Menu/Collection/ImageList");
  ASSERT_TRUE(s->bed.RunUntil([&] { return list->GetItemViewsHolderIfVisible(0) != nullptr; }, 120));
  EXPECT_EQ(list->GetItemViewsHolderIfVisible(0)->Exposer->TitleText->GetText(), "Pets");

  s->Back();
  ASSERT_TRUE(s->ReachesMenu("SplashMenu")) << s->Report().menu;
  EXPECT_EQ(s->Report().menu.rfind("To CollectionMenu"), s->Report().menu.find("To CollectionMenu")) << "opened once";
}

}  // namespace profile_road_test
}  // namespace Lettora::Scripts::Runtime::Root
