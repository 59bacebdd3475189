/*
 * Declares the chain from a language tap to a language change as small injected pieces that meet
 * through streams. The controller owns the panel's state and hands a pick to the confirmation
 * stream, which keeps the latest code and announces it. Three readers depend on that stream: the
 * popup request reacts to the announcement, while the name shown in the popup and the final change
 * stream read the kept code later. The change stream takes its timing from the popup state, so a
 * pick alone changes no language.
 */
#pragma once
/// The options menu's languages panel: it unfolds from the language button
/// with the game's other languages; a tap on one asks for the confirmation
/// popup (ConfirmChangeLanguage, 23), and only an accepted confirmation
/// hands the code to the language change (saved, the game restarts in it).
///
///   language button   -> Closed -> Opening -> (0.3 s and the buttons) -> Opened
///   tap "de_DE"       -> confirmation asked, the panel stays open
///   Accept            -> "de_DE" on the language-change stream
///   Decline, back key -> nothing changes
///   back key, a tap outside, the panel's own button, leaving the options
///                     -> Opened -> Closing -> Closed (ignored unless Opened)

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/optional/optional.h"
#include "foundations/streams/hot_streams.h"
#include "meta/popups/streams/popup_streams.h"
#include "meta/popups/streams/velmora_popup_installer.h"
#include "meta/popups/streams/velmora_popup_presenter.h"
#include "platform/localisation/available_game_languages.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "shared/popups/language_panel.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace engine::scene {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::scene
namespace engine::tween {
class TweenManager;
}

