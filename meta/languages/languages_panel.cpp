/*
 * Runs the language panel from tap to request. The open and close streams drive Open and Close,
 * each of which builds one tween sequence and moves the shared `state` through its steps; the
 * close stream reads that state back and lets nothing through unless it is Opened. A picked button
 * goes to the confirmation stream, and its code is emitted for the language change only after the
 * popup state reports an accepted and closed confirmation. Layout has to run before Open, since it
 * supplies the unfolded height and the buttons' resting positions.
 */
#include "meta/languages/languages_panel.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/binding_extensions.h"

namespace Lettora::Scripts::Runtime::Localization {

using ::Popups::PopupClosingReason;
using ::Popups::PopupState;
using ::Popups::PopupTransitionState;
using Popups::PopupType;
using engine::rx::Unit;
using PanelState = Localization::TransitionState;

// Emits when the popup state shows the confirmation as both accepted and fully closed; an Accept
// seen while the popup is still closing is filtered out. With de_DE picked, Accept and then Closed
// gives "de_DE", and a Decline gives nothing. The lambdas hold the confirmation stream by shared
// pointer instead of `this`, and Select may dereference the optional because Where has already
// checked it.
engine::rx::Observable<std::string> WantToChangeLocalizationStream::Describe() {
  auto chosen = confirmation;
  return popups->CurrentPopupState().AsObservable() | engine::rx::Where([chosen](const PopupState<PopupType>& s) {
           return s.CustomInfo == PopupType::ConfirmChangeLanguage && s.ClosingReason == PopupClosingReason::Accept &&
                  s.TransitionState == PopupTransitionState::Closed && chosen->GetLanguage().has_value();
         }) |
         engine::rx::Select([chosen](const PopupState<PopupType>&) { return *chosen->GetLanguage(); });
}

// False also while the lazy reference yields no controller, so a close request arriving then is
// dropped.
bool WantToCloseLanguagePanelStream::PanelOpened() const {
  const auto controller = panel.Get();
  return controller && controller->TransitionState().Value() == PanelState::Opened;
}

bool WantToCloseLanguagePanelStream::NoPopup() const {
  return popups->CurrentPopupState().Value().TransitionState == PopupTransitionState::Closed;
}

engine::rx::Observable<Unit> WantToCloseLanguagePanelStream::Describe() {
  std::vector<engine::rx::Observable<Unit>> sources{
      clickInterceptor->OnClick(),
      menuStates->AsObservable() | engine::rx::Where([this](const ::Transitions::MenuState& s) {
        // An options menu that closes while a popup is up does not fold the panel; the other three
        // sources have no such test.
        return s.IsClosing(::Transitions::MenuType::OptionMenu) && NoPopup() && PanelOpened();
      }) | engine::rx::Select([](const ::Transitions::MenuState&) { return Unit{}; }),
      backKey->AsObservable(),
      mainButton->OnClickAsObservable(),
  };
  // This filter covers all four sources, so a tap or back key during Opening or Closing is lost,
  // not queued.
  return engine::rx::Merge(std::move(sources)) | engine::rx::Where([this](Unit) { return PanelOpened(); });
}

engine::scene::RectTransform* LanguagePanelButtonScript::RectTransform() const {
  return GetGameObject().GetRectTransform();
}

// The braces fill LanguagesPanelObjects by position, so its field order and this list must change
// together; container, background and button root share a type, and a swap among them would still
// compile.
LanguagesPanelController::LanguagesPanelController(
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager_,
    std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localizationInitialized_,
    std::shared_ptr<::Localization::IAvailableGameLanguagesService> availableLanguages_,
    std::shared_ptr<PopupController> popups_, std::shared_ptr<IWantToOpenLanguagePanelStream> openStream_,
    std::shared_ptr<IWantToCloseLanguagePanelStream> closeStream_,
    std::shared_ptr<IWantToOpenConfirmationLanguagePopupSetter> confirmation_,
    std::shared_ptr<engine::tween::TweenManager> tweens_, std::shared_ptr<engine::scene::RectTransform> panelRoot,
    std::shared_ptr<engine::scene::CanvasGroup> panelCanvas, std::vector<std::shared_ptr<LanguagePanelButtonScript>> buttons,
    std::shared_ptr<engine::scene::RectTransform> container, std::shared_ptr<engine::scene::RectTransform> background,
    std::shared_ptr<engine::scene::RectTransform> languageButtonRoot,
    std::shared_ptr<engine::scene::CanvasGroup> clickInterceptor,
    std::vector<std::shared_ptr<engine::scene::Text>> languageButtonTexts,
    std::vector<std::shared_ptr<engine::scene::RectTransform>> arrows)
    : localizationManager(std::move(localizationManager_)),
      localizationInitialized(std::move(localizationInitialized_)),
      availableLanguages(std::move(availableLanguages_)),
      popups(std::move(popups_)),
      openStream(std::move(openStream_)),
      closeStream(std::move(closeStream_)),
      confirmation(std::move(confirmation_)),
      tweens(std::move(tweens_)),
      objects{std::move(panelRoot),     std::move(panelCanvas),         std::move(buttons),
              std::move(container),     std::move(background),          std::move(languageButtonRoot),
              std::move(clickInterceptor), std::move(languageButtonTexts), std::move(arrows)} {}

// A button's index is an index into this list, which Open, Close and Choose each build afresh.
// With en_US, fr_FR, de_DE, it_IT offered and fr_FR current, the result is en_US, de_DE, it_IT, so
// index 1 means de_DE.
std::vector<std::string> LanguagesPanelController::OtherLanguages() const {
  std::vector<std::string> others;
  const std::string& current = localizationManager->GetLanguage();
  for (const std::string& lang : availableLanguages->AvailableGameLanguages()) {
    if (lang != current) others.push_back(lang);
  }
  return others;
}

void LanguagesPanelController::InitializeController() {
  // The table may have loaded before this scene: lay out now, then on each reload.
  if (!localizationManager->GetLanguage().empty()) Layout();
  localizationInitialized->Subscribe([this](const ::Localization::LocalizationInitializedInfo&) { Layout(); })
      .AddTo(Disposable);
  openStream
      ->Subscribe([this](Unit) {
        // Opening again while the panel folds is allowed and cuts the closing short; during
        // Opening or Opened the request changes nothing.
        const PanelState now = state.Value();
        if (now == PanelState::Closed || now == PanelState::Closing) Open();
      })
      .AddTo(Disposable);
  closeStream->Subscribe([this](Unit) { Close(); }).AddTo(Disposable);
  for (size_t i = 0; i < objects.languageButtons.size(); ++i) {
    // The button is bound by index and not by language; which code it stands for is looked up at
    // the tap.
    objects.languageButtons[i]->OnClickAsObservable().Subscribe([this, i](Unit) { Choose(i); }).AddTo(Disposable);
  }
  // The tween callbacks capture `this`, so a running sequence has to be killed when the controller
  // is disposed.
  Disposable.Add(engine::rx::Disposable::Create([this] { StopSequence(); }));
}

// Sets what depends on the current language or the number of languages, and may run repeatedly.
// With no other language it stops early and leaves earlier sizes and labels as they were.
void LanguagesPanelController::Layout() {
  const std::vector<std::string> others = OtherLanguages();
  if (others.empty()) {
    engine::core::Log::Error("Error language panel, not possible to change language ! (0 available)");
    return;
  }
  const std::string label = localizationManager->Get("Options_Language_" + localizationManager->GetLanguage());
  for (const auto& text : objects.languageButtonsText) text->SetText(label);
  if (objects.languageButtons.empty()) return;
  const float height = objects.languageButtons.front()->RectTransform()->Rect().height;
  // Recorded once only: Open moves the buttons down before animating them, so a later reading
  // could take a shifted place for the resting one.
  if (originPos.empty()) {
    for (const auto& button : objects.languageButtons) originPos.push_back(button->RectTransform()->AnchoredPosition());
  }
  // Spare buttons are hidden: with three other languages and five buttons, indexes 3 and 4 go
  // inactive.
  for (size_t i = 0; i < objects.languageButtons.size(); ++i) {
    objects.languageButtons[i]->GetGameObject().SetActive(i < others.size());
  }
  // One button height per language, measured on the first button: height 100 and three languages
  // give 300.
  maxSize = height * static_cast<float>(others.size());
}

void LanguagesPanelController::SetClickInterceptor(bool on) {
  objects.clickInterceptorCanvas->SetBlocksRaycasts(on);
  objects.clickInterceptorCanvas->SetInteractable(on);
}

// Kill leads to the sequence's OnKill callback, which empties `currentSequence`, so the handle is
// copied out first and Kill works on the copy.
void LanguagesPanelController::StopSequence() {
  if (!currentSequence.HasValue()) return;
  engine::tween::Sequence running = currentSequence.Value();
  running.Kill();
}

void LanguagesPanelController::Open() {
  const std::vector<std::string> others = OtherLanguages();
  // The panel's top edge on the language button's top edge.
  engine::scene::RectTransform& root = *objects.languagePanelRoot;
  const engine::scene::RectTransform& button = *objects.languageButtonRoot;
  const engine::core::Rect r = button.Rect();
  // {x + width, y + height} is the top right corner in the button's own space. It goes through
  // world space into the space of the panel's parent, as LocalPosition is relative to that parent;
  // a panel without a parent takes the world point as it is. Only y is used.
  const engine::scene::Vector3 topWorld = button.TransformPoint({r.x + r.width, r.y + r.height, 0});
  const engine::scene::Transform* parent = root.Parent();
  const engine::scene::Vector3 top = parent ? parent->InverseTransformPoint(topWorld) : topWorld;
  engine::scene::Vector3 at = root.LocalPosition();
  at.y = top.y;
  root.SetLocalPosition(at);
  for (size_t i = 0; i < others.size() && i < objects.languageButtons.size(); ++i) {
    objects.languageButtons[i]->Text()->SetText(localizationManager->Get("Options_Language_" + others[i]));
  }
  // Must come before SetClickInterceptor(true), or a killed closing would leave the interceptor
  // off for the whole opening.
  StopSequence();
  SetClickInterceptor(true);
  engine::scene::RectTransform& background = *objects.background;
  // The background unfolds from zero even after a half-finished closing; the container keeps the
  // height it has.
  background.SetSizeDelta({background.SizeDelta().x, 0});
  state.SetValue(PanelState::Opening);

  using namespace engine::tween;
  const engine::core::Seconds time{TimeAnim};
  engine::scene::RectTransform& container = *objects.languagePanelContainer;
  Sequence sequence = tweens->CreateSequence();
  sequence.Insert(engine::core::Seconds{0}, SizeDelta(*tweens, container, {container.SizeDelta().x, maxSize}, time));
  sequence.Join(SizeDelta(*tweens, background, {background.SizeDelta().x, maxSize + BackgroundBonusSize}, time));
  sequence.Join(Fade(*tweens, *objects.languagePanelCanvas, 1, time));
  for (size_t i = 0; i < others.size() && i < objects.languageButtons.size() && i < originPos.size(); ++i) {
    LanguagePanelButtonScript& languageButton = *objects.languageButtons[i];
    engine::scene::RectTransform& rect = *languageButton.RectTransform();
    rect.SetAnchoredPosition({originPos[i].x, originPos[i].y - DecalPosLang});
    // Buttons start at 0.05, 0.15 and 0.25 s, so with three languages the last fade ends at 0.55
    // s, and only then can OnComplete set Opened.
    const engine::core::Seconds at{StartPanelTime + static_cast<float>(i) * DelayLangAppear};
    sequence.Insert(at, Fade(*tweens, *languageButton.Canvas(), 1, time));
    sequence.Insert(at, AnchorPos(*tweens, rect, originPos[i], time));
    for (const auto& arrow : objects.languageButtonArrow) sequence.Insert(at, LocalRotate(*tweens, *arrow, {0, 0, 90}, time));
  }
  // The canvas is set to take taps only here, in step with Choose, which refuses them before
  // Opened.
  sequence.OnComplete([this] {
    objects.languagePanelCanvas->SetBlocksRaycasts(true);
    objects.languagePanelCanvas->SetInteractable(true);
    state.SetValue(PanelState::Opened);
  });
  sequence.OnKill([this] { currentSequence = {}; });
  sequence.SetAutoKill(true).Play();
  currentSequence = Common::Optional<Sequence>(sequence, true);
}

void LanguagesPanelController::Close() {
  StopSequence();
  engine::scene::RectTransform& container = *objects.languagePanelContainer;
  const float width = container.SizeDelta().x;
  // Leaving Opened at once makes the close stream drop further requests while the panel folds.
  state.SetValue(PanelState::Closing);
  objects.languagePanelCanvas->SetBlocksRaycasts(false);

  using namespace engine::tween;
  const engine::core::Seconds time{TimeAnim};
  engine::scene::RectTransform& background = *objects.background;
  Sequence sequence = tweens->CreateSequence();
  sequence.Append(SizeDelta(*tweens, container, {width, 0}, time));
  sequence.Join(SizeDelta(*tweens, background, {background.SizeDelta().x, 0}, time));
  sequence.Join(Fade(*tweens, *objects.languagePanelCanvas, 0, time));
  const size_t others = OtherLanguages().size();
  for (size_t i = 0; i < others && i < objects.languageButtons.size(); ++i) {
    sequence.Join(Fade(*tweens, *objects.languageButtons[i]->Canvas(), 0, time));
  }
  for (const auto& arrow : objects.languageButtonArrow) {
    sequence.Join(LocalRotate(*tweens, *arrow, {0, 0, 0}, time, RotateMode::Shortest));
  }
  // An opening that stops this closing turns the interceptor back on after it.
  sequence.OnComplete([this] { state.SetValue(PanelState::Closed); });
  // Meant for a closing cut short as well, whereas OnComplete sets Closed for one that ran to its
  // end.
  sequence.OnKill([this] {
    SetClickInterceptor(false);
    currentSequence = {};
  });
  sequence.SetAutoKill(true).Play();
  currentSequence = Common::Optional<Sequence>(sequence, true);
}

// Refuses a tap while a popup is up, so one confirmation cannot start on top of another, and while
// the panel is moving. The index test covers a button with no language behind it.
void LanguagesPanelController::Choose(size_t index) {
  if (popups->CurrentPopupState().Value().TransitionState != PopupTransitionState::Closed) return;
  if (state.Value() != PanelState::Opened) return;
  const std::vector<std::string> others = OtherLanguages();
  if (index >= others.size()) return;
  confirmation->ChangeLanguage(others[index]);
}

// The picked code is dropped here: the request only says which popup to show, and the language is
// read separately through ChosenLanguage.
engine::rx::Disposable ConfirmChangeLanguagePopupRequests::SubscribeObserver(
    engine::rx::ObserverPtr<::Popups::WantToShowPopup<PopupType>> observer) {
  return (chosen->AsObservable() | engine::rx::Select([](const std::string&) {
            return ::Popups::WantToShowPopup<PopupType>{PopupType::ConfirmChangeLanguage};
          }))
      .SubscribeObserver(std::move(observer));
}

// The confirmation stream must be a single instance, because the panel writes the pick through its
// setter interface while the popup request, ChosenLanguage and the change stream read it through
// the other.
void LanguagesInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  B::BindController<LanguagesPanelController>(container);
  container.BindInterfacesTo<WantToOpenConfirmationLanguagePopupStream>().AsSingle();
  B::BindStream<WantToCloseLanguagePanelStream>(container);
  B::BindStream<WantToChangeLocalizationStream>(container);
  B::BindStream<WantToOpenLanguagePanelStream>(container);
  container.BindInterfacesTo<ConfirmChangeLanguagePopupRequests>().AsSingle();
  // The shared choice popup is the confirmation's view; the presenter names the language through this.
  container.BindInterfacesTo<ChosenLanguage>().AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::Localization
