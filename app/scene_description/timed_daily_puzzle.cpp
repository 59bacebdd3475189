/*
 * Builds the timed daily puzzle's interface in three places: the running level, the calendar and
 * the popup layer. Each public function creates objects, stores pointers to them in exposer
 * components and binds those under string keys, through which other code reaches them. Two local
 * helpers supply the shared message card and the shared popup frame. Only layout and starting
 * visibility are decided here; texts made without a key start without wording from this code. The
 * exposers point at objects that belong to the scene, so they must not delete them.
 */
#include "app/scene_description/timed_daily_puzzle.h"

#include <string>

#include "app/scene_description/popup_parts.h"
#include "engine/scene/graphic.h"
#include "game/daily/hourglass_popups.h"
#include "meta/daily/timed/timed_daily_puzzle_views.h"
#include "shared/look/look.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

namespace {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;
namespace dp = DailyPuzzle;

/// A card with a text and up to two buttons, hidden until its controller shows it.
dp::TutorialMessageZoneWithTwoButtonsExposer& AddMessageZone(SceneBuilder& b, GameObject& parent, const char* name,
                                                              const UiRect& rect, const char* firstKey,
                                                              const char* secondKey = nullptr) {
  GameObject& root = b.Ui(name, parent, rect);
  auto& zone = root.AddComponent<dp::TutorialMessageZoneWithTwoButtonsExposer>();
  zone.Root = &root;
  Look::AddPanel(b, root, "Card", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  // The inner layout scales with the card's height. At 460 the text is centred 82.8 above the
  // middle and is 253 high, so it ends near -44, clear of the buttons, whose top is at -100.
  const float height = rect.sizeDelta.y;
  zone.Text = &AddLine(b, root, "Text", UiRect::At({0, height * 0.18f}, {rect.sizeDelta.x - 60, height * 0.55f}),
                       TypeScale::kBody, Palette::kInk);
  zone.Text->SetWordWrap(true);
  // Puts the button's centre 75 above the card's bottom edge; at a height of 110 that leaves a
  // margin of 20 whatever the card's height.
  const float buttonY = -height / 2 + 75;
  // A second key decides the layout: two buttons 340 wide, centred at -190 and 190, leave a gap of
  // 40. Without it a single button sits in the middle and SecondButton is not assigned, so code
  // using the zone must not count on it.
  if (secondKey) {
    zone.Button = &b.AddButton(root, "Button", UiRect::At({-190, buttonY}, {340, 110}));
    Look::StyleButton(b, *zone.Button, Palette::kSuccess, firstKey, TypeScale::kBody);
    zone.SecondButton = &b.AddButton(root, "SecondButton", UiRect::At({190, buttonY}, {340, 110}));
    Look::StyleButton(b, *zone.SecondButton, Palette::kAlert, secondKey, TypeScale::kBody);
  } else {
    zone.Button = &b.AddButton(root, "Button", UiRect::At({0, buttonY}, {360, 110}));
    Look::StyleButton(b, *zone.Button, Palette::kSecondary, firstKey, TypeScale::kBody);
  }
  root.SetActive(false);
  return zone;
}

// Holds references to scene objects, not the objects themselves. Components and bindings go on
// `root`, visible content on `card`.
struct PopupCard {
  GameObject& root;
  GameObject& card;
};

/// A popup card over the dimmed screen, hidden until the popup queue shows it.
PopupCard AddPopupCard(SceneBuilder& b, GameObject& popupRoot, const char* name, Vector2 size) {
  GameObject& root = b.Ui(name, popupRoot, UiRect::Stretch());
  // Added before the card so that the card draws over it. As a child of the root, it appears and
  // disappears together with the popup.
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, Look::Hex(0x000000, 0.55f));
  GameObject& card = b.Ui("Card", root, UiRect::At({}, size));
  Look::AddPanel(b, card, "Face", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  root.SetActive(false);
  return {root, card};
}

}  // namespace

void BuildTimedDailyPuzzleInGame(SceneBuilder& b, GameObject& inGameRoot, GameObject& foregroundRoot) {
  // Left of the foreground's balances, under the header.
  GameObject& container = b.Ui("HourglassesAndTimerContainer", inGameRoot, UiRect::At({-150, 640}, {560, 110}));
  b.Bind("HourglassesAndTimerContainer", container);

  // The countdown and the infinite badge both fill the container, so they occupy the same place.
  // The badge's canvas group starts at 0, which leaves the countdown as the one seen at first.
  GameObject& countdown = b.Ui("Countdown", container, UiRect::Stretch());
  auto& timer = countdown.AddComponent<dp::TimerExposer>();
  timer.generalCanvasGroup = &b.AddCanvasGroup(countdown);
  // The inset of -10 makes this panel reach 10 units past the countdown on each side. The back
  // panel is added afterwards and covers its middle, so when switched on it shows as a red rim.
  timer.highlightRed = &Look::AddPanel(b, countdown, "Red", UiRect::Stretch(-10), Palette::kAlert, Palette::kAlert).GetGameObject();
  timer.highlightRed->SetActive(false);
  Look::AddPanel(b, countdown, "Back", UiRect::Stretch(), Palette::kNight, Palette::kDusk);
  GameObject& track = b.Ui("Track", countdown, UiRect::At({70, 0}, {360, 44}));
  Look::AddPanel(b, track, "Empty", UiRect::Stretch(), Palette::kDusk, Palette::kDusk);
  // The anchors span the whole track and the pivot is at the middle of the left edge, so the bar
  // starts full and keeps its left end in place when it is scaled down.
  GameObject& fill = b.Ui("Fill", track, UiRect{{0, 0}, {1, 1}, {0, 0.5f}, {}, {0, 0}});
  Look::AddPanel(b, fill, "Face", UiRect::Stretch(), Palette::kSuccess, Palette::kSuccess);
  timer.progressFill = fill.GetRectTransform();
  GameObject& clock = b.Ui("Clock", countdown, UiRect::At({-200, 0}, {130, 90}));
  Look::AddPanel(b, clock, "Face", UiRect::Stretch(), Palette::kGold, Palette::kPrimary);
  timer.timerText = &AddLine(b, clock, "Seconds", UiRect::Stretch(), TypeScale::kHeading, Palette::kInk);
  b.Bind("DailyPuzzleTimerExposer", timer);

  GameObject& badgeRoot = b.Ui("InfiniteHourglass", container, UiRect::Stretch());
  auto& badge = badgeRoot.AddComponent<dp::DailyPuzzleHourglassExposer>();
  badge.CanvasGroup = &b.AddCanvasGroup(badgeRoot, 0);
  badge.highlightGreen = &Look::AddPanel(b, badgeRoot, "Green", UiRect::Stretch(-10), Palette::kSuccess, Palette::kSuccess).GetGameObject();
  badge.highlightGreen->SetActive(false);
  Look::AddPanel(b, badgeRoot, "Back", UiRect::Stretch(), Palette::kGold, Palette::kPrimary);
  badge.HourglassText = &Look::AddLocalisedText(b, badgeRoot, "Text", UiRect::Stretch(), "InfiniteHourGlass_Name",
                                                 TypeScale::kHeading, Palette::kInk);
  // The string is a lookup key, so its spelling must match, letter for letter, the one used where
  // the badge is resolved.
  b.Bind("DailyPuzzleInfiiniteHourglassExposer", badge);

  // Over the board, which draws above the in-game menu.
  auto& timeOver = AddMessageZone(b, foregroundRoot, "TimeOver", UiRect::At({0, 0}, {900, 460}),
                                  "DailyPuzzle_Time_Over_Continue", "DailyPuzzle_Time_Over_Quit");
  // Sits just above the left end of the first button: it covers y -85 to -25, and the button's top
  // is at -100. The other message zones get no such counter, so HourglassAmount is assigned for
  // this one alone.
  GameObject& count = b.Ui("Hourglasses", *timeOver.Root, UiRect::At({-330, -55}, {90, 60}));
  Look::AddPanel(b, count, "Face", UiRect::Stretch(), Palette::kGold, Palette::kGold);
  timeOver.HourglassAmount = &AddLine(b, count, "Count", UiRect::Stretch(), TypeScale::kCaption, Palette::kInk);
  b.Bind("DailyPuzzleTimerOverMessageZoneExposer", timeOver);

  b.Bind("FirstDailyPopupWithInfinitHourglass",
         AddMessageZone(b, foregroundRoot, "InfiniteHourglassTip", UiRect::At({0, 0}, {860, 360}), "Tutorial_GotIt"));
}

void BuildTimedDailyPuzzleCalendar(SceneBuilder& b, GameObject& calendarScreen) {
  GameObject& zoneRoot = b.Ui("HourglassZone", calendarScreen, UiRect::At({260, 700}, {420, 110}));
  auto& zone = zoneRoot.AddComponent<dp::HourglassZoneDailyChoiceExposer>();
  // The container is the zone's own object, so hiding it hides the component's object too, along
  // with the title, count and add button.
  zone.HourglassZoneContainer = &zoneRoot;
  Look::AddPanel(b, zoneRoot, "Back", UiRect::Stretch(), Palette::kDusk, Palette::kNight);
  zone.ClassicTitleText = &AddLine(b, zoneRoot, "Title", UiRect::At({-60, 26}, {280, 50}), TypeScale::kCaption, Palette::kPaper);
  zone.HoutglassAmountText = &AddLine(b, zoneRoot, "Count", UiRect::At({-60, -26}, {280, 50}), TypeScale::kBody, Palette::kGold);
  zone.AddHourglassButton = &b.AddButton(zoneRoot, "AddHourglass", UiRect::At({150, 0}, {90, 90}));
  Look::StyleButton(b, *zone.AddHourglassButton, Palette::kSuccess);
  // The button is styled without a text key, and its plus sign is a fixed character that needs no
  // translation.
  AddLine(b, zone.AddHourglassButton->GetGameObject(), "Plus", UiRect::Stretch(), TypeScale::kTitle, Palette::kPaper).SetText("+");
  // Takes exactly the same rectangle as the count above. Neither is hidden here, only the zone as
  // a whole, so whoever shows the zone has to choose one of them or the two texts overlap.
  zone.infiniteTextContainer = &b.Ui("Infinite", zoneRoot, UiRect::At({-60, -26}, {280, 50}));
  zone.InfinitText = &Look::AddLocalisedText(b, *zone.infiniteTextContainer, "Text", UiRect::Stretch(), "InfiniteHourGlass_Name",
                                             TypeScale::kCaption, Palette::kGold);
  zoneRoot.SetActive(false);
  b.Bind("DailyPuzzleHourglassZoneExposer", zone);

  b.Bind("DailyChoiceFirstOpenTimerPopupExposer",
         AddMessageZone(b, calendarScreen, "FirstOpenTip", UiRect::At({0, 0}, {880, 420}), "Tutorial_GotIt"));
  auto& firstHourglass = AddMessageZone(b, calendarScreen, "FirstHourglassTip", UiRect::At({0, 420}, {860, 300}), "Tutorial_GotIt");
  firstHourglass.Button->GetGameObject().SetActive(false);  // the tip points at the zone's button instead
  b.Bind("FirstDailyPopupWithHourglass", firstHourglass);
}

void BuildTimedDailyPuzzlePopups(SceneBuilder& b, GameObject& popupRoot) {
  const PopupCard backPopup = AddPopupCard(b, popupRoot, "DailyPuzzleTimedBack", {860, 560});
  GameObject& backRoot = backPopup.root;
  GameObject& backCard = backPopup.card;
  auto& back = backRoot.AddComponent<dp::DailyBackPopupExposer>();
  Look::AddLocalisedText(b, backCard, "Title", UiRect::At({0, 190}, {780, 90}), "DailyPuzzleBack_Popup_Title",
                         TypeScale::kTitle, Palette::kInk);
  back.text = &AddLine(b, backCard, "Text", UiRect::At({0, 30}, {760, 200}), TypeScale::kBody, Palette::kInk);
  back.text->SetWordWrap(true);
  back.QuitButton = &b.AddButton(backCard, "QuitButton", UiRect::At({-190, -190}, {340, 120}));
  Look::StyleButton(b, *back.QuitButton, Palette::kAlert, "DailyPuzzleBack_Popup_Quit", TypeScale::kBody);
  back.StayButton = &b.AddButton(backCard, "StayButton", UiRect::At({190, -190}, {340, 120}));
  Look::StyleButton(b, *back.StayButton, Palette::kSuccess, "DailyPuzzleBack_Popup_Stay", TypeScale::kBody);
  b.Bind("DailyPuzzleTimedBack", back);
  // The component and its root are bound separately: the first gives access to the texts and
  // buttons, the second to the object whose active flag shows or hides the popup.
  b.Bind("Popup/DailyPuzzleTimedBack/Root", backRoot);

  const PopupCard buyPopup = AddPopupCard(b, popupRoot, "HourglassBuy", {900, 1180});
  GameObject& buyRoot = buyPopup.root;
  GameObject& buyCard = buyPopup.card;
  auto& buy = buyRoot.AddComponent<dp::HourglassBuyPopupExposer>();
  // The group is on the popup's root, above both the dim image and the card, so a fade through it
  // affects the two together.
  buy.rootCanvas = &b.AddCanvasGroup(buyRoot);
  Look::AddLocalisedText(b, buyCard, "Title", UiRect::At({0, 500}, {800, 100}), "HourglassBuyPopup_Title", TypeScale::kTitle,
                         Palette::kInk);
  buy.BackButton = &b.AddButton(buyCard, "BackButton", UiRect::At({370, 520}, {110, 110}));
  Look::StyleButton(b, *buy.BackButton, Palette::kSecondary);
  AddLine(b, buy.BackButton->GetGameObject(), "Cross", UiRect::Stretch(), TypeScale::kHeading, Palette::kPaper).SetText("X");
  for (int i = 0; i < 5; ++i) {
    // Rows are 150 high and 170 apart, which leaves gaps of 20. Their centres run 330, 160, -10,
    // -180, -350, so the last row ends at -425, above the hint whose top is at -480. A sixth row
    // would run into that hint.
    GameObject& lineRoot = b.Ui("Line" + std::to_string(i), buyCard, UiRect::At({0, 330 - 170 * static_cast<float>(i)}, {820, 150}));
    auto& line = lineRoot.AddComponent<dp::HourglassLineExposer>();
    line.Root = &lineRoot;
    Look::AddPanel(b, lineRoot, "Face", UiRect::Stretch(), Palette::kTile, Palette::kTileMoving);
    // Shares its centre with the infinite icon made next, and neither is hidden here; a row is
    // meant to show the one that fits its offer.
    line.HourglassIcon = &Look::AddPanel(b, lineRoot, "Hourglass", UiRect::At({-350, 0}, {80, 110}), Palette::kGold, Palette::kPrimary).GetGameObject();
    line.InfiniteHourglassIcon =
        &Look::AddPanel(b, lineRoot, "Infinite", UiRect::At({-350, 0}, {100, 110}), Palette::kSuccess, Palette::kGold).GetGameObject();
    line.AmountText = &AddLine(b, lineRoot, "Amount", UiRect::At({-90, 0}, {420, 120}), TypeScale::kBody, Palette::kInk);
    line.AmountText->SetWordWrap(true);
    // One rectangle serves the three buttons and the spinner, so a row has a single action area
    // and at most one of the four should be active at a time.
    const UiRect action = UiRect::At({270, 0}, {240, 110});
    line.FreeButton = &b.AddButton(lineRoot, "FreeButton", action);
    Look::StyleButton(b, *line.FreeButton, Palette::kSuccess, "HourglassBuyPopup_Free", TypeScale::kBody);
    line.AdsButton = &b.AddButton(lineRoot, "AdsButton", action);
    Look::StyleButton(b, *line.AdsButton, Palette::kSecondary, "HourglassBuyPopup_Watch", TypeScale::kBody);
    line.BuyButton = &b.AddButton(lineRoot, "BuyButton", action);
    Look::StyleButton(b, *line.BuyButton, Palette::kPrimary);
    line.BuyButtonText = &AddLine(b, line.BuyButton->GetGameObject(), "Price", UiRect::Stretch(), TypeScale::kBody, Palette::kPaper);
    line.adsButtonSpinner = &b.Ui("Spinner", lineRoot, action);
    AddLine(b, *line.adsButtonSpinner, "Dots", UiRect::Stretch(), TypeScale::kHeading, Palette::kInk).SetText("...");
    // Comes after the wiring above, so that both calls find the row's root, buttons and spinner
    // already assigned.
    line.SetAllButtonInactive();
    line.Show(false);
    // Rows are appended from top to bottom, so index 0 in the list is the highest row on the card.
    buy.hourglassLineExposers.push_back(&line);
  }
  buy.FreeHint = &Look::AddLocalisedText(b, buyCard, "FreeHint", UiRect::At({0, -520}, {800, 80}), "HourglassBuyPopup_Free_Hint",
                                          TypeScale::kBody, Palette::kSuccess)
                      .GetGameObject();
  buy.FreeHint->SetActive(false);
  b.Bind("HourglassBuyPopup", buy);
  b.Bind("Popup/HourglassBuy/Root", buyRoot);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
