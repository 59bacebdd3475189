#include "app/scene_description/road_objects.h"

#include "app/scene_description/ingame_rewards_popup.h"
#include "app/scene_description/theme_menu.h"
#include "shared/look/look.h"
#include "app/scene_description/art.h"
#include "shared/utils/transform_helper.h"
#include "shared/look/served_button.h"
#include "app/scene_description/tile_look.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "board/bonus_buttons/bonus_button_timelines.h"
#include "board/bonus_buttons/in_game_button_bonus.h"
#include "board/bonus_popup/bonus_words_popup_installer.h"
#include "board/scene/board_scene.h"
#include "engine/scene/canvas.h"
#include "engine/scene/director.h"
#include "engine/scene/text.h"
#include "engine/scene/timeline.h"
#include "shared/user/storage_notices.h"
#include "ui/widgets/images/packaged_picture.h"

namespace Lettora::Scripts::Runtime::SceneDescription {
namespace {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

// The loading bar's fill is driven by the loading controller through its
// time; one second of timeline stands for the whole bar.
constexpr double kProgressBarSeconds = 1.0;
constexpr double kFooterResetSeconds = 0.3;
constexpr double kAdButtonFadeSeconds = 0.25;
constexpr double kAdButtonBumpSeconds = 1.2;

// The counters under the header at its right, beside the found words' card (the header's own right end is the
// foreground's shop icon and star counter): where each pill stands, its size, and the number's place in it.
constexpr Vector2 kStarCounterAt{400, 580};
constexpr Vector2 kCoinCounterAt{400, 498};
// The found words' card between the counters, and the zone its tiles are laid out in (the board centres them
// on the screen).
constexpr Vector2 kFoundWordsCardAt{0, 470}, kFoundWordsCardSize{590, 300};
constexpr Vector2 kFoundWordsZoneSize{kFoundWordsCardSize.x - 40, kFoundWordsCardSize.y - 40};
constexpr Vector2 kCounterSize{200, 70};
constexpr Vector2 kCounterValueSize{120, 60};
constexpr Vector2 CounterValueAt(Vector2 counter) { return {counter.x + kCounterSize.y / 2, counter.y}; }

// A green tag at a bonus button's top left corner with the time left of its
// discount; brought in and out by the button's discount timelines.
void AddDiscountBadge(SceneBuilder& b, Proto::InGameButtonBonus& bonus, Vector2 size) {
  GameObject& badge = b.Ui("DiscountBadge", bonus.GetGameObject(), UiRect::At({-size.x / 2 + 30, size.y / 2 - 4}, {110, 44}));
  Look::AddPanel(b, badge, "Tag", UiRect::Stretch(), Palette::kSuccess, Palette::kSuccess, Look::kButtonRoundness);
  Text& left = b.AddText(badge, "Timer", UiRect::Stretch(), "00:00", TypeScale::kCaption);
  left.SetColor(Palette::kPaper);
  left.SetRaycastTarget(false);
  auto& timer = badge.AddComponent<Proto::TimerDiscountScript>();
  timer.text = &left;
  bonus.timerDiscountScript = &timer;
  badge.GetTransform().SetLocalScale({0, 0, 0});
  Proto::AddBonusButtonTimelines(b, bonus, &badge);
}

// A hint button's red bubble with the number of owned items, at its top right
// corner, and the coin price under its label, shown when none is owned.
void AddBonusBadge(SceneBuilder& b, GameObject& button, Vector2 size) {
  auto& bonus = button.AddComponent<Proto::InGameButtonBonus>();
  GameObject& bubble = b.Ui("RedBubble", button, UiRect::At({size.x / 2 - 16, size.y / 2 - 8}, {64, 64}));
  Look::AddPanel(b, bubble, "Circle", UiRect::Stretch(), Look::Hex(0xE5484D), Look::Hex(0xC93439), Look::kButtonRoundness);
  Text& count = b.AddText(bubble, "Value", UiRect::Stretch(), "", TypeScale::kCaption);
  count.SetColor(Palette::kPaper);
  count.SetRaycastTarget(false);
  GameObject& price = b.Ui("AmountAndIcon", button, UiRect::At({0, -size.y / 2 + 4}, {150, 44}));
  Look::AddPanel(b, price, "Coin", UiRect::Stretch(), Palette::kGold, Palette::kGold, Look::kButtonRoundness);
  Text& amount = b.AddText(price, "Amount", UiRect::Stretch(), "", TypeScale::kCaption);
  amount.SetColor(Palette::kInk);
  amount.SetRaycastTarget(false);
  bonus.redBubble = &bubble;
  bonus.redBubbleValue = &count;
  bonus.amountAndIcon = &price;
  bonus.amount = &amount;
  bonus.button = button.GetComponent<ServedButton>();
  AddDiscountBadge(b, bonus, size);
  bonus.Apply();
}

// The bonus words button's icons: the dial stands for the classic one; daily
// puzzles show a calendar leaf on a highlight circle instead. The star-boost
// discount's badge sits on it like on the hints.
void AddBonusWordsIcons(SceneBuilder& b, GameObject& button, Vector2 size) {
  auto& bonus = button.AddComponent<Proto::InGameButtonBonus>();
  GameObject& classic = b.Ui("ClassicIcon", button, UiRect::Stretch());
  GameObject& circle = b.Ui("HighlightColorCircle", button, UiRect::Stretch());
  Look::AddPanel(b, circle, "Circle", UiRect::At({}, {size.x - 16, size.y - 16}), Look::Hex(0xFFD36B), Look::Hex(0xFFD36B),
                 Look::kButtonRoundness);
  GameObject& daily = b.Ui("DailyPuzzleIcon", button, UiRect::At({}, {72, 80}));
  Look::AddPanel(b, daily, "Leaf", UiRect::Stretch(), Palette::kPanel, Palette::kPanel, 0.2f);
  Look::AddPanel(b, daily, "Top", UiRect::At({0, 28}, {72, 24}), Look::Hex(0xE5484D), Look::Hex(0xE5484D), 0.2f);
  bonus.classicIconContainer = &classic;
  bonus.dailyPuzzleIcon = &daily;
  bonus.highlightColorCircle = &circle;
  bonus.button = button.GetComponent<ServedButton>();
  bonus.SetIconDailyPuzzle(false);
  AddDiscountBadge(b, bonus, size);
}

// The ad button's fades: the group's alpha from `from` to `to`; it takes
// touches only while it can be seen.
class AdButtonFade final : public PlayableBehaviour {
 public:
  AdButtonFade(Ref<CanvasGroup> group, float from, float to) : group_(std::move(group)), from_(from), to_(to) {}
  void ProcessFrame(Playable& playable, const FrameData&, Object*) override {
    auto* group = group_.Get();
    if (!group) return;
    const double duration = playable.GetDuration();
    const float t = duration > 0 ? static_cast<float>(std::clamp(playable.GetTime() / duration, 0.0, 1.0)) : 1.0f;
    group->SetAlpha(from_ + (to_ - from_) * t);
    group->SetBlocksRaycasts(group->Alpha() > 0);
  }

