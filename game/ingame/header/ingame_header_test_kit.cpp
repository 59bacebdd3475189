#include "game/ingame/header/ingame_header_test_kit.h"

#include "engine/scene/director.h"
#include "foundations/controllers/binding_extensions.h"
#include "engine/scene/event_system.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/timeline.h"
#include "foundations/streams/subject_stream.h"
#include "game/ingame/header/rewarded_ad_tip.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/progress/achievements/achievements_test_kit.h"
#include "meta/progress/missions/missions_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"

namespace Lettora::Scripts::Runtime::InGame::header_test_kit {

using engine::scene::GameObject;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;
namespace ms = Runtime::Missions;

// Mirrors the stored mission: an empty result means that none runs, which the header reads as
// neither running nor available.
Common::Optional<ms::RunningMissionV2> Missions::RunningMission() const {
  if (!running) return {};
  return Common::Optionals::Of(*running);
}

// Stores the mission before notifying, because the header ignores the update's content and asks
// RunningMission again from inside the notification. With no mission the update carries a default
// one, while RunningMission reports empty.
void Missions::Publish(std::optional<ms::RunningMissionV2> mission, ms::MissionV2UpdateType type) {
  running = std::move(mission);
  updates.OnNext({type, running.value_or(ms::RunningMissionV2{})});
}

// Returns nothing and publishes nothing when no step waits. Otherwise it marks the first waiting
// step as collected and announces that as a reward collection.
std::optional<ms::MissionV2Step> Missions::CollectNextStep() {
  if (!running || running->StepsToCollect.empty()) return std::nullopt;
  const int32_t index = running->FirstStepToCollectIndex();
  // Copied, not referenced: Publish replaces the stored mission, and a reference into its steps
  // would dangle by the return.
  const ms::MissionV2Step step = running->Steps[static_cast<size_t>(index)];
  running->SetLastCollectStepIndex(index);
  // Publish takes its argument by value, so the stored mission is copied first and the copy is
  // moved back in.
  Publish(running, ms::MissionV2UpdateType::CollectingStepReward);
  return step;
}

// The counts are sizes of single steps, so {5, 10} needs 15 in all. Each step pays 5 coins.
ms::RunningMissionV2 MissionOf(std::vector<int32_t> counts, int32_t completed, int32_t collected, ms::MissionV2Type type) {
  std::vector<ms::MissionV2Step> steps;
  for (int32_t count : counts) steps.push_back({count, std::make_shared<Currencies::Currency>(Currencies::CurrencyType::Coins, 5), {}});
  // Make takes the collected index before the completed count, the reverse of this function's
  // parameters. The LL suffix matters: 30 days are 2,592,000,000 ms, beyond a 32-bit int. The time
  // is fixed at 30 days after the Unix epoch, whatever the clock says.
  return ms::RunningMissionV2::Make(type, collected, completed, std::move(steps), engine::core::DateTime::FromUnixMs(86'400'000LL * 30));
}

// A subject behind the back key's interface: PressBack pushes a Unit and the subscribers hear it
// as a key press.
class BedBackKey final : public ::Transitions::IWantToBackStream, public Common::SubjectStream<engine::rx::Unit> {
 public:
  using Common::SubjectStream<engine::rx::Unit>::SubscribeObserver;
};

// Requests to change menu are ignored, so the menu moves only when a test sets the state.
class Menus final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(::Transitions::MenuType) override {}
  engine::rx::ReactiveProperty<::Transitions::MenuState> state;
};

// Starts open, so tests that do not care about the board need no setup. Both accessors read one
// property and cannot disagree.
class Gate final : public Proto::IInGameAsyncActionAllowedService {
 public:
  bool IsActionAllowed() const override { return allowed.Value(); }
  const engine::rx::IReadOnlyReactiveProperty<bool>& ActionAllowed() const override { return allowed; }
  engine::rx::ReactiveProperty<bool> allowed{true};
};

// Replays the last save to a late subscriber; before the first PublishSave a subscriber hears
// nothing.
class Saves final : public ::User::ILastUserSaveDataStream<float> {
 public:
  using Save = std::shared_ptr<::User::IUserSaveData<float>>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Save> observer) override {
    return saves.SubscribeObserver(std::move(observer));
  }
  engine::rx::ReplaySubject<Save> saves{1};
};

