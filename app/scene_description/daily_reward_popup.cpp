/*
 * Builds the daily and the premium prize wheel popups, each under an inactive root whose exposer
 * points at the parts a controller drives. Shared helpers make the wheel, the wide buttons and the
 * back button, so a change to one of them shows in both popups. The sectors have fixed places on a
 * circle that turns as a whole, which is why the angle the wheel stops at must agree with the
 * layout here. Each builder fills its exposer first and binds it last, as the bindings read the
 * buttons back from it.
 */
#include "app/scene_description/daily_reward_popup.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <string>

#include "engine/scene/canvas.h"
#include "engine/scene/graphic.h"
#include "engine/scene/text.h"
#include "meta/daily_reward/daily_wheel_popup.h"
#include "meta/daily_reward/premium_wheel_popup.h"
#include "meta/popups/popup_exposers.h"
#include "shared/look/look.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using DailyReward::WheelCamembertRewardIndex;
using Look::Palette;
using Look::TypeScale;

namespace {

// The disc is 660 across. A sector card's outer corner lies 73 aside and 313 out, about 321 from
// the centre, so a smaller radius also calls for smaller or closer cards.
constexpr float kWheelRadius = 330;

// A sector's card stands inside its 45-degree slice of the disc: its inner corners within the slice's edges
// (half its width under 183 tan 22.5), its outer ones within the rim.
constexpr float kSectorWidth = 146, kSectorHeight = 130, kSectorCentre = 248;

// Sector i sits at +(45 i + 22.5) degrees from the pointer, so the wheel's resting angle -(45 i + 22.5) brings it to the top.
Text& AddSector(SceneBuilder& b, GameObject& circle, WheelCamembertRewardIndex sector, const std::string& label, Color fill) {
  // The enum's number is the slot, so renumbering it moves the prizes on the wheel. Slot 0 is
  // centred at 22.5 degrees and slot 2 at 112.5.
  const float degrees = 45.0f * static_cast<float>(sector) + 22.5f;
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  // Angles grow anticlockwise from the top, hence the minus on the sine: slot 0 lands at about
  // (-95, 229), just left of the pointer.
  GameObject& slice = b.Ui("Sector" + std::to_string(static_cast<int>(sector)), circle,
                           UiRect::At({-std::sin(radians) * kSectorCentre, std::cos(radians) * kSectorCentre}, {kSectorWidth, kSectorHeight}));
  // Turned by the same angle, the card's top faces the rim, and its text reads upright once the
  // wheel brings it under the pointer.
  slice.GetTransform().SetLocalEulerAngles({0, 0, degrees});
  Look::AddPanel(b, slice, "Face", UiRect::Stretch(), fill, fill, 0.3f);
  b.AddText(slice, "Kind", UiRect::At({0, 30}, {kSectorWidth - 10, 50}), label, TypeScale::kCaption).SetColor(Palette::kInk);
  Text& amount = b.AddText(slice, "Amount", UiRect::At({0, -24}, {kSectorWidth - 10, 60}), "", TypeScale::kBody);
  amount.SetColor(Palette::kInk);
  return amount;
}

// The daily wheel's coin sectors read from the largest label down; the premium wheel's from the first up.
DailyReward::WheelExposer& AddWheel(SceneBuilder& b, GameObject& root, Vector2 at, bool coinLabelsInSlotOrder) {
  // The flash, hub and pointer hang from the wheel's root and not from the turning circle, so they
  // stay still while the sectors go round.
  GameObject& wheelRoot = b.Ui("Wheel", root, UiRect::At(at, {2 * kWheelRadius, 2 * kWheelRadius}));
  auto& wheel = wheelRoot.AddComponent<DailyReward::WheelExposer>();
  wheel.wheelRoot = &wheelRoot.GetTransform();
  // Reaches 24 past the disc and is made before it, so only a ring shows around the edge.
  GameObject& flash = b.Ui("Flash", wheelRoot, UiRect::Stretch(-24));
  Look::AddPanel(b, flash, "Rim", UiRect::Stretch(), Palette::kGold, Palette::kPrimary, 1);
  wheel.flash = &flash.GetTransform();
  GameObject& circle = b.Ui("TurningCircle", wheelRoot, UiRect::Stretch());
  Look::AddPanel(b, circle, "Disc", UiRect::Stretch(), Palette::kDusk, Palette::kNight, 1);
  wheel.turningCircle = &circle.GetTransform();
  using S = WheelCamembertRewardIndex;
  // The box carries no amount to fill in later, so its text is set here and not kept on the
  // exposer.
  AddSector(b, circle, S::Box, "?", Palette::kAlert).SetText("+");
  // Entry k is the exposer field that receives the text of slot Coins k. As listed, Coins0 fills
  // textWheelCoins4 and Coins3 fills textWheelCoins1; the array holds the fields' addresses, so
  // the assignments below write straight into the exposer.
  Ref<Text>* coins[] = {&wheel.textWheelCoins4, &wheel.textWheelCoins3, &wheel.textWheelCoins2, &wheel.textWheelCoins1};
  // Reversed, Coins0 fills textWheelCoins1 and Coins3 fills textWheelCoins4. Only the fields trade
  // places; the cards stay where their slots put them.
  if (coinLabelsInSlotOrder) std::reverse(std::begin(coins), std::end(coins));
  *coins[0] = &AddSector(b, circle, S::Coins0, "Coins", Palette::kGold);
  wheel.textWheelHint = &AddSector(b, circle, S::Hint, "Hint", Palette::kTile);
  *coins[1] = &AddSector(b, circle, S::Coins1, "Coins", Palette::kGold);
  wheel.textWheelRevealWord = &AddSector(b, circle, S::RevealWord, "Word", Palette::kTile);
  *coins[2] = &AddSector(b, circle, S::Coins2, "Coins", Palette::kGold);
  wheel.textWheelShuffle = &AddSector(b, circle, S::Shuffle, "Shuffle", Palette::kTile);
  *coins[3] = &AddSector(b, circle, S::Coins3, "Coins", Palette::kGold);
  GameObject& center = b.Ui("Center", wheelRoot, UiRect::At({}, {120, 120}));
  Look::AddPanel(b, center, "Hub", UiRect::Stretch(), Palette::kPrimary, Palette::kPrimary, 1);
  wheel.center = &center.GetTransform();
  // Above the rim, pointing down at the top sector, clear of the rim it would otherwise cut.
  GameObject& pointer = b.Ui("Pointer", wheelRoot, UiRect::At({0, kWheelRadius + 24 + 42}, {60, 80}));
  // The pointer is centred at 396 and 80 high, so it ends at 356, just 2 above the flash's edge at
  // 354.
  Look::AddPanel(b, pointer, "Tip", UiRect::Stretch(), Palette::kAlert, Palette::kAlert, 0.5f);
  return wheel;
}

Button& AddWheelButton(SceneBuilder& b, GameObject& parent, const char* name, Vector2 at, Color fill, const char* key) {
  Button& button = b.AddButton(parent, name, UiRect::At(at, {560, 130}));
  Look::StyleButton(b, button, fill, key, TypeScale::kBody);
  return button;
}

// Adds the back button's exposer to the popup's root and a PopupButton wrapper to the button
// itself. The wrapper is what the exposer holds and what the builders bind, so it is set before
// returning. Call it once for a root, as each call adds another exposer and button.
Popups::PopupWithBackButtonExposer& AddBackButton(SceneBuilder& b, GameObject& root) {
  auto& back = root.AddComponent<Popups::PopupWithBackButtonExposer>();
  Button& close = b.AddButton(root, "BackButton", UiRect::At({390, 720}, {130, 130}));
  Look::StyleButton(b, close, Palette::kSecondary, "Daily_Reward_Popup_Close", TypeScale::kBody);
  auto& wrapper = close.GetGameObject().AddComponent<Popups::PopupButton>();
  wrapper.Button = &close;
  back.BackButton = &wrapper;
  return back;
}

// A panel and a label with no Button component: it looks like a button but has nothing to press.
GameObject& AddDisabledButton(SceneBuilder& b, GameObject& root, const char* name, Vector2 at, const char* key) {
  GameObject& disabled = b.Ui(name, root, UiRect::At(at, {560, 110}));
  Look::AddPanel(b, disabled, "Face", UiRect::Stretch(), Palette::kHidden, Palette::kHidden, Look::kButtonRoundness);
  Look::AddLocalisedText(b, disabled, "Label", UiRect::Stretch(), key, TypeScale::kCaption);
  return disabled;
}

}  // namespace

