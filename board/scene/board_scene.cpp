/*
 * Builds the board's scene in code, from cameras and templates to interface, buttons and
 * timelines. BuildBoardObjects hands the objects out in three ways: through the references of the
 * board script, through the returned BoardSceneObjects, and through ids bound for the container.
 * The order of the steps carries meaning: cameras come before the canvas that uses one, parents
 * before children, and the signals and their receiver before the timelines that send them. The
 * helpers above it build one button, one timeline or one sprite each.
 */
#include "board/scene/board_scene.h"

#include "board/surroundings/board_surroundings.h"

#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/particles.h"
#include "engine/scene/physics.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/scene/timeline.h"
#include "ui/widgets/buttons/feedback_button_script.h"
#include "ui/widgets/safearea/safe_area.h"

namespace Lettora::Scripts::Runtime::Proto {

namespace {

using namespace engine::scene;
using L = BoardSceneLayout;
using Common::Component::Runtime::IButton;

/// Serves a feedback button under its id as an IButton (the feedback button
/// lists no contracts of its own for the scene's container).
class InGameButton final : public Behaviour, public IButton {
 public:
  using Interfaces = engine::di::Interfaces<IButton>;
  // The target is looked up when the stream is asked for, not at each click, so a missing button
  // is reported here and not later by the stream.
  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override { return Target().OnClickAsObservable(); }
  engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() override {
    return Target().OnClickStartedAsObservable();
  }
  void SetInteractable(bool value) override { Target().SetInteractable(value); }
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) override {
    return Target().OnClickAsync(std::move(token));
  }
  // Empty until AddFeedbackButton sets it right after adding this component; a call through the
  // interface before that throws.
  Ref<Common::Component::FeedbackButtonScript> target;

 private:
  // The single way to the feedback button, so that each forwarded call meets the same check and a
  // lost button gives a named exception instead of a null dereference.
  Common::Component::FeedbackButtonScript& Target() {
    auto* button = target.Get();
    if (!button) throw MissingReferenceException("the in-game button's feedback button is gone");
    return *button;
  }
};

// Builds the button from the inside out: the receiver needs the animator, the feedback script
// needs button, receiver and dispatcher, and the wrapper needs the finished feedback script.
// Callers get the wrapper as an IButton and never see the feedback script.
std::shared_ptr<IButton> AddFeedbackButton(SceneBuilder& b, GameObject& parent, const std::string& name,
                                           const std::string& id,
                                           const std::shared_ptr<const AnimatorController>& pressAnimation) {
  auto& button = b.AddButton(parent, name, UiRect::At({0, 0}, {160, 160}));
  auto& object = button.GetGameObject();
  auto& animator = object.AddComponent<Animator>();
  animator.SetRuntimeAnimatorController(pressAnimation);
  auto& feedback = object.AddComponent<Common::Component::FeedbackButtonScript>();
  feedback.Button = &button;
  feedback.Receiver =
      &object.AddComponent<Kiv::GeneratedParameterManipulation::ButtonFeedbackAC::ButtonFeedbackACReceiver>(animator);
  feedback.Dispatcher = &object.AddComponent<Kiv::GeneratedEventDispatcher::ButtonFeedbackAC::ButtonFeedbackACDispatcher>();
  auto& served = button.GetGameObject().AddComponent<InGameButton>();
  served.target = &feedback;
  // An empty id leaves the button out of the container, so it can be reached only through the
  // returned pointer.
  if (!id.empty()) b.Bind(id, served);
  return served.Shared<InGameButton>();
}

/// A timeline of `seconds` whose "Signals" track is sent to `receiver`.
PlayableDirector& AddTimeline(SceneBuilder& b, GameObject& parent, const std::string& name, double seconds,
                              SignalReceiver& receiver,
                              std::initializer_list<std::pair<double, BoardSignalAssets::Asset>> marks) {
  auto asset = std::make_shared<TimelineAsset>(name);
  // The length is set apart from the marks, so a timeline without any signal still lasts its full
  // time.
  asset->SetFixedDuration(seconds);
  TrackAsset& track = asset->AddTrack("Signals");
  for (const auto& [time, signal] : marks) {
    // A signal asset that is not set is skipped, and the timeline then runs without that mark.
    if (signal) track.AddSignal(time, signal);
  }
  auto& director = b.Object(name, &parent).AddComponent<PlayableDirector>();
  // Building the scene must start nothing: each timeline waits for a call that plays it, and the
  // None mode below lets it end there rather than loop or hold its last frame.
  director.SetPlayOnAwake(false);
  director.SetExtrapolationMode(DirectorWrapMode::None);
  director.SetPlayableAsset(asset);
  // The binding is kept per track, so it needs the track made above; without it the marks would
  // have no receiver to reach.
  director.SetGenericBinding(track, &receiver);
  return director;
}

SpriteRenderer& AddSprite(SceneBuilder& b, GameObject& parent, const std::string& name, float size) {
  auto& renderer = b.Object(name, &parent).AddComponent<SpriteRenderer>();
  renderer.SetSize({size, size});
  return renderer;
}

}  // namespace