// Backed by the integer table alone; the other kinds answer with an empty string, zero or false. A
// key outside the table reads as 0, and HasIntValue tells that apart from a stored 0.
class Values final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  std::string GetStringValue(std::string_view) const override { return ""; }
  // Goes through the integer table as well, so "quiz_min_level" reads 20 either way.
  int64_t GetLongValue(std::string_view key) const override { return GetIntValue(key); }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return ints.count(std::string(key)) > 0; }
  int32_t GetIntValue(std::string_view key) const override {
    auto it = ints.find(std::string(key));
    return it == ints.end() ? 0 : it->second;
  }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }
  std::map<std::string, int32_t> ints{{"daily_puzzle_min_level", 7},
                                      {"game_service_leaderboard_unlock_min_level_completed", 25},
                                      {"quiz_min_level", 20},
                                      {"ad_video_service_reward_currency_1", 25}};
};

// Holds a plain value and not a stream: a change is seen the next time a controller asks, with no
// notification.
class Quizzes final : public IQuizLanguageAvailability {
 public:
  Common::Optional<bool> QuizAvailableForLanguage() const override { return available; }
  Common::Optional<bool> available = Common::Optionals::Of(true);
};

class LoadingDone final : public Loading::ILoadingCompletedStream, public Common::SubjectStream<engine::rx::Unit> {
 public:
  using Common::SubjectStream<engine::rx::Unit>::SubscribeObserver;
};

// Adds up coins alone and ignores other currencies. A negative amount lowers the sum, and nothing
// stops it at zero.
class Credits final : public Currencies::ICurrenciesBalanceController {
 public:
  void TryTransaction(Currencies::CurrencyType type, Currencies::CurrencyUpdateReason, int32_t amount) override {
    if (type == Currencies::CurrencyType::Coins) coins += amount;
  }
  int coins = 0;
};

// Bare streams with no value of their own; they speak when NewGrid or ShowAdsButton pushes to
// them.
class Grids final : public Common::SubjectStream<Proto::GridGeneratedInfo> {};
class AdsButton final : public Common::SubjectStream<Proto::InGameRewardedAdDisplayStatus> {};

// Gives fixed texts. The type's number goes into the description, so a test can tell which mission
// type was asked for.
class MissionTexts final : public ms::IMissionsV2Configuration {
 public:
  // The rules point at this object's empty optional, so they must not outlive it.
  ms::MissionsV2Rules Rules() const override { return ms::MissionsV2Rules{&none}; }
  std::string GetMissionTitle(ms::MissionV2Type) const override { return "Title"; }
  std::string GetMissionDescription(ms::MissionV2Type type) const override {
    return "Description " + std::to_string(static_cast<int32_t>(type));
  }
  std::optional<ms::MissionsV2Configuration> none;
};

namespace {

using Achievements::test_kit::AchievementEntry;

// Bonus words 5 (id 1) and 10 (id 2), play time 7,500 s (id 3).
const std::string kAchievements = R"({"a":[)" + AchievementEntry(1, 4, 5) + "," + AchievementEntry(2, 4, 10) + "," + AchievementEntry(3, 17, 7500) + "]}";

// Makes a bar with two fills and an empty text. The returned reference points at a component in
// the scene, so it is valid only as long as that scene object.
Common::Component::DoubleColorProgressBarScript& AddBar(SceneBuilder& b, GameObject& parent) {
  GameObject& bar = b.Ui("Bar", parent, UiRect::Stretch());
  auto& progress = bar.AddComponent<Common::Component::DoubleColorProgressBarScript>();
  progress.firstColorFillRoot = b.Ui("First", bar, UiRect::Stretch()).GetRectTransform();
  progress.secondColorFillRoot = b.Ui("Second", bar, UiRect::Stretch()).GetRectTransform();
  progress.ProgressText = &b.AddText(bar, "Text", UiRect::Stretch(), "", 20);
  return progress;
}

}  // namespace

// Puts the wrapper on the button's own object and links the two; Click depends on that link to
// reach the button.
Common::Component::Runtime::ButtonWrapper& AddWrapped(SceneBuilder& b, GameObject& parent, const std::string& name) {
  auto& button = b.AddButton(parent, name, UiRect::At({}, {100, 100}));
  auto& wrapper = button.GetGameObject().AddComponent<Common::Component::Runtime::ButtonWrapper>();
  wrapper.Button = &button;
  return wrapper;
}