namespace Lettora::Scripts::Runtime::Localization {

using IButton = Common::Component::Runtime::IButton;
using PopupController = ::Popups::IPopupController<Popups::PopupType>;

// Offers the pick in the two forms its readers need: as an event for those subscribed, and as a
// stored value for those who ask later, when the popup is shown or has closed. The event alone
// would be gone by then. Nothing clears the value, so after a Decline the last pick stays here;
// the change stream therefore tests the closing reason as well.
class WantToOpenConfirmationLanguagePopupStream final : public IWantToOpenConfirmationLanguagePopupStream,
                                                        public IWantToOpenConfirmationLanguagePopupSetter {
 public:
  using Interfaces =
      engine::di::Interfaces<IWantToOpenConfirmationLanguagePopupStream, IWantToOpenConfirmationLanguagePopupSetter>;
  void ChangeLanguage(std::string lang) override {
    // Stored before it is announced, so an observer that calls GetLanguage during OnNext already
    // gets the new code.
    last = lang;
    chosen.OnNext(lang);
  }
  // Empty until the first pick.
  std::optional<std::string> GetLanguage() const override { return last; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<std::string> observer) override {
    return chosen.SubscribeObserver(std::move(observer));
  }

 private:
  std::optional<std::string> last;
  engine::rx::Subject<std::string> chosen;
};

/// The language of each accepted confirmation, once it has closed.
class WantToChangeLocalizationStream final : public Common::AbstractHotStream<std::string>,
                                             public ::Localization::IWantToChangeLocalizationStream {
 public:
  using Inject = engine::di::Deps<PopupController, IWantToOpenConfirmationLanguagePopupStream>;
  using Interfaces = engine::di::Interfaces<::Localization::IWantToChangeLocalizationStream>;
  WantToChangeLocalizationStream(std::shared_ptr<PopupController> popups,
                                 std::shared_ptr<IWantToOpenConfirmationLanguagePopupStream> confirmation)
      : popups(std::move(popups)), confirmation(std::move(confirmation)) {}

 protected:
  engine::rx::Observable<std::string> Describe() override;

 private:
  std::shared_ptr<PopupController> popups;
  // Asked for the code at the moment of emission, not subscribed to.
  std::shared_ptr<IWantToOpenConfirmationLanguagePopupStream> confirmation;
};

// Both panel streams carry the same empty Unit, so the separate types are what tells them apart
// when they are injected. The base is virtual so that a class reaching Common::IObservable by
// another virtual path still has just one such base.
class IWantToOpenLanguagePanelStream : public virtual Common::IObservable<engine::rx::Unit> {};
class IWantToCloseLanguagePanelStream : public virtual Common::IObservable<engine::rx::Unit> {};

/// The clicks of the options menu's language button.
class WantToOpenLanguagePanelStream final : public Common::AbstractHotStream<engine::rx::Unit>,
                                            public IWantToOpenLanguagePanelStream {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"PauseMenu/LanguageButtonRoot", IButton>>;
  using Interfaces = engine::di::Interfaces<IWantToOpenLanguagePanelStream>;
  explicit WantToOpenLanguagePanelStream(std::shared_ptr<IButton> languageButton)
      : languageButton(std::move(languageButton)) {}

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override { return languageButton->OnClickAsObservable(); }

 private:
  std::shared_ptr<IButton> languageButton;
};

/// A tap outside the panel, the options menu closing, the back key or the
/// panel's own button; each only while the panel is fully open.
class WantToCloseLanguagePanelStream final : public Common::AbstractHotStream<engine::rx::Unit>,
                                             public IWantToCloseLanguagePanelStream {
 public:
  using Inject = engine::di::Deps<::Transitions::ICurrentMenuStateStream, ::Transitions::IWantToBackStream,
                                  PopupController, engine::di::Lazy<ILanguagePanelController>,
                                  engine::di::Id<"PauseMenu/ClickInterceptor", engine::scene::Button>,
                                  engine::di::Id<"LanguagePanel/MainButton", IButton>>;
  using Interfaces = engine::di::Interfaces<IWantToCloseLanguagePanelStream>;
  WantToCloseLanguagePanelStream(std::shared_ptr<::Transitions::ICurrentMenuStateStream> menuStates,
                                 std::shared_ptr<::Transitions::IWantToBackStream> backKey,
                                 std::shared_ptr<PopupController> popups,
                                 engine::di::LazyRef<ILanguagePanelController> panel,
                                 std::shared_ptr<engine::scene::Button> clickInterceptor,
                                 std::shared_ptr<IButton> mainButton)
      : menuStates(std::move(menuStates)),
        backKey(std::move(backKey)),
        popups(std::move(popups)),
        panel(std::move(panel)),
        clickInterceptor(std::move(clickInterceptor)),
        mainButton(std::move(mainButton)) {}

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override;

 private:
  // Both tests read the value at the time of an event, so the stream keeps no copy of its own that
  // could go stale.
  bool PanelOpened() const;
  bool NoPopup() const;

  std::shared_ptr<::Transitions::ICurrentMenuStateStream> menuStates;
  std::shared_ptr<::Transitions::IWantToBackStream> backKey;
  std::shared_ptr<PopupController> popups;
  // Lazy, as LanguagesPanelController takes the close stream in its constructor and neither could
  // be built first; Get() is called only when an event is being tested.
  engine::di::LazyRef<ILanguagePanelController> panel;
  // Shares its scene id with the CanvasGroup that the controller switches on in Open and off when
  // a closing ends.
  std::shared_ptr<engine::scene::Button> clickInterceptor;
  std::shared_ptr<IButton> mainButton;
};

/// One language of the panel: its button, its label and its fade.
class LanguagePanelButtonScript final : public engine::scene::Behaviour, public IButton {
 public:
  // The three references are filled from outside. The click methods below dereference `button`
  // without a test, and the controller does the same with the text and the canvas, so each has to
  // be set before the panel is used.
  engine::scene::Ref<Common::Component::Runtime::ButtonWrapper> button;
  engine::scene::Ref<engine::scene::Text> text;
  engine::scene::Ref<engine::scene::CanvasGroup> canvas;

  engine::scene::RectTransform* RectTransform() const;
  engine::scene::Text* Text() const { return text.Get(); }
  engine::scene::CanvasGroup* Canvas() const { return canvas.Get(); }

  engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() override { return button->OnClickAsObservable(); }
  engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() override {
    return button->OnClickStartedAsObservable();
  }
  void SetInteractable(bool value) override { button->SetInteractable(value); }
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) override {
    return button->OnClickAsync(std::move(token));
  }
};