 private:
  Ref<CanvasGroup> group_;
  float from_, to_;
};

// The ad button's bump: a short swell at the start of each loop, then rest;
// the button is back to its size whenever the bump stops.
class AdButtonBump final : public PlayableBehaviour {
 public:
  explicit AdButtonBump(Ref<GameObject> button) : button_(std::move(button)) {}
  void ProcessFrame(Playable& playable, const FrameData&, Object*) override {
    constexpr double kSwellSeconds = 0.4;
    const double time = playable.GetTime();
    const float swell = time < kSwellSeconds ? static_cast<float>(std::sin(time / kSwellSeconds * 3.14159265)) : 0.0f;
    SetScale(1.0f + 0.12f * swell);
  }
  void OnGraphStop(Playable&) override { SetScale(1.0f); }

 private:
  void SetScale(float scale) {
    if (auto* button = button_.Get()) button->GetTransform().SetLocalScale({scale, scale, 1});
  }
  Ref<GameObject> button_;
};

PlayableDirector& AddAdButtonTimeline(SceneBuilder& b, GameObject& root, const std::string& name, double seconds,
                                      LambdaPlayableAsset::Make make) {
  auto asset = std::make_shared<TimelineAsset>(name);
  asset->SetFixedDuration(seconds);
  asset->AddTrack("Clips").AddClip(0, seconds, std::make_shared<LambdaPlayableAsset>(std::move(make)));
  auto& director = b.Object(name, &root).AddComponent<PlayableDirector>();
  director.SetPlayOnAwake(false);
  director.SetExtrapolationMode(DirectorWrapMode::None);
  director.SetPlayableAsset(asset);
  b.Bind("InGame/" + name, director);
  return director;
}

// The rewarded-ad button above the hint buttons: "+coins" beside a coin on a
// gold pill. Clear and touched through until an ad is ready.
void BuildAdsButton(SceneBuilder& b, GameObject& root) {
  GameObject& holder = b.Ui("AdsButtonRoot", root, UiRect::At({400, -690}, {180, 96}));
  CanvasGroup& group = b.AddCanvasGroup(holder, 0);
  group.SetBlocksRaycasts(false);
  ServedButton& ads = AddServedButton(b, holder, "Ads", "InGame/Bonus/Ads", {0, 0}, {180, 96});
  // What the button's first-showing tip highlights.
  auto& tipZone = holder.AddComponent<Utils::TransformAndContextExposer>();
  tipZone.transformAndContext.targetTransform = holder.GetRectTransform();
  b.Bind("InGame/Bonus/Ads/TransformAndContext", tipZone);
  Look::StyleButton(b, *ads.Button.Get(), Palette::kGold);
  GameObject& button = ads.GetGameObject();
  auto& bonus = button.AddComponent<Proto::InGameButtonBonus>();
  GameObject& price = b.Ui("AmountAndIcon", button, UiRect::Stretch());
  Art::AddPicture(b, price, "Coin", UiRect::At({-52, 0}, {48, 48}), Art::kCoinsIconSprite, Look::Hex(0xD9A400));
  Text& amount = b.AddText(price, "Amount", UiRect::At({22, 0}, {110, 80}), "", TypeScale::kCaption);
  amount.SetColor(Palette::kInk);
  amount.SetRaycastTarget(false);
  bonus.amountAndIcon = &price;
  bonus.amount = &amount;
  bonus.Apply();
  Ref<CanvasGroup> fade = &group;
  Ref<GameObject> swell = &button;
  AddAdButtonTimeline(b, root, "AdButtonAppearTimeline", kAdButtonFadeSeconds,
                      [fade](Playable&) { return std::make_unique<AdButtonFade>(fade, 0.0f, 1.0f); });
  AddAdButtonTimeline(b, root, "AdButtonDisappearTimeline", kAdButtonFadeSeconds,
                      [fade](Playable&) { return std::make_unique<AdButtonFade>(fade, 1.0f, 0.0f); });
  AddAdButtonTimeline(b, root, "AdButtonBumpTimeline", kAdButtonBumpSeconds,
                      [swell](Playable&) { return std::make_unique<AdButtonBump>(swell); });
}

}  // namespace

void AddArrow(SceneBuilder& b, GameObject& button) {
  Text& arrow = b.AddText(button, "Arrow", UiRect::Stretch(), "<", TypeScale::kHeading);
  arrow.SetColor(Palette::kPaper);
  arrow.SetRaycastTarget(false);
}

void BuildLoadingMenu(SceneBuilder& b, GameObject& root) {
  Look::AddBackdrop(b, root);
  Text& title = b.AddText(root, "Title", UiRect::At({0, 300}, {900, 200}), "<b>Velmora</b>", TypeScale::kDisplay);
  title.SetColor(Palette::kPaper);
  Look::AddLocalisedText(b, root, "LoadingText", UiRect::At({0, -480}, {800, 70}), "Loading_Text", TypeScale::kBody);
  GameObject& bar = b.Ui("ProgressBar", root, UiRect::At({0, -600}, {800, 60}));
  Look::AddPanel(b, bar, "Track", UiRect::Stretch(), Palette::kDusk, Palette::kDusk, Look::kButtonRoundness);
  Text& percent = b.AddText(bar, "Text", UiRect::Stretch(), "0%", TypeScale::kCaption);
  percent.SetColor(Palette::kPaper);
  b.Bind("LoadingMenu/ProgressBar/Text", percent);
  auto asset = std::make_shared<TimelineAsset>("ProgressBarTimeline");
  asset->SetFixedDuration(kProgressBarSeconds);
  auto& director = b.Object("ProgressBarTimeline", &root).AddComponent<PlayableDirector>();
  director.SetPlayOnAwake(false);
  director.SetExtrapolationMode(DirectorWrapMode::Hold);
  director.SetPlayableAsset(asset);
  b.Bind("LoadingMenu/ProgressBarTimeline", director);
}

// The header's two counters at its right, each a dark pill with its icon
// before its number: the level's stars (a star; the board writes the count)
// and the coin balance (a coin; the board's parts write it, until the
// economy's coin counter takes its place).
void AddHeaderCounters(SceneBuilder& b, GameObject& root) {
  for (const Vector2 at : {kStarCounterAt, kCoinCounterAt}) {
    Look::AddPanel(b, root, at.y == kStarCounterAt.y ? "StarCounter" : "CoinCounter", UiRect::At(at, kCounterSize),
                   Palette::kNight, Palette::kNight, Look::kButtonRoundness);
  }
  const Vector2 icon{kStarCounterAt.x - kCounterSize.x / 2 + kCounterSize.y / 2, 0};
  const float side = kCounterSize.y - 16;
  Art::AddPicture(b, root, "StarIcon", UiRect::At({icon.x, kStarCounterAt.y}, {side, side}), Art::kStarsIconSprite,
                  Palette::kPrimary);
  Art::AddPicture(b, root, "CoinIcon", UiRect::At({icon.x, kCoinCounterAt.y}, {side, side}), Art::kCoinsIconSprite,
                  Palette::kGold);
  Text& balance = b.AddText(root, "CoinBalance", UiRect::At(CounterValueAt(kCoinCounterAt), kCounterValueSize), "",
                            TypeScale::kCaption + 6);
  balance.SetColor(Palette::kPaper);
  balance.SetRaycastTarget(false);
  b.Bind("InGame/CoinBalance/Text", balance);
}

void BuildInGameMenu(SceneBuilder& b, GameObject& root) {
  // Behind the board (its camera draws after this menu's): the backdrop, the
  // header's band with the level and stars, the band of the bonus buttons.
  // While the banner shows, this menu and the board's interface rise by half its room (the safe zone keeps
  // their top edge): the header reaches down far enough to hold the foreground's counters, which stay, and
  // the band of the bonus buttons stays on the backdrop above the banner.
  Look::AddBackdrop(b, root);
  Look::AddPanel(b, root, "Header", UiRect::At({0, 815}, {1040, 230}), Palette::kDusk, Palette::kDusk);
  AddHeaderCounters(b, root);
  Look::AddPanel(b, root, "FoundWordsCard", UiRect::At(kFoundWordsCardAt, kFoundWordsCardSize), Palette::kDusk,
                 Palette::kDusk);
  Look::AddPanel(b, root, "BonusBand", UiRect::At({0, -845}, {1040, 170}), Palette::kDusk, Palette::kDusk);
  ServedButton& pause = AddServedButton(b, root, "PauseButton", "InGameMenu/PauseButton", {-420, 860}, {120, 120});
  Look::StyleButton(b, *pause.Button.Get(), Palette::kSecondary);
  // Two bars: the pause sign needs no words.
  for (float x : {-18.0f, 18.0f}) {
    Look::AddPanel(b, pause.GetGameObject(), "Bar", UiRect::At({x, 0}, {20, 56}), Palette::kPaper, Palette::kPaper, 0.3f);
  }
  // Leaves the level for the home screen, as the back key does.
  ServedButton& home = AddServedButton(b, root, "HomeButton", "InGameMenu/HomeButton", {-280, 860}, {120, 120});
  Look::StyleButton(b, *home.Button.Get(), Palette::kSecondary);
  Art::AddPicture(b, home.GetGameObject(), "Icon", UiRect::Stretch(18), Art::kHomeIconSprite);
  b.Bind("InGameMenu/HomeButton/Root", home.GetGameObject());
  BuildInGameHeaderRewardsIcon(b, root);
  // Played when a level is left for the home screen or the leaderboard. The
  // footer here never moves away, so there is nothing on it to put back yet.
  auto reset = std::make_shared<TimelineAsset>("ResetElementsPositionTimeline");
  reset->SetFixedDuration(kFooterResetSeconds);
  auto& footer = b.Object("ResetElementsPositionTimeline", &root).AddComponent<PlayableDirector>();
  footer.SetPlayOnAwake(false);
  footer.SetPlayableAsset(reset);
  b.Bind("InGame/ResetElementsPositionTimeline", footer);
  BuildAdsButton(b, root);
}

void BuildPauseMenu(SceneBuilder& b, GameObject& root) {
  // A screen of its own, as every menu is: the level's menu is not drawn under
  // it, so the board is hidden rather than shown without its surroundings.
  Look::AddBackdrop(b, root);
  Look::AddPanel(b, root, "Card", UiRect::At({0, 0}, {800, 700}), Palette::kPanel, Palette::kPanel);
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 220}, {700, 120}), "Pause_Title", TypeScale::kTitle,
                         Palette::kInk);
  ServedButton& resume = AddServedButton(b, root, "ResumeButton", "PauseMenu/ResumeButton", {0, 40}, {500, 160});
  Look::StyleButton(b, *resume.Button.Get(), Palette::kPrimary, "Pause_Resume");
  // The level reset: it asks for confirmation in a popup before the level starts again.
  GameObject& options = b.Ui("Options", root, UiRect::At({0, -150}, {500, 140}));
  ServedButton& reset = AddServedButton(b, options, "ReinitLevelButton", "Options/ReinitLevel", {0, 0}, {500, 140});
  Look::StyleButton(b, *reset.Button.Get(), Palette::kSecondary, "Pause_ReinitLevel");
}