namespace {

// Makes one complete section row: text, bar, and a collect button with a canvas group of its own,
// apart from the content's, so the two can fade separately.
InGameRewardsPopupSectionContentExposer& AddRow(SceneBuilder& b, GameObject& parent, const std::string& name) {
  GameObject& root = b.Ui(name, parent, UiRect::Stretch());
  auto& row = root.AddComponent<InGameRewardsPopupSectionContentExposer>();
  row.Text = &b.AddText(root, "Text", UiRect::Stretch(), "", 20);
  row.ProgressBar = &AddBar(b, root);
  row.ContentCanvasGroup = &b.AddCanvasGroup(root);
  auto& button = AddWrapped(b, root, "Collect");
  row.CollectButton = &button;
  row.CollectButtonCanvasGroup = &b.AddCanvasGroup(button.GetGameObject(), 0);
  return row;
}

}  // namespace

// Makes a timeline that only takes time: its one clip starts at 0, runs for the given seconds and
// carries a behaviour that changes nothing.
std::shared_ptr<engine::scene::TimelineAsset> Lasting(double seconds) {
  auto asset = std::make_shared<engine::scene::TimelineAsset>("Appear");
  asset->AddTrack("Clips").AddClip(0, seconds, std::make_shared<engine::scene::LambdaPlayableAsset>([](engine::scene::Playable&) {
    return std::make_unique<engine::scene::PlayableBehaviour>();
  }));
  return asset;
}

// Lasts 0.2 s and does not start by itself, so it runs only when a controller plays it.
engine::scene::PlayableDirector& AddTimeline(SceneBuilder& b, GameObject& parent) {
  auto& director = b.Object("Timeline", &parent).AddComponent<engine::scene::PlayableDirector>();
  director.SetPlayableAsset(Lasting(0.2));
  director.SetExtrapolationMode(engine::scene::DirectorWrapMode::None);
  director.SetPlayOnAwake(false);
  return director;
}

