/*
 * Replaces the services around the settings with fakes whose inputs a test sets and whose results
 * it reads. Queue::Set moves the popup state, Config::ints holds the config numbers and Click
 * presses a button; opened addresses can be read back from Opener. BindAccount registers the real
 * account controller over the preferences it is given, so a second container over the same
 * preferences acts as a later launch of the same player.
 */
#pragma once
/// For the settings' tests: a popup queue whose state the test sets, config
/// values from a map, a URL opener that keeps each address, a text table and
/// the player's account over preferences the test keeps across launches.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/io/preferences.h"
#include "engine/rx/reactive_property.h"
#include "engine/testing/test_bed.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/settings/settings_links.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "platform/net/open_url_service.h"
#include "platform/testing/platform_test_kit.h"
#include "shared/account/toggle_intents_stand_in.h"
#include "shared/account/user_account_and_preferences.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/widgets/buttons/button_wrapper.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/selectable.h"

namespace Lettora::Scripts::Runtime::Settings::test_kit {

using Popups::PopupType;
using State = ::Popups::PopupState<PopupType>;

// Moves nothing by itself: NextPopup is always empty and the state changes only when a test sets
// it. The test therefore has to play the transitions in order, Opening, Opened, Closing, Closed,
// as Launch's handlers do in the rating tests.
class Queue final : public ::Popups::IPopupController<PopupType> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<State>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<PopupType>> NextPopup() const override { return {}; }
  void Set(PopupType kind, ::Popups::PopupTransitionState transition,
           ::Popups::PopupClosingReason reason = ::Popups::PopupClosingReason::NotClosedByUser) {
    // Starts from a fresh State, so nothing of the previous popup lingers, and publishes it once
    // complete, so observers never see a new kind with an old transition or reason.
    State next;
    next.CustomInfo = kind;
    next.TransitionState = transition;
    next.ClosingReason = reason;
    state.SetValue(next);
  }
  engine::rx::ReactiveProperty<State> state{State{}};
};

class Config final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  // These defaults make levels 9, 29, 49 and so on due for the rating popup, and 4 stars the
  // lowest score for a store review. std::less<> lets find and contains take a string_view without
  // building a string. A test overrides an entry by writing to the map.
  std::map<std::string, int32_t, std::less<>> ints{{"rate_application_min_end_game_count", 9},
                                                   {"rate_application_reminder_frequency", 20},
                                                   {"rate_application_min_score_for_native_rating", 4}};
  int32_t GetIntValue(std::string_view key) const override { return ints.find(key)->second; }
  // Widens the int entry; the map holds no separate long values.
  int64_t GetLongValue(std::string_view key) const override { return GetIntValue(key); }
  bool HasIntValue(std::string_view key) const override { return ints.contains(key); }
  // From here on the map is not consulted: strings, doubles, floats and bools read as empty, 0 or
  // false whatever the key.
  std::string GetStringValue(std::string_view) const override { return {}; }
  bool HasStringValue(std::string_view) const override { return false; }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }
};

class Opener final : public Common::Web::IOpenUrlService {
 public:
  // Opens nothing. Addresses are kept in call order, duplicates included, so a test can check that
  // a page was opened exactly once.
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

/// An engine button served under its id as the menus serve theirs.
class MenuButton final : public Common::Component::Runtime::ButtonWrapper {
 public:
  using Interfaces = engine::di::Interfaces<Common::Component::Runtime::IButton>;
};

/// Adds one under `parent`, bound under `id`, and returns its engine button to click.
inline engine::scene::Button& AddMenuButton(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                                            const std::string& id) {
  engine::scene::Button& button = b.AddButton(parent, id, engine::scene::UiRect::At({}, {10, 10}));
  auto& served = button.GetGameObject().AddComponent<MenuButton>();
  // Set before the bind, so the wrapper is never served without an engine button behind it.
  served.Button = &button;
  b.Bind(id, served);
  return button;
}

// Goes straight to the button's handler with default pointer data. No position is hit-tested, so
// buttons that share one rectangle can still be clicked apart.
inline void Click(engine::scene::Button& button) {
  engine::scene::PointerEventData data;
  button.OnPointerClick(data);
}

class LoadingCompleted final : public PlatformTestKit::SignalSource<engine::rx::Unit>,
                               public Loading::ILoadingCompletedStream {
 public:
  LoadingCompleted() : PlatformTestKit::SignalSource<engine::rx::Unit>(false) {}
};

// The values follow the order of SettingsLinks' fields. Each is different, so a test notices when
// the wrong link is opened, and each call returns a new copy that a test may change.
inline SettingsLinks Links() {
  return {"https://store.example.test/app", "help@example.test", "privacy.example.test", "go.example.test", "2.3.4"};
}

/// A table in `lang` with a header line and `rows` ("Key,text" each, the text in every column).
inline std::shared_ptr<::Localization::LocalizationManager> Table(engine::testing::TestBed& bed, const std::string& lang,
                                                                  const std::string& rows) {
  auto manager = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  // The header names one language column: `lang` "en" with `rows` "Play,Go" loads "Key,en", a line
  // break, then "Play,Go".
  manager->LoadFromString(lang, "Key," + lang + "\n" + rows);
  return manager;
}

/// The player's account over `preferences`, as one launch binds it.
inline void BindAccount(engine::di::Container& c, std::shared_ptr<engine::io::IPreferences> preferences,
                        engine::testing::TestBed& bed) {
  c.Bind<engine::io::IPreferences>().FromInstance(std::move(preferences));
  // The account runs on the bed's own clocks, so it shares the test's time.
  c.Bind<engine::core::Clocks>().FromInstance(bed.SharedClocks());
  c.Bind<Loading::ILoadingCompletedStream>().FromInstance(std::make_shared<LoadingCompleted>());
  c.BindInterfacesTo<User::NoToggleIntents>().AsSingle();
  Common::BindingExtensions::BindController<User::UserAccountAndPreferencesController>(c);
}

}  // namespace Lettora::Scripts::Runtime::Settings::test_kit
