/*
 * Builds the popup objects of the scene ahead of time and binds them to string ids, by which the
 * rest of the program finds them. BuildSamplePopupViews drives everything: the notice, the choice
 * popup's pictures, one card per feature, the close button, then a separate canvas with the grey
 * layer. Popup roots are created inactive, so nothing shows until other code activates one.
 * Creation order matters, because later siblings lie over earlier ones and take the taps first.
 * Feature builders receive a finished card and fill it, while this code supplies its frame, title
 * and dimming.
 */
#include "sample/app/sample_popup_scene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/director.h"
#include "engine/scene/timeline.h"
#include "sample/features/daily_reward/sample_daily_reward.h"
#include "sample/features/missions/missions_popup.h"
#include "sample/features/quiz_list/quiz_list_popup.h"
#include "sample/features/shop/shop_scene.h"
#include "sample/features/leaderboard/sample_leaderboard_scene.h"
#include "sample/menus/choice_popup.h"
#include "sample/menus/popup_presenter.h"
#include "sample/root/game_screen_scene.h"
#include "shared/look/look.h"

namespace SampleGame::Scripts::SceneDescription {
namespace {

using namespace engine::scene;
namespace look = Lettora::Scripts::Runtime::Look;
using look::Palette;
using look::TypeScale;
using Game::SampleButtonRole;

// Shared by the notice's dim, the dimmed cards and the grey layer, so the screen darkens equally
// whichever of them is showing.
constexpr float kGreyAlpha = 0.55f;
// Serves as both the timeline's length and its clip's length, so the clip fills the timeline
// exactly.
constexpr double kFadeSeconds = 0.3;

/// Moves a canvas group's opacity from one value to another over the clip.
class Fade final : public PlayableBehaviour {
 public:
  Fade(Ref<CanvasGroup> group, float from, float to) : group_(std::move(group)), from_(from), to_(to) {}
  void ProcessFrame(engine::scene::Playable& playable, const FrameData&, Object*) override {
    const double duration = playable.GetDuration();
    // The time is turned into a fraction from 0 to 1: at 0.15 s of a 0.3 s clip t is 0.5, so a
    // fade from 1 to 0 stands at 0.5. A clip without duration jumps to its end value, which also
    // avoids dividing by zero.
    const float t = duration > 0 ? static_cast<float>(std::clamp(playable.GetTime() / duration, 0.0, 1.0)) : 1.0f;
    // The group is looked up again on each frame, and a reference that yields nothing leaves the
    // frame without effect.
    if (auto* group = group_.Get()) group->SetAlpha(from_ + (to_ - from_) * t);
  }

