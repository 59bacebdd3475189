/*
 * Drives the language panel through a scene built in code and checks its state, labels, sizes,
 * popup requests and language changes. PanelBed builds the menu and binds hand-driven streams for
 * the back key, menu states and popup states next to the installer's own services. A test clicks a
 * button or pushes a value, runs frames so the animations advance, then reads the panel's state or
 * the recorded lists. Tapping a language only produces a popup request; the change is recorded
 * after the popup states report an accepted closing. Each test or case builds its own bed, so
 * nothing carries over between them.
 */
#include "meta/languages/languages_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"
#include "shared/startup/startup_test_kit.h"

namespace Lettora::Scripts::Runtime::Localization {
namespace {

using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using Popups::PopupType;
using engine::rx::Unit;
using engine::scene::UiRect;

// The column picks the language a name is written in, the row picks the language it names: with
// fr_FR current, the row for de_DE gives "Allemand". The names differ between columns, so a label
// read from the wrong one fails the comparison.
constexpr const char* kTable =
    "Key,en_US,fr_FR,de_DE,it_IT\n"
    "Options_Language_en_US,English,Anglais,Englisch,Inglese\n"
    "Options_Language_fr_FR,French,Français,Französisch,Francese\n"
    "Options_Language_de_DE,German,Allemand,Deutsch,Tedesco\n"
    "Options_Language_it_IT,Italian,Italien,Italienisch,Italiano\n"
    "Language_de_DE,Deutsch,Deutsch,Deutsch,Deutsch\n"
    "Confirmation_Change_Language_Popup_Text,Play in {0}?,Jouer en {0} ?,Auf {0} spielen?,Giocare in {0}?\n";

// An observable the test feeds by hand through `subject`. A subject keeps no past value, so a
// subscriber hears just what is sent after it subscribed.
template <class T>
struct Stream final : public virtual Common::IObservable<T> {
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  engine::rx::Subject<T> subject;
};
struct BackKey final : ::Transitions::IWantToBackStream {
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Unit> observer) override {
    return presses.SubscribeObserver(std::move(observer));
  }
  engine::rx::Subject<Unit> presses;
};
struct PanelMenuStates final : ::Transitions::ICurrentMenuStateStream {
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Transitions::MenuState> observer) override {
    return states.SubscribeObserver(std::move(observer));
  }
  engine::rx::Subject<::Transitions::MenuState> states;
};

struct ServedButton final : Common::Component::Runtime::ButtonWrapper {
  using Interfaces = engine::di::Interfaces<IButton>;
};

// The wrapper is what gets bound, not the raw button. An empty id skips the binding: the language
// buttons use that, because they are reached through their script instead. The raw button is
// returned so that a test can click it.
engine::scene::Button& AddWrappedButton(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                                        const std::string& name, const UiRect& rect, const std::string& id) {
  auto& button = b.AddButton(parent, name, rect);
  auto& wrapper = button.GetGameObject().AddComponent<ServedButton>();
  wrapper.Button = &button;
  if (!id.empty()) b.Bind(id, wrapper);
  return button;
}

/// The options menu's language button, the panel with four language buttons
/// (one more than the other languages), over a table in `current`.
struct PanelBed {
  // The table is loaded before the scene, so the names are there when the installed classes are
  // first built. The callbacks capture `this`, so a bed has to stay at the address where it was
  // constructed.
  explicit PanelBed(const std::string& current) {
    localization->LoadFromString(current, kTable);
    bed.Load(
        [this](engine::scene::SceneBuilder& b) {
          auto& canvas = b.AddCanvas("OptionsMenu");
          engine::scene::GameObject& menu = canvas.GetGameObject();
          auto& language = AddWrappedButton(b, menu, "LanguageButton", UiRect::At({0, 100}, {600, 120}),
                                            "PauseMenu/LanguageButtonRoot");
          languageButton = &language;
          // The same id is bound again with another type. A lookup goes by id and type together,
          // so the wrapper and the rectangle can share it.
          b.Bind("PauseMenu/LanguageButtonRoot", *language.GetGameObject().GetRectTransform());
          auto& label = b.AddText(language.GetGameObject(), "Text", UiRect::Stretch(), "");
          b.Bind("PauseMenu/LanguageButton/Text", label);
          auto& arrow = b.Ui("Arrow", language.GetGameObject(), UiRect::At({250, 0}, {40, 40}));
          b.Bind("PauseMenu/LanguageButton/Arrow", *arrow.GetRectTransform());
          auto& interceptor = b.AddButton(menu, "ClickInterceptor", UiRect::Stretch());
          auto& interceptorGroup = b.AddCanvasGroup(interceptor.GetGameObject());
          // Starts switched off, so when a test later finds it blocking raycasts, the panel must
          // have turned it on.
          interceptorGroup.SetInteractable(false);
          interceptorGroup.SetBlocksRaycasts(false);
          b.Bind("PauseMenu/ClickInterceptor", interceptor);
          b.Bind("PauseMenu/ClickInterceptor", interceptorGroup);
          this->interceptor = &interceptor;
          this->interceptorGroup = &interceptorGroup;
          auto& root = b.Ui("LanguagePanel", menu, UiRect::At({0, 0}, {600, 0}));
          // Starts hidden and not interactable, the resting look of a closed panel.
          auto& panelGroup = b.AddCanvasGroup(root, 0);
          panelGroup.SetInteractable(false);
          b.Bind("LanguagePanel/Root", *root.GetRectTransform());
          b.Bind("LanguagePanel/Root", panelGroup);
          auto& background = b.Ui("Background", root, UiRect::At({}, {600, 0}));
          b.Bind("LanguagePanel/Background", *background.GetRectTransform());
          auto& container = b.Ui("Container", root, UiRect::At({}, {600, 0}));
          b.Bind("LanguagePanel/Container", *container.GetRectTransform());
          mainButton = &AddWrappedButton(b, root, "MainButton", UiRect::At({0, 60}, {600, 120}), "LanguagePanel/MainButton");
          // Four slots for four languages, one more than the three that can be listed, so the last
          // must end up inactive. Slot i rests at y = -100 * i, for example -200 for slot 2, and
          // the listing test expects the buttons back at those heights.
          for (int i = 0; i < 4; ++i) {
            const std::string name = "Language" + std::to_string(i);
            auto& button = AddWrappedButton(b, container, name, UiRect::At({0, -100.0f * i}, {600, 100}), "");
            auto& script = button.GetGameObject().AddComponent<LanguagePanelButtonScript>();
            script.button = button.GetGameObject().GetComponent<ServedButton>();
            script.text = &b.AddText(button.GetGameObject(), "Text", UiRect::Stretch(), "");
            script.canvas = &b.AddCanvasGroup(button.GetGameObject(), 0);
            // The scripts share one id and are told apart by binding order, which `buttons`
            // repeats, so index i means the same slot here and in the tests.
            b.Bind("LanguagePanel/Buttons", script);
            buttons.push_back(&script);
          }
        },
        [this](engine::di::Container& c) {
          c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
          c.Bind<::Localization::IAvailableGameLanguagesService>().FromInstance(
              std::make_shared<::Localization::test_kit::GameLanguages>());
          // No test sends a value through `loaded`, so the names the panel shows do not depend on
          // that signal arriving.
          c.Bind<Common::IObservable<::Localization::LocalizationInitializedInfo>>().FromInstance(loaded);
          c.Bind<PopupController>().FromInstance(popups);
          c.Bind<::Transitions::IWantToBackStream>().FromInstance(back);
          c.Bind<::Transitions::ICurrentMenuStateStream>().FromInstance(menus);
          // The panel's animations run on the bed's own tween manager, so they advance with
          // RunFrames and not with real time.
          c.Bind<engine::tween::TweenManager>().FromInstance(bed.SharedTweens());
          c.Install<LanguagesInstaller>();
          container = &c;
        });
    // Subscribed before any click, so no change goes unrecorded; a test can then take an empty
    // `changed` as proof that none was sent.
    Keep(container->Resolve<::Localization::IWantToChangeLocalizationStream>()->Subscribe(
        [this](const std::string& lang) { changed.push_back(lang); }));
    // Listens to every bound source of popup requests, so a request is recorded whichever of them
    // sends it.
    for (const auto& requests : container->ResolveAll<Popups::Streams::IFeaturePopupRequests>()) {
      Keep(requests->Subscribe([this](const ::Popups::WantToShowPopup<PopupType>& r) { shown.push_back(r.CustomInfo); }));
    }
    panel = container->Resolve<ILanguagePanelController>();
    bed.RunFrames(1);
  }
  void Keep(engine::rx::Disposable d) { subscriptions.push_back(std::move(d)); }
  // Calls the button's handler directly, with no hit test. A click on the interceptor therefore
  // arrives even when it does not block raycasts, which is why the tests check that flag
  // separately.
  static void Click(engine::scene::Button& button) {
    engine::scene::PointerEventData data;
    button.OnPointerClick(data);
  }
  void Open() {
    Click(*languageButton);
    bed.RunFrames(60);  // 0.3 s for the panel, then each button's own 0.3 s
  }
  TransitionState State() const { return panel->TransitionState().Value(); }
  // The index is a slot, not a language. With en_US current the slots hold fr_FR, de_DE and it_IT,
  // so Choose(1) taps German.
  void Choose(int i) { Click(*buttons[i]->button->Button.Get()); }
  // Plays the end of the confirmation popup as two states, Closing and then Closed, both carrying
  // the reason. The other fields are kept from the current state, and no earlier Opening is
  // needed.
  void PopupClosed(PopupClosingReason reason) {
    auto s = popups->state.Value();
    s.CustomInfo = PopupType::ConfirmChangeLanguage;
    s.ClosingReason = reason;
    s.TransitionState = PopupTransitionState::Closing;
    popups->state.SetValue(s);
    s.TransitionState = PopupTransitionState::Closed;
    popups->state.SetValue(s);
  }

  engine::testing::TestBed bed;
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(),
      std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>()));
  std::shared_ptr<Stream<::Localization::LocalizationInitializedInfo>> loaded =
      std::make_shared<Stream<::Localization::LocalizationInitializedInfo>>();
  std::shared_ptr<Startup::testkit::PopupStates<PopupType>> popups =
      std::make_shared<Startup::testkit::PopupStates<PopupType>>();
  std::shared_ptr<BackKey> back = std::make_shared<BackKey>();
  std::shared_ptr<PanelMenuStates> menus = std::make_shared<PanelMenuStates>();
  engine::di::Container* container = nullptr;
  std::shared_ptr<ILanguagePanelController> panel;
  std::vector<LanguagePanelButtonScript*> buttons;
  engine::scene::Button* languageButton = nullptr;
  engine::scene::Button* interceptor = nullptr;
  engine::scene::CanvasGroup* interceptorGroup = nullptr;
  engine::scene::Button* mainButton = nullptr;
  std::vector<std::string> changed;
  std::vector<PopupType> shown;
  // Declared last and so destroyed first: the subscriptions go while the lists their callbacks
  // write to still exist.
  std::vector<engine::rx::Disposable> subscriptions;
};


// Gives one entry per slot, with a marker for an inactive one, so a comparison checks the order
// and the number of visible buttons at once.
std::vector<std::string> Labels(const PanelBed& s) {
  std::vector<std::string> labels;
  for (const auto* button : s.buttons) {
    labels.push_back(button->GetGameObject().ActiveSelf() ? button->Text()->GetText() : "(inactive)");
  }
  return labels;
}

TEST(LanguagesPanel, ListsTheOtherLanguagesInTheGamesOrderNamedInTheCurrentOne) {
  PanelBed s("fr_FR");
  s.Open();
  EXPECT_EQ(Labels(s), (std::vector<std::string>{"Anglais", "Allemand", "Italien", "(inactive)"}));
  EXPECT_EQ(s.container->Resolve<engine::scene::Text>("PauseMenu/LanguageButton/Text")->GetText(), "Français");
  EXPECT_EQ(s.State(), TransitionState::Opened);
  // Three listed languages at 100 each give 300; the unused fourth slot must not add to the
  // height.
  EXPECT_FLOAT_EQ(s.container->Resolve<engine::scene::RectTransform>("LanguagePanel/Container")->SizeDelta().y, 300);
  EXPECT_FLOAT_EQ(s.container->Resolve<engine::scene::RectTransform>("LanguagePanel/Background")->SizeDelta().y,
                  300 + LanguagesPanelController::BackgroundBonusSize);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(s.buttons[i]->Canvas()->Alpha(), 1) << i;
    EXPECT_FLOAT_EQ(s.buttons[i]->RectTransform()->AnchoredPosition().y, -100.0f * i) << "back at rest";
  }
}

TEST(LanguagesPanel, OpensOnlyFromTheLanguageButtonAndRunsItsOpeningToTheEnd) {
  PanelBed s("en_US");
  EXPECT_EQ(s.State(), TransitionState::Closed);
  PanelBed::Click(*s.languageButton);
  // The state changes within the click itself, before any frame has run.
  EXPECT_EQ(s.State(), TransitionState::Opening);
  EXPECT_TRUE(s.interceptorGroup->BlocksRaycasts());
  // Few enough frames to leave the opening unfinished, so the taps below land in the middle of it.
  s.bed.RunFrames(6);
  // None of the ways out counts while it opens.
  s.back->presses.OnNext({});
  PanelBed::Click(*s.interceptor);
  s.Choose(0);
  EXPECT_EQ(s.State(), TransitionState::Opening);
  EXPECT_TRUE(s.shown.empty());
  s.bed.RunFrames(60);
  EXPECT_EQ(s.State(), TransitionState::Opened);
}

struct CloseCase {
  const char* name;
  std::function<void(PanelBed&)> act;
};

