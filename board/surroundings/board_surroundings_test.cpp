/*
 * Tests the two decision functions with tables of menu and popup states, then runs the
 * exit-timeline controller against a small scene. The fixture builds a timeline with one plain
 * track and a group of four language tracks, and the test itself sends the signal that the texts
 * are ready. What counts is which children of the group are left unmuted before and after that
 * signal. The footer and camera controllers are not run here, only the functions they decide with.
 */
#include "board/surroundings/board_surroundings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/timeline.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using ::Transitions::MenuState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;
using Popup = ::Popups::PopupState<GamePopup>;

// Each false row differs from a true one in a single field: the transition is still Opening, the
// destination is EndGameMenu, or the origin is EndGameMenu.
TEST(FooterReset, PlaysOnlyWhenALevelIsLeftForTheHomeScreenOrTheLeaderboard) {
  struct Case {
    MenuType previous, current;
    TransitionState state;
    bool wanted;
  };
  const Case cases[] = {
      {MenuType::InGameMenu, MenuType::SplashMenu, TransitionState::Done, true},
      {MenuType::InGameMenu, MenuType::LeaderboardMenu, TransitionState::Done, true},
      {MenuType::InGameMenu, MenuType::SplashMenu, TransitionState::Opening, false},
      {MenuType::InGameMenu, MenuType::EndGameMenu, TransitionState::Done, false},
      {MenuType::EndGameMenu, MenuType::SplashMenu, TransitionState::Done, false},
  };
  for (const auto& c : cases) {
    // The trace number is the current menu times ten plus the previous one. The transition state
    // is not part of it, so the first and third rows print the same number.
    SCOPED_TRACE(static_cast<int>(c.current) * 10 + static_cast<int>(c.previous));
    EXPECT_EQ(FooterResetWanted(MenuState{c.previous, c.current, c.state, false}), c.wanted);
  }
}

// The first two rows must be true without a popup. The three home rows share one menu state and
// differ only in the popup, so the popup alone explains their results.
TEST(BonusRackCamera, OnWithTheInGameEndAndDailyMenusAndOnTheHomeScreenOnlyUnderTheDailyReward) {
  const Popup none{};
  // This popup is Opened and the next one Opening, the two states that count as shown.
  const Popup dailyReward{PopupClosingReason::NotClosedByUser, PopupTransitionState::Opened, MenuType::SplashMenu,
                          GamePopup::DailyReward};
  const Popup other{PopupClosingReason::NotClosedByUser, PopupTransitionState::Opening, MenuType::SplashMenu,
                    GamePopup::BonusWords};
  struct Case {
    const char* name;
    MenuState menu;
    Popup popup;
    bool wanted;
  };
  const Case cases[] = {
      {"in game", {MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done, false}, none, true},
      {"end of level", {MenuType::InGameMenu, MenuType::EndGameMenu, TransitionState::Done, false}, none, true},
      {"home, no popup", {MenuType::InGameMenu, MenuType::SplashMenu, TransitionState::Done, false}, none, false},
      {"home, daily reward", {MenuType::InGameMenu, MenuType::SplashMenu, TransitionState::Done, false}, dailyReward, true},
      {"home, other popup", {MenuType::InGameMenu, MenuType::SplashMenu, TransitionState::Done, false}, other, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BonusRackCameraWanted(c.menu, c.popup), c.wanted);
  }
}

namespace board_surroundings_test {

// Passes each subscription on to a subject that the test fires by hand, which makes the moment of
// readiness part of the test.
struct LocalizationReady final : Common::IObservable<::Localization::LocalizationInitializedInfo> {
  engine::rx::Subject<::Localization::LocalizationInitializedInfo> subject;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Localization::LocalizationInitializedInfo> o) override {
    return subject.SubscribeObserver(std::move(o));
  }
};

/// The exit timeline: a plain track beside the group of the four languages.
struct ExitTimeline {
  // Members are initialised in the order they are declared, so the bed must stay above
  // localization, which takes its clocks.
  engine::testing::TestBed bed;
  // Must stay above signals and group: both are references to tracks that are added to this asset
  // while the members are initialised.
  std::shared_ptr<engine::scene::TimelineAsset> asset = std::make_shared<engine::scene::TimelineAsset>("ExitLevel");
  engine::scene::TrackAsset& signals = asset->AddTrack("Signals");
  engine::scene::GroupTrack& group = asset->AddTrack<engine::scene::GroupTrack>("LocalizationTracks");
  // Set while the scene loads. It points at a component of the scene and does not own it.
  EndGameExitPlayableExposer* exposer = nullptr;
  std::shared_ptr<LocalizationReady> ready = std::make_shared<LocalizationReady>();
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());

  ExitTimeline() {
    // The tracks are left unmuted, which the check for four playing tracks before the signal
    // relies on.
    for (const char* language : {"en_US", "fr_FR", "de_DE", "it_IT"}) group.AddChild(language);
    bed.Load([&](engine::scene::SceneBuilder& b) {
      auto& object = b.Object("ExitLevel");
      auto& director = object.AddComponent<engine::scene::PlayableDirector>();
      director.SetPlayableAsset(asset);
      exposer = &object.AddComponent<EndGameExitPlayableExposer>();
      exposer->exitGamePlayableDirector = &director;
    });
  }
  // Lists the names of the group's unmuted children in track order. The Signals track is outside
  // the group and is checked separately.
  std::vector<std::string> Playing() const {
    std::vector<std::string> names;
    for (const auto& child : group.ChildTracks()) {
      if (!child->Muted()) names.push_back(child->Name());
    }
    return names;
  }
};

TEST(EndGameExitPlayableController, OnceTheTextsAreReadyOnlyThePlayersLanguagePlays) {
  struct Case {
    const char* language;
    std::vector<std::string> playing;
  };
  const Case cases[] = {{"fr_FR", {"fr_FR"}}, {"it_IT", {"it_IT"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // A new fixture for each case, so that tracks muted by one language cannot affect the next.
    ExitTimeline t;
    // Loads a table with one key and a column for each language. The controller reads the chosen
    // language back through GetLanguage once the signal comes.
    t.localization->LoadFromString(c.language, "Key,en_US,fr_FR,de_DE,it_IT\nA,a,a,a,a\n");
    // The shared pointer has an empty owner because the exposer belongs to the scene, so releasing
    // the pointer must not delete it.
    EndGameExitPlayableController controller(t.ready, t.localization,
                                             std::shared_ptr<EndGameExitPlayableExposer>(std::shared_ptr<void>(), t.exposer));
    controller.Initialize();
    // Initialize only subscribes. The muting is done by the OnNext call below.
    EXPECT_EQ(t.Playing().size(), 4u) << "nothing changes before the texts are ready";
    t.ready->subject.OnNext({});
    EXPECT_EQ(t.Playing(), c.playing);
    EXPECT_FALSE(t.signals.Muted()) << "tracks outside the group are left alone";
    EXPECT_EQ(t.exposer->exitGamePlayableDirector->OutputCount(), 3) << "the graph was rebuilt: signals, one text, markers";
    controller.Dispose();
  }
}

TEST(EndGameExitPlayableController, ALanguageWithoutItsTrackMutesThemAll) {
  ExitTimeline t;
  EndGameExitPlayableController controller(t.ready, t.localization,
                                           std::shared_ptr<EndGameExitPlayableExposer>(std::shared_ptr<void>(), t.exposer));
  // Called directly, without Initialize or the signal. The name matches none of the four children,
  // so each of them is muted.
  controller.SetAnimation("pt_BR");
  EXPECT_TRUE(t.Playing().empty());
}

}  // namespace board_surroundings_test

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