void BuildStorageNoticePopup(SceneBuilder& b, GameObject& popupRoot) {
  GameObject& root = b.Ui("StorageNotice", popupRoot, UiRect::At({}, {860, 640}));
  Look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  using ::User::StorageNotice;
  for (const StorageNotice notice :
       {StorageNotice::PreferencesReset, StorageNotice::PreferencesNotKept, StorageNotice::ProgressNotSaved}) {
    const std::string key(::User::TextKeyOf(notice));
    const std::string name = key.substr(key.find('_') + 1);
    Text& text = Look::AddLocalisedText(b, root, name, UiRect::At({0, 110}, {760, 300}), key, TypeScale::kBody,
                                        Palette::kInk);
    b.Bind("Popup/StorageNotice/" + name, text.GetGameObject());
  }
  ServedButton& ok = AddServedButton(b, root, "OkButton", "Popup/StorageNotice/OkButton", {0, -200}, {340, 140});
  Look::StyleButton(b, *ok.Button.Get(), Palette::kPrimary, "Common_Ok");
  root.SetActive(false);
  b.Bind("Popup/StorageNotice/Root", root);
}

void BuildBonusWordsPopup(SceneBuilder& b, GameObject& popupRoot) {
  constexpr int kColumns = 3;
  GameObject& root = b.Ui("BonusWords", popupRoot, UiRect::At({}, {900, 1300}));
  auto& view = root.AddComponent<Proto::BonusWordsPopupScript>();
  Proto::BonusWordsPopupExposer& parts = view.exposer;
  Look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 560}, {700, 110}), "BonusWordPopup_Title", TypeScale::kTitle,
                         Palette::kInk);
  // The star gained every few bonus words, on classic levels only.
  GameObject& icon = b.Ui("TopLeftIcon", root, UiRect::At({-360, 560}, {100, 100}));
  Art::AddPicture(b, icon, "Star", UiRect::Stretch(), Art::kStarsIconSprite, Palette::kGold);
  GameObject& discountIcon = b.Ui("TopLeftDiscountIcon", root, UiRect::At({-360, 560}, {100, 100}));
  Look::AddPanel(b, discountIcon, "Star", UiRect::Stretch(), Palette::kSuccess, Palette::kSuccess, Look::kButtonRoundness);
  GameObject& discountTimer = b.Ui("DiscountTimer", root, UiRect::At({-360, 480}, {160, 50}));
  GameObject& description = b.Ui("Description", root, UiRect::At({0, 440}, {800, 80}));
  Look::AddLocalisedText(b, description, "Text", UiRect::Stretch(), "BonusWordPopup_Description", TypeScale::kCaption,
                         Palette::kInk);
  GameObject& progress = b.Ui("ProgressBar", root, UiRect::At({0, 360}, {600, 60}));
  Look::AddPanel(b, progress, "Track", UiRect::Stretch(), Palette::kDusk, Palette::kDusk, Look::kButtonRoundness);
  // The fill grows from the left, under the count.
  GameObject& fill = b.Ui("Fill", progress, {{0, 0}, {1, 1}, {0, 0.5f}, {}, {}});
  Look::AddPanel(b, fill, "Gold", UiRect::Stretch(), Palette::kGold, Palette::kGold, Look::kButtonRoundness);
  auto& bar = progress.AddComponent<::Common::Component::DoubleColorProgressBarScript>();
  bar.firstColorFillRoot = fill.GetRectTransform();
  bar.secondColorFillRoot = fill.GetRectTransform();
  bar.SetProgress(0);
  parts.progressBarScript = &bar;
  parts.progressBarParticleSystem = &b.Ui("Particles", progress, UiRect::Stretch()).AddComponent<ParticleSystem>();
  Text& progressText = b.AddText(progress, "Text", UiRect::Stretch(), "", TypeScale::kCaption);
  progressText.SetColor(Palette::kPaper);
  progressText.SetRaycastTarget(false);
  // The columns of words; the scroll area over them takes the drags once the popup is open.
  for (int i = 0; i < kColumns; ++i) {
    Text& column = b.AddText(root, "Column" + std::to_string(i), UiRect::At({-270.0f + 270.0f * i, -40}, {250, 700}), "",
                             TypeScale::kBody);
    column.SetColor(Palette::kInk);
    column.SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Top);
    column.SetRaycastTarget(false);
    // A long list shrinks every column to the size the fullest one fits at.
    column.SetFontSizeRange(TypeScale::kCaption * 0.5f, TypeScale::kBody);
    parts.textPanels.push_back(&column);
  }
  GameObject& scroll = b.Ui("Scroll", root, UiRect::At({0, -40}, {800, 700}));
  ServedButton& close = AddServedButton(b, root, "CloseButton", "Game/CloseBonusWordPopupButton", {0, -540}, {400, 140});
  b.Bind("Popup/BonusWords/CloseButton", close);
  Look::StyleButton(b, *close.Button.Get(), Palette::kPrimary, "Common_Ok");
  parts.scrollRect = &scroll;
  parts.topLeftIcon = &icon;
  parts.topLeftDiscountIcon = &discountIcon;
  parts.discountTimerRoot = &discountTimer;
  parts.descriptionTransform = &description;
  parts.progressBar = &progress;
  parts.progressBarTimelineText = &progressText;
  parts.discountTimerText = &b.AddText(discountTimer, "Text", UiRect::Stretch(), "", TypeScale::kCaption);
  parts.discountTimerText.Get()->SetColor(Palette::kInk);
  auto& countdown = discountTimer.AddComponent<Proto::BonusWordPopupDiscountCountdown>();
  countdown.text = parts.discountTimerText;
  parts.discountCountdown = &countdown;
  // The opening timeline starts the bar's fill once the popup has grown in; both sit on the popup's root, which
  // stays active (the presenter shows and hides its view).
  GameObject& timelines = b.Object("BonusWordsTimelines", &popupRoot);
  auto& receiver = timelines.AddComponent<SignalReceiver>();
  parts.signalReceiver = &receiver;
  parts.bonusWordPopupPlayProgressBarSignal = std::make_shared<SignalAsset>("bonusWordPopupPlayProgressBarSignal");
  constexpr double kOpenSeconds = 0.4, kBarSignalSeconds = 0.3, kCloseSeconds = 0.25;
  auto opening = std::make_shared<TimelineAsset>("BonusWordPopupOpen");
  opening->SetFixedDuration(kOpenSeconds);
  TrackAsset& signals = opening->AddTrack("Signals");
  signals.AddSignal(kBarSignalSeconds, parts.bonusWordPopupPlayProgressBarSignal);
  auto closing = std::make_shared<TimelineAsset>("BonusWordPopupClose");
  closing->SetFixedDuration(kCloseSeconds);
  for (auto [name, asset, director] : {std::tuple{"BonusWordPopupOpenDirector", opening, &parts.openDirector},
                                       std::tuple{"BonusWordPopupCloseDirector", closing, &parts.closeDirector}}) {
    auto& d = b.Object(name, &timelines).AddComponent<PlayableDirector>();
    d.SetPlayOnAwake(false);
    d.SetExtrapolationMode(DirectorWrapMode::None);
    d.SetPlayableAsset(asset);
    *director = &d;
    b.Bind(std::string("InGame/") + name, d);
  }
  parts.openDirector.Get()->SetGenericBinding(signals, &receiver);
  discountIcon.SetActive(false);
  discountTimer.SetActive(false);
  scroll.SetActive(false);
  root.SetActive(false);
  b.Bind("Popup/BonusWords/Root", root);
  b.Bind("Popup/BonusWords", view);
}