namespace {

// Builds the objects the controllers look up. The ids must match letter by letter those in the
// controllers' dependencies and in the installer; "InGame/Header/RewardsIcon", for example, is the
// id the header controller names for its view.
void BuildScene(SceneBuilder& b) {
  auto& canvas = b.AddCanvas("Scene");
  GameObject& top = canvas.GetGameObject();
  // The header.
  GameObject& home = b.Ui("Home", top, UiRect::Stretch());
  b.Bind("InGameMenu/HomeButton/Root", home);
  GameObject& iconRoot = b.Ui("RewardsIcon", top, UiRect::Stretch());
  // The highlight zone and the increment timeline are left unset. The header then shows its tip
  // with a default highlight, and Reset does nothing.
  auto& icon = iconRoot.AddComponent<InGameHeaderRewardsIconExposer>();
  // The root is the very object that carries the view, so hiding it also hides the icons, border
  // and button below it.
  icon.Root = &iconRoot;
  icon.BoxCanvasGroup = &b.AddCanvasGroup(iconRoot);
  icon.Button = &AddWrapped(b, iconRoot, "Button");
  icon.BorderImage = &b.AddImage(iconRoot, "Border", UiRect::Stretch(), {}, {});
  icon.GiftIcon = &b.Ui("Gift", iconRoot, UiRect::Stretch());
  icon.MissionIcon = &b.Ui("Mission", iconRoot, UiRect::Stretch());
  icon.AchievementIcon = &b.Ui("Achievement", iconRoot, UiRect::Stretch());
  // Sits on the achievement icon itself, apart from the box's group, so the two opacities can be
  // set one by one.
  icon.AchievementIconCanvasGroup = &b.AddCanvasGroup(*icon.AchievementIcon);
  b.Bind("InGame/Header/RewardsIcon", icon);
  // The popup.
  GameObject& popupRoot = b.Ui("InGameRewards", top, UiRect::Stretch());
  auto& popup = popupRoot.AddComponent<InGameRewardsPopupExposer>();
  auto& back = popupRoot.AddComponent<Popups::PopupWithBackButtonExposer>();
  back.BackButton = &AddWrapped(b, popupRoot, "Back");
  back.BackButtonAppearTimeline = &AddTimeline(b, popupRoot);
  back.BackButtonDisappearTimeline = &AddTimeline(b, popupRoot);
  // Kept short, so that a test reaches the back button after a small advance.
  back.TimeBeforeBackAppearInMilliseconds = 100;
  popup.PopupWithBackButtonExposer = &back;
  popup.MissionContentContainer = &b.Ui("MissionContainer", popupRoot, UiRect::Stretch());
  popup.ClickPreventerRoot = &b.Ui("ClickPreventer", popupRoot, UiRect::Stretch());
  b.Bind("Popup/InGameRewards", popup);
  b.Bind("Popup/InGameRewards/Root", popupRoot);
  // Bound on its own as well as through the popup's view, so both ways lead to the same object.
  b.Bind("Popup/InGameRewards/MissionContainer", *popup.MissionContentContainer);
  b.Bind("Popup/InGameRewards/ClickPreventer", *popup.ClickPreventerRoot);
  // The achievements section, its rows made from a template.
  GameObject& achievements = b.Ui("Achievements", popupRoot, UiRect::Stretch());
  auto& section = achievements.AddComponent<InGameRewardsAchievementSectionExposer>();
  section.ContentsContainer = &b.Ui("Contents", achievements, UiRect::Stretch());
  // The lambda can run after BuildScene has returned, when a row is made. It therefore captures
  // nothing and uses only the builder and root it is handed.
  section.RowTemplate = std::make_shared<engine::scene::Prefab>("AchievementRow", true, [](SceneBuilder& rb, GameObject& root) {
    auto& row = root.AddComponent<InGameRewardsAchievementsSectionContentExposer>();
    GameObject& frameRoot = rb.Ui("Frame", root, UiRect::Stretch());
    auto& frame = frameRoot.AddComponent<InGameRewardsSectionExposer>();
    frame.TopTitleText = &rb.AddText(frameRoot, "Title", UiRect::Stretch(), "", 20);
    row.SectionExposer = &frame;
    row.ContentExposer = &AddRow(rb, root, "Content");
    // Covers the whole row with its title, while AddRow puts another group on the content beneath
    // it.
    row.ContentCanvasGroup = &rb.AddCanvasGroup(root);
  });
  b.Bind("Popups/InGameRewardsPopup/Achievements/SectionExposer", section);
  b.Bind("Popups/InGameRewardsPopup/Achievements/Root", achievements);
  // The mission view, its markers made from a template.
  GameObject& missionRoot = b.Ui("Mission", *popup.MissionContentContainer, UiRect::Stretch());
  auto& mission = missionRoot.AddComponent<InGameRewardsMissionSectionExposer>();
  mission.BannerTitleText = &b.AddText(missionRoot, "Banner", UiRect::Stretch(), "", 20);
  mission.MissionDayDescriptionText = &b.AddText(missionRoot, "Description", UiRect::Stretch(), "", 20);
  mission.LastStepText = &b.AddText(missionRoot, "LastStep", UiRect::Stretch(), "", 20);
  mission.ProgressBar = &AddBar(b, missionRoot);
  mission.StepComponentsContainer = &b.Ui("Steps", missionRoot, UiRect::Stretch());
  // As with the rows, the marker is built with the builder passed in, one for each step a
  // controller makes.
  mission.StepTemplate = std::make_shared<engine::scene::Prefab>("Step", true, [](SceneBuilder& sb, GameObject& root) {
    auto& marker = root.AddComponent<MissionStepRewardExposer>();
    marker.StepAmountText = &sb.AddText(root, "Amount", UiRect::Stretch(), "", 20);
    marker.OpenedIconCanvasGroup = &sb.AddCanvasGroup(sb.Ui("Opened", root, UiRect::Stretch()));
  });
  GameObject& final = b.Ui("FinalStep", missionRoot, UiRect::Stretch());
  // The last step's marker is a fixed object, not made from the template. It has no amount text,
  // and its canvas group sits on the marker itself instead of on a child.
  auto& finalMarker = final.AddComponent<MissionStepRewardExposer>();
  finalMarker.OpenedIconCanvasGroup = &b.AddCanvasGroup(final);
  mission.FinalMissionStepExposer = &finalMarker;
  b.Bind("Popups/InGameRewardsPopup/Mission/ContentExposer", mission);
  // The mission popups, and the increment beside the header's icon.
  GameObject& presentationRoot = b.Ui("DailyMissionPresentation", top, UiRect::Stretch());
  auto& presentation = presentationRoot.AddComponent<DailyMissionPresentationPopupExposer>();
  auto& presentationBack = presentationRoot.AddComponent<Popups::PopupWithBackButtonExposer>();
  // This popup closes by a tap, so the tap button and its timelines are set and the back button's
  // are not.
  presentationBack.TapToContinueButton = &b.AddButton(presentationRoot, "Tap", UiRect::Stretch());
  presentationBack.TapToContinueAppearTimeline = &AddTimeline(b, presentationRoot);
  presentationBack.TapToContinueDisappearTimeline = &AddTimeline(b, presentationRoot);
  presentationBack.TimeBeforeBackAppearInMilliseconds = 100;
  presentation.PopupWithBackButtonExposer = &presentationBack;
  presentation.BannerText = &b.AddText(presentationRoot, "Banner", UiRect::Stretch(), "", 20);
  presentation.DescriptionText = &b.AddText(presentationRoot, "Description", UiRect::Stretch(), "", 20);
  for (size_t i = 0; i < presentation.TypeRoots.size(); ++i) {
    GameObject& type = b.Ui("Type" + std::to_string(i + 1), presentationRoot, UiRect::Stretch());
    presentation.TypeRoots[i] = &type;
    // Names count from 1 while the array counts from 0: index 0 is bound as Type1.
    b.Bind("Popup/DailyMissionPresentation/Type" + std::to_string(i + 1), type);
  }
  b.Bind("Popup/DailyMissionPresentation", presentation);
  b.Bind("Popup/DailyMissionPresentation/Root", presentationRoot);
  for (const char* name : {"DailyMissionRewardCollection", "DailyMissionCurrentState"}) {
    GameObject& root = b.Ui(name, top, UiRect::Stretch());
    auto& popup = root.AddComponent<DailyMissionRewardCollectionPopupExposer>();
    // This component keeps its default values, with no buttons or timelines, so these two popups
    // have nothing to tap.
    popup.PopupWithBackButtonExposer = &root.AddComponent<Popups::PopupWithBackButtonExposer>();
    b.Bind(std::string("Popup/") + name, popup);
    // The root id matches the one that the installer's BindView resolves for the same popup.
    b.Bind(std::string("Popup/") + name + "/Root", root);
  }
  // The home goal card, whose next goal the next goal section shows.
  GameObject& card = b.Ui("GoalCard", top, UiRect::Stretch());
  auto& shortcut = card.AddComponent<Achievements::AchievementAndDailyMissionSplashScreenShortcutExposer>();
  shortcut.Root = &card;
  shortcut.DescriptionText = &b.AddText(card, "Description", UiRect::Stretch(), "", 20);
  b.Bind("SplashMenu/AchievementShortcut", shortcut);
  // The board's rewarded-ad button, which its tip highlights.
  GameObject& ads = b.Ui("AdsButton", top, UiRect::At({400, -690}, {180, 96}));
  auto& adsZone = ads.AddComponent<Utils::TransformAndContextExposer>();
  // The zone points at the button's own rect, so the highlight takes the place and size given
  // above.
  adsZone.transformAndContext.targetTransform = ads.GetRectTransform();
  b.Bind("InGame/Bonus/Ads/TransformAndContext", adsZone);
  // The timeline and the text are bound directly, with no view component that holds them.
  b.Bind("InGameMenu/IncrementMissionTimeline", AddTimeline(b, top));
  b.Bind("InGameMenu/IncrementMissionText", b.AddText(top, "Increment", UiRect::Stretch(), "", 20));
  // The frames and rows of the other sections.
  for (const char* name : {"LeaderboardPeriodReward", "DailyPuzzleUnlock", "LeaderboardUnlock", "QuizUnlock", "NextGoal", "NextQuiz"}) {
    GameObject& frame = b.Ui(name, popupRoot, UiRect::Stretch());
    // This id has no slash before its last part, while the next one has: NextQuiz gives
    // "NextQuizSectionExposer" here and "NextQuiz/ContentExposer" below. The two forms must stay
    // different.
    b.Bind(std::string("Popups/InGameRewardsPopup/") + name + "SectionExposer", frame);
    b.Bind(std::string("Popups/InGameRewardsPopup/") + name + "/ContentExposer", AddRow(b, frame, "Row"));
  }
}

}  // namespace