void BuildDailyRewardPopup(SceneBuilder& b, GameObject& popupRoot) {
  GameObject& root = b.Ui("DailyReward", popupRoot, UiRect::At({}, {980, 1640}));
  // A child of the root, so it comes and goes with the popup. It is larger than the 980 by 1640
  // sheet and shows 50 at either side and 140 above and below.
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, Look::Hex(0x000000, 0.55f));
  Look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  root.SetActive(false);
  auto& exposer = root.AddComponent<DailyReward::DailyRewardPopupWheelExposer>();
  exposer.Content = root.GetRectTransform();
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 720}, {860, 100}), "Daily_Reward_Popup_Title", TypeScale::kTitle, Palette::kInk);

  // With the flash the wheel spans -144 to 564, and the pointer's top is at 646. That fits between
  // the description, which starts at -155, and the title, which ends at 670.
  exposer.Wheel = &AddWheel(b, root, {0, 210}, false);

  exposer.DescriptionText = &b.AddText(root, "Description", UiRect::At({-100, -200}, {740, 90}), "", TypeScale::kCaption);
  exposer.DescriptionText->SetColor(Palette::kInk);
  exposer.DescriptionCountdownText = &b.AddText(root, "DescriptionCountdown", UiRect::At({360, -200}, {200, 90}), "", TypeScale::kBody);
  exposer.DescriptionCountdownText->SetColor(Palette::kPrimary);
  exposer.DescriptionCountdownText->GetGameObject().SetActive(false);
  GameObject& rewarded = b.Ui("Rewarded", root, UiRect::At({0, -330}, {900, 150}));
  // The group starts at zero alpha while its object stays active, so it has to be faded in, not
  // switched on.
  exposer.RewardedContainer = &b.AddCanvasGroup(rewarded, 0);
  GameObject& rewardedRoot = b.Ui("RewardedButtonRoot", rewarded, UiRect::Stretch());
  exposer.RewardedButtonRoot = &rewardedRoot;
  exposer.RewardedVideoButton = &AddWheelButton(b, rewardedRoot, "RewardedVideoButton", {}, Palette::kSuccess, "Daily_Reward_Popup_Rewarded_Button");
  exposer.RewardedSpinCountText = &b.AddText(exposer.RewardedVideoButton->GetGameObject(), "Count", UiRect::At({230, 0}, {90, 90}), "",
                                             TypeScale::kBody);
  // Fills the same rectangle as the rewarded button's root, so only one of the two should be
  // active when the group is shown.
  GameObject& noVideo = b.Ui("NoVideo", rewarded, UiRect::Stretch());
  Look::AddLocalisedText(b, noVideo, "Text", UiRect::Stretch(), "Daily_Reward_Popup_No_Video", TypeScale::kCaption, Palette::kInk);
  exposer.NoVideoRoot = &noVideo;
  // A child of the root and not of the rewarded group, so fading that group leaves it alone. It
  // has its own row, starting at -415 under the group's end at -405.
  GameObject& rewardedDisabled = b.Ui("RewardedVideoButtonDisabled", root, UiRect::At({0, -470}, {560, 110}));
  Look::AddPanel(b, rewardedDisabled, "Face", UiRect::Stretch(), Palette::kHidden, Palette::kHidden, Look::kButtonRoundness);
  Look::AddLocalisedText(b, rewardedDisabled, "Label", UiRect::Stretch(), "Daily_Reward_Popup_No_Spin_Left", TypeScale::kCaption);
  exposer.RewardedVideoButtonDisabled = &rewardedDisabled;
  exposer.PremiumButton = &AddWheelButton(b, root, "PremiumButton", {0, -600}, Palette::kSecondary, "Daily_Reward_Popup_Premium_Button");
  GameObject& premiumDisabled = b.Ui("PremiumButtonDisabled", root, UiRect::At({0, -600}, {560, 110}));
  Look::AddPanel(b, premiumDisabled, "Face", UiRect::Stretch(), Palette::kHidden, Palette::kHidden, Look::kButtonRoundness);
  Look::AddLocalisedText(b, premiumDisabled, "Label", UiRect::Stretch(), "Daily_Reward_Popup_Premium_Button", TypeScale::kCaption);
  exposer.PremiumButtonDisabled = &premiumDisabled;
  // The choices stand hidden until the controller shows the one of each pair that applies, when the player may
  // choose; shown together, a button and its disabled twin lie one over the other.
  rewardedDisabled.SetActive(false);
  // The live rewarded button is not switched off with these three: its group's zero alpha keeps it
  // out of sight, so it is shown by a different step.
  exposer.PremiumButton->GetGameObject().SetActive(false);
  premiumDisabled.SetActive(false);

  auto& back = AddBackButton(b, root);
  exposer.PopupWithBackButtonExposer = &back;
  Popups::PopupButton& wrapper = *back.BackButton.Get();

  // The free spin's button covers the choices until it is pressed.
  GameObject& firstSpin = b.Ui("FirstSpin", root, UiRect::At({0, -450}, {940, 420}));
  // Has the background's colour and is made after the choices, so it hides them without looking
  // like a separate panel.
  Look::AddPanel(b, firstSpin, "Cover", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  exposer.FirstSpinCanvasGroup = &b.AddCanvasGroup(firstSpin, 0);
  exposer.FirstSpinButton = &AddWheelButton(b, firstSpin, "FirstSpinButton", {}, Palette::kPrimary, "Daily_Reward_Popup_Free_Spin");

  b.Bind("Popup/DailyReward", exposer);
  b.Bind("Popup/DailyReward/Root", root);
  b.Bind("Popup/DailyReward/FirstSpinButton", *exposer.FirstSpinButton);
  // The cast binds the wrapper as an IButton, the interface, and not under its own class.
  b.Bind("Popup/DailyReward/BackButton", static_cast<Common::Component::Runtime::IButton&>(wrapper));
}

