// Compiled once for the gallery's tests: the kit's fakes and the gallery's
// service graph are built here, not in every test file.
#include "game/levels/gallery/gallery_test_kit.h"

namespace Lettora::Scripts::Runtime::Levels::gallery_kit {

namespace {
// Child object names and reported names alike; the order must match the `sounds` arrays below,
// which are walked with the same index.
constexpr const char* kItemSounds[] = {"SoundWhenClick", "SoundWhenComplete", "SoundWhenUnlock"};
}

// The generated animator is a local helper: only its receiver and dispatcher references are
// carried into the result, next to the three sounds.
LevelListItemAnimator AddLevelItemAnimator(engine::scene::GameObject& object) {
  ItemAnimator generated(object, "LevelListItem");
  // The sound references start empty and are filled through the pointers below, which point into
  // this local before it is returned.
  LevelListItemAnimator parts{generated.receiver, generated.dispatcher, {}, {}, {}};
  engine::scene::Ref<engine::scene::AudioSource>* sounds[] = {&parts.SoundWhenClick, &parts.SoundWhenComplete,
                                                             &parts.SoundWhenUnlock};
  for (size_t i = 0; i < std::size(kItemSounds); ++i) {
    auto& source = object.GetScene().CreateObject(kItemSounds[i], &object.GetTransform()).AddComponent<engine::scene::AudioSource>();
    // Each clip is named after its field, which tells the sounds apart.
    source.SetClip(std::make_shared<engine::scene::AudioClip>(engine::scene::AudioClip{kItemSounds[i], 1}));
    *sounds[i] = &source;
  }
  return parts;
}

void Enter(const LevelListItemExposer& item, std::string_view state, std::string_view layer) {
  Kiv::testkit::EnterNow(*item.Animator().ListItemAcReceiver->animator, state, layer);
}

std::vector<std::string> TakeTriggers(const LevelListItemExposer& item) {
  return Kiv::testkit::TakeTriggers(*item.Animator().ListItemAcReceiver);
}

// Lists the names in field order, not in the order played, and a sound played twice appears once.
std::vector<std::string> PlayedSounds(const LevelListItemExposer& item) {
  const LevelListItemAnimator& parts = item.Animator();
  const engine::scene::Ref<engine::scene::AudioSource>* sounds[] = {&parts.SoundWhenClick, &parts.SoundWhenComplete,
                                                                   &parts.SoundWhenUnlock};
  std::vector<std::string> played;
  for (size_t i = 0; i < std::size(kItemSounds); ++i) {
    // Sounds are optional on an item, so an empty reference is skipped.
    if (*sounds[i] && (*sounds[i])->PlayCount() > 0) played.emplace_back(kItemSounds[i]);
  }
  return played;
}

CountingVibration::CountingVibration() = default;
CountingVibration::~CountingVibration() = default;
void CountingVibration::Vibrate() {
  // Counted before observers are told, so an observer reading `count` sees this vibration
  // included.
  ++count;
  subject.OnNext({});
}
engine::rx::Disposable CountingVibration::SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) {
  return subject.SubscribeObserver(std::move(observer));
}

MenuStates::MenuStates() : state{::Transitions::MenuState{}} {}
MenuStates::~MenuStates() = default;
const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& MenuStates::CurrentMenuState() const {
  return state;
}
// Jumps straight to a finished transition, with no steps between. Tests use this to change menus,
// since the fake's TransitionToMenu does nothing.
void MenuStates::Open(::Transitions::MenuType menu) {
  state.SetValue({::Transitions::MenuType::LoadingMenu, menu, ::Transitions::TransitionState::Done, false});
}

// The two properties are independent here: setting the raw click does not fill the clicked info,
// so a test sets the one its subject reads.
ClickHolder::ClickHolder() : clicked{LevelClickedInfo<LevelConfigData>{}}, raw{nullptr} {}
ClickHolder::~ClickHolder() = default;
const engine::rx::IReadOnlyReactiveProperty<LevelClickedInfo<LevelConfigData>>& ClickHolder::LastClickedLevel() const {
  return clicked;
}
engine::rx::ReactiveProperty<ClickHolder::LevelPtr>& ClickHolder::LastRawClickedLevel() { return raw; }