// The services are made before the body runs, because the book and the container's bindings below
// use them.
RewardsBed::RewardsBed()
    : backKey(std::make_shared<BedBackKey>()),
      menus(std::make_shared<Menus>()),
      gate(std::make_shared<Gate>()),
      saves(std::make_shared<Saves>()),
      values(std::make_shared<Values>()),
      quizzes(std::make_shared<Quizzes>()),
      loading(std::make_shared<LoadingDone>()),
      credits(std::make_shared<Credits>()),
      missionTexts(std::make_shared<MissionTexts>()),
      grids(std::make_shared<Grids>()),
      adsButton(std::make_shared<AdsButton>()) {
  localization = std::make_shared<::Localization::LocalizationManager>(std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
                                                                      std::make_shared<::Localization::test_kit::GameLanguages>(),
                                                                      bed.SharedClocks());
  // A small table with the keys that the tests need. "InGame_Gift_Tutorial" gives "A gift", the
  // text that the header's tip test expects, so the two must change together.
  localization->LoadFromString("en_US",
                               "Key,en_US\nACHIEVEMENT_NAME_4,Bonus {0}\nInGame_Gift_Tutorial,A gift\n"
                               "InGame_Rewards_Popup_Daily_Puzzle_Unlock_Text,Daily at {0}\n"
                               "InGame_Rewards_Popup_Leaderboard_Unlock_Text,Board at {0}\n"
                               "InGame_Rewards_Popup_Quiz_Unlock_Text,Quiz at {0}\nMissions_Type2_DayName,Bonus day\nMissions_Type4_DayName,Play day\n"
                               "Date_Minutes_And_Seconds,{0}m {1}s\n");
  auto files = std::make_shared<Common::IO::IoService>("MissionsKey01234", "MissionsIv012345");
  // Takes the same balance and localization instances that are bound below, so coins from the book
  // and from the controllers land in one count.
  book = std::make_shared<Achievements::AchievementsBook>(files, bed.DataFolder() / "achievementsSave.json", credits, localization);
  Runtime::Missions::test_kit::CurrencyOnlyRewards rewards;
  // Loaded before the scene, because the header reads the waiting achievements as it initializes.
  book->Load(Achievements::ParseAchievements(kAchievements, rewards, 0));
  // Existing instances are bound, not types, so the objects a test changes are the ones the
  // controllers hold.
  engine::scene::Scene& scene = bed.Load(BuildScene, [this](engine::di::Container& c) {
    c.Bind<engine::tween::TweenManager>().FromInstance(bed.SharedTweens());
    c.Bind<engine::rx::MainThreadScheduler>().FromInstance(bed.SharedRx());
    c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
    c.Bind<::Transitions::IWantToBackStream>().FromInstance(backKey);
    c.Bind<Popups::BackButtonPopupController>().FromInstance(closes);
    c.Bind<::Popups::IPopupController<Popups::PopupType>>().FromInstance(queue);
    // The queue is bound a second time as a stream. The header is notified through this one and
    // then asks the other for the current popup, so both must be the same object.
    c.Bind<Common::IObservable<::Popups::PopupState<Popups::PopupType>>>().FromInstance(queue);
    c.Bind<::Transitions::ICurrentMenuStateController>().FromInstance(menus);
    c.Bind<Proto::IInGameAsyncActionAllowedService>().FromInstance(gate);
    // One mission object serves three interfaces: a collection made through one is seen by readers
    // of the others.
    c.Bind<Runtime::Missions::IMissionsV2ProgressionController>().FromInstance(missions);
    c.Bind<Common::IObservable<Runtime::Missions::MissionV2Update>>().FromInstance(missions);
    c.Bind<Runtime::InGame::IMissionsV2Collecting>().FromInstance(missions);
    c.Bind<Common::IObservable<Proto::GridGeneratedInfo>>().FromInstance(grids);
    c.Bind<Currencies::ICurrenciesBalanceController>().FromInstance(credits);
    c.Bind<Runtime::Missions::IMissionsV2Configuration>().FromInstance(missionTexts);
    c.Bind<Achievements::AchievementsBook>().FromInstance(book);
    c.Bind<Animations::IAnimationRewardsController>().FromInstance(animations);
    c.Bind<Foreground::ITutorialService>().FromInstance(tips);
    c.Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
    c.Bind<::User::ILastUserSaveDataStream<float>>().FromInstance(saves);
    c.Bind<::DefaultConfig::Runtime::IConfigValuesService>().FromInstance(values);
    c.Bind<Loading::ILoadingCompletedStream>().FromInstance(loading);
    c.Bind<IQuizLanguageAvailability>().FromInstance(quizzes);
    c.Bind<Common::IObservable<Proto::InGameRewardedAdDisplayStatus>>().FromInstance(adsButton);
    c.Install<InGameHeaderInstaller>();
    // The goal card's controller is not part of the header's installer, so it is bound separately
    // here.
    Common::BindingExtensions::BindController<Achievements::AchievementAndDailyMissionSplashScreenShortcutController>(c);
  });
  // The aliasing constructor with an empty owner gives a pointer that owns nothing: the scene
  // keeps the container, and this pointer must not be used once the scene is gone.
  container = std::shared_ptr<engine::di::Container>(std::shared_ptr<void>{}, &scene.Context()->Container());
  for (const auto& requests : container->ResolveAll<Popups::Streams::IFeaturePopupRequests>()) {
    // Each request source is watched and writes to one list, so tests see the popups asked for in
    // order, whichever controller asked.
    requestWatches.push_back(requests->Subscribe([this](const ::Popups::WantToShowPopup<Popups::PopupType>& request) { asked.push_back(request.CustomInfo); }));
  }
  closeWatch = closes->AsObservable().Subscribe([this](const Popups::WantToClosePopupWithBackButton& signal) { closeRequests.push_back(signal.Popup); });
}

