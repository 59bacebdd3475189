#pragma once
/// The options' level reset: a press asks for confirmation, an accepted
/// confirmation asks the board to throw away the level's checkpoint (the
/// board then restarts the level on a fresh grid), and the deletion is
/// confirmed to the player. Three hot streams, bound in this order by
/// `ReinitCurrentLevelInstaller`; a late subscriber misses earlier signals.
///
/// | stream                                              | from                                   |
/// |-----------------------------------------------------|----------------------------------------|
/// | `WantToShowAskConfirmationDeleteCurrentLevelSaveStream` | clicks of "Options/ReinitLevel"     |
/// | `WantToDeleteCurrentSaveDataStream`                 | ReinitSaveAskConfirm closing with Accept |
/// | `WantToShowConfirmDeleteCurrentSaveDataStream`      | each deletion request                  |

#include <memory>

#include "board/state/board_neighbours.h"
#include "board/state/busy_rules.h"
#include "engine/di/installer.h"
#include "engine/di/inject.h"
#include "foundations/streams/hot_streams.h"
#include "meta/popups/streams/popup_streams.h"
#include "ui/flow/popups/popup_controller.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::ReinitCurrentLevel {

struct WantToShowAskConfirmationDeleteCurrentLevelSave {
  bool operator==(const WantToShowAskConfirmationDeleteCurrentLevelSave&) const = default;
};
struct WantToShowConfirmDeleteCurrentSaveData {
  bool operator==(const WantToShowConfirmDeleteCurrentSaveData&) const = default;
};
using LevelReset::WantToDeleteCurrentSaveData;

class IWantToShowAskConfirmationDeleteCurrentLevelSaveStream
    : public virtual Common::IObservable<WantToShowAskConfirmationDeleteCurrentLevelSave> {};
class IWantToShowConfirmDeleteCurrentSaveDataStream
    : public virtual Common::IObservable<WantToShowConfirmDeleteCurrentSaveData> {};

class WantToShowAskConfirmationDeleteCurrentLevelSaveStream final
    : public Common::AbstractHotStream<WantToShowAskConfirmationDeleteCurrentLevelSave>,
      public IWantToShowAskConfirmationDeleteCurrentLevelSaveStream {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Options/ReinitLevel", Common::Component::Runtime::IButton>>;
  using Interfaces = engine::di::Interfaces<IWantToShowAskConfirmationDeleteCurrentLevelSaveStream,
                                            Common::IObservable<WantToShowAskConfirmationDeleteCurrentLevelSave>>;
  explicit WantToShowAskConfirmationDeleteCurrentLevelSaveStream(
      std::shared_ptr<Common::Component::Runtime::IButton> reinitLevelSaveButton);

 protected:
  engine::rx::Observable<WantToShowAskConfirmationDeleteCurrentLevelSave> Describe() override;

 private:
  std::shared_ptr<Common::Component::Runtime::IButton> reinitLevelSaveButton;
};

class WantToDeleteCurrentSaveDataStream final : public Common::AbstractHotStream<WantToDeleteCurrentSaveData>,
                                                public LevelReset::IWantToDeleteCurrentSaveDataStream {
 public:
  using PopupController = ::Popups::IPopupController<Proto::GamePopup>;
  using Inject = engine::di::Deps<PopupController>;
  using Interfaces = engine::di::Interfaces<LevelReset::IWantToDeleteCurrentSaveDataStream,
                                            Common::IObservable<WantToDeleteCurrentSaveData>>;
  explicit WantToDeleteCurrentSaveDataStream(std::shared_ptr<PopupController> popupStateStream);

 protected:
  engine::rx::Observable<WantToDeleteCurrentSaveData> Describe() override;

 private:
  std::shared_ptr<PopupController> popupStateStream;
};

class WantToShowConfirmDeleteCurrentSaveDataStream final
    : public Common::AbstractHotStream<WantToShowConfirmDeleteCurrentSaveData>,
      public IWantToShowConfirmDeleteCurrentSaveDataStream {
 public:
  using Inject = engine::di::Deps<LevelReset::IWantToDeleteCurrentSaveDataStream>;
  using Interfaces = engine::di::Interfaces<IWantToShowConfirmDeleteCurrentSaveDataStream,
                                            Common::IObservable<WantToShowConfirmDeleteCurrentSaveData>>;
  explicit WantToShowConfirmDeleteCurrentSaveDataStream(
      std::shared_ptr<LevelReset::IWantToDeleteCurrentSaveDataStream> wantToDeleteCurrentSaveDataStream);

 protected:
  engine::rx::Observable<WantToShowConfirmDeleteCurrentSaveData> Describe() override;

 private:
  std::shared_ptr<LevelReset::IWantToDeleteCurrentSaveDataStream> wantToDeleteCurrentSaveDataStream;
};

/// The two confirmation popups asked of the popup router: the ask popup on each
/// press, the confirmation on each deletion. The confirmation comes from the
/// popup queue's own states, so it is reached lazily, at the first subscription.
/// A plain view of the two streams (the router shares it): a hot stream of its
/// own here would hold the router's subscription in a loop the container's
/// disposal never breaks.
class ReinitPopupRequests final : public Popups::Streams::IFeaturePopupRequests {
 public:
  using Inject = engine::di::Deps<IWantToShowAskConfirmationDeleteCurrentLevelSaveStream,
                                  engine::di::Lazy<IWantToShowConfirmDeleteCurrentSaveDataStream>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests>;
  ReinitPopupRequests(std::shared_ptr<IWantToShowAskConfirmationDeleteCurrentLevelSaveStream> ask,
                      engine::di::LazyRef<IWantToShowConfirmDeleteCurrentSaveDataStream> confirm);

  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<::Popups::WantToShowPopup<Proto::GamePopup>> observer) override;

 private:
  std::shared_ptr<IWantToShowAskConfirmationDeleteCurrentLevelSaveStream> ask;
  engine::di::LazyRef<IWantToShowConfirmDeleteCurrentSaveDataStream> confirm;
};

/// Binds the three streams, in the order of the table, each made at container
/// start, then the requests of their two popups.
class ReinitCurrentLevelInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::ReinitCurrentLevel
