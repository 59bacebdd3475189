/*
 * Builds the leaderboard's screen parts in code and hands each view the pointers it later works
 * through. Rows and prestige bars come from shared helpers: the menu gets its rows and a bar with
 * hidden markers, the result popup a bar with none. Both top-level builders finish by binding
 * their views under string names, and the name given to the markers is the one the installer
 * resolves for its pool. Parts that depend on data start hidden, empty or disabled.
 */
#include "sample/features/leaderboard/sample_leaderboard_scene.h"

#include <string>

#include "sample/root/game_screen_scene.h"
#include "shared/look/look.h"

namespace SampleGame::Scripts::Runtime::GameServices::Leaderboard::Scene {

using namespace engine::scene;
using engine::core::Vector2;
namespace look = Lettora::Scripts::Runtime::Look;
using look::Palette;

namespace {

/// Anchored at the parent's left edge, its pivot there too: x counts from that edge.
UiRect FromLeft(Vector2 at, Vector2 size) { return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, at, size}; }

// Text made here ignores raycasts, so a label that overlaps a button cannot take its tap. Callers
// store the returned address in a view, or drop it when the caption is fixed.
Text& Label(SceneBuilder& b, GameObject& parent, const std::string& name, const UiRect& rect, const std::string& text, float size,
            engine::core::Color colour) {
  Text& label = b.AddText(parent, name, rect, text, size);
  label.SetColor(colour);
  label.SetRaycastTarget(false);
  return label;
}

// The view is returned by value but holds plain pointers into the scene, so a copy pushed into a
// list still drives the same objects. The texts begin empty and the root inactive, so a row
// without data shows nothing until it is filled and activated.
LeaderboardRowView BuildRow(SceneBuilder& b, GameObject& parent, const std::string& name, float y) {
  LeaderboardRowView row;
  GameObject& root = b.Ui(name, parent, UiRect::At({0, y}, {1000, 100}));
  row.Root = &root;
  row.backgroundImage = &b.AddImage(root, "Background", UiRect::Stretch(), {}, Palette::kPaper);
  row.backgroundImage->SetRaycastTarget(false);
  row.top3Icon = &b.AddImage(root, "TopIcon", UiRect::At({-460, 0}, {50, 50}), {}, Palette::kGold);
  row.top3Icon->SetRaycastTarget(false);
  const engine::core::Color ink{0, 0, 0, 1};
  row.rankText = &Label(b, root, "Rank", UiRect::At({-370, 0}, {100, 80}), "", look::TypeScale::kBody, ink);
  row.displayNameText = &Label(b, root, "Name", UiRect::At({-110, 0}, {400, 80}), "", look::TypeScale::kBody, ink);
  // Left alignment makes names of different lengths start at the same x in every row.
  row.displayNameText->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
  row.rewardsType1Text = &Label(b, root, "Prestige", UiRect::At({160, 0}, {120, 80}), "", look::TypeScale::kCaption, ink);
  row.rewardsType2Text = &Label(b, root, "Diamonds", UiRect::At({280, 0}, {120, 80}), "", look::TypeScale::kCaption, ink);
  row.scoreText = &Label(b, root, "Score", UiRect::At({420, 0}, {140, 80}), "", look::TypeScale::kBody, ink);
  root.SetActive(false);
  return row;
}

}  // namespace

