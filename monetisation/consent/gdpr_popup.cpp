/*
 * Builds the consent popup and the privacy policy popup in code and binds their parts under string
 * ids. The shorter BuildGdprPopup gets the accept button's animator controller, then calls the
 * longer one, which creates the objects. Both popups are left inactive, to be shown from
 * elsewhere. The ids and bound types must match those in the Inject lists of the consent
 * controllers, which find their widgets through them.
 */
#include "monetisation/consent/gdpr_popup.h"
#include "shared/look/look.h"

#include <string>

#include "engine/core/log.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "meta/popups/privacy_policy_popup_exposer.h"
#include "ui/widgets/animator/animator_asset.h"
#include "ui/widgets/animator/generated_animators.h"
#include "ui/widgets/buttons/common_button_click.h"
#include "ui/widgets/buttons/toggle_button_script.h"
#include "ui/widgets/images/packaged_picture.h"

namespace Lettora::Scripts::Runtime::SceneDescription {
namespace {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;
/// A round knob, the same picture as the game's other switches.
constexpr std::string_view kKnobSprite = "panels/knob";
using AcceptReceiver = Kiv::GeneratedParameterManipulation::CommonButtonAC::CommonButtonACReceiver;
using AcceptDispatcher = Kiv::GeneratedEventDispatcher::CommonButtonAC::CommonButtonACDispatcher;

// Layers two backgrounds and a knob over an invisible button, then gives the parts to
// ToggleButtonScript, which presents the on and off states. The caller binds the returned script,
// and GdprValueController drives it.
Common::UI::ToggleButtonScript& AddConsentToggle(SceneBuilder& b, GameObject& parent) {
  constexpr float kTrack = 160, kKnob = 70;
  // The knob travels inside the track's rounded ends, as far from them as from its top and bottom.
  constexpr float kInset = 10;
  GameObject& object = b.Ui("ToggleConsent", parent, UiRect::At({250, 40}, {kTrack, 80}));
  Button& track = b.AddButton(object, "Track", UiRect::Stretch());
  GameObject& on = b.Ui("BackgroundOn", track.GetGameObject(), UiRect::Stretch());
  // Made transparent rather than removed, because this graphic receives the tap while the two
  // backgrounds supply the colour.
  track.TargetGraphic()->SetColor({1, 1, 1, 0});
  Look::AddPanel(b, on, "Image", UiRect::Stretch(), Palette::kSuccess, Palette::kSuccess, Look::kButtonRoundness);
  GameObject& off = b.Ui("BackgroundOff", track.GetGameObject(), UiRect::Stretch());
  Look::AddPanel(b, off, "Image", UiRect::Stretch(), Palette::kHidden, Palette::kHidden, Look::kButtonRoundness);
  Image& knob = b.AddImage(track.GetGameObject(), "Knob", UiRect::At({}, {kKnob, kKnob}), {}, Palette::kPaper);
  // The knob takes no taps itself, so the track's own graphic remains the target wherever the knob
  // stands.
  knob.SetRaycastTarget(false);
  knob.GetGameObject().AddComponent<Misc::PackagedPicture>().key = std::string(kKnobSprite);
  auto& toggle = object.AddComponent<Common::UI::ToggleButtonScript>();
  toggle.backgroundOn = &b.AddCanvasGroup(on);
  toggle.backgroundOff = &b.AddCanvasGroup(off);
  toggle.buttonImage = &knob;
  toggle.buttonTransform = knob.GetRectTransform();
  toggle.MainButton = &track;
  toggle.buttonSize = kKnob;
  // Ten less than the track, five for each end. A 70 wide knob inside 150 can move 40 from the
  // centre, so its edge stops at 75 of 80, the same gap of 5 as above and below it in the 80 high
  // track.
  toggle.mainSize = kTrack - kInset;
  return toggle;
}

}  // namespace

void BuildGdprPopup(SceneBuilder& b, GameObject& popupRoot, const std::shared_ptr<const AnimatorController>& commonButton) {
  GameObject& root = b.Ui("Gdpr", popupRoot, UiRect::At({}, {900, 1100}));
  // The whole screen dimmed behind the card; it also keeps taps off the menus under it.
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, Look::Hex(0x000000, 0.55f));
  Look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 450}, {800, 110}), "Gdpr_Title", TypeScale::kTitle,
                         Palette::kInk);
  // The button's image takes the tap; the text above it holds the links.
  // Between the title and the toggle's row, so the links never take the toggle's taps.
  Button& topButton = b.AddButton(root, "TopText", UiRect::At({0, 235}, {800, 290}));
  topButton.TargetGraphic()->SetColor({1, 1, 1, 0});
  // What the player agrees to, read from the table in the current language.
  Text& topText = Look::AddLocalisedText(b, topButton.GetGameObject(), "Text", UiRect::Stretch(), "Privacy_Text",
                                         TypeScale::kBody, Palette::kInk);
  Look::AddLocalisedText(b, root, "ToggleLabel", UiRect::At({-150, 40}, {500, 80}), "Gdpr_Toggle", TypeScale::kBody,
                         Palette::kInk)
      .SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
  Common::UI::ToggleButtonScript& toggle = AddConsentToggle(b, root);

  Button& accept = b.AddButton(root, "AcceptButton", UiRect::At({0, -350}, {500, 140}));
  Look::StyleButton(b, accept, Palette::kPrimary, "Gdpr_Accept");
  auto& animator = accept.GetGameObject().AddComponent<Animator>();
  // The controller may be null after a failed load; the popup is still built and bound in that
  // case.
  animator.SetRuntimeAnimatorController(commonButton);
  // The order matters: the receiver needs the animator, and the click component below needs both
  // the button and this receiver.
  auto& receiver = accept.GetGameObject().AddComponent<AcceptReceiver>(animator);
  auto& dispatcher = accept.GetGameObject().AddComponent<AcceptDispatcher>();
  accept.GetGameObject().AddComponent<Common::UI::CommonButtonClick>(accept, receiver);
  root.SetActive(false);

  b.Bind("Popup/Gdpr/Root", root);
  // Two bindings share this id and are told apart by type: GdprOpenLinkOnlineController asks for a
  // Text to search for links and a Button to hear the tap. The accept button's receiver and
  // dispatcher share an id in the same way.
  b.Bind("Popup/Gdpr/Content/TopText", topText);
  b.Bind("Popup/Gdpr/Content/TopText", topButton);
  b.Bind("Popup/Gdpr/ToggleConsent", toggle);
  b.Bind("Popup/Gdpr/AcceptButton", receiver);
  b.Bind("Popup/Gdpr/AcceptButton", dispatcher);

  GameObject& privacy = b.Ui("PrivacyPolicy", popupRoot, UiRect::At({}, {900, 1100}));
  auto& exposer = privacy.AddComponent<Popups::PrivacyPolicyPopupExposer>();
  Button& privacyToggle = b.AddButton(privacy, "ToggleButton", UiRect::At({250, -300}, {160, 80}));
  Image& privacyKnob = b.AddImage(privacyToggle.GetGameObject(), "Knob", UiRect::At({23, 0}, {70, 70}));
  privacyKnob.SetRaycastTarget(false);
  // GdprValueController subscribes to this button during its own set-up; if it were unset, that
  // controller would log an error and the privacy toggle would do nothing.
  exposer.ToggleButton = &privacyToggle;
  exposer.ToggleOffText = &b.AddText(privacyToggle.GetGameObject(), "OffText", UiRect::Stretch(), "");
  exposer.ToggleOnText = &b.AddText(privacyToggle.GetGameObject(), "OnText", UiRect::Stretch(), "");
  exposer.ToggleKnobRoot = privacyKnob.GetRectTransform();
  exposer.ToggleGdrKnobImage = &privacyKnob;
  privacy.SetActive(false);
  b.Bind("Popup/PrivacyPolicy", exposer);
}

void BuildGdprPopup(SceneBuilder& b, GameObject& popupRoot) {
  // Packaged assets do not change during a run.
  static std::shared_ptr<const AnimatorController> commonButton;
  if (!commonButton) {
    auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(),
                                                             b.GetScene().Manager().Loop());
    // Opening the manifests and loading the controller can each fail; both cases leave
    // commonButton null and end in the one error below.
    if (assets) {
      auto loaded = Kiv::AnimatorTools::LoadAnimatorControllerNow(*assets.Value(), Kiv::AnimatorTools::CommonButtonAsset);
      if (loaded.IsOk()) commonButton = loaded.UnsafeUnwrap();
    }
    if (!commonButton) {
      engine::core::Log::Error("The consent popup's accept button has no animator controller: it cannot close the popup",
                               "SceneDescription");
    }
  }
  // Runs even without a controller, so the ids are still bound for the classes that depend on
  // them.
  BuildGdprPopup(b, popupRoot, commonButton);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