/// The scene objects the panel moves, by their scene ids.
struct LanguagesPanelObjects {
  // Shares the id "LanguagePanel/Root" with the canvas group below: Open moves this one, and both
  // sequences fade the other.
  std::shared_ptr<engine::scene::RectTransform> languagePanelRoot;
  std::shared_ptr<engine::scene::CanvasGroup> languagePanelCanvas;
  // The order carries meaning: entry i shows language i of OtherLanguages. There may be more or
  // fewer buttons than languages; the loops stop at the shorter of the two, so a language beyond
  // the last button cannot be picked.
  std::vector<std::shared_ptr<LanguagePanelButtonScript>> languageButtons;
  std::shared_ptr<engine::scene::RectTransform> languagePanelContainer;
  std::shared_ptr<engine::scene::RectTransform> background;
  std::shared_ptr<engine::scene::RectTransform> languageButtonRoot;
  // Blocks taps from the start of Open until the closing sequence is killed.
  std::shared_ptr<engine::scene::CanvasGroup> clickInterceptorCanvas;
  std::vector<std::shared_ptr<engine::scene::Text>> languageButtonsText;
  std::vector<std::shared_ptr<engine::scene::RectTransform>> languageButtonArrow;
};

// Construction only stores the dependencies; the subscriptions are made in InitializeController,
// so no stream calls in before that. `state` is changed nowhere but in Open, Close and the
// completion callbacks of their sequences. It goes Closed, Opening, Opened, Closing, Closed, with
// one short cut from Closing back to Opening.
class LanguagesPanelController final : public Common::AbstractController, public ILanguagePanelController {
 public:
  // Seconds per tween, not for the whole opening, which lasts until the last button has appeared.
  static constexpr float TimeAnim = 0.3f;
  // Extra height of the background over the unfolded container: 300 for the buttons gives 388.
  static constexpr float BackgroundBonusSize = 88;
  // Delay before the first language appears; language i starts at 0.05 + i * 0.1 s, so the tweens
  // of neighbours overlap.
  static constexpr float StartPanelTime = 0.05f;
  static constexpr float DelayLangAppear = 0.1f;
  // Each button starts this far below its resting place and slides up to it as it fades in.
  static constexpr float DecalPosLang = 6;

  template <engine::di::FixedString Name, class T>
  using Of = engine::di::Id<Name, T>;
  template <engine::di::FixedString Name, class T>
  using AllOf = engine::di::All<engine::di::Id<Name, T>>;
  using Inject = engine::di::Deps<
      ::Localization::ILocalizationManager, Common::IObservable<::Localization::LocalizationInitializedInfo>,
      ::Localization::IAvailableGameLanguagesService, PopupController, IWantToOpenLanguagePanelStream,
      IWantToCloseLanguagePanelStream, IWantToOpenConfirmationLanguagePopupSetter, engine::tween::TweenManager,
      Of<"LanguagePanel/Root", engine::scene::RectTransform>, Of<"LanguagePanel/Root", engine::scene::CanvasGroup>,
      AllOf<"LanguagePanel/Buttons", LanguagePanelButtonScript>,
      Of<"LanguagePanel/Container", engine::scene::RectTransform>,
      Of<"LanguagePanel/Background", engine::scene::RectTransform>,
      Of<"PauseMenu/LanguageButtonRoot", engine::scene::RectTransform>,
      Of<"PauseMenu/ClickInterceptor", engine::scene::CanvasGroup>,
      AllOf<"PauseMenu/LanguageButton/Text", engine::scene::Text>,
      AllOf<"PauseMenu/LanguageButton/Arrow", engine::scene::RectTransform>>;
  using Interfaces = engine::di::Interfaces<ILanguagePanelController>;