// Nests the parts so that one move carries them all: the window is the fixed frame, and the
// sliding node in it holds the track, the value and the rewards, with x counted from its left
// edge. As the track starts at 50, a goal of 250 belongs at x 300 and 125 points put the value at
// 175. Markers are appended to `made`, which is not cleared first.
LeaderboardSeasonPrestigePointsProgressExposer& BuildPrestigeBar(SceneBuilder& b, GameObject& parent, Vector2 at,
                                                                  Installers::LeaderboardSingleRewardTemplates& made, int markers,
                                                                  engine::core::Color ink) {
  GameObject& holder = b.Ui("PrestigeBar", parent, UiRect::At(at, {1080, 260}));
  auto& bar = holder.AddComponent<LeaderboardSeasonPrestigePointsProgressExposer>();
  bar.RootCanvasGroup = &b.AddCanvasGroup(holder);
  bar.SeasonName = &Label(b, holder, "SeasonName", UiRect::At({0, 100}, {900, 60}), "", look::TypeScale::kBody, Palette::kGold);
  GameObject& window = b.Ui("Window", holder, UiRect::At({0, -20}, {900, 160}));
  bar.Root = window.GetRectTransform();
  GameObject& sliding = b.Ui("Progression", window, FromLeft({0, 0}, {900, 160}));
  bar.ProgressionContainerRoot = sliding.GetRectTransform();
  // The bar starts 50 points in, so its first marker and label stay inside the window.
  Image& track = b.AddImage(sliding, "Bar", FromLeft({50, -20}, {0, 30}), {}, Palette::kDusk);
  track.SetRaycastTarget(false);
  // The track is made with no width; initialising the bar gives it the largest goal as its length,
  // 250 for goals of 100 and 250.
  bar.ProgressBarRoot = track.GetRectTransform();
  // A child of the track that shares its left edge, so the fill's width alone stands for the
  // points: 0 here, 125 at 125 points.
  Image& fill = b.AddImage(track.GetGameObject(), "Fill", FromLeft({0, 0}, {0, 30}), {}, Palette::kGold);
  fill.SetRaycastTarget(false);
  bar.ProgressBarProgressionBarRoot = fill.GetRectTransform();
  // With its pivot in the middle and x at 50, the value is centred on the track's start, the place
  // of zero points.
  GameObject& valueRoot = b.Ui("Value", sliding, UiRect{{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {50, -65}, {120, 50}});
  bar.PrestigePointsCurrentValueRoot = valueRoot.GetRectTransform();
  bar.PrestigePointsCurrentValue = &Label(b, valueRoot, "Text", UiRect::Stretch(), "0", look::TypeScale::kCaption, ink);
  // Stretched over the sliding node, so marker positions share the left origin of the track and
  // the value.
  GameObject& rewards = b.Ui("Rewards", sliding, UiRect::Stretch());
  bar.RewardsContainer = rewards.GetRectTransform();
  for (int i = 0; i < markers; ++i) {
    GameObject& marker = b.Ui("Marker" + std::to_string(i), rewards, UiRect{{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 110}});
    auto& exposer = marker.AddComponent<LeaderboardSingleRewardExposer>();
    exposer.Root = marker.GetRectTransform();
    exposer.RewardImage = &b.AddImage(marker, "Reward", UiRect::At({0, 25}, {50, 50}), {}, LeaderboardSingleRewardExposer::kLocked);
    exposer.RewardImage->SetRaycastTarget(false);
    exposer.Goal = &Label(b, marker, "Goal", UiRect::At({0, -30}, {80, 40}), "", look::TypeScale::kCaption, ink);
    marker.SetActive(false);
    // The pool's factory walks this list from the front and answers null past its end, so
    // `markers` caps how many the pool can ever obtain.
    made.Made.push_back(&exposer);
  }
  bar.SwipeLeftButton = &Game::AddSampleButton(b, holder, "SwipeLeftButton", "<", UiRect::At({-495, -20}, {80, 120}), 44);
  bar.SwipeRightButton = &Game::AddSampleButton(b, holder, "SwipeRightButton", ">", UiRect::At({495, -20}, {80, 120}), 44);
  // Both swipe buttons leave here disabled; nothing in this function enables them.
  bar.SwipeLeftButton->SetInteractable(false);
  bar.SwipeRightButton->SetInteractable(false);
  return bar;
}

// The ranked list and the message occupy the same area and stand in for each other, so both
// sections leave here inactive and the code that knows the list's outcome shows one.
LeaderboardMenuExposer& BuildLeaderboardMenu(SceneBuilder& b, GameObject& root) {
  GameObject& content = b.Ui("Leaderboard", root, UiRect::Stretch());
  auto& menu = content.AddComponent<LeaderboardMenuExposer>();
  Label(b, content, "Title", UiRect::At({0, 780}, {700, 110}), "Ranking", look::TypeScale::kTitle, Palette::kPaper);
  menu.LeaderboardMenuQuitButton = &Game::AddSampleButton(b, content, "QuitButton", "Back", UiRect::At({-380, 820}, {260, 110}), 40);
  menu.LeaderboardMenuQuitButton->SetInteractable(false);
  menu.LeaderboardPeriodEndText = &Label(b, content, "PeriodEnd", UiRect::At({0, 680}, {900, 60}), "", look::TypeScale::kCaption, Palette::kGold);

  GameObject& main = b.Ui("MainSection", content, UiRect::Stretch());
  menu.MainSection = &main;
  auto& list = main.AddComponent<LeaderboardRankedListExposer>();
  // Rows are 100 high and 112 apart, which leaves 12 between neighbours: the first sits at 570,
  // the eighth at 570 - 7 * 112 = -214.
  for (int i = 0; i < kRowsInSight; ++i) list.Rows.push_back(BuildRow(b, main, "Row" + std::to_string(i), 570.0f - 112.0f * static_cast<float>(i)));
  // One more step and 20 extra give -346, a gap of 32 below the eighth row instead of 12. A larger
  // kRowsInSight pushes this row towards the prestige bar at -560.
  list.PinnedRow = BuildRow(b, main, "PinnedRow", 570.0f - 112.0f * kRowsInSight - 20);
  main.SetActive(false);

  GameObject& message = b.Ui("MessageSection", content, UiRect::Stretch());
  menu.NoScoreListMessageSection = &message;
  menu.NoScoreListMessage = &Label(b, message, "Message", UiRect::At({0, 250}, {900, 300}), "", look::TypeScale::kBody, Palette::kPaper);
  message.SetActive(false);

  // Has to exist before the bar, because BuildPrestigeBar fills it. The default arguments give
  // eight markers and white labels.
  auto& markers = content.AddComponent<Installers::LeaderboardSingleRewardTemplates>();
  menu.PrestigePointsProgressExposer = &BuildPrestigeBar(b, content, {0, -560}, markers);
  menu.PrestigePointsProgressExposer->GetGameObject().SetActive(false);

  b.Bind("LeaderboardMenu", menu);
  b.Bind("LeaderboardMenu/RankedList", list);
  // The installer resolves this exact name to feed the marker pool, so the two strings must change
  // together.
  b.Bind("LeaderboardMenu/RewardMarkers", markers);
  return menu;
}

// Fills a card the caller has made and leaves the card's own visibility alone. Each reward's
// caption and value hang under one root, so hiding that root removes both texts.
LeaderboardResultPopupExposer& BuildLeaderboardResultPopup(SceneBuilder& b, GameObject& card) {
  auto& view = card.AddComponent<LeaderboardResultPopupExposer>();
  view.Root = card.GetRectTransform();
  const engine::core::Color ink = Palette::kInk;
  view.SubtitleText = &Label(b, card, "Subtitle", UiRect::At({0, 330}, {800, 60}), "", look::TypeScale::kBody, ink);
  view.Avatar = &b.AddImage(card, "Avatar", UiRect::At({-250, 180}, {150, 150}), {}, Palette::kHidden);
  view.Avatar->SetRaycastTarget(false);
  view.PositionText1 = &Label(b, card, "PositionText1", UiRect::At({60, 220}, {420, 60}), "Your rank", look::TypeScale::kBody, ink);
  view.UserPositionText = &Label(b, card, "UserPosition", UiRect::At({60, 140}, {420, 90}), "", look::TypeScale::kTitle, ink);
  view.PositionText2 = &Label(b, card, "PositionText2", UiRect::At({0, 40}, {800, 60}), "", look::TypeScale::kBody, ink);
  GameObject& reward1 = b.Ui("Reward1", card, UiRect::At({-200, -70}, {300, 90}));
  view.Reward1Root = reward1.GetRectTransform();
  Label(b, reward1, "Label", UiRect::At({-50, 0}, {200, 80}), "Prestige", look::TypeScale::kCaption, ink);
  view.Reward1ValueText = &Label(b, reward1, "Value", UiRect::At({100, 0}, {100, 80}), "", look::TypeScale::kHeading, ink);
  GameObject& reward2 = b.Ui("Reward2", card, UiRect::At({200, -70}, {300, 90}));
  view.Reward2Root = reward2.GetRectTransform();
  Label(b, reward2, "Label", UiRect::At({-50, 0}, {200, 80}), "Diamonds", look::TypeScale::kCaption, ink);
  view.Reward2ValueText = &Label(b, reward2, "Value", UiRect::At({100, 0}, {100, 80}), "", look::TypeScale::kHeading, ink);
  // BuildPrestigeBar needs a list to append to, but with 0 markers this one stays empty. It is not
  // bound to a name, so the installer's pool does not draw from it.
  auto& unused = card.AddComponent<Installers::LeaderboardSingleRewardTemplates>();
  view.PrestigePointsProgressExposer = &BuildPrestigeBar(b, card, {0, -230}, unused, 0, ink);
  view.PrestigePointsProgressExposer->GetGameObject().SetActive(false);
  view.CollectButton = &Game::AddSampleButton(b, card, "CollectButton", "Collect", UiRect::At({0, -440}, {400, 130}), 44,
                                              Game::SampleButtonRole::Main);
  b.Bind("Popup/LeaderboardResult", view);
  return view;
}

}  // namespace SampleGame::Scripts::Runtime::GameServices::Leaderboard::Scene