// The watches capture the bed and write to its lists, so they are ended before its members are
// destroyed.
RewardsBed::~RewardsBed() {
  closeWatch.Dispose();
  for (auto& watch : requestWatches) watch.Dispose();
}

// Steps through Opening and Done as two separate changes, so subscribers see both states of the
// transition.
void RewardsBed::InGame() {
  menus->state.SetValue({::Transitions::MenuType::LoadingMenu, ::Transitions::MenuType::InGameMenu, ::Transitions::TransitionState::Opening});
  menus->state.SetValue({::Transitions::MenuType::LoadingMenu, ::Transitions::MenuType::InGameMenu, ::Transitions::TransitionState::Done});
  // The header picks an icon only while the current popup is closed, so the closed state is set
  // last. A closed InGameRewards does not hide the buttons.
  queue->Set(Popups::PopupType::InGameRewards, ::Popups::PopupTransitionState::Closed);
}

void RewardsBed::SetPopup(Popups::PopupType kind, ::Popups::PopupTransitionState state) { queue->Set(kind, state); }

// Passes through both states in order, for controllers that react to just one of them.
void RewardsBed::OpenPopup() {
  queue->Set(Popups::PopupType::InGameRewards, ::Popups::PopupTransitionState::Opening);
  queue->Set(Popups::PopupType::InGameRewards, ::Popups::PopupTransitionState::Opened);
  // Leaves room for the back button's delay of 100 ms and a timeline of 0.2 s: one after the other
  // they take 0.3 s.
  Advance(0.5);
}

