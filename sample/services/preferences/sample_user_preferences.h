#pragma once
/// The sample's switches: each click of an options or pause menu switch is
/// one toggle intent, which the player's preferences holder turns into a
/// flipped, stored flag; the notification question's answer flips the
/// reminders switch when it differs from it; a "disabled" icon shows over
/// each switch that is off, from the stored flag at start.
///
/// The sample has no music or sound of its own to silence around ads, so
/// the audio half of the preferences is not bound here.

#include <memory>
#include <utility>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/hot_streams.h"
#include "sample/menus/popup_type.h"
#include "shared/account/user_account_contracts.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/widgets/buttons/button.h"

namespace SampleGame::Scripts::Preferences {

using IButton = Common::Component::Runtime::IButton;
using Account = ::User::IUserAccountAndPreferencesController;

/// One intent per click of the options menu's switch or the pause menu's.
template <engine::di::FixedString OptionsId, engine::di::FixedString PauseId, class TIntent>
class TwoButtonToggleStream final : public Common::AbstractHotStream<TIntent> {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<engine::di::Id<OptionsId, IButton>>,
                                  engine::di::Optional<engine::di::Id<PauseId, engine::scene::Button>>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<TIntent>>;
  TwoButtonToggleStream(std::shared_ptr<IButton> options, std::shared_ptr<engine::scene::Button> pause)
      : options(std::move(options)), pause(std::move(pause)) {}

 protected:
  engine::rx::Observable<TIntent> Describe() override {
    std::vector<engine::rx::Observable<engine::rx::Unit>> clicks;
    if (options) clicks.push_back(options->OnClickAsObservable());
    if (pause) clicks.push_back(pause->OnClick());
    return engine::rx::Merge(std::move(clicks)) | engine::rx::Select([](const engine::rx::Unit&) { return TIntent{}; });
  }

 private:
  std::shared_ptr<IButton> options;
  std::shared_ptr<engine::scene::Button> pause;
};

using WantToToggleMusicStream = TwoButtonToggleStream<"OptionsMenu/ToggleMusicButton", "PauseMenu/ToggleMusicButton", ::User::WantToToggleMusic>;
using WantToToggleSoundEffectsStream =
    TwoButtonToggleStream<"OptionsMenu/ToggleSoundEffectsButton", "PauseMenu/ToggleSoundEffectsButton", ::User::WantToToggleSoundEffects>;
using WantToToggleVibrationsStream =
    TwoButtonToggleStream<"OptionsMenu/ToggleVibrationsButton", "PauseMenu/ToggleVibrationsButton", ::User::WantToToggleVibrations>;

/// The reminders switch's clicks, and the notification question's answer where it differs from the switch.
class WantToToggleDailyRewardNotificationsStream final : public Common::AbstractHotStream<::User::WantToToggleDailyRewardNotifications> {
 public:
  using Popups = ::Popups::IPopupController<SampleGame::Scripts::Popups::Entities::PopupType>;
  using Inject = engine::di::Deps<engine::di::Optional<engine::di::Id<"OptionsMenu/ToggleDailyRewardNotificationsButton", IButton>>,
                                  engine::di::Lazy<Popups>, engine::di::Lazy<Account>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<::User::WantToToggleDailyRewardNotifications>>;
  WantToToggleDailyRewardNotificationsStream(std::shared_ptr<IButton> button, engine::di::LazyRef<Popups> popups,
                                             engine::di::LazyRef<Account> account)
      : button(std::move(button)), popups(std::move(popups)), account(std::move(account)) {}

  /// Whether a popup state is an answer to the question that differs from the switch.
  static bool FlipsTheSwitch(const ::Popups::PopupState<SampleGame::Scripts::Popups::Entities::PopupType>& state, bool switchOn) {
    if (state.TransitionState != ::Popups::PopupTransitionState::Closed ||
        state.CustomInfo != SampleGame::Scripts::Popups::Entities::PopupType::DailyRewardAskNotifications)
      return false;
    const bool accepted = state.ClosingReason == ::Popups::PopupClosingReason::Accept;
    return accepted != switchOn;
  }

 protected:
  engine::rx::Observable<::User::WantToToggleDailyRewardNotifications> Describe() override {
    using Intent = ::User::WantToToggleDailyRewardNotifications;
    using State = ::Popups::PopupState<SampleGame::Scripts::Popups::Entities::PopupType>;
    auto self = this;
    std::vector<engine::rx::Observable<Intent>> sources{
        popups.Get()->CurrentPopupState().AsObservable() |
        engine::rx::Where([self](const State& state) { return FlipsTheSwitch(state, self->account.Get()->DailyRewardNotificationsToggled().Value().Toggled); }) |
        engine::rx::Select([](const State&) { return Intent{}; })};
    if (button) sources.push_back(button->OnClickAsObservable() | engine::rx::Select([](const engine::rx::Unit&) { return Intent{}; }));
    return engine::rx::Merge(std::move(sources));
  }

 private:
  std::shared_ptr<IButton> button;
  engine::di::LazyRef<Popups> popups;
  engine::di::LazyRef<Account> account;
};

/// Both icons of a switch show exactly while the switch is off.
class UserPreferencesDisabledIconsController final : public Common::AbstractController {
 public:
  template <engine::di::FixedString Name>
  using Icon = engine::di::Optional<engine::di::Id<Name, engine::scene::GameObject>>;
  struct Dependencies {
    std::shared_ptr<Account> account;
    Icon<"OptionsMenu/VibrationsDisabledIcon"> optionsVibrations;
    Icon<"PauseMenu/VibrationsDisabledIcon"> pauseVibrations;
    Icon<"OptionsMenu/MusicDisabledIcon"> optionsMusic;
    Icon<"PauseMenu/MusicDisabledIcon"> pauseMusic;
    Icon<"OptionsMenu/SoundEffectsDisabledIcon"> optionsSoundEffects;
    Icon<"PauseMenu/SoundEffectsDisabledIcon"> pauseSoundEffects;
  };
  explicit UserPreferencesDisabledIconsController(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  void InitializeController() override {
    const auto show = [](const std::shared_ptr<engine::scene::GameObject>& a, const std::shared_ptr<engine::scene::GameObject>& b, bool on) {
      for (const auto& icon : {a, b})
        if (icon) icon->SetActive(!on);
    };
    Disposable.Add(deps.account->VibrationsToggled().Subscribe(
        [this, show](const ::User::VibrationsToggled& flag) { show(deps.optionsVibrations, deps.pauseVibrations, flag.Toggled); }));
    Disposable.Add(deps.account->MusicToggled().Subscribe(
        [this, show](const ::User::MusicToggled& flag) { show(deps.optionsMusic, deps.pauseMusic, flag.Toggled); }));
    Disposable.Add(deps.account->SoundEffectsToggled().Subscribe(
        [this, show](const ::User::SoundEffectsToggled& flag) { show(deps.optionsSoundEffects, deps.pauseSoundEffects, flag.Toggled); }));
  }

 private:
  Dependencies deps;
};

class UserPreferencesInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using B = Common::BindingExtensions;
    B::BindStream<WantToToggleDailyRewardNotificationsStream>(container);
    B::BindStream<WantToToggleMusicStream>(container);
    B::BindStream<WantToToggleSoundEffectsStream>(container);
    B::BindStream<WantToToggleVibrationsStream>(container);
    B::BindController<UserPreferencesDisabledIconsController>(container);
  }
};

}  // namespace SampleGame::Scripts::Preferences