ScriptedAnimationRequests::ScriptedAnimationRequests() = default;
ScriptedAnimationRequests::~ScriptedAnimationRequests() = default;
engine::rx::Observable<Animations::Entities::ListItemAnimationRequest> ScriptedAnimationRequests::AnimationRequests()
    const {
  return subject.AsObservable();
}
void ScriptedAnimationRequests::Push(Animations::Entities::AnimationType type, std::string id) {
  subject.OnNext({type, std::move(id)});
}

ConfigurationProperty::ConfigurationProperty() = default;
ConfigurationProperty::~ConfigurationProperty() = default;
// Hands over the current value once and does not keep the observer, so a later change of `value`
// reaches nobody who subscribed before. The empty disposable has nothing to end.
engine::rx::Disposable ConfigurationProperty::SubscribeObserver(engine::rx::ObserverPtr<Config> observer) {
  observer->OnNext(value);
  return {};
}

// Builds the whole service graph and leaves the category controller initialised and loaded.
// `levelService` takes `save` and `unlocked`, so those two must stay declared before it in the
// struct.
Gallery::Gallery(const std::vector<GalleryCategory>& categories)
    : loads(std::make_shared<::Transitions::testkit::PushStream<Controller::LevelLoads>>()),
      configuration(std::make_shared<ConfigurationProperty>()),
      loading(std::make_shared<::Transitions::testkit::PushStream<Controller::LoadingCompleted>>()),
      save(std::make_shared<engine::rx::ReactiveProperty<User::CurrentUserSaveData<float>>>(
          User::CurrentUserSaveData<float>::FromIUserSaveData(test_kit::Save({})))),
      unlocked(std::make_shared<UnlockedLevels>()),
      levelService(std::make_shared<LevelService>(save, unlocked)),
      menu(std::make_shared<MenuStates>()) {
  std::vector<test_kit::LevelRow> levels;
  std::vector<std::string> ids;
  for (const auto& category : categories) {
    // Added even for a category without levels, so an empty category still exists, and in the
    // order given.
    ids.push_back(category.id);
    // Explicit rows replace the generated ones; `levels` is then ignored.
    if (!category.rows.empty()) {
      levels.insert(levels.end(), category.rows.begin(), category.rows.end());
      continue;
    }
    // Positions count from 1: {"a", 10} gives "a1" to "a10", all in category "a".
    for (int i = 1; i <= category.levels; ++i) levels.push_back({category.id + std::to_string(i), category.id});
  }
  // Set before the controller is built, because the configuration property does not announce later
  // changes.
  configuration->value = test_kit::Build(test_kit::Asset(levels, ids));
  controller = std::make_shared<Controller>(loads, configuration, std::make_shared<AllPlayable>(), loading);
  controller->Initialize();
  // Comes after Initialize() so that the controller is already listening. Anything a test
  // subscribes to this stream later needs another push.
  loading->Push({});
}

Gallery::~Gallery() = default;

Controller::Category Gallery::Named(const std::string& id) const {
  return configuration->value->GetCategoryConfiguration(id);
}
// Wraps the category as a present value, the form SetCurrentCategory takes.
Controller::OptionalCategory Gallery::Optional(const std::string& id) const {
  return Controller::OptionalCategory(Named(id), true);
}
void Gallery::Enter(const std::string& id) { controller->SetCurrentCategory(Optional(id)); }
// Earlier records are dropped, not merged. Only the save property changes; a test whose subject
// follows a stream of last saves pushes that itself.
void Gallery::Saved(const std::vector<std::pair<std::string, User::UserLevelStatus>>& records) {
  save->SetValue(User::CurrentUserSaveData<float>::FromIUserSaveData(test_kit::Save(records)));
}

// The column line is added here, so `rows` holds only data lines such as
// "CategoryCompletedTitle_24,Bravo", each ended by a newline. The manager uses the bed's clocks,
// so the bed must outlive it.
std::shared_ptr<::Localization::LocalizationManager> Texts(engine::testing::TestBed& bed, const std::string& rows) {
  auto manager = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), Borrow(bed.Clocks()));
  manager->LoadFromString("en_US", "Key,en_US\n" + rows);
  return manager;
}

}  // namespace Lettora::Scripts::Runtime::Levels::gallery_kit
