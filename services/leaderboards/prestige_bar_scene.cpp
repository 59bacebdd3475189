/*
 * Builds the prestige bar's object tree and wires the pointers the bar component works through.
 * The window masks a strip that hangs from the window's left edge; track, fill, markers and value
 * label are all children of that strip, so moving it scrolls them together. Strip and fill start
 * with width 0 and the labels empty, since these depend on the season shown. The caller still has
 * to call Setup and then InitProgress on the returned component.
 */
#include "services/leaderboards/prestige_bar_scene.h"

#include "engine/scene/rect_mask.h"
#include "shared/look/look.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

namespace {

// Room above the markers for the balance's label and below them for their goals.
constexpr float kStripHeight = 170;
// Track and fill share this height, so the fill covers the track exactly up to its end.
constexpr float kTrackHeight = 26;
// Markers are squares of this side, centred on the strip's middle line, so they reach 38 above and
// below it. The value label's offset is derived from it.
constexpr float kMarkerSide = 76;

/// A zero-sized point on the left edge of its parent's middle line.
UiRect LeftPoint(Vector2 size = {0, 0}, Vector2 pivot = {0.5f, 0.5f}) { return {{0, 0.5f}, {0, 0.5f}, pivot, {0, 0}, size}; }

Text& AddLabel(SceneBuilder& b, GameObject& parent, const char* name, const UiRect& rect, float size, engine::core::Color color) {
  Text& text = b.AddText(parent, name, rect, "", size);
  text.SetColor(color);
  text.SetRaycastTarget(false);
  return text;
}

// The lambda captures nothing, so it can build a marker at any later time, after BuildPrestigeBar
// has returned.
std::shared_ptr<Prefab> MarkerTemplate() {
  return std::make_shared<Prefab>("PrestigeStep", true, [](SceneBuilder& mb, GameObject& root) {
    root.GetRectTransform()->SetSizeDelta({kMarkerSide, kMarkerSide});
    auto& marker = root.AddComponent<LeaderboardSingleRewardExposer>();
    marker.Root = root.GetRectTransform();
    GameObject& toWin = mb.Ui("RewardableObject", root, UiRect::Stretch());
    Look::AddPanel(mb, toWin, "Gift", UiRect::Stretch(), Palette::kPrimary, Palette::kPaper, 0.5f);
    AddLabel(mb, toWin, "Mark", UiRect::Stretch(), TypeScale::kCaption, Palette::kPaper).SetText("?");
    marker.RewardableObject = &toWin;
    GameObject& given = mb.Ui("RewardedObject", root, UiRect::Stretch());
    Look::AddPanel(mb, given, "Given", UiRect::Stretch(), Palette::kSuccess, Palette::kPaper, 0.5f);
    AddLabel(mb, given, "Mark", UiRect::Stretch(), TypeScale::kCaption, Palette::kPaper).SetText("v");
    // Both faces fill the same square, so just one may be active; a new marker starts on the
    // unrewarded one.
    given.SetActive(false);
    marker.RewardedObject = &given;
    // Under the marker, from a point of its lower edge: a goal's number may be wider than the marker.
    GameObject& under = mb.Ui("GoalAnchor", root, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The label's centre lies 21 below the marker's edge, half its height of 42, so it spans 38 to
    // 80 below the middle line and stays inside the strip's half height of 85.
    marker.Goal = &AddLabel(mb, under, "Goal", UiRect::At({0, -21}, {160, 42}), TypeScale::kCaption, Palette::kPaper);
    marker.Uncompleted = Palette::kPaper;
    marker.Completed = Palette::kGold;
  });
}

}  // namespace

LeaderboardSeasonPrestigePointsProgressExposer& BuildPrestigeBar(SceneBuilder& b, GameObject& parent,
                                                                 const PrestigeBarLayout& layout) {
  // 60 wider than the window, which leaves the card a margin of 30 on each side.
  GameObject& container = b.Ui("PrestigePointsProgress", parent, UiRect::At(layout.position, {layout.width + 60, 250}));
  auto& bar = container.AddComponent<LeaderboardSeasonPrestigePointsProgressExposer>();
  // Strip units per point: at 1.6 a goal of 100 stands 160 from the strip's left edge.
  bar.homothesieFactor = layout.homothesieFactor;
  bar.ObjectContainer = &container;
  Look::AddPanel(b, container, "Card", UiRect::Stretch(), Look::Hex(0x1B2A41, 0.55f), Look::Hex(0x1B2A41, 0.55f));
  bar.SeasonNameText = &AddLabel(b, container, "SeasonNameText", UiRect::At({0, 92}, {layout.width, 50}), TypeScale::kCaption,
                                 Palette::kPaper);

  GameObject& window = b.Ui("Root", container, UiRect::At({0, -20}, {layout.width, kStripHeight}));
  window.AddComponent<RectMask2D>();
  bar.Root = window.GetRectTransform();
  // The pivot on the left edge lets the strip grow to the right when its width is set, and makes x
  // = 0 the unscrolled position; scrolling right means a negative x.
  GameObject& content = b.Ui("ContentRoot", window, LeftPoint({0, kStripHeight}, {0, 0.5f}));
  bar.ContentRoot = content.GetRectTransform();
  // Anchored to both ends of the strip with no extra width, so the track follows the strip's width
  // by itself.
  GameObject& track = b.Ui("Track", content, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, kTrackHeight}});
  b.AddImage(track, "Fill", UiRect::Stretch(), {}, Look::Hex(0xFFFFFF, 0.3f));
  GameObject& fill = b.Ui("ProgressBarProgressionBarRoot", content, LeftPoint({0, kTrackHeight}, {0, 0.5f}));
  b.AddImage(fill, "Progress", UiRect::Stretch(), {}, Palette::kGold);
  bar.ProgressBarProgressionBarRoot = fill.GetRectTransform();
  // A point on the strip's left edge, so a marker's x inside it is its distance from the start.
  GameObject& markers = b.Ui("RewardsContainer", content, LeftPoint());
  bar.RewardsContainer = markers.GetRectTransform();
  GameObject& end = b.Ui("CurrentValueTransform", content, LeftPoint());
  bar.CurrentValueTransform = end.GetRectTransform();
  // Clear above the markers the balance passes.
  GameObject& label = b.Ui("PrestigePointsCurrentValueObject", end, UiRect::At({0, kMarkerSide / 2 + 25}, {120, 44}));
  Look::AddPanel(b, label, "Back", UiRect::Stretch(), Palette::kGold, Palette::kGold, 0.5f);
  bar.PrestigePointsCurrentValue = &AddLabel(b, label, "PrestigePointsCurrentValue", UiRect::Stretch(), TypeScale::kCaption,
                                             Palette::kInk);
  bar.PrestigePointsCurrentValueObject = &label;
  bar.rewardExposerPool = std::make_shared<LeaderboardSingleRewardExposer::Pool>(MarkerTemplate());
  container.SetActive(false);
  return bar;
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard
