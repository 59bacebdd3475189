/*
 * Unfolds and folds the language panel and carries a tapped language through confirmation to the
 * localization change. The controller reacts to the open and close streams, moves the panel's
 * height frame by frame and hands a tapped code to the confirmation stream, which remembers it.
 * Once the confirmation popup has closed accepted, the localization stream reads that code back.
 * `transitionState` decides which taps and requests count, and Open and Close each stop the
 * current resize before starting theirs.
 */
#include "sample/menus/languages_panel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/game_object.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/tasks/waits.h"
#include "foundations/controllers/binding_extensions.h"

namespace SampleGame::Scripts::LanguagesPanel {

using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;
using Kind = Popups::Entities::PopupType;
using ::Popups::PopupTransitionState;

namespace {

// A popup that is still closing counts as shown; only the Closed state passes.
bool NoPopup(const SamplePopups& popups) { return popups.CurrentPopupState().Value().TransitionState == PopupTransitionState::Closed; }

}  // namespace

void WantToOpenConfirmationLanguagePopupStream::ChangeLanguage(std::string lang) {
  // Stored before it is sent, so an observer that calls `GetLanguage` while reacting already reads
  // the new code.
  last = lang;
  chosen.OnNext(std::move(lang));
}

engine::rx::Disposable WantToOpenConfirmationLanguagePopupStream::SubscribeObserver(engine::rx::ObserverPtr<std::string> observer) {
  if (last) observer->OnNext(*last);
  return chosen.SubscribeObserver(std::move(observer));
}

engine::rx::Observable<std::string> WantToChangeLocalizationStream::Describe() {
  auto self = this;
  using State = ::Popups::PopupState<Kind>;
  // The code is read when the popup has closed, not when it opened; the `has_value` test keeps the
  // dereference in the Select valid.
  return popups.Get()->CurrentPopupState().AsObservable() | engine::rx::Where([self](const State& state) {
           return state.CustomInfo == Kind::ConfirmChangeLanguage && state.ClosingReason == ::Popups::PopupClosingReason::Accept &&
                  state.TransitionState == PopupTransitionState::Closed && self->confirmation->GetLanguage().has_value();
         }) |
         engine::rx::Select([self](const State&) { return *self->confirmation->GetLanguage(); });
}

bool WantToCloseLanguagePanelStream::OpenedWithoutPopup() const {
  return d.panel.Get()->TransitionState().Value() == loc::TransitionState::Opened && NoPopup(*d.popups.Get());
}

// Only leaving the options and the back key are filtered; a tap on the interceptor closes the
// panel even while it is still unfolding.
engine::rx::Observable<engine::rx::Unit> WantToCloseLanguagePanelStream::Describe() {
  auto self = this;
  auto leaving = d.menus->CurrentMenuState().AsObservable() | engine::rx::Where([self](const ::Transitions::MenuState& state) {
                   return state.IsClosing(::Transitions::MenuType::OptionMenu) && self->OpenedWithoutPopup();
                 }) |
                 engine::rx::Select([](const ::Transitions::MenuState&) { return engine::rx::Unit{}; });
  auto back = d.back->AsObservable() | engine::rx::Where([self](const engine::rx::Unit&) { return self->OpenedWithoutPopup(); });
  return engine::rx::Merge(std::vector<engine::rx::Observable<engine::rx::Unit>>{d.clickInterceptor->OnClick(), leaving, back});
}

void LanguagesPanelController::InitializeController() {
  SetHeight(0);
  SetInterceptor(false);
  Disposable.Add(d.localizationInitialized->Subscribe([this](const ::Localization::LocalizationInitializedInfo&) { BuildButtons(); }));
  Disposable.Add(d.open->Subscribe([this](const engine::rx::Unit&) {
    const auto state = transitionState.Value();
    // A request during a fold turns the panel round from its present height; while Opening or
    // Opened it is ignored.
    if (state == loc::TransitionState::Closed || state == loc::TransitionState::Closing) Open();
  }));
  Disposable.Add(d.close->Subscribe([this](const engine::rx::Unit&) { Close(); }));
  Disposable.Add(engine::rx::Disposable::Create([this] {
    allButtonsStream.Dispose();
    StopSequence();
  }));
}

// Can run more than once: buttons already taken are reused and the click subscription is replaced.
// With 5 languages and 4 made buttons, 4 are used and the warning counts 1.
void LanguagesPanelController::BuildButtons() {
  const auto languages = d.localization->OtherLanguages();
  if (languages.empty()) {
    engine::core::Log::Error("Error language panel, not possible to change language ! (0 available)");
    return;
  }
  allButtonsStream.Set(engine::rx::Disposable{});
  const auto& made = d.buttons->Made;
  float height = 0;
  std::vector<engine::rx::Observable<size_t>> clicks;
  for (size_t i = 0; i < languages.size() && i < made.size(); ++i) {
    if (allButtons.size() <= i) allButtons.push_back(made[i]);
    height = allButtons[i]->rectTransform->SizeDelta().y;
    clicks.push_back(allButtons[i]->OnClickAsObservable() | engine::rx::Select([i](const engine::rx::Unit&) { return i; }));
  }
  if (languages.size() > made.size())
    engine::core::Log::Warning(std::to_string(languages.size() - made.size()) + " languages have no button in the panel");
  // Takes one height for the whole column, that of the last button read: 4 buttons of 80 give 320.
  maxSize = height * static_cast<float>(allButtons.size());
  allButtonsStream.Set(engine::rx::Merge(std::move(clicks)).Subscribe([this](size_t index) {
    if (!NoPopup(*d.popups.Get()) || transitionState.Value() != loc::TransitionState::Opened) return;
    // The click carries an index, not a code, so the list is read again at the tap; the bound
    // check drops an index past a list that has become shorter.
    const auto fresh = d.localization->OtherLanguages();
    if (index < fresh.size()) d.confirmation->ChangeLanguage(fresh[index]);
  }));
}

// Labels and positions are set again at each opening, button `i` lying `i` heights below the top:
// 0, -80, -160 for a height of 80.
void LanguagesPanelController::Open() {
  const auto languages = d.localization->OtherLanguages();
  for (size_t i = 0; i < allButtons.size(); ++i) {
    auto* button = allButtons[i];
    if (i < languages.size()) button->text->SetText(d.localization->Get("Options_Language_" + languages[i]));
    const float h = button->rectTransform->SizeDelta().y;
    button->rectTransform->SetAnchoredPosition({0, -(h * static_cast<float>(i))});
  }
  SetInterceptor(true);
  // Opening must be set before the running fold is stopped: the stopped `Resize` tests for this
  // state to leave the interceptor on.
  transitionState.SetValueAndForceNotify(loc::TransitionState::Opening);
  StopSequence();
  // Linked to the controller's token, so the resize is cancelled with the controller as well as by
  // `StopSequence`.
  currentSequence.emplace(CancellationTokenSource::CreateLinkedTokenSource(Token()));
  Resize(maxSize, loc::TransitionState::Opened, false, currentSequence->Token()).Forget();
}

void LanguagesPanelController::Close() {
  StopSequence();
  transitionState.SetValueAndForceNotify(loc::TransitionState::Closing);
  currentSequence.emplace(CancellationTokenSource::CreateLinkedTokenSource(Token()));
  Resize(0, loc::TransitionState::Closed, true, currentSequence->Token()).Forget();
}

void LanguagesPanelController::StopSequence() {
  if (currentSequence && !currentSequence->IsDisposed()) {
    currentSequence->Cancel();
    currentSequence->Dispose();
  }
  currentSequence.reset();
}

Task<> LanguagesPanelController::Resize(float height, loc::TransitionState end, bool releaseInterceptor, CancellationToken token) {
  // Starting from the present height lets a reversed animation go on without a jump.
  const float from = d.root->SizeDelta().y;
  // One step a frame at sixty frames a second.
  const int steps = std::max(1, static_cast<int>(std::lround(kAnimationSeconds * 60)));
  bool completed = false;
  try {
    for (int step = 1; step <= steps; ++step) {
      co_await engine::tasks::NextFrame(token);
      // 0.3 s makes 18 steps, so a fold from 320 stands at 160 after step 9 and reaches 0 at step
      // 18.
      SetHeight(from + (height - from) * static_cast<float>(step) / static_cast<float>(steps));
    }
    completed = true;
  } catch (const engine::tasks::OperationCanceledException&) {
  }
  // The fold's end releases the interceptor, stopped or completed; a stopped sequence leaves the state to the next one.
  if (releaseInterceptor && (completed || transitionState.Value() != loc::TransitionState::Opening)) SetInterceptor(false);
  if (completed) {
    transitionState.SetValueAndForceNotify(end);
    currentSequence.reset();
  }
}

void LanguagesPanelController::SetHeight(float height) {
  d.root->SetSizeDelta({d.root->SizeDelta().x, height});
  d.root->GetGameObject().SetActive(height > 0.5f);
  // Nothing clips the panel: a button shows once the panel's height covers it.
  for (size_t i = 0; i < allButtons.size(); ++i) {
    const float h = allButtons[i]->rectTransform->SizeDelta().y;
    // With buttons of 80, a height of 160 shows the first two, and the third waits for 239.5; the
    // half unit absorbs rounding in the animated height.
    allButtons[i]->GetGameObject().SetActive(height + 0.5f >= h * static_cast<float>(i + 1));
  }
}

void LanguagesPanelController::SetInterceptor(bool on) {
  d.clickInterceptor->SetInteractable(on);
  d.clickInterceptor->GetGameObject().SetActive(on);
}

void LanguagesInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<LanguagesPanelController>(container);
  Common::BindingExtensions::BindStream<WantToCloseLanguagePanelStream>(container);
  // One instance serves both interfaces: the code the panel writes through the setter is the one
  // the localization stream reads back.
  container.BindInterfacesTo<WantToOpenConfirmationLanguagePopupStream>().AsSingle();
  Common::BindingExtensions::BindStream<WantToChangeLocalizationStream>(container);
  Common::BindingExtensions::BindStream<WantToOpenLanguagePanelStream>(container);
}

}  // namespace SampleGame::Scripts::LanguagesPanel
