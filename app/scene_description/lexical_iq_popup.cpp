/*
 * Builds the lexical IQ profile popup: a dimmed screen, a panel with the total score, four
 * sections of the same shape and a back button. AddSection makes one section and returns its
 * exposer, and BuildLexicalIQPopup collects the four in the popup's own exposer. The value texts
 * and bars are only created and wired here; their content comes from whoever uses the exposers.
 */
#include "app/scene_description/lexical_iq_popup.h"

#include "app/scene_description/popup_parts.h"
#include "app/scene_description/popups.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/canvas.h"
#include "engine/scene/director.h"
#include "engine/scene/graphic.h"
#include "engine/scene/text.h"
#include "engine/scene/timeline.h"
#include "game/lexical_iq/lexical_iq_popup.h"
#include "meta/popups/popup_exposers.h"
#include "shared/look/look.h"
#include "ui/widgets/progress/progress_bars.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

namespace {

// Lays out one section, 860 by 230, centred on `y`, and returns the exposer that its objects are
// wired to. The component belongs to the section's object, so the caller keeps a reference and
// does not own it.
LexicalIQ::ProfilePopupLexicalIQSectionV2Exposer& AddSection(SceneBuilder& b, GameObject& card, const char* name, const char* key,
                                                              float y) {
  GameObject& root = b.Ui(name, card, UiRect::At({0, y}, {860, 230}));
  Look::AddPanel(b, root, "Background", UiRect::Stretch(), Look::Hex(0xF3EEE3), Look::Hex(0xE6DECF));
  auto& section = root.AddComponent<LexicalIQ::ProfilePopupLexicalIQSectionV2Exposer>();
  section.lexicalIQKey = key;
  // The title's text key is put together from the section key: "BrainActivity" gives
  // "ProfilePopup_LexicalIQ_BrainActivity_Title". A new section therefore needs a text under a key
  // of that form.
  section.mainTitle = &Look::AddLocalisedText(b, root, "Title", UiRect::At({-200, 80}, {420, 60}),
                                              std::string("ProfilePopup_LexicalIQ_") + key + "_Title", TypeScale::kBody, Palette::kInk);
  section.scoreValue = &AddLine(b, root, "Score", UiRect::At({330, 60}, {160, 90}), TypeScale::kTitle, Palette::kPrimary);
  section.currentTodayTitle = &AddLine(b, root, "TodayTitle", UiRect::At({-300, 10}, {240, 44}), TypeScale::kCaption);
  section.currentTodayValue = &AddLine(b, root, "TodayValue", UiRect::At({-60, 10}, {240, 44}), TypeScale::kCaption);
  section.currentTotalTitle = &AddLine(b, root, "TotalTitle", UiRect::At({-300, -40}, {240, 44}), TypeScale::kCaption);
  section.currentTotalValue = &AddLine(b, root, "TotalValue", UiRect::At({-60, -40}, {240, 44}), TypeScale::kCaption);
  GameObject& bar = b.Ui("ProgressBar", root, UiRect::At({-40, -90}, {640, 36}));
  Look::AddPanel(b, bar, "Track", UiRect::Stretch(), Look::Hex(0xCFC6B4), Look::Hex(0xCFC6B4), 0.5f);
  // Both fills stretch over the whole bar and have their pivot at the left edge, so that scaling
  // or resizing them keeps the left end in place.
  GameObject& second = b.Ui("SecondColor", bar, {{0, 0}, {1, 1}, {0, 0.5f}, {}, {}});
  b.AddImage(second, "Fill", UiRect::Stretch(), {}, Look::Hex(0xF2B84B));
  // Made after the second colour so that it is drawn over it where the two overlap; the progress
  // text comes last, over both.
  GameObject& first = b.Ui("FirstColor", bar, {{0, 0}, {1, 1}, {0, 0.5f}, {}, {}});
  b.AddImage(first, "Fill", UiRect::Stretch(), {}, Palette::kPrimary);
  auto& progress = bar.AddComponent<Common::Component::DoubleColorProgressBarScript>();
  progress.secondColorFillRoot = second.GetRectTransform();
  progress.firstColorFillRoot = first.GetRectTransform();
  progress.ProgressText = &AddLine(b, bar, "ProgressText", UiRect::Stretch(), TypeScale::kCaption, Palette::kPaper);
  section.doubleColorProgressBarScript = &progress;
  section.progressBarBonusText = &AddLine(b, root, "Bonus", UiRect::At({340, -90}, {120, 44}), TypeScale::kCaption, Palette::kPrimary);
  return section;
}

}  // namespace

void BuildLexicalIQPopup(SceneBuilder& b, GameObject& popupRoot) {
  GameObject& root = b.Ui("LexicalIQProfile", popupRoot, UiRect::At({}, {960, 1500}));
  // Larger than the 960 by 1500 root, so that it also covers the screen around the card.
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, Look::Hex(0x000000, 0.55f));
  Look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  // Switched off before the exposer and the sections are added, so that none of them is on an
  // active object while the popup is still being put together.
  root.SetActive(false);
  auto& exposer = root.AddComponent<LexicalIQ::LexicalIQProfilePopupExposer>();
  exposer.Root = root.GetRectTransform();
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 660}, {800, 100}), "ProfilePopup_LexicalIQ_Title", TypeScale::kTitle,
                         Palette::kInk);
  exposer.LexicalIQTotalText = &AddLine(b, root, "Total", UiRect::At({0, 540}, {600, 130}), TypeScale::kDisplay, Palette::kPrimary);
  // The sections' centres are 250 apart and each is 230 high, which leaves gaps of 20. The first
  // reaches from 455 down to 225, and the last ends at -525, above the back button at -640.
  exposer.BrainActivityExposer = &AddSection(b, root, "BrainActivity", "BrainActivity", 340);
  exposer.LexicalAgigilityExposer = &AddSection(b, root, "LexicalAgility", "LexicalAgility", 90);
  exposer.VisualizationExposer = &AddSection(b, root, "Visualization", "Visualization", -160);
  exposer.VocabularyExposer = &AddSection(b, root, "Vocabulary", "Vocabulary", -410);

  exposer.PopupWithBackButtonExposer = &AddFadingBackButton(b, root, -640, "ProfilePopup_LexicalIQ_Close");

  b.Bind("Popup/LexicalIQProfile", exposer);
  b.Bind("Popup/LexicalIQProfile/Root", root);
  // The cast makes the binding take the button as the IButton interface instead of its concrete
  // class. It needs AddFadingBackButton to have filled the exposer first.
  b.Bind("Popup/LexicalIQProfile/BackButton",
         static_cast<Common::Component::Runtime::IButton&>(*exposer.PopupWithBackButtonExposer->BackButton.Get()));
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