BoardSceneObjects BuildBoardObjects(SceneBuilder& b, const BoardSceneOptions& options) {
  const auto pressAnimation = options.buttonFeedback;
  // A factory given in the options replaces the feedback button for all five buttons. It then also
  // has to bind the id it is passed, because BuildBoardObjects does not bind buttons itself. The
  // default one copies the shared pointer to the animation, so it does not depend on the options
  // staying alive.
  const BoardButtonFactory makeButton =
      options.makeButton ? options.makeButton
                         : BoardButtonFactory([pressAnimation](SceneBuilder& builder, GameObject& parent,
                                                               const std::string& name, const std::string& id) {
                             return AddFeedbackButton(builder, parent, name, id, pressAnimation);
                           });
  BoardSceneObjects out;

  // The two cameras share one orthographic size, so a thing has the same scale in both, and they
  // differ in depth alone.
  auto& boardCamera = b.AddCamera("ProtoCamera", {.orthographicSize = L::kBoardCameraOrthographicSize,
                                                  .depth = L::kBoardCameraDepth});
  auto& rackCamera = b.AddCamera("ProtoBonusRackCamera", {.orthographicSize = L::kBoardCameraOrthographicSize,
                                                          .depth = L::kBonusRackCameraDepth});
  b.Bind("Game/Proto/ProtoCamera", boardCamera);
  b.Bind("Game/Proto/ProtoBonusRackCamera", rackCamera);
  out.boardCamera = &boardCamera;
  out.bonusRackCamera = &rackCamera;

  auto& game = b.Object("Game");
  auto& board = game.AddComponent<DataOrientedLetterSolverScript>();
  out.board = &board;
  // A reference into the script, not a copy: each assignment below takes effect on the board
  // directly and there is no final step that stores them.
  auto& refs = board.MutableRefs();
  refs.targetCamera = &boardCamera;
  refs.bonusRackCamera = &rackCamera;
  // Has to be filled before the timelines, whose marks are taken from it; an empty signal would be
  // left out without a word.
  refs.signals = BoardSignalAssets::Make();

  // Templates.
  refs.letterTemplate = MakeLetterTemplate();
  // The recipes capture nothing, and their own `b` hides the outer one, so a copy made later is
  // built with the builder it is given and not with the one of this call.
  refs.wordCompleteTemplate =
      std::make_shared<const Prefab>("WordFoundComplete", false, [](SceneBuilder& b, GameObject& root) {
        AddSprite(b, root, "Mark", L::kCellSize);
        b.Object("Explosion", &root).AddComponent<ParticleSystem>().SetPlayOnAwake(false);
      });
  refs.blueDotTemplate = std::make_shared<const Prefab>("BlueDot", false, [](SceneBuilder& b, GameObject& root) {
    AddSprite(b, root, "Dot", L::kBlueDotSize);
    auto& particles = b.Object("Trail", &root).AddComponent<ParticleSystem>();
    particles.SetPlayOnAwake(false);
    // Tied to the flight time, so a particle let out at the start of the flight lasts until the
    // dot arrives.
    particles.SetStartLifetime(L::kBlueDotFlightSeconds);
  });
  refs.coinTemplate = std::make_shared<const Prefab>("MovingCoin", false, [](SceneBuilder& b, GameObject& root) {
    AddSprite(b, root, "Coin", L::kCoinSize);
  });

  // Containers.
  refs.charsContainer = &b.Object("Chars", &game);
  refs.charsFoundContainer = &b.Object("CharsFound", &game);
  auto& cellsBackground = b.Object("CellsFadeBackground", &game);
  refs.cellsFadeBackgroundSprite = &cellsBackground.AddComponent<SpriteRenderer>();

  // The in-game interface: zones, texts, buttons, dial.
  auto& canvas = b.AddCanvas("InGame3DCanvas", {.camera = &boardCamera});
  auto& canvasRoot = canvas.GetGameObject();
  refs.inGame3DCanvas = &canvasRoot;
  // Hangs from the canvas and not from the safe panel, so it measures the whole canvas, margins
  // included.
  refs.fullScreenZone = b.Ui("FullScreenZone", canvasRoot, UiRect::Stretch()).GetRectTransform();
  // The board's interface keeps the safe area and the banner's room as the menus do: the grid is framed in
  // the panel's zones again when it changes, and the hints rise with the level's menu above the banner.
  auto& ui = b.Ui("SafePanel", canvasRoot, UiRect::Stretch());
  // The option is passed the other way round: keeping the banner's room gives false as the last
  // argument. The panel is prepared before its children are added, and all the zones, texts and
  // buttons below live under it.
  Common::Component::AddMenuSafeZone(b, canvas, ui, !options.keepBannerRoom);
  refs.safePanelRect = ui.GetRectTransform();
  // Each zone starts out filling the safe panel, so it follows the panel when the safe area
  // changes.
  auto zone = [&](const char* name) { return b.Ui(name, ui, UiRect::Stretch()).GetRectTransform(); };
  refs.wordsZone = zone("WordsZone");
  refs.foundWordZone = zone("FoundWordZone");
  refs.dailyFoundWordZone = zone("DailyFoundWordZone");
  refs.cellsFadeBackgroundBottomImage = &b.AddImage(ui, "CellsFadeBottom", UiRect::At({0, -800}, {1080, 300}));
  refs.cellsFadeBackgroundBottomImageBottomSafeArea =
      &b.AddImage(ui, "CellsFadeBottomSafeArea", UiRect::At({0, -950}, {1080, 100}));

  // The level's title and subtitle take the same places as the daily puzzle's day and date, at
  // heights 800 and 730. Whoever shows one pair has to hide the other, or the two overlap.
  refs.levelNumberAndTheme = &b.AddText(ui, "LevelNumberAndTheme", UiRect::At({0, 800}, {900, 80}), "", 48);
  refs.levelSubTheme = &b.AddText(ui, "LevelSubTheme", UiRect::At({0, 730}, {900, 60}), "", 36);
  refs.dailyPuzzleDay = &b.AddText(ui, "DailyPuzzleDay", UiRect::At({0, 800}, {900, 80}), "", 48);
  // Unlike its neighbours this is a bare object without a text component, and the reference keeps
  // the object itself.
  auto& date = b.Ui("DailyPuzzleDate", ui, UiRect::At({0, 730}, {900, 60}));
  refs.dailyPuzzleDate = &date;
  refs.bonusWordsFoundText = &b.AddText(ui, "BonusWordsFound", UiRect::At({-400, -850}, {120, 60}), "", 36);
  refs.currentLevelStarsCountText = &b.AddText(ui, "CurrentLevelStars", UiRect::At({400, 850}, {120, 60}), "0", 40);
  // Three layers with one rectangle, made from back to front: in a canvas a later sibling is drawn
  // over an earlier one, so changing the order would put the background over the text.
  refs.previewTextBackground = &b.AddImage(ui, "PreviewBackground", UiRect::At({0, 600}, {700, 100}));
  refs.previewText = &b.AddText(ui, "PreviewText", UiRect::At({0, 600}, {700, 100}), "", 56);
  refs.previewTextForeground = &b.AddText(ui, "PreviewTextForeground", UiRect::At({0, 600}, {700, 100}), "", 56);
  auto& congratulations = b.AddText(ui, "CongratulationsText", UiRect::At({0, 200}, {900, 120}), "", 72);
  b.Bind("InGame/UI/CongratulationsText", congratulations);
  out.congratulationsText = &congratulations;

  auto& hints = b.Ui("Bonus", ui, UiRect::At({0, -850}, {900, 180}));
  // The board script and the returned objects receive the same button, so a press made through one
  // is seen through the other.
  refs.hintShuffleLeftLetters = out.shuffle = makeButton(b, hints, "Shuffle", "InGame/Bonus/Shuffle");
  refs.hintShowStartLetter = out.revealLetter =
      makeButton(b, hints, "RevealStartLetter", "InGame/Bonus/RevealStartLetter");
  refs.hintShowAvailableWord = out.revealWord = makeButton(b, hints, "RevealWord", "InGame/Bonus/RevealWord");
  // Handed out through the result and its id only; the board script gets no reference to it.
  out.bonusWordsButton = makeButton(b, hints, "BonusWords", "InGame/BonusWordsButton");

  auto& accelerator = b.Ui("AcceleratorExitAnimation", ui, UiRect::Stretch());
  out.acceleratorButton = makeButton(b, accelerator, "Accelerator", "InGame/AcceleratorExitAnimation");
  // The same id serves two types here: the button bound by the factory as an IButton, and this
  // object that holds it. A reader has to ask for the right type as well as the id.
  b.Bind("InGame/AcceleratorExitAnimation", accelerator);
  // Switched off only after the button is in place, so the button is hidden along with it until
  // the whole object is activated.
  accelerator.SetActive(false);
  out.acceleratorRoot = &accelerator;

  // Made after the buttons under the same parent, which is what puts it on top of them.
  auto& dial = b.Ui("BonusDial", hints, UiRect::At({-400, 0}, {160, 160}));
  refs.bonusWordsImage = &b.AddImage(dial, "BonusWords", UiRect::Stretch());
  refs.bonusWordsImageGlow = &b.AddImage(dial, "Glow", UiRect::Stretch());
  refs.bonusWordCountToNextStarImage = &b.AddImage(dial, "CountToNextStar", UiRect::Stretch());
  for (int i = 0; i < L::kDialColorImages; ++i) {
    // The position in the list matches the number in the name: ActiveColor0 is entry 0, and so on
    // up to one less than the count.
    refs.activeColorImages.push_back(&b.AddImage(dial, "ActiveColor" + std::to_string(i), UiRect::Stretch()));
  }
  // The dial is drawn over the bonus words button: its pictures let the button take the press.
  for (auto* image :
       {refs.bonusWordsImage.Get(), refs.bonusWordsImageGlow.Get(), refs.bonusWordCountToNextStarImage.Get()}) {
    image->SetRaycastTarget(false);
  }
  for (auto& image : refs.activeColorImages) image.Get()->SetRaycastTarget(false);
  refs.bonusWordCountToNextStarParticleSystem =
      &b.Object("CountToNextStarParticles", &dial).AddComponent<ParticleSystem>();
  refs.bonusWordCountToNextStarAnimationFillCircleTime = L::kDialFillCircleSeconds;

  // Timelines, all sending to one receiver.
  auto& timelines = b.Object("Timelines", &game);
  // One receiver hears all the timelines, so a listener needs a single place to attach, but it
  // learns which signal came and has to tell timelines apart by that.
  auto& receiver = timelines.AddComponent<SignalReceiver>();
  b.Bind("InGame/Timelines/SignalReceiver", receiver);
  refs.signalReceiver = &receiver;
  const auto& s = refs.signals;
  // The marks are fractions of the length: at 2 seconds they would fall at 0, 1, 1.8 and 2. The
  // signal of the first entry thus comes before the common done signal, and whoever waits for the
  // latter sees both already sent.
  refs.firstEnterLevelDirector =
      &AddTimeline(b, timelines, "FirstEnterLevel", L::kFirstEnterSeconds, receiver,
                   {{0.0, s.EnterLevelUIAnimationStartSignal},
                    {L::kFirstEnterSeconds * 0.5, s.EnterTimelineShowBonusButtonsStartSignal},
                    {L::kFirstEnterSeconds * 0.9, s.EnterLevelFirstTimeUIAnimationDoneSignal},
                    {L::kFirstEnterSeconds, s.EnterLevelUIAnimationDoneSignal}});
  // Shares its start, middle and end signals with the first entry, so the same handlers serve
  // both; only the first-time signal is missing.
  refs.enterLevelDirector = &AddTimeline(b, timelines, "EnterLevel", L::kEnterSeconds, receiver,
                                          {{0.0, s.EnterLevelUIAnimationStartSignal},
                                           {L::kEnterSeconds * 0.5, s.EnterTimelineShowBonusButtonsStartSignal},
                                           {L::kEnterSeconds, s.EnterLevelUIAnimationDoneSignal}});
  refs.exitGamePlayableDirector = &AddTimeline(b, timelines, "ExitLevel", L::kExitSeconds, receiver,
                                                {{0.0, s.ExitTimelineHideBonusButtonsStartSignal},
                                                 {L::kExitSeconds, s.ExitLevelUIAnimationDoneSignal}});
  {
    // One text track per language under one group; the controller keeps the player's.
    auto& group = refs.exitGamePlayableDirector->GetPlayableAsset()->AddTrack<GroupTrack>(
        Proto::EndGameExitPlayableController::LocalizationTracks);
    // The group takes its name from the controller's constant and the tracks are told apart by
    // language code, so a new language needs its own child here.
    for (const char* language : {"en_US", "fr_FR", "de_DE", "it_IT"}) group.AddChild(language);
    // Placed on the director's own object and bound by id, which lets code outside the board reach
    // this timeline.
    auto& exit = refs.exitGamePlayableDirector->GetGameObject().AddComponent<Proto::EndGameExitPlayableExposer>();
    exit.exitGamePlayableDirector = refs.exitGamePlayableDirector.Get();
    b.Bind("InGame/EndGameExitPlayable", exit);
  }
  // The star count changes halfway and completion is told at the end, so the new count is already
  // set when the completion is handled.
  refs.addStarFromBonusCompletionDirector =
      &AddTimeline(b, timelines, "AddStarFromBonusCompletion", L::kBonusStarSeconds, receiver,
                   {{L::kBonusStarSeconds * 0.5, s.MustUpdateCurrentLevelStarCountSignal},
                    {L::kBonusStarSeconds, s.AddStarFromBonusAnimationCompleteSignal}});
  // This one and its hiding twin signal only their start; code that needs the end cannot wait for
  // a signal from them.
  refs.showInGameBonusDirector = &AddTimeline(b, timelines, "ShowInGameBonus", L::kShowHideBonusSeconds, receiver,
                                               {{0.0, s.ShowInGameBonusesAfterPopupStartSignal}});
  refs.hideInGameBonusDirector = &AddTimeline(b, timelines, "HideInGameBonus", L::kShowHideBonusSeconds, receiver,
                                               {{0.0, s.HideInGameBonusesBeforePopupStartSignal}});
  // Here the count changes at the very end, not halfway as with the bonus star, and no separate
  // completion signal follows.
  refs.addStartFromGridWordFoundDirector =
      &AddTimeline(b, timelines, "AddStarFromGridWordFound", L::kGridWordStarSeconds, receiver,
                   {{L::kGridWordStarSeconds, s.MustUpdateCurrentLevelStarCountSignal}});
  // An empty list of marks is valid: this timeline and the congratulations keep their track and
  // length but send nothing.
  refs.firstStarWonDirector = &AddTimeline(b, timelines, "FirstStarWon", L::kFirstStarSeconds, receiver, {});
  refs.congratulationsDirector =
      &AddTimeline(b, timelines, "Congratulations", L::kCongratulationsSeconds, receiver, {});
  // The chest signals only when the time is over, with one signal for showing and another for
  // hiding, so the two ends cannot be confused.
  refs.showTreasureChestDirector = &AddTimeline(b, timelines, "ShowTreasureChest", L::kTreasureChestSeconds, receiver,
                                                 {{L::kTreasureChestSeconds, s.ShowTreasureChestCompletedSignal}});
  refs.hideTreasureChestDirector = &AddTimeline(b, timelines, "HideTreasureChest", L::kTreasureChestSeconds, receiver,
                                                 {{L::kTreasureChestSeconds, s.HideTreasureChestCompletedSignal}});

  // Authored values.
  refs.minWordLength = L::kMinWordLength;
  refs.maxSelectedLetterCount = L::kMaxSelectedLetterCount;
  refs.startLevelAnimationLineDelay = L::kStartLevelAnimationLineDelay;
  refs.charsFoundSpaceRelativeSpaceBetweenWords = L::kSpaceBetweenWords;
  refs.charsFoundSpaceRelativeSpaceBetweenLines = L::kSpaceBetweenLines;
  refs.charsDecrementDeltaForBestRatioDiscovery = L::kDecrementDeltaForBestRatio;
  refs.charsMaxIterationCountForBestRatioDiscovery = L::kMaxIterationsForBestRatio;

  // The board is bound last, when its references are complete.
  b.Bind(std::string(kBoardId), board);
  return out;
}

}  // namespace Lettora::Scripts::Runtime::Proto