  // The parameters stand in the order of `Inject`, with the AllOf entries as vectors; a new
  // dependency goes into both at the same place.
  LanguagesPanelController(
      std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
      std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localizationInitialized,
      std::shared_ptr<::Localization::IAvailableGameLanguagesService> availableLanguages,
      std::shared_ptr<PopupController> popups, std::shared_ptr<IWantToOpenLanguagePanelStream> openStream,
      std::shared_ptr<IWantToCloseLanguagePanelStream> closeStream,
      std::shared_ptr<IWantToOpenConfirmationLanguagePopupSetter> confirmation,
      std::shared_ptr<engine::tween::TweenManager> tweens, std::shared_ptr<engine::scene::RectTransform> panelRoot,
      std::shared_ptr<engine::scene::CanvasGroup> panelCanvas,
      std::vector<std::shared_ptr<LanguagePanelButtonScript>> buttons,
      std::shared_ptr<engine::scene::RectTransform> container, std::shared_ptr<engine::scene::RectTransform> background,
      std::shared_ptr<engine::scene::RectTransform> languageButtonRoot,
      std::shared_ptr<engine::scene::CanvasGroup> clickInterceptor,
      std::vector<std::shared_ptr<engine::scene::Text>> languageButtonTexts,
      std::vector<std::shared_ptr<engine::scene::RectTransform>> arrows);

  // The reference is to the controller's own property, so it must not be kept longer than the
  // controller.
  const engine::rx::IReadOnlyReactiveProperty<Localization::TransitionState>& TransitionState() const override {
    return state;
  }
  /// The game's languages but the current one, in the game's order.
  std::vector<std::string> OtherLanguages() const;

 protected:
  void InitializeController() override;

 private:
  void Layout();
  void Open();
  void Close();
  void Choose(size_t index);
  void SetClickInterceptor(bool on);
  void StopSequence();

  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localizationInitialized;
  std::shared_ptr<::Localization::IAvailableGameLanguagesService> availableLanguages;
  std::shared_ptr<PopupController> popups;
  std::shared_ptr<IWantToOpenLanguagePanelStream> openStream;
  std::shared_ptr<IWantToCloseLanguagePanelStream> closeStream;
  std::shared_ptr<IWantToOpenConfirmationLanguagePopupSetter> confirmation;
  std::shared_ptr<engine::tween::TweenManager> tweens;
  LanguagesPanelObjects objects;

  engine::rx::ReactiveProperty<Localization::TransitionState> state{Localization::TransitionState::Closed};
  // Height of the unfolded container; 0 until Layout has run with at least one other language and
  // one button.
  float maxSize = 0;
  // Anchored resting places, index for index with languageButtons; filled once and not changed
  // after.
  std::vector<engine::scene::Vector2> originPos;
  // Handle of the running sequence, emptied by its OnKill callback; StopSequence relies on that to
  // tell whether there is anything to kill.
  Common::Optional<engine::tween::Sequence> currentSequence;
};

/// Each chosen language asks for the confirmation popup.
class ConfirmChangeLanguagePopupRequests final : public Popups::Streams::IFeaturePopupRequests {
 public:
  using Inject = engine::di::Deps<IWantToOpenConfirmationLanguagePopupStream>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests>;
  explicit ConfirmChangeLanguagePopupRequests(std::shared_ptr<IWantToOpenConfirmationLanguagePopupStream> chosen)
      : chosen(std::move(chosen)) {}
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override;

 private:
  std::shared_ptr<IWantToOpenConfirmationLanguagePopupStream> chosen;
};

/// The language the presenter names in the confirmation: the last chosen in the panel.
class ChosenLanguage final : public Popups::IChosenLanguage {
 public:
  using Inject = engine::di::Deps<IWantToOpenConfirmationLanguagePopupStream, ::Localization::ILocalizationManager>;
  using Interfaces = engine::di::Interfaces<Popups::IChosenLanguage>;
  ChosenLanguage(std::shared_ptr<IWantToOpenConfirmationLanguagePopupStream> chosen,
                 std::shared_ptr<::Localization::ILocalizationManager> localizationManager)
      : chosen(std::move(chosen)), localizationManager(std::move(localizationManager)) {}
  // Before the first pick the current language stands in, so the caller gets a language code and
  // not an empty optional.
  std::string GetLanguage() const override {
    return chosen->GetLanguage().value_or(localizationManager->GetLanguage());
  }

 private:
  std::shared_ptr<IWantToOpenConfirmationLanguagePopupStream> chosen;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
};

/// The panel, its streams, and the confirmation popup's request, buttons,
/// text and view.
class LanguagesInstaller final : public engine::di::Installer {
 public:
  // Binds this feature's own pieces only; the localization services, popup controller, menu
  // streams and scene objects named in the Inject lists have to be bound elsewhere.
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Localization