// Each way out runs on a fresh, fully opened panel. Closing has to start at once, and after it
// ends the panel must be transparent and the interceptor must let taps through again.
TEST(LanguagesPanel, EveryWayOutClosesAnOpenPanel) {
  const CloseCase cases[] = {
      {"back key", [](PanelBed& s) { s.back->presses.OnNext({}); }},
      {"a tap outside", [](PanelBed& s) { PanelBed::Click(*s.interceptor); }},
      {"the panel's own button", [](PanelBed& s) { PanelBed::Click(*s.mainButton); }},
      {"leaving the options menu",
       [](PanelBed& s) {
         // The menu is still Closing here, so the panel has to start closing along with it, not
         // after it is gone.
         s.menus->states.OnNext({::Transitions::MenuType::OptionMenu, ::Transitions::MenuType::SplashMenu,
                                 ::Transitions::TransitionState::Closing});
       }},
  };
  for (const CloseCase& c : cases) {
    PanelBed s("en_US");
    s.Open();
    c.act(s);
    EXPECT_EQ(s.State(), TransitionState::Closing) << c.name;
    s.bed.RunFrames(30);
    EXPECT_EQ(s.State(), TransitionState::Closed) << c.name;
    EXPECT_FALSE(s.interceptorGroup->BlocksRaycasts()) << c.name;
    EXPECT_FLOAT_EQ(s.container->Resolve<engine::scene::CanvasGroup>("LanguagePanel/Root")->Alpha(), 0) << c.name;
  }
}

TEST(LanguagesPanel, LeavingTheOptionsUnderAPopupDoesNotClose) {
  PanelBed s("en_US");
  s.Open();
  // The popup is set before the menu state is sent. That state alone closes the panel in the test
  // above, so the open popup is what makes the difference.
  s.popups->Set(PopupType::HelpPopup, PopupTransitionState::Opened);
  s.menus->states.OnNext({::Transitions::MenuType::OptionMenu, ::Transitions::MenuType::SplashMenu,
                          ::Transitions::TransitionState::Closing});
  EXPECT_EQ(s.State(), TransitionState::Opened);
}

// Reopens the panel six frames into its closing. A finished closing switches the interceptor off,
// so if the interrupted one still ran its ending, the reopened panel would lose the tap outside.
TEST(LanguagesPanel, AnOpeningThatInterruptsAClosingKeepsTheTapOutsideWorking) {
  PanelBed s("en_US");
  s.Open();
  s.back->presses.OnNext({});
  s.bed.RunFrames(6);
  PanelBed::Click(*s.languageButton);
  s.bed.RunFrames(60);
  EXPECT_EQ(s.State(), TransitionState::Opened);
  EXPECT_TRUE(s.interceptorGroup->BlocksRaycasts());
  EXPECT_TRUE(s.interceptorGroup->Interactable());
  PanelBed::Click(*s.interceptor);
  EXPECT_EQ(s.State(), TransitionState::Closing);
}

TEST(LanguagesPanel, ATapAsksForTheConfirmationEveryTimeAndOnlyWhenNoPopupShows) {
  PanelBed s("en_US");
  s.Open();
  // The same language is tapped twice on purpose: a repeated choice must send a second request and
  // not be dropped as a duplicate.
  s.Choose(1);
  s.Choose(1);
  EXPECT_EQ(s.shown, (std::vector<PopupType>{PopupType::ConfirmChangeLanguage, PopupType::ConfirmChangeLanguage}));
  s.popups->Set(PopupType::ConfirmChangeLanguage, PopupTransitionState::Opening);
  EXPECT_EQ(s.container->Resolve<Popups::IChosenLanguage>()->GetLanguage(), "de_DE") << "the language the confirmation names";
  // A tap on Italian while the popup shows must neither send a request nor replace the stored
  // choice, so the language stays de_DE.
  s.Choose(2);
  EXPECT_EQ(s.shown.size(), 2u) << "a popup shows";
  EXPECT_EQ(*s.container->Resolve<IWantToOpenConfirmationLanguagePopupStream>()->GetLanguage(), "de_DE");
  EXPECT_TRUE(s.changed.empty()) << "nothing changes before the answer";
}

struct AnswerCase {
  const char* name;
  PopupClosingReason reason;
  std::vector<std::string> changed;
};

// No popup state is set between the two taps, so both count and the later one, it_IT, wins.
// PopupClosed reports Accept in two states, yet the list must hold exactly one change.
TEST(LanguagesPanel, OnlyAnAcceptedConfirmationChangesTheLanguageToTheLastTapped) {
  const AnswerCase cases[] = {
      {"accept", PopupClosingReason::Accept, {"it_IT"}},
      {"decline", PopupClosingReason::Decline, {}},
      {"back key", PopupClosingReason::Back, {}},
  };
  for (const AnswerCase& c : cases) {
    PanelBed s("en_US");
    s.Open();
    s.Choose(1);
    s.Choose(2);
    s.PopupClosed(c.reason);
    EXPECT_EQ(s.changed, c.changed) << c.name;
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Localization