// Makes a save from an empty dictionary and sets just the highest completed level index, so other
// fields stay at their defaults.
void RewardsBed::PublishSave(int32_t maxLevelIndexCompleted) {
  auto save = std::make_shared<::User::UserSaveData<float>>(::User::UserSaveData<float>::Dictionary{});
  save->MaxLevelIndexCompleted(maxLevelIndexCompleted);
  saves->saves.OnNext(save);
}

// Sends the click through the button itself instead of its stream, so whatever the button does on
// a click applies here too. The wrapper must have its button set.
void RewardsBed::Click(Common::Component::Runtime::ButtonWrapper& button) {
  engine::scene::PointerEventData data;
  button.Button->OnPointerClick(data);
}

// Only the shuffled flag is set; a controller under test sees the grid's other fields at their
// defaults.
void RewardsBed::NewGrid(bool shuffled) {
  Proto::GridGeneratedInfo grid;
  grid.Shuffled = shuffled;
  grids->OnNext(grid);
}

void RewardsBed::EndLoading() { loading->OnNext({}); }
void RewardsBed::ShowAdsButton(bool shown) { adsButton->OnNext({shown}); }
void RewardsBed::PressBack() { backKey->OnNext({}); }
// Sends no notification, so call it before the step that makes a controller ask.
void RewardsBed::SetQuizzesOffered(bool offered) { quizzes->available = Common::Optionals::Of(offered); }
// Changes a reactive property, so both subscribers and callers that test once a frame see it.
void RewardsBed::SetActionAllowed(bool allowed) { gate->allowed.SetValue(allowed); }
// Starts at 0 for each bed and counts the coins of the whole test, so compare differences when
// several rewards are paid.
int RewardsBed::CoinsCredited() const { return credits->coins; }

}  // namespace Lettora::Scripts::Runtime::InGame::header_test_kit
