/*
 * Turns the running missions into pooled rows and carries each one from progress bar to collected
 * reward. Rows never call the controller: they send signals through their subject, and OnRowUpdate
 * decides what follows. A finished bar may start the completed look, the end of that look asks for
 * collection, and the engine's collected signal then sets off the coin flight. Rows, their
 * listeners and the sequences that hold raw row pointers share one lifetime, which SetMissions
 * begins and Clear ends. A second controller decides when to ask for the popup, and the builders
 * at the end make the rows and their coin timelines.
 */
#include "sample/features/missions/missions_popup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/merge.h"
#include "engine/scene/game_object.h"
#include "engine/scene/timeline.h"
#include "engine/tasks/suppress.h"
#include "engine/tasks/waits.h"
#include "sample/root/game_screen_scene.h"
#include "shared/look/look.h"
#include "ui/widgets/images/packaged_picture.h"

namespace SampleGame::Scripts::Missions {
namespace {

using Reason = MissionPopupItemUpdateReason;

// A total of 0 gives 0 instead of a division by zero, and the clamp keeps the bar inside its
// track: 3 of 4 gives 0.75, 5 of 4 gives 1.
float Fraction(int64_t steps, int64_t total) {
  return total > 0 ? std::clamp(static_cast<float>(steps) / static_cast<float>(total), 0.0f, 1.0f) : 0.0f;
}

}  // namespace

// --- One row ---

void MissionPopupItem::SetMission(MissionPtr mission, const std::string& title, ::Localization::ILocalizationManager& texts) {
  // The mission must not be null: the reward, the initial state and the refresh below all read
  // through it.
  currentMission = std::move(mission);
  if (missionText) missionText->SetText(title);
  if (rewardAmountText) rewardAmountText->SetText(std::to_string(currentMission->RewardAmount()));
  SetInitialState();
  Refresh(texts);
}

// A mission completed but not yet collected still opens as in progress, because OnRowUpdate plays
// its completed look once the bar has finished.
void MissionPopupItem::SetInitialState() {
  const bool done = currentMission->Completed() && currentMission->Collected();
  lastTrigger = done ? "CompleteInstant" : "InProgressInstant";
  if (completedMark) completedMark->SetActive(done);
}

// The text shows the real count while the bar stays at the steps already shown to the player, so
// that PlayProgressionAnimation has a stretch left to play. With 3 steps displayed, 7 completed
// and 10 in total, the text reads 7 / 10 and the bar stands at 0.3.
void MissionPopupItem::Refresh(::Localization::ILocalizationManager& texts) {
  if (progressText) {
    progressText->SetText(texts.GetNumberStringFormat(static_cast<double>(currentMission->CompletedSteps())) + " / " +
                          texts.GetNumberStringFormat(static_cast<double>(currentMission->TotalSteps())));
  }
  // A bar already within 0.01 of the mission's progression is left where it is.
  if (std::abs(BarProgress() - currentMission->GetProgression()) > 0.01f)
    SetBar(Fraction(currentMission->DisplayedCompletedSteps(), currentMission->TotalSteps()));
}

// The fill's x scale is the one place the bar's progress is stored; a row without a fill reads as
// 0.
float MissionPopupItem::BarProgress() const { return progressFill ? progressFill->LocalScale().x : 0.0f; }

void MissionPopupItem::SetBar(float progress) {
  if (!progressFill) return;
  auto scale = progressFill->LocalScale();
  scale.x = progress;
  progressFill->SetLocalScale(scale);
}

// Neither path collects anything itself. The instant one sends no signal, so no collection follows
// from it; the animated one reports through the updates when its interval ends.
void MissionPopupItem::SetAsCompleted(bool instant, engine::tween::TweenManager& tweens) {
  lastTrigger = instant ? "CompleteInstant" : "Complete";
  if (completedMark) completedMark->SetActive(true);
  if (instant) return;
  // The completed look plays; the coins leave as it ends, and then it has entered its "Completed" state.
  tweens.CreateSequence()
      .AppendInterval(completeAnimationDuration)
      .AppendCallback([this] {
        // Listeners run inside this call and may go as far as switching the row off, which empties
        // currentMission; hence the test on the next line.
        InformStartPlaySoftCurrencyAnimation();
        if (currentMission) updates.OnNext({currentMission, Reason::SetAsCompleteAnimationCompleted});
      })
      .SetTarget(this)
      .Play();
}

void MissionPopupItem::PlayProgressionAnimation(engine::tween::TweenManager& tweens) {
  // The callback below keeps its own share of the mission, so its signal names the mission that
  // was animated whatever currentMission holds by then.
  MissionPtr mission = currentMission;
  if (!mission) return;
  // With nothing new to play, the end is reported at once. A completed mission whose reward still
  // waits thus reaches its completed look without any bar movement.
  if (mission->DisplayedCompletedSteps() == mission->CompletedSteps()) {
    SetBar(mission->GetProgression());
    updates.OnNext({mission, Reason::ProgressBarAnimationComplete});
    return;
  }
  // Starts where the player last saw the bar: 3 displayed steps of 10 start it at 0.3.
  const float from = Fraction(mission->DisplayedCompletedSteps(), mission->TotalSteps());
  tweens.Value(from, mission->GetProgression(), progressAnimationDuration, [this](float value) { SetBar(value); })
      .OnComplete([this, mission] { updates.OnNext({mission, Reason::ProgressBarAnimationComplete}); })
      .SetTarget(this)
      .Play();
}

// OnRowUpdate answers this signal by asking for the reward's collection; the coins fly later, on
// the engine's collected signal.
void MissionPopupItem::InformStartPlaySoftCurrencyAnimation() {
  if (currentMission) updates.OnNext({currentMission, Reason::InformPlaySoftCurrencyAnimation});
}

void MissionPopupItem::SwitchOff(engine::tween::TweenManager& tweens) {
  // The row's animations carry the row as their target, which is how this finds them. They must
  // end before the bar is reset, or a running one would write its own value over the 0.
  tweens.Kill(this);
  SetBar(0);
  currentMission.reset();
  GetGameObject().SetActive(false);
}

// --- The popup ---

MissionsPopupController::~MissionsPopupController() {
  // Calls still waiting in the sequence must not reach a controller that is gone.
  if (playProgressBarAnimationsSequence) playProgressBarAnimationsSequence->Kill();
  for (auto& flight : runningWinSoftCurrencySequences) flight.Kill();
  // The callbacks in both groups capture this controller, while the missions and rows they listen
  // to can outlast it.
  whileOn.Dispose();
  rowsListening.Dispose();
}

// The localised text is fetched when loading completes; until then the default set in the header
// is used.
void MissionsPopupController::InitializeController() {
  Disposable.Add(deps.loadingCompleted->Subscribe([this](const engine::rx::Unit&) {
    remainingTimeLocalizationText = deps.texts->Get("MissionsPopup_RemainingTimeText", "*Nouvelles missions dans {0}*");
  }));
  // Without a view nothing below is subscribed, so SwitchOn is never reached and SetMissions can
  // dereference the view.
  if (!deps.view) return;
  using CollectedSignal = ::Missions::Signals::MissionCollectedSignal<MissionLevelConfigurationData>;
  // The missions engine serves several streams, and the cast picks the one to subscribe to. This
  // subscription lasts as long as the controller, not just while the popup is on; with the popup
  // off there are no rows, so PlayCoinFlight returns nothing.
  Disposable.Add(static_cast<Collected&>(*deps.missions).Subscribe([this](const CollectedSignal& signal) {
    if (auto flight = PlayCoinFlight(signal.Mission)) runningWinSoftCurrencySequences.push_back(*flight);
  }));
  Disposable.Add(deps.popups.Get()->CurrentPopupState().AsObservable().Subscribe(
      [this](const ::Popups::PopupState<Scripts::Popups::Entities::PopupType>& state) {
        // Every state other than Closed counts as shown, so the rows remain until the popup has
        // fully closed. The on flag lets several such states in a row switch the popup on just
        // once.
        const bool shown = state.CustomInfo == Scripts::Popups::Entities::PopupType::Missions &&
                           state.TransitionState != ::Popups::PopupTransitionState::Closed;
        if (shown && !on) SwitchOn();
        if (!shown && on) SwitchOff();
      }));
}

void MissionsPopupController::SwitchOn() {
  on = true;
  // A new set of missions replaces the rows entirely; an empty value or a null set leaves the list
  // empty.
  whileOn.Add(deps.missions->RunningMissions().AsObservable().Subscribe([this](const Common::Optional<std::shared_ptr<RunningMissions>>& running) {
    Clear();
    if (running.HasValue() && running.Value()) SetMissions(*running.Value());
  }));
  whileOn.Add(static_cast<::Missions::Streams::Contracts::IMissionUpdatedStream<MissionLevelConfigurationData>&>(*deps.missions)
                  .Subscribe([this](const ::Missions::Signals::MissionUpdatedSignal<MissionLevelConfigurationData>&) {
                    // The signal's own mission is not looked at: every row is refreshed.
                    for (auto& [mission, row] : items) row->Refresh(*deps.texts);
                  }));
  // Linked to the controller's own token, so the routine also ends with the controller.
  clock.emplace(engine::tasks::CancellationTokenSource::CreateLinkedTokenSource(Token()));
  WriteRemainingTimeEverySecond(clock->Token()).Forget();
}

void MissionsPopupController::SwitchOff() {
  on = false;
  // The listeners go before the rows, so no mission change can fill the list again after the Clear
  // below.
  whileOn.Dispose();
  // A disposed composite disposes whatever is added to it later, so the next SwitchOn needs a
  // fresh one.
  whileOn = engine::rx::CompositeDisposable();
  if (clock) {
    clock->Cancel();
    clock.reset();
  }
  Clear();
}

// The token is taken by value and lives in the routine's own frame, so the routine can still read
// it after SwitchOff has reset the clock.
engine::tasks::Task<> MissionsPopupController::WriteRemainingTimeEverySecond(engine::tasks::CancellationToken token) {
  while (!token.IsCancellationRequested()) {
    WriteRemainingTime();
    // Cancelling ends the wait without an exception, and the loop's condition then ends the
    // routine. As the text is written before the wait, it does not stay blank for the first
    // second.
    co_await engine::tasks::SuppressCancellationThrow(engine::tasks::Delay(1, token));
  }
}

void MissionsPopupController::WriteRemainingTime() {
  if (deps.view && deps.view->RemainingTimeText) deps.view->RemainingTimeText->SetText(RemainingTime());
}

std::string MissionsPopupController::RemainingTime() const {
  const auto& running = deps.missions->RunningMissions().Value();
  if (!running.HasValue() || !running.Value()) return "*No missions for now*";
  const int64_t nowTicks = engine::core::DateTime::FromUnixMs(deps.clocks->LocalNowMs(), engine::core::DateTimeKind::Local).Ticks();
  // The end time is compared with local clock ticks, and a time already past shows 00:00:00 rather
  // than a negative one. With 1 day, 2 hours, 3 minutes and 4 seconds left, the text reads
  // 02:03:04.
  const engine::core::TimeSpan left(std::max<int64_t>(0, running.Value()->EndTime.Ticks() - nowTicks));
  char clockText[16];
  std::snprintf(clockText, sizeof clockText, "%02d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
  // Works on a copy, because the stored text must keep its placeholder for the next second. A text
  // without {0} is shown as it is.
  std::string text = remainingTimeLocalizationText;
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, clockText);
  return text;
}

std::vector<MissionPopupItem*> MissionsPopupController::Rows() const {
  std::vector<MissionPopupItem*> rows;
  for (const auto& entry : items) rows.push_back(entry.second);
  return rows;
}

// Expects an empty list, which Clear leaves: positions and start delays are both counted from the
// first item.
void MissionsPopupController::SetMissions(const RunningMissions& running) {
  auto& view = *deps.view;
  for (const MissionPtr& mission : running.Missions) {
    MissionPopupItem* row = nullptr;
    // Pooled rows are used first, and the template makes more only once the pool is empty.
    if (!view.ItemsPool.empty()) {
      row = view.ItemsPool.front();
      view.ItemsPool.erase(view.ItemsPool.begin());
    } else if (view.ItemTemplate && view.ItemsContainer) {
      row = engine::scene::Instantiate(*view.ItemTemplate, *view.ItemsContainer).GetComponent<MissionPopupItem>();
    }
    // A mission that gets no row is skipped without leaving a gap, since positions follow the rows
    // already added.
    if (!row) continue;
    row->GetGameObject().SetActive(true);
    // Stacked from the top of the list in the missions' order.
    row->GetRectTransform()->SetAnchoredPosition({0, -static_cast<float>(items.size()) * 200.0f});
    // Added after its position is set, so that items.size() is still the row's own index: rows
    // land at 0, -200 and -400.
    items.emplace_back(mission, row);
    // Held until Clear disposes the group; otherwise a row taken again from the pool would be
    // heard twice.
    rowsListening.Add(row->OnUpdate().Subscribe([this, row](const MissionPopupItemUpdateSignal& signal) { OnRowUpdate(signal, *row); }));
    row->SetMission(mission, deps.gameMissions.Get()->GetMissionTitle(*mission), *deps.texts);
  }
  auto sequence = deps.tweens->CreateSequence();
  for (size_t k = 0; k < items.size(); ++k) {
    MissionPopupItem* row = items[k].second;
    // With the view's default delays the bars start at 1, 1.5 and 2 seconds. A bar runs 0.6
    // seconds by default, so neighbours overlap slightly.
    sequence.InsertCallback(view.delayBeforeStartPlayingProgressAnimations + view.delayBetweenStartProgressBarAnimations * static_cast<float>(k),
                            [this, row] { row->PlayProgressionAnimation(*deps.tweens); });
  }
  sequence.Play();
  // Kept so that Clear and the destructor can end it before its raw row pointers go stale.
  playProgressBarAnimationsSequence = sequence;
}

void MissionsPopupController::OnRowUpdate(const MissionPopupItemUpdateSignal& signal, MissionPopupItem& row) {
  switch (signal.Reason) {
    case Reason::ProgressBarAnimationComplete:
      if (signal.Mission->Completed() && !signal.Mission->Collected()) row.SetAsCompleted(false, *deps.tweens);
      // Marks the progress as seen, so the next opening neither replays it nor counts it as news.
      signal.Mission->UpdateDisplayedCompletedSteps();
      return;
    case Reason::InformPlaySoftCurrencyAnimation:
      signal.Mission->UpdateDisplayedCompletedSteps();
      // This only asks. The coins wait for the engine's collected signal, so a reward that is not
      // collected sends none.
      if (signal.Mission->Completed()) wantToCollect.OnNext(signal.Mission);
      return;
    // Needs no action, but is listed so that it does not fall through to the throw, which is for
    // values outside the enum.
    case Reason::SetAsCompleteAnimationCompleted:
      return;
  }
  throw std::out_of_range("reason");
}

std::optional<engine::tween::Sequence> MissionsPopupController::PlayCoinFlight(const MissionPtr& mission) {
  MissionPopupItem* row = nullptr;
  for (const auto& [shown, item] : items)
    if (shown == mission) row = item;
  if (!row || !row->timeline || !row->timelineConfig) return std::nullopt;
  CoinFlightConfig& config = *row->timelineConfig;
  // From 0 to 30 coins fly: a reward of 12 sends 12, a reward of 500 sends 30.
  config.NbElems = CoinsFor(mission->RewardAmount());
  config.Parent = deps.foregroundRoot.get();
  config.StartPoint = row->SoftCurrencyIcon;
  config.EndPoint = deps.homeIcon.get();
  config.StartCamera = deps.popupCamera.get();
  config.EndCamera = deps.homeCamera.get();
  config.AnimationCamera = deps.foregroundCamera.get();
  // The callback captures the director itself and does not go back through the row.
  engine::scene::PlayableDirector* director = row->timeline.Get();
  auto sequence = deps.tweens->CreateSequence();
  sequence.AppendCallback([director] {
    // A flight still under way on this row ends first, its coins with it.
    director->Stop();
    director->SetTime(0);
    director->Play();
  });
  // Keeps the sequence alive for the length of the flight, the fixed duration set in
  // AddCoinFlight.
  sequence.AppendInterval(director->Duration());
  sequence.Play();
  return sequence;
}

// The order matters. Pending row starts run first, while the rows are still listed and heard, so a
// row with nothing new to play can still report. Then the listeners go, and SwitchOff ends
// whatever animations those starts created.
void MissionsPopupController::Clear() {
  if (playProgressBarAnimationsSequence) {
    // The calls still waiting run now, so no row is left half shown.
    playProgressBarAnimationsSequence->Complete();
    playProgressBarAnimationsSequence->Kill();
    playProgressBarAnimationsSequence.reset();
  }
  // Flights are finished before the rows return to the pool, since their callbacks drive directors
  // that belong to those rows.
  for (auto& flight : runningWinSoftCurrencySequences) {
    flight.Complete();
    flight.Kill();
  }
  runningWinSoftCurrencySequences.clear();
  rowsListening.Dispose();
  rowsListening = engine::rx::CompositeDisposable();
  if (!deps.view) return;
  for (auto& [mission, row] : items) {
    row->SwitchOff(*deps.tweens);
    // Rows made from the template join the pool too, so it grows to the largest set shown so far.
    deps.view->ItemsPool.push_back(row);
  }
  items.clear();
}

// --- When to ask ---

bool MissionsPopupVisibilityController::HasNewsToShow(const RunningMissions& running) {
  // 5 completed steps with 3 displayed are news. With 5 and 5, the mission is news only if it is
  // completed and its reward still waits.
  for (const MissionPtr& mission : running.Missions) {
    if (!mission) continue;
    if (mission->CompletedSteps() != mission->DisplayedCompletedSteps()) return true;
    if (mission->Completed() && !mission->Collected()) return true;
  }
  return false;
}

void MissionsPopupVisibilityController::InitializeController() {
  if (deps.currencyButton) {
    // A tap asks whether or not there is news; only the automatic request below checks for it.
    Disposable.Add(deps.currencyButton->OnClick().Subscribe([this](const engine::rx::Unit&) { asks.OnNext({}); }));
  }
  if (!deps.menus || !deps.missions) return;
  Disposable.Add(deps.menus->CurrentMenuState().AsObservable().Subscribe([this](const ::Transitions::MenuState& state) {
    if (!state.IsOpen(::Transitions::MenuType::SplashMenu)) return;
    // The missions are read when the menu state changes, not followed: a set that arrives while
    // the home screen is already open waits for the next state.
    const auto& running = deps.missions->RunningMissions().Value();
    if (!running.HasValue() || !running.Value() || !HasNewsToShow(*running.Value())) return;
    // Said in the log, so that a player's road followed from outside (the window tests) knows it comes.
    engine::core::Log::Info("[Missions] the home screen asks for the missions popup");
    asks.OnNext({});
  }));
}

engine::rx::Observable<engine::rx::Unit> IncrementSoftCurrencyAnimationMissionStream::Describe() {
  std::vector<engine::rx::Observable<engine::rx::Unit>> arrivals;
  for (const auto& config : configs)
    if (config) arrivals.push_back(config->OnSingleTranslateComplete());
  // Merging no sources would complete at once; this keeps the stream open and silent instead.
  if (arrivals.empty()) return engine::rx::Never<engine::rx::Unit>();
  return engine::rx::Merge(std::move(arrivals));
}

// --- The view ---

namespace MissionsView {

using namespace engine::scene;
namespace look = Lettora::Scripts::Runtime::Look;
using look::Palette;
using look::TypeScale;

/// How long the reward's coins fly, and how much of the flight each waits after the one before.
constexpr double kCoinFlightSeconds = 1.2;
constexpr float kCoinStagger = 0.25f;
constexpr float kCoinSize = 56;

/// One coin of a flight: a picture of the coin, faded in by its group.
std::shared_ptr<Prefab> CoinTemplate() {
  // Built on the first call and then shared by the flights of all rows.
  static const auto coin = std::make_shared<Prefab>("FlyingCoin", true, [](SceneBuilder& rb, GameObject& root) {
    UiRect::At({}, {kCoinSize, kCoinSize}).ApplyTo(*root.GetRectTransform());
    rb.AddCanvasGroup(root);
    Image& face = rb.AddImage(root, "Coin", UiRect::Stretch(), {}, Palette::kGold);
    // Coins in flight must not catch taps meant for what lies under them.
    face.SetRaycastTarget(false);
    face.GetGameObject().AddComponent<Misc::PackagedPicture>().key = "icons/coins";
  });
  return coin;
}

/// The row's coin flight: one track whose clip flies the coins its configuration names.
void AddCoinFlight(SceneBuilder& rb, GameObject& root, MissionPopupItem& row) {
  GameObject& holder = rb.Object("CoinFlight", &root);
  auto& config = holder.AddComponent<CoinFlightConfig>();
  config.Template = CoinTemplate();
  config.SetDelta(kCoinStagger);
  config.MoveCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  auto asset = std::make_shared<TimelineAsset>("CoinFlight");
  auto& track = asset->AddTrack<::Animation::Runtime::Scripts::Timeline::Tracks::PopulateAndTranslateAcrossScreensTrack>("Coins");
  auto clip = std::make_shared<::Animation::Runtime::Scripts::Timeline::Assets::PopulateAndTranslateAcrossScreensAsset>();
  // The clip knows its configuration by this name alone. The director resolves it through the
  // reference value set below, so the two strings must match.
  clip->Config = {"CoinFlightConfig"};
  track.AddClip(0, kCoinFlightSeconds, clip);
  // The landed coins rest a moment on the counter; the graph's end takes them away.
  asset->SetFixedDuration(kCoinFlightSeconds + 0.1);
  auto& director = holder.AddComponent<PlayableDirector>();
  // The flight starts from PlayCoinFlight, not when the row is activated.
  director.SetPlayOnAwake(false);
  director.SetExtrapolationMode(DirectorWrapMode::None);
  director.SetPlayableAsset(asset);
  director.SetReferenceValue("CoinFlightConfig", &config);
  row.timeline = &director;
  row.timelineConfig = &config;
}

// Builds both the pooled rows and the template's. The row hangs from the top centre of its parent,
// so the negative heights SetMissions gives move it down the list.
void BuildRow(SceneBuilder& rb, GameObject& root) {
  UiRect{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {820, 180}}.ApplyTo(*root.GetRectTransform());
  auto& row = root.AddComponent<MissionPopupItem>();
  look::AddPanel(rb, root, "Background", UiRect::Stretch(), Palette::kPaper, Palette::kPaper);
  auto text = [&](const char* name, const UiRect& rect, float size) -> Text& {
    Text& made = rb.AddText(root, name, rect, "", size);
    made.SetColor(Palette::kInk);
    made.SetRaycastTarget(false);
    return made;
  };
  row.missionText = &text("MissionText", {{0, 1}, {0, 1}, {0, 1}, {30, -20}, {540, 60}}, TypeScale::kBody);
  row.missionText->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
  // The amount spans from 180 to 30 units inside the row's right edge, and the coin's right edge
  // lies at 190, which leaves 10 units between them.
  row.rewardAmountText = &text("RewardAmountText", {{1, 1}, {1, 1}, {1, 1}, {-30, -20}, {150, 60}}, TypeScale::kBody);
  // The reward's coin, left of its amount: its coins leave from here.
  Image& coin = rb.AddImage(root, "SoftCurrencyIcon", {{1, 1}, {1, 1}, {1, 1}, {-190, -22}, {kCoinSize, kCoinSize}}, {}, Palette::kGold);
  coin.SetRaycastTarget(false);
  coin.GetGameObject().AddComponent<Misc::PackagedPicture>().key = "icons/coins";
  row.SoftCurrencyIcon = coin.GetRectTransform();
  GameObject& track = rb.Ui("ProgressBar", root, {{0, 0}, {0, 0}, {0, 0}, {30, 30}, {560, 56}});
  rb.AddImage(track, "Track", UiRect::Stretch(), {}, Palette::kTileMoving).SetRaycastTarget(false);
  // The pivot on the left edge makes the fill grow rightwards when SetBar scales it.
  GameObject& fill = rb.Ui("Fill", track, {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
  rb.AddImage(fill, "Face", UiRect::Stretch(), {}, Palette::kSuccess).SetRaycastTarget(false);
  fill.GetTransform().SetLocalScale({0, 1, 1});
  row.progressFill = &fill.GetTransform();
  // Placed on the track, not the fill, so the fill's scale does not squash the text.
  row.progressText = &rb.AddText(track, "Text", UiRect::Stretch(), "", TypeScale::kCaption);
  row.progressText->SetColor(Palette::kInk);
  row.progressText->SetRaycastTarget(false);
  GameObject& mark = rb.Ui("Completed", root, {{1, 0}, {1, 0}, {1, 0}, {-30, 30}, {170, 56}});
  look::AddPanel(rb, mark, "Face", UiRect::Stretch(), Palette::kSuccess, Palette::kSuccess, look::kButtonRoundness);
  Text& done = rb.AddText(mark, "Text", UiRect::Stretch(), "Done!", TypeScale::kCaption);
  done.SetColor(Palette::kInk);
  done.SetRaycastTarget(false);
  mark.SetActive(false);
  row.completedMark = &mark;
  AddCoinFlight(rb, root, row);
  // A row stays hidden until SetMissions takes it.
  root.SetActive(false);
}

}  // namespace MissionsView

void BuildMissionsPopupView(engine::scene::SceneBuilder& b, engine::scene::GameObject& card) {
  using namespace engine::scene;
  using MissionsView::Palette;
  using MissionsView::TypeScale;
  auto& view = card.AddComponent<MissionsPopupExposer>();
  view.RemainingTimeText = &b.AddText(card, "RemainingTimeText", UiRect::At({0, 330}, {820, 70}), "", TypeScale::kCaption);
  view.RemainingTimeText->SetColor(Palette::kInk);
  view.RemainingTimeText->SetRaycastTarget(false);
  // The pivot is at the top, so rows stack downwards from there. Three rows of 180 at steps of 200
  // take 580 of the 700 units.
  GameObject& container = b.Ui("Items", card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 250}, {820, 700}});
  view.ItemsContainer = container.GetRectTransform();
  view.ItemTemplate = std::make_shared<Prefab>("MissionItem", true, &MissionsView::BuildRow);
  // The rows of a full set are made with the scene, so their flights' arrivals reach the counter; a row made
  // later (more missions than mission levels) flies its coins unheard.
  for (int i = 0; i < kMissionRows; ++i) {
    GameObject& root = b.Ui("MissionItem", container, UiRect::Stretch());
    MissionsView::BuildRow(b, root);
    auto* row = root.GetComponent<MissionPopupItem>();
    view.ItemsPool.push_back(row);
    // All these bindings share one name, under which the coin arrival stream collects them into
    // its list.
    b.Bind("MissionItem/PopulateConfig", *row->timelineConfig.Get());
  }
  b.Bind("Popup/Missions", view);
}

}  // namespace SampleGame::Scripts::Missions