void BuildPremiumDailyRewardPopup(SceneBuilder& b, GameObject& popupRoot) {
  GameObject& root = b.Ui("PremiumDailyReward", popupRoot, UiRect::At({}, {980, 1640}));
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, Look::Hex(0x000000, 0.55f));
  Look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  root.SetActive(false);
  auto& exposer = root.AddComponent<DailyReward::PremiumDailyRewardPopupWheelExposer>();
  exposer.Content = root.GetRectTransform();
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 720}, {860, 100}), "Premium_Wheel_Popup_Title", TypeScale::kTitle, Palette::kInk);
  // True puts textWheelCoins1 in slot Coins0, the reverse of the daily wheel.
  exposer.Wheel = &AddWheel(b, root, {0, 230}, true);
  exposer.DescriptionText = &b.AddText(root, "Description", UiRect::At({0, -200}, {880, 90}), "", TypeScale::kCaption);
  exposer.DescriptionText->SetColor(Palette::kInk);
  // Spin, buy and the disabled spin share this one place, so only one of them should be shown at a
  // time. The choice is left to whoever holds the exposer.
  exposer.SpinButton = &AddWheelButton(b, root, "SpinButton", {0, -360}, Palette::kPrimary, "Premium_Wheel_Popup_Spin_Button");
  exposer.BuyButton = &AddWheelButton(b, root, "BuyButton", {0, -360}, Palette::kSuccess, "Premium_Wheel_Popup_Buy_Button");
  // The price on the button it is paid with, under its label.
  exposer.BuyButtonText = &b.AddText(exposer.BuyButton->GetGameObject(), "Price", UiRect::At({0, -42}, {400, 44}), "", TypeScale::kCaption);
  // The price line is 44 high and centred 42 below the middle, so it ends at -64, just inside the
  // button's lower edge at -65.
  exposer.BuyButtonText->SetColor(Palette::kPaper);
  exposer.SpinButtonDisabled = &AddDisabledButton(b, root, "SpinButtonDisabled", {0, -360}, "Premium_Wheel_Popup_Spin_Button");
  exposer.InformationButton = &b.AddButton(root, "InformationButton", UiRect::At({-390, 720}, {130, 130}));
  Look::StyleButton(b, *exposer.InformationButton, Palette::kSecondary, "Premium_Wheel_Popup_Information_Button", TypeScale::kBody);
  auto& back = AddBackButton(b, root);
  exposer.PopupWithBackButtonExposer = &back;

  // The information panel lies over the wheel, hidden until asked for.
  GameObject& information = b.Ui("Information", root, UiRect::Stretch());
  Look::AddPanel(b, information, "Cover", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  // Not a popup of its own but a group inside this root, so it has no binding and is reached
  // through the exposer. It must be made after the wheel and buttons to lie over them.
  exposer.FakePopupCanvasGroup = &b.AddCanvasGroup(information, 0);
  Look::AddLocalisedText(b, information, "Text", UiRect::At({0, 200}, {860, 600}), "Premium_Wheel_Popup_Information_Text", TypeScale::kBody,
                         Palette::kInk);
  exposer.InformationMoreInfoButton =
      &AddWheelButton(b, information, "MoreInfoButton", {0, -300}, Palette::kSecondary, "Premium_Wheel_Popup_Information_More_Info");
  exposer.InformationGotItButton =
      &AddWheelButton(b, information, "GotItButton", {0, -480}, Palette::kPrimary, "Premium_Wheel_Popup_Information_Got_It");

  // Unlike the daily popup, no spin button is bound by name here; spin, buy and information are
  // reached through the exposer.
  b.Bind("Popup/PremiumDailyReward", exposer);
  b.Bind("Popup/PremiumDailyReward/Root", root);
  b.Bind("Popup/PremiumDailyReward/BackButton", static_cast<Common::Component::Runtime::IButton&>(*back.BackButton.Get()));
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
