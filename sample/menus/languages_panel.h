#pragma once
/// The options menu's languages panel: the Languages button unfolds it under
/// itself with one button per other language; a tap on one (panel Opened, no
/// popup) asks for the ConfirmChangeLanguage popup naming it, and only an
/// accepted confirmation hands the code to the language change, which saves
/// it and restarts the game in it.
///
///   Languages       -> (Closed or Closing) -> Opening -> 0.3 s -> Opened
///   a tap outside   -> any state -> Closing -> 0.3 s -> Closed
///   back key, leaving the options -> the same, only while Opened and no popup shows
///
/// The sample's scene cannot copy a template at run time: the language buttons
/// are made beforehand, one per other language at most, and those unused stay hidden.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "sample/menus/popup_type.h"
#include "shared/popups/language_panel.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace SampleGame::Scripts::LanguagesPanel {

namespace loc = Lettora::Scripts::Runtime::Localization;
using loc::TransitionState;
using SamplePopups = ::Popups::IPopupController<Popups::Entities::PopupType>;

class LanguagePanelButtonScript final : public engine::scene::Behaviour {
 public:
  engine::scene::RectTransform* rectTransform = nullptr;
  engine::scene::Button* button = nullptr;
  engine::scene::Text* text = nullptr;
  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() const { return button->OnClick(); }
};

/// The buttons the scene made for the panel, top first.
class LanguagePanelButtons final : public engine::scene::Behaviour {
 public:
  std::vector<LanguagePanelButtonScript*> Made;
};

class IWantToOpenLanguagePanelStream : public virtual Common::IObservable<engine::rx::Unit> {};
class IWantToCloseLanguagePanelStream : public virtual Common::IObservable<engine::rx::Unit> {};

/// The code last chosen; a new subscriber hears it first, once one was chosen.
class WantToOpenConfirmationLanguagePopupStream final : public loc::IWantToOpenConfirmationLanguagePopupStream,
                                                        public loc::IWantToOpenConfirmationLanguagePopupSetter {
 public:
  using Interfaces = engine::di::Interfaces<loc::IWantToOpenConfirmationLanguagePopupStream, loc::IWantToOpenConfirmationLanguagePopupSetter>;
  void ChangeLanguage(std::string lang) override;
  std::optional<std::string> GetLanguage() const override { return last; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<std::string> observer) override;

 private:
  std::optional<std::string> last;
  engine::rx::Subject<std::string> chosen;
};

/// The chosen code each time its confirmation closes accepted.
class WantToChangeLocalizationStream final : public Common::AbstractHotStream<std::string>, public ::Localization::IWantToChangeLocalizationStream {
 public:
  using Inject = engine::di::Deps<engine::di::Lazy<SamplePopups>, loc::IWantToOpenConfirmationLanguagePopupStream>;
  using Interfaces = engine::di::Interfaces<::Localization::IWantToChangeLocalizationStream>;
  WantToChangeLocalizationStream(engine::di::LazyRef<SamplePopups> popups, std::shared_ptr<loc::IWantToOpenConfirmationLanguagePopupStream> confirmation)
      : popups(std::move(popups)), confirmation(std::move(confirmation)) {}

 protected:
  engine::rx::Observable<std::string> Describe() override;

 private:
  engine::di::LazyRef<SamplePopups> popups;
  std::shared_ptr<loc::IWantToOpenConfirmationLanguagePopupStream> confirmation;
};

class WantToOpenLanguagePanelStream final : public Common::AbstractHotStream<engine::rx::Unit>, public IWantToOpenLanguagePanelStream {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"OptionsMenu/LanguagesButton", engine::scene::Button>>;
  using Interfaces = engine::di::Interfaces<IWantToOpenLanguagePanelStream>;
  explicit WantToOpenLanguagePanelStream(std::shared_ptr<engine::scene::Button> button) : button(std::move(button)) {}

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override { return button->OnClick(); }

 private:
  std::shared_ptr<engine::scene::Button> button;
};

class WantToCloseLanguagePanelStream final : public Common::AbstractHotStream<engine::rx::Unit>, public IWantToCloseLanguagePanelStream {
 public:
  struct Dependencies {
    engine::di::Id<"OptionsMenu/ClickInterceptor", engine::scene::Button> clickInterceptor;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
    std::shared_ptr<::Transitions::IWantToBackStream> back;
    engine::di::Lazy<SamplePopups> popups;
    engine::di::Lazy<loc::ILanguagePanelController> panel;
  };
  using Interfaces = engine::di::Interfaces<IWantToCloseLanguagePanelStream>;
  explicit WantToCloseLanguagePanelStream(Dependencies deps) : d(std::move(deps)) {}

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override;

 private:
  bool OpenedWithoutPopup() const;
  Dependencies d;
};

class LanguagesPanelController final : public Common::AbstractController, public loc::ILanguagePanelController {
 public:
  static constexpr double kAnimationSeconds = 0.3;
  struct Dependencies {
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localizationInitialized;
    std::shared_ptr<IWantToOpenLanguagePanelStream> open;
    std::shared_ptr<IWantToCloseLanguagePanelStream> close;
    std::shared_ptr<loc::IWantToOpenConfirmationLanguagePopupSetter> confirmation;
    engine::di::Lazy<SamplePopups> popups;
    engine::di::Id<"LanguagePanel/Root", engine::scene::RectTransform> root;
    engine::di::Id<"LanguagePanel/Buttons", LanguagePanelButtons> buttons;
    engine::di::Id<"OptionsMenu/ClickInterceptor", engine::scene::Button> clickInterceptor;
  };
  using Interfaces = engine::di::Interfaces<loc::ILanguagePanelController, LanguagesPanelController>;
  explicit LanguagesPanelController(Dependencies deps) : d(std::move(deps)) {}

  const engine::rx::IReadOnlyReactiveProperty<loc::TransitionState>& TransitionState() const override { return transitionState; }
  /// The buttons in use, top first.
  const std::vector<LanguagePanelButtonScript*>& Buttons() const { return allButtons; }
  float MaxSize() const { return maxSize; }

 protected:
  void InitializeController() override;

 private:
  void BuildButtons();
  void Open();
  void Close();
  /// Resizes the panel to `height` in the animation's time, then sets `end`.
  engine::tasks::Task<> Resize(float height, loc::TransitionState end, bool releaseInterceptor, engine::tasks::CancellationToken token);
  void SetHeight(float height);
  void SetInterceptor(bool on);
  void StopSequence();

  Dependencies d;
  engine::rx::ReactiveProperty<loc::TransitionState> transitionState{loc::TransitionState::Closed};
  std::vector<LanguagePanelButtonScript*> allButtons;
  engine::rx::SerialDisposable allButtonsStream;
  std::optional<engine::tasks::CancellationTokenSource> currentSequence;
  float maxSize = 0;
};

/// The panel's controller and its four streams.
class LanguagesInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace SampleGame::Scripts::LanguagesPanel