 private:
  Ref<CanvasGroup> group_;
  float from_, to_;
};

// Wraps one Fade in a timeline with a single track and clip, and puts its director on a new object
// under the parent. The director comes back idle: the caller keeps it and decides when it plays.
PlayableDirector& AddFade(SceneBuilder& b, GameObject& parent, const std::string& name, CanvasGroup& group, float from, float to) {
  auto asset = std::make_shared<TimelineAsset>(name);
  asset->SetFixedDuration(kFadeSeconds);
  // The lambda below is kept by the asset and runs after this function has returned, so it
  // captures a Ref and two floats by value instead of the function's reference parameter.
  Ref<CanvasGroup> target = &group;
  asset->AddTrack("Fade").AddClip(0, kFadeSeconds, std::make_shared<LambdaPlayableAsset>([target, from, to](engine::scene::Playable&) {
    return std::make_unique<Fade>(target, from, to);
  }));
  auto& director = b.Object(name, &parent).AddComponent<PlayableDirector>();
  // Two of these directors drive the same group in opposite directions, so neither may start by
  // itself.
  director.SetPlayOnAwake(false);
  director.SetExtrapolationMode(DirectorWrapMode::None);
  director.SetPlayableAsset(asset);
  return director;
}

/// A card with a title, inactive until its popup opens.
GameObject& AddCard(SceneBuilder& b, GameObject& popupRoot, const std::string& name, const std::string& title, Vector2 size = {900, 1100}) {
  GameObject& root = b.Ui(name, popupRoot, UiRect::At({}, size));
  look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  // The heading follows the card's size: for the default 900 by 1100 it sits at y = 1100 / 2 - 110
  // = 440 and is 800 wide.
  Text& heading = b.AddText(root, "Title", UiRect::At({0, size.y / 2 - 110}, {size.x - 100, 110}), title, TypeScale::kTitle);
  heading.SetColor(Palette::kInk);
  heading.SetRaycastTarget(false);
  root.SetActive(false);
  // The card's name becomes part of its id, for example "Popup/QuizList/Root", so renaming a card
  // also changes what lookups must ask for.
  b.Bind("Popup/" + name + "/Root", root);
  return root;
}

// Adds a button with a SampleServedButton on the same object and binds both under one id. A lookup
// therefore names the type as well as the id to say which of the two it wants.
Button& AddServed(SceneBuilder& b, GameObject& parent, const std::string& name, const std::string& label, const UiRect& rect,
                  const std::string& id, SampleButtonRole role = SampleButtonRole::Main) {
  Button& button = Game::AddSampleButton(b, parent, name, label, rect, TypeScale::kHeading, role);
  auto& served = button.GetGameObject().AddComponent<Game::SampleServedButton>();
  served.Button = &button;
  b.Bind(id, served);
  b.Bind(id, button);
  return button;
}

void BuildNotification(SceneBuilder& b, GameObject& popupRoot) {
  GameObject& root = b.Ui("Notification", popupRoot, UiRect::At({}, {900, 700}));
  // Added before the panel so that it lies behind it. At 1080 by 1920 it reaches well beyond the
  // 900 by 700 notice.
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, look::Hex(0x000000, kGreyAlpha));
  look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  // Left empty here: the notice is shared by several popups, and its text is set through the
  // "Popup/Notification/MainText" binding.
  Text& main = b.AddText(root, "MainText", UiRect::At({0, 90}, {780, 360}), "", TypeScale::kBody);
  main.SetColor(Palette::kInk);
  main.SetRaycastTarget(false);
  AddServed(b, root, "OkButton", "OK", UiRect::At({0, -220}, {340, 140}), "Popup/NextButton");
  root.SetActive(false);
  b.Bind("Popup/Notification/Root", root);
  b.Bind("Popup/Notification/MainText", main);
}

/// Three pictures over the description and a video icon on the accept button.
void AddChoicePictures(SceneBuilder& b, Popups::ChoicePopup& choice) {
  GameObject& holder = b.Ui("DescriptionImage", choice.GetGameObject(), UiRect::At({0, 200}, {200, 120}));
  struct Picture {
    const char* name;
    const char* glyph;
    Color colour;
  };
  // The order is a contract: each index is also the slot in choice.Pictures, and the text colour
  // below depends on it.
  const Picture pictures[] = {{"VideoImage", "VIDEO", Palette::kSecondary}, {"RateTheGameImage", "5/5", Palette::kGold},
                              {"StopAdImage", "NO ADS", Palette::kAlert}};
  for (size_t i = 0; i < std::size(pictures); ++i) {
    GameObject& picture = b.Ui(pictures[i].name, holder, UiRect::Stretch());
    look::AddPanel(b, picture, "Face", UiRect::Stretch(), pictures[i].colour, pictures[i].colour);
    Text& glyph = b.AddText(picture, "Text", UiRect::Stretch(), pictures[i].glyph, TypeScale::kCaption);
    // Index 1 is the gold picture, which gets dark ink; the other two get the light paper colour.
    glyph.SetColor(i == 1 ? Palette::kInk : Palette::kPaper);
    glyph.SetRaycastTarget(false);
    picture.SetActive(false);
    choice.Pictures[i] = &picture;
  }
  // The choice popup's accept button has to be assigned before this runs; without it no icon is
  // made and AcceptIcon is left as it was.
  if (auto* accept = choice.AcceptButton.Get()) {
    GameObject& icon = b.Ui("ButtonIconVideo", accept->GetGameObject(), UiRect::At({-130, 0}, {50, 50}));
    b.AddImage(icon, "Image", UiRect::Stretch(), {}, Palette::kPaper).SetRaycastTarget(false);
    icon.SetActive(false);
    choice.AcceptIcon = &icon;
  }
}

/// The day's box, the reward it shows once tapped, and OK.
void BuildDailyReward(SceneBuilder& b, GameObject& card) {
  auto& view = card.AddComponent<DailyReward::DailyRewardPopupExposer>();
  Button& box = b.AddButton(card, "BoxButton", UiRect::At({0, 60}, {360, 360}));
  // The button's own graphic is fully transparent; what the player sees is the Face panel and the
  // question mark placed inside it.
  box.TargetGraphic()->SetColor({1, 1, 1, 0});
  look::AddPanel(b, box.GetGameObject(), "Face", UiRect::Stretch(), Palette::kGold, Palette::kPrimary);
  Text& mark = b.AddText(box.GetGameObject(), "Mark", UiRect::Stretch(), "?", TypeScale::kDisplay);
  mark.SetColor(Palette::kInk);
  mark.SetRaycastTarget(false);
  view.BoxButton = &box;
  view.BoxText = &b.AddText(card, "BoxText", UiRect::At({0, -250}, {800, 90}), "Tap the box!", TypeScale::kBody);
  // Occupies the same rectangle as BoxText, so the two are meant to take turns; this one is
  // switched off further down.
  view.RewardDescriptionText = &b.AddText(card, "RewardDescriptionText", UiRect::At({0, -250}, {800, 90}), "", TypeScale::kHeading);
  for (Text* text : {view.BoxText.Get(), view.RewardDescriptionText.Get()}) {
    text->SetColor(Palette::kInk);
    text->SetRaycastTarget(false);
    // A reward's name can take two lines at its size: it shrinks to fit rather than spill.
    text->SetFontSizeRange(text->FontSize() * 0.5f, text->FontSize());
    text->SetAutoSize(true);
  }
  view.OkButton = &Game::AddSampleButton(b, card, "OKButton", "OK", UiRect::At({-200, -420}, {340, 140}), TypeScale::kHeading,
                                         SampleButtonRole::Main);
  view.OkButton->GetGameObject().SetActive(false);
  // Centred at 200 with a width of 340, it starts at x = 30, while OK ends at x = -30, which
  // leaves a gap of 60 between them.
  view.AdButton = &Game::AddSampleButton(b, card, "AdButton", "Video", UiRect::At({200, -420}, {340, 140}), TypeScale::kHeading);
  view.AdButton->GetGameObject().SetActive(false);
  view.AdDescriptionText = &b.AddText(card, "AdDescriptionText", UiRect::At({0, 300}, {820, 70}), "", TypeScale::kCaption);
  view.AdDescriptionText->SetColor(Palette::kInk);
  view.AdDescriptionText->SetRaycastTarget(false);
  view.AdDescriptionText->GetGameObject().SetActive(false);
  view.RewardDescriptionText->GetGameObject().SetActive(false);
  b.Bind("Popup/DailyReward", view);
  // OK gets an id of its own besides being reachable through the view, so it can be looked up
  // without knowing the view's type.
  b.Bind("DailyRewardPopup/OKButton", *view.OkButton.Get());
}

void BuildBackground(SceneBuilder& b) {
  Canvas& canvas = b.AddCanvas("PopupBackground", {.sortingOrder = 9});
  GameObject& root = b.Ui("Background", canvas.GetGameObject(), UiRect::Stretch());
  auto& view = canvas.GetGameObject().AddComponent<Popups::BackgroundPopupExposer>();
  view.Root = &root;
  CanvasGroup& group = b.AddCanvasGroup(root, 0);
  view.CanvasGroup = &group;
  // Wider than the design so no menu shows at the sides of a wide window; it also takes the taps.
  b.AddImage(root, "Grey", UiRect::At({}, {4000, 4000}), {}, look::Hex(0x000000, kGreyAlpha));
  // Both directors hang under the canvas and not under the root they fade, so switching the root
  // off does not switch them off too.
  view.DisplayTimeline = &AddFade(b, canvas.GetGameObject(), "DisplayTimeline", group, 0, 1);
  view.HideTimeline = &AddFade(b, canvas.GetGameObject(), "HideTimeline", group, 1, 0);
  // The grey image covers the screen and takes taps, so it has to be inactive while no popup needs
  // it.
  root.SetActive(false);
  b.Bind("Popup/Background", view);
}

}  // namespace

