#pragma once
/// The notices about the game's files as a popup of their own: every notice
/// raised (shared/user/storage_notices.h) asks the router for the
/// StorageNotice popup once the start-up chain has ended, so it never stands
/// in front of the chain's own popups (the consent); each opening of that popup shows
/// the label of the oldest notice not shown yet, and its OK button closes it
/// (the router). Views:
///
/// | id                                          | shown for          |
/// |---------------------------------------------|--------------------|
/// | "Popup/StorageNotice/PreferencesReset"      | PreferencesReset   |
/// | "Popup/StorageNotice/PreferencesNotKept"    | PreferencesNotKept |
/// | "Popup/StorageNotice/ProgressNotSaved"      | ProgressNotSaved   |
///
/// Without the chain's end the requests go at once; without the notices
/// (a container that has none) nothing is shown. Main thread only.

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/replay_subject.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/popups/streams/popup_streams.h"
#include "shared/popups/popup_type.h"
#include "shared/startup/startup_signals.h"
#include "shared/user/storage_notices.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Popups {

class StorageNoticePopup final : public Common::AbstractController, public Streams::IFeaturePopupRequests {
 public:
  template <engine::di::FixedString Name>
  using OptionalLabel = engine::di::Optional<engine::di::Id<Name, engine::scene::GameObject>>;
  using Label = std::shared_ptr<engine::scene::GameObject>;
  // Lazy: the popup queue reads the router, which reads these requests.
  using Inject = engine::di::Deps<engine::di::Lazy<::Popups::IPopupController<PopupType>>,
                                  engine::di::Optional<User::StorageNotices>,
                                  engine::di::Optional<Common::IObservable<Startup::PluginInitializationComplete>>,
                                  OptionalLabel<"Popup/StorageNotice/PreferencesReset">,
                                  OptionalLabel<"Popup/StorageNotice/PreferencesNotKept">,
                                  OptionalLabel<"Popup/StorageNotice/ProgressNotSaved">>;
  using Interfaces = engine::di::Interfaces<Streams::IFeaturePopupRequests>;

  StorageNoticePopup(engine::di::LazyRef<::Popups::IPopupController<PopupType>> popups,
                     std::shared_ptr<User::StorageNotices> notices = nullptr,
                     std::shared_ptr<Common::IObservable<Startup::PluginInitializationComplete>> startupEnded = nullptr,
                     Label preferencesReset = nullptr, Label preferencesNotKept = nullptr, Label progressNotSaved = nullptr)
      : popups(std::move(popups)),
        notices(std::move(notices)),
        startupEnded(std::move(startupEnded)),
        labels{{{std::move(preferencesReset), User::StorageNotice::PreferencesReset},
                {std::move(preferencesNotKept), User::StorageNotice::PreferencesNotKept},
                {std::move(progressNotSaved), User::StorageNotice::ProgressNotSaved}}} {}

  /// Replayed: the router may subscribe after a notice was already asked for.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<PopupType>> observer) override {
    return requests.AsObservable().SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override {
    if (!notices) return;
    Disposable.Add(popups.Get()->CurrentPopupState().Subscribe([this](const ::Popups::PopupState<PopupType>& state) {
      if (state.TransitionState == ::Popups::PopupTransitionState::Opening && state.CustomInfo == PopupType::StorageNotice &&
          shown < pending.size()) {
        const User::StorageNotice notice = pending[shown++];
        for (const auto& [label, kind] : labels) {
          if (label) label->SetActive(kind == notice);
        }
      }
    }));
    Disposable.Add(notices->Subscribe([this](User::StorageNotice notice) {
      pending.push_back(notice);
      RequestWhatWaits();
    }));
    if (!startupEnded) {
      ready = true;
      RequestWhatWaits();
      return;
    }
    Disposable.Add(startupEnded->Subscribe([this](const Startup::PluginInitializationComplete&) {
      ready = true;
      RequestWhatWaits();
    }));
  }

 private:
  void RequestWhatWaits() {
    if (!ready) return;
    for (; requested < pending.size(); ++requested) requests.OnNext({PopupType::StorageNotice});
  }

  engine::di::LazyRef<::Popups::IPopupController<PopupType>> popups;
  std::shared_ptr<User::StorageNotices> notices;
  std::shared_ptr<Common::IObservable<Startup::PluginInitializationComplete>> startupEnded;
  std::array<std::pair<Label, User::StorageNotice>, 3> labels;
  engine::rx::ReplaySubject<::Popups::WantToShowPopup<PopupType>> requests;
  std::vector<User::StorageNotice> pending;
  size_t requested = 0;
  size_t shown = 0;
  bool ready = false;
};

}  // namespace Lettora::Scripts::Runtime::Popups