void BuildThemeMenu(SceneBuilder& b, GameObject& root) {
  Look::AddBackdrop(b, root);
  ServedButton& back = AddServedButton(b, root, "BackButton", "Menu/Themes/BackButton", {-420, 860}, {120, 120});
  Look::StyleButton(b, *back.Button.Get(), Palette::kSecondary);
  AddArrow(b, back.GetGameObject());
  BuildThemeList(b, root);
}

void BuildBoard(SceneBuilder& b) {
  Proto::BoardSceneOptions options;
  options.keepBannerRoom = true;
  // Plain buttons: the feedback buttons' vibrations are not built yet. Each
  // bonus button has its label key and each hint its badge and price; the
  // bonus words button sits on the dial.
  options.makeButton = [](SceneBuilder& builder, GameObject& parent, const std::string& name, const std::string& id) {
    struct Place {
      const char* name;
      Vector2 position, size;
      const char* key;
      Color fill;
      bool badge;
    };
    static const Place kPlaces[] = {
        {"Shuffle", {-130, 0}, {220, 120}, "InGame_Bonus_Shuffle", Palette::kSecondary, true},
        {"RevealStartLetter", {110, 0}, {220, 120}, "InGame_Bonus_Letter", Palette::kSecondary, true},
        {"RevealWord", {350, 0}, {220, 120}, "InGame_Bonus_Word", Palette::kSecondary, true},
        {"BonusWords", {-400, 0}, {160, 160}, "", Palette::kPrimary, false},
    };
    Place place{"", {0, 0}, {120, 120}, "", Palette::kSecondary, false};
    for (const Place& p : kPlaces) {
      if (name == p.name) place = p;
    }
    auto& served = AddServedButton(builder, parent, name, id, place.position, place.size);
    Look::StyleButton(builder, *served.Button.Get(), place.fill, place.key, TypeScale::kCaption);
    if (place.badge) {
      AddBonusBadge(builder, served.GetGameObject(), place.size);
      Misc::AddPictureBeforeLabel(builder, served.GetGameObject(), std::string(Art::kHintsIconSprite), 56);
    }
    if (name == "BonusWords") AddBonusWordsIcons(builder, served.GetGameObject(), place.size);
    // The band of hints is as wide as the bonus words button at its left end needs.
    if (name == "BonusWords" && parent.GetRectTransform()) UiRect::At({0, -850}, {1000, 180}).ApplyTo(*parent.GetRectTransform());
    return served.Shared<ServedButton>();
  };
  const Proto::BoardSceneObjects objects = Proto::BuildBoardObjects(b, options);
  Proto::DataOrientedLetterSolverScript& board = *objects.board;

  // The grid fills the middle of the screen under the found words, which sit
  // on their card under the header; between the grid and the bonus band a
  // strip is kept for the tips (the foreground's bottom zone), and the congratulations show
  // between the header and the card: no tile covers a text. The grid's zone
  // keeps the screen's proportions (9:16): the generator shapes a level's
  // grid from them, so the levels stay the ones the tests know.
  if (auto* zone = board.Refs().wordsZone.Get()) UiRect::At({0, -146}, {540, 960}).ApplyTo(*zone);
  if (auto* congratulations = objects.congratulationsText) {
    if (auto* rect = congratulations->GetRectTransform()) UiRect::At({0, 675}, {1000, 100}).ApplyTo(*rect);
    congratulations->SetFontSize(TypeScale::kHeading);
    congratulations->SetColor(Palette::kPaper);
  }
  if (auto* zone = board.Refs().foundWordZone.Get()) UiRect::At(kFoundWordsCardAt, kFoundWordsZoneSize).ApplyTo(*zone);
  if (auto* zone = board.Refs().dailyFoundWordZone.Get())
    UiRect::At(kFoundWordsCardAt, kFoundWordsZoneSize).ApplyTo(*zone);
  auto paint = [](const Ref<Text>& text, Color color) {
    if (auto* t = text.Get()) t->SetColor(color);
  };
  paint(board.Refs().levelNumberAndTheme, Palette::kPaper);
  paint(board.Refs().levelSubTheme, Palette::kPaper);
  paint(board.Refs().dailyPuzzleDay, Palette::kPaper);
  paint(board.Refs().currentLevelStarsCountText, Palette::kPaper);
  // The level's stars in their pill of the header, after the star.
  if (auto* stars = board.Refs().currentLevelStarsCountText.Get()) {
    if (auto* rect = stars->GetRectTransform()) {
      UiRect::At(CounterValueAt(kStarCounterAt), kCounterValueSize).ApplyTo(*rect);
    }
    stars->SetFontSize(TypeScale::kCaption + 6);
  }
  paint(board.Refs().bonusWordsFoundText, Palette::kPaper);
  paint(board.Refs().previewText, Palette::kInk);
  paint(board.Refs().previewTextForeground, Palette::kInk);
  if (auto* t = board.Refs().levelNumberAndTheme.Get()) t->SetFontSize(TypeScale::kHeading);
  // The fades under the bonus buttons keep the board's alphas in the band's colour.
  // They only shade: the rewarded-ad button of the in-game menu, under them, takes the touch.
  for (const Ref<Image>& fade :
       {board.Refs().cellsFadeBackgroundBottomImage, board.Refs().cellsFadeBackgroundBottomImageBottomSafeArea}) {
    if (auto* image = fade.Get()) {
      image->SetColor({Palette::kDusk.r, Palette::kDusk.g, Palette::kDusk.b, 0});
      image->SetRaycastTarget(false);
    }
  }
  if (auto* sprite = board.Refs().cellsFadeBackgroundSprite.Get()) {
    sprite->SetColor({0, 0, 0, 0});
    // The board places the grid's shade at the grid's top edge: it hangs from there down behind the
    // tiles, not up over the found words and the congratulations.
    auto hung = std::make_shared<Sprite>();
    hung->key = "CellsFadeBackground";
    hung->pivot = {0.5f, 1.0f};
    sprite->SetSprite(std::move(hung));
    sprite->SetDrawMode(SpriteDrawMode::Sliced);
  }
  // The dial over the bonus words button: a gold sector from the top, clockwise, one step per bonus word
  // toward the next star, drawn over the button's highlight colours.
  if (auto* dial = board.Refs().bonusWordCountToNextStarImage.Get()) {
    dial->SetType(ImageType::Filled);
    dial->SetFillMethod(FillMethod::Radial360);
    dial->SetFillOrigin(2);
    dial->SetFillClockwise(true);
    dial->SetFillAmount(0);
    dial->GetGameObject().GetTransform().SetAsLastSibling();
  }
  // The dial is round: the board's first theme-coloured layer is its track, under the gold sector, and the
  // bonus words' count stands over both. As plain squares the layers covered the button in one colour and
  // hid the count.
  const SpriteRef disc = Art::PictureAhead(b, Art::kKnobSprite);
  if (auto* dial = board.Refs().bonusWordCountToNextStarImage.Get()) dial->SetSprite(disc);
  for (size_t i = 0; i < board.Refs().activeColorImages.size(); ++i) {
    if (auto* layer = board.Refs().activeColorImages[i].Get()) {
      layer->SetSprite(disc);
      layer->SetEnabled(i == 0);
    }
  }
  if (auto* count = board.Refs().bonusWordsFoundText.Get()) count->GetGameObject().GetTransform().SetAsLastSibling();
  if (auto* image = board.Refs().bonusWordsImage.Get()) image->SetColor({1, 1, 1, 0});
  if (auto* image = board.Refs().bonusWordsImageGlow.Get()) image->SetColor({1, 1, 1, 0});
  auto& tiles = board.GetGameObject().AddComponent<Look::TileLook>();
  tiles.board = &board;
  tiles.face = Art::PictureAhead(b, Art::kTileFaceSprite);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