void BuildSamplePopupViews(SceneBuilder& b, Canvas& popupCanvas, GameObject& popupRoot, Popups::ChoicePopup& choice) {
  b.Bind("Popup/Canvas", popupCanvas);
  BuildNotification(b, popupRoot);
  AddChoicePictures(b, choice);
  // The presenter gives these popups no grey layer: each dims the home screen itself, which would otherwise
  // show around and between their parts.
  const auto dimmed = [&b](GameObject& card) -> GameObject& {
    // The dim is a child of the card, so it appears and disappears with it and needs no handling
    // by whoever opens the popup.
    Image& dim = b.AddImage(card, "Dim", UiRect::At({}, {4000, 4000}), {}, look::Hex(0x000000, kGreyAlpha));
    // AddCard has already created the panel and the title; without this move the dim would be the
    // last child and cover them.
    dim.GetGameObject().GetTransform().SetAsFirstSibling();
    return card;
  };
  SampleShop::BuildPostShopCard(b, dimmed(AddCard(b, popupRoot, "PostShop", "Free diamonds")));
  // This card and the daily reward's are the two that are not passed through dimmed.
  GameObject& missions = AddCard(b, popupRoot, "Missions", "Missions");
  Button& ok = Game::AddSampleButton(b, missions, "OKButton", "OK", UiRect::At({0, -420}, {340, 140}), TypeScale::kHeading,
                                     SampleButtonRole::Main);
  b.Bind("MissionPopup/OKButton", ok);
  Missions::BuildMissionsPopupView(b, missions);
  BuildDailyReward(b, AddCard(b, popupRoot, "DailyReward", "Daily reward"));
  GameObject& subscription = dimmed(AddCard(b, popupRoot, "ManageSubscription", "Subscription"));
  AddServed(b, subscription, "BuyHebdoSubscriptionButton", "Weekly", UiRect::At({0, 0}, {500, 140}),
            "PopupSubscription/BuyHebdoSubscriptionButton");
  AddServed(b, subscription, "BuyMonthlySubscriptionButton", "Monthly", UiRect::At({0, -200}, {500, 140}),
            "PopupSubscription/BuyMonthlySubscriptionButton");
  Runtime::Quiz::BuildQuizListView(b, dimmed(AddCard(b, popupRoot, "QuizList", "Quizzes")));
  Runtime::GameServices::Leaderboard::Scene::BuildLeaderboardResultPopup(
      b, dimmed(AddCard(b, popupRoot, "LeaderboardResult", "Leaderboard")));
  // Over every card, in the corner of the tallest.
  Button& close = Game::AddSampleButton(b, popupRoot, "CloseButton", "X", UiRect::At({390, 490}, {110, 110}), 44);
  close.GetGameObject().SetActive(false);
  b.Bind("Popup/CloseButton", close);
  BuildBackground(b);
}

}  // namespace SampleGame::Scripts::SceneDescription
