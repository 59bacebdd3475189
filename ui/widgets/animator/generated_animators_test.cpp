/*
 * Checks the generated receivers, dispatchers and state behaviours against fixed expectations.
 * Parameter ids are compared with a table and with the hash of their names. A small hand-built
 * ShowHide controller then carries triggers from the receiver through the animator to the
 * dispatcher's subjects, which append to a log. The final test bypasses the animator's update and
 * calls the behaviours directly, to see which callbacks reach a subject.
 */
#include "ui/widgets/animator/generated_animators.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/crc32.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "foundations/result/argument_errors.h"

namespace Kiv {
namespace {

using engine::scene::Animator;
using engine::scene::AnimatorController;
using engine::scene::SceneBuilder;
namespace GPM = GeneratedParameterManipulation;
namespace GED = GeneratedEventDispatcher;

// One row of the expected table, matched by position with the generated parameter list.
struct ExpectedId {
  const char* controller;
  const char* name;
  // The CRC read as a signed number, so values from 2^31 up appear negative: -1841531329 for
  // "Show" is 2453435967 unsigned.
  int32_t id;
};

// The ids the engine's animator derives from the names, for every parameter
// of every controller, in receiver order.
const ExpectedId kExpectedIds[] = {
    {"ShowHide", "Hide", 78341141},
    {"ShowHide", "Show", -1841531329},
    {"ShowHide", "HideInstant", -281298492},
    {"ShowHide", "ShowInstant", 837106174},
    {"ShowHideLeftRight", "HideLeftToRight", -8416806},
    {"ShowHideLeftRight", "ShowLeftToRight", -15956515},
    {"ShowHideLeftRight", "HideInstant", -281298492},
    {"ShowHideLeftRight", "ShowInstant", 837106174},
    {"ShowHideLeftRight", "ShowRightToLeft", -679104880},
    {"ShowHideLeftRight", "HideRightToLeft", -671696233},
    {"ShowHideLeftRight", "ShowFadeIn", 2058112051},
    {"ShowHideLeftRight", "HideFadeOut", 1235591392},
    {"ButtonFeedback", "pressed", 458537082},
    {"ButtonFeedback", "normal", 562391268},
    {"TwoStatesButtonFeedback", "pressed", 458537082},
    {"TwoStatesButtonFeedback", "enable", -207566798},
    {"TwoStatesButtonFeedback", "disable", 1329941841},
    {"TwoStatesButtonFeedback", "instantEnable", 209946563},
    {"TwoStatesButtonFeedback", "instantDisable", -2063553388},
    {"CommonButton", "Click", 2067262756},
    {"LevelListItem", "RequiredCompletedLevelUnlock", 1896500964},
    {"LevelListItem", "RewardedAdUnlock", -700113706},
    {"LevelListItem", "Complete", -1156468107},
    {"LevelListItem", "CategoryUnlock", -1037603116},
    {"LevelListItem", "CompletedInstant", -1861879519},
    {"LevelListItem", "RequiredCompletedLevelLockedInstant", 45979574},
    {"LevelListItem", "CategoryLockedInstant", -1679540973},
    {"LevelListItem", "RewardedAdLockedInstant", 1981309973},
    {"LevelListItem", "FeedbackPressed", -1739363147},
    {"LevelListItem", "FeedbackNormal", -170630925},
    {"LevelListItem", "UnlockedInstant", 488757104},
    {"ListLevelMenu", "CompleteCategory", 66933457},
    {"ListLevelMenu", "VisibleInstant", 1414953870},
    {"CategoryListItem", "TransformInHeader", 2099220995},
    {"CategoryListItem", "InstantIdle", -1498978180},
    {"CategoryListItem", "InstantHeader", 573549765},
    {"CategoryListItem", "Disappear", -1427642350},
    {"CategoryListItem", "Appear", 1809480452},
    {"ShopListItem", "Purchase", -1738427539},
    {"ShopListItem", "NotPurchasedInstant", -56525538},
    {"ShopListItem", "PurchasedInstant", 359628830},
    {"ShopListItem", "Pressed", -722894362},
    {"ShopListItem", "Normal", 640249298},
    {"MissionPopupItemController", "Complete", -1156468107},
    {"MissionPopupItemController", "CompleteInstant", -1081326486},
    {"MissionPopupItemController", "InProgressInstant", 977116836},
};

TEST(GeneratedParameters, EveryParameterHasTheSignedCrc32OfItsName) {
  const auto generated = GPM::GeneratedParameters();
  // Has to stop the test on a mismatch, because the loop indexes both lists with the same counter.
  ASSERT_EQ(generated.size(), std::size(kExpectedIds)) << "a parameter is missing from or extra in the table";
  for (size_t i = 0; i < generated.size(); ++i) {
    const auto& want = kExpectedIds[i];
    SCOPED_TRACE(std::string(want.controller) + "." + want.name);
    EXPECT_EQ(generated[i].controller, want.controller);
    EXPECT_EQ(generated[i].name, want.name);
    EXPECT_EQ(generated[i].id, want.id);
    // The literal above pins the value itself; this line ties it to the hash function used at run
    // time, so a change to either side shows up.
    EXPECT_EQ(generated[i].id, engine::core::Crc32Id(want.name));
  }
  // The receivers' constants are those ids, usable where a constant is needed.
  static_assert(GPM::ShowHideAC::ShowHideACReceiver::HideId == 78341141);
  // An id depends on the name alone and not on the controller, so two controllers with a "pressed"
  // parameter share 458537082.
  static_assert(GPM::ButtonFeedbackAC::ButtonFeedbackACReceiver::pressedId ==
                GPM::TwoStatesButtonFeedbackAC::TwoStatesButtonFeedbackACReceiver::pressedId);
}

/// A scene object with an animator playing a small controller that uses the
/// generated behaviours, with or without its dispatcher.
class GeneratedClassesTest : public ::testing::Test {
 protected:
  // Runs no frame, so a test can subscribe between Build and the first update and still hear the
  // default state being entered.
  void Build(std::shared_ptr<const AnimatorController> controller, bool withDispatcher = true) {
    bed.Load([&](SceneBuilder& b) {
      auto& object = b.Object("Animated");
      animator = &object.AddComponent<Animator>();
      // Moves out of the captured argument, so the callback is good for one run only.
      animator->SetRuntimeAnimatorController(std::move(controller));
      if (withDispatcher) dispatcher = &object.AddComponent<GED::ShowHideAC::ShowHideACDispatcher>();
      receiver = &object.AddComponent<GPM::ShowHideAC::ShowHideACReceiver>(*animator);
    });
  }
  /// ShowHide's graph in small: HiddenStart -Show-> Show -(end)-> Shown -Hide-> Hide -(end)-> Hidden.
  static std::shared_ptr<AnimatorController> ShowHide(GED::StateBehaviourFlags hiddenFlags = {}) {
    auto c = std::make_shared<AnimatorController>("ShowHide");
    // Declares the four triggers of the receiver, though only Show and Hide drive a transition in
    // this reduced graph.
    for (const char* p : {"Hide", "Show", "HideInstant", "ShowInstant"}) c->AddTrigger(p);
    auto& layer = c->AddLayer("Base Layer");
    auto attach = [](engine::scene::AnimatorState& state, GED::StateBehaviourFlags flags = {}) {
      // The table is searched by the layer's identifier form, "BaseLayer", while the layer itself
      // is named "Base Layer".
      auto* entry = GED::FindGeneratedStateBehaviour("ShowHide", "BaseLayer", state.name);
      ASSERT_NE(entry, nullptr) << state.name;
      auto make = entry->make;
      // The state stores a factory and not a finished behaviour; the flags are captured by value
      // because the closure outlives this call.
      state.behaviours.push_back([make, flags] { return make(flags); });
    };
    auto& start = layer.AddState("HiddenStart", 0);
    start.AddTransition("Show").When("Show");
    attach(start);
    auto& show = layer.AddState("Show", 0.1f);
    // Leaves at the end of the state's 0.1 s with no trigger involved.
    show.AddTransition("Shown").ExitTime(1);
    attach(show);
    auto& shown = layer.AddState("Shown", 0);
    shown.AddTransition("Hide").When("Hide");
    attach(shown);
    auto& hide = layer.AddState("Hide", 0.1f);
    hide.AddTransition("Hidden").ExitTime(1);
    attach(hide);
    auto& hidden = layer.AddState("Hidden", 0);
    hidden.AddTransition("Show").When("Show");
    // Only Hidden takes the caller's flags. The other states keep the defaults, so a test can
    // silence one state and compare it with the rest.
    attach(hidden, hiddenFlags);
    return c;
  }
  void Record(engine::rx::Subject<engine::rx::Unit>& subject, std::string label) {
    // Records the label without a frame number, so whole logs can be compared for equality.
    subscriptions.push_back(subject.Subscribe([this, label](const engine::rx::Unit&) { log.push_back(label); }));
  }

  engine::testing::TestBed bed;
  Animator* animator = nullptr;
  GED::ShowHideAC::ShowHideACDispatcher* dispatcher = nullptr;
  GPM::ShowHideAC::ShowHideACReceiver* receiver = nullptr;
  std::vector<std::string> log;
  // Destroyed before the log that the callbacks append to, being declared after it.
  std::vector<engine::rx::Disposable> subscriptions;
};

TEST_F(GeneratedClassesTest, ReceiverSetsReadsAndResetsTriggersById) {
  Build(ShowHide());
  bed.RunFrames(1);
  // HiddenStart has no transition on Hide, so nothing would consume this trigger; it stays set
  // until the explicit reset.
  receiver->HideSet();
  EXPECT_TRUE(receiver->HideGet());
  // Reading by the literal id shows that the receiver and the animator address the same parameter.
  EXPECT_TRUE(animator->GetBool(78341141));
  EXPECT_FALSE(receiver->ShowGet());
  receiver->HideReset();
  EXPECT_FALSE(receiver->HideGet());

  receiver->ShowSet();
  bed.RunFrames(1);
  EXPECT_FALSE(receiver->ShowGet()) << "the controller's transition consumes the trigger";
}

TEST_F(GeneratedClassesTest, ReceiverWithoutAnimatorIsANullReference) {
  // Built without an animator, so its reference is empty and the operation throws before it can
  // touch one.
  GPM::ShowHideAC::ShowHideACReceiver lone;
  EXPECT_THROW(lone.HideSet(), Brovik::Common::NullReferenceException);
}

TEST_F(GeneratedClassesTest, StatesEmitOnlyTheirWatchedEntriesInTheAnimatorsUpdate) {
  Build(ShowHide());
  Record(dispatcher->BaseLayerHiddenStartEnterSubject, "HiddenStart");
  Record(dispatcher->BaseLayerShownEnterSubject, "Shown");
  Record(dispatcher->BaseLayerHiddenEnterSubject, "Hidden");
  // The subscriptions already exist, so entering the default state in this frame is heard.
  bed.RunFrames(1);
  EXPECT_EQ(log, std::vector<std::string>{"HiddenStart"});

  receiver->ShowSet();
  EXPECT_EQ(log.size(), 1u) << "nothing inside SetTrigger";
  // Half a second takes the graph from HiddenStart through the 0.1 s Show into Shown, where it
  // waits for Hide. Show is entered on the way and has a behaviour, but adds nothing to the log.
  bed.Advance(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"HiddenStart", "Shown"})) << "entering Show emits nothing";

  receiver->HideSet();
  bed.Advance(0.5);
  bed.RunFrames(3);  // Hidden is never left: it has no exit subject anyway
  EXPECT_EQ(log, (std::vector<std::string>{"HiddenStart", "Shown", "Hidden"}));
}

TEST_F(GeneratedClassesTest, SwitchingEnterOffSilencesThatStateOnly) {
  GED::StateBehaviourFlags silent;
  silent.enter = false;
  Build(ShowHide(silent));
  Record(dispatcher->BaseLayerShownEnterSubject, "Shown");
  Record(dispatcher->BaseLayerHiddenEnterSubject, "Hidden");
  bed.RunFrames(1);
  receiver->ShowSet();
  bed.Advance(0.5);
  receiver->HideSet();
  bed.Advance(0.5);
  EXPECT_EQ(log, std::vector<std::string>{"Shown"});
  // Proves that Hidden really was reached, so its absence from the log comes from the switched-off
  // flag and not from a transition that never happened.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).IsName("Hidden"), true);
}

TEST_F(GeneratedClassesTest, WithoutDispatcherTheCallbacksDoNothingAndADispatcherAddedLaterIsFound) {
  Build(ShowHide(), /*withDispatcher=*/false);
  bed.RunFrames(1);
  receiver->ShowSet();
  // HiddenStart, Show and Shown are all entered in this part of the test with no dispatcher on the
  // object, and their callbacks must simply pass.
  EXPECT_NO_THROW(bed.Advance(0.5));

  // Added after the controller was set and has been running, so the behaviours cannot depend on a
  // dispatcher found at set-up. The fixture's own `dispatcher` stays null here.
  auto& late = animator->GetGameObject().AddComponent<GED::ShowHideAC::ShowHideACDispatcher>();
  Record(late.BaseLayerHiddenEnterSubject, "Hidden");
  receiver->HideSet();
  bed.Advance(0.5);
  EXPECT_EQ(log, std::vector<std::string>{"Hidden"});
}

TEST(GeneratedStateBehaviours, OverrideExactlyTheWatchedCallbacks) {
  // CommonButton watches Clicked's exit only; MissionPopupItemController every callback.
  struct Case {
    const char* controller;
    const char* state;
    // What the asset would permit. A callback is heard only if its flag is on and the generated
    // behaviour also forwards it.
    GED::StateBehaviourFlags flags;
    std::vector<std::string> expected;
  };
  // With all five switches on, whatever stays silent is a callback the generated behaviour does
  // not forward: "Clicked" yields only "Exit", and "Idle" yields nothing.
  GED::StateBehaviourFlags all{true, true, true, true, true};
  const Case cases[] = {
      {"CommonButton", "Clicked", all, {"Exit"}},
      {"CommonButton", "Idle", all, {}},
      {"MissionPopupItemController", "Completed", all, {"Enter", "Update", "Exit", "Move", "IK"}},
      {"MissionPopupItemController", "Completed", {}, {"Enter", "Exit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.controller) + "." + c.state);
    engine::testing::TestBed bed;
    // Declared before `subs`, so the subscriptions that write to it are released first.
    std::vector<std::string> heard;
    std::vector<engine::rx::Disposable> subs;
    Animator* animator = nullptr;
    bed.Load([&](SceneBuilder& b) {
      auto& object = b.Object("A");
      animator = &object.AddComponent<Animator>();
      // Each case needs the dispatcher type of its own controller, since the behaviour under test
      // reports to that type. Wrapping in a string compares the text and not the pointers.
      if (std::string(c.controller) == "CommonButton") {
        auto& d = object.AddComponent<GED::CommonButtonAC::CommonButtonACDispatcher>();
        subs.push_back(d.BaseLayerClickedExitSubject.Subscribe([&](auto&) { heard.push_back("Exit"); }));
      } else {
        auto& d = object.AddComponent<GED::MissionPopupItemControllerAC::MissionPopupItemControllerACDispatcher>();
        subs.push_back(d.BaseLayerCompletedEnterSubject.Subscribe([&](auto&) { heard.push_back("Enter"); }));
        subs.push_back(d.BaseLayerCompletedUpdateSubject.Subscribe([&](auto&) { heard.push_back("Update"); }));
        subs.push_back(d.BaseLayerCompletedExitSubject.Subscribe([&](auto&) { heard.push_back("Exit"); }));
        subs.push_back(d.BaseLayerCompletedMoveSubject.Subscribe([&](auto&) { heard.push_back("Move"); }));
        subs.push_back(d.BaseLayerCompletedIKSubject.Subscribe([&](auto&) { heard.push_back("IK"); }));
      }
    });
    auto* entry = GED::FindGeneratedStateBehaviour(c.controller, "BaseLayer", c.state);
    ASSERT_NE(entry, nullptr);
    // The empty braces of the last case become the default flags, enter and exit only, so the same
    // state that gave five entries now gives two.
    auto behaviour = entry->make(c.flags);
    engine::scene::AnimatorStateInfo info;
    // Called by hand on an animator without a controller, so each callback runs exactly once. The
    // expected lists follow this calling order, with Exit before Move and IK, which is not the
    // order of a playing state.
    behaviour->OnStateEnter(*animator, info, 0);
    behaviour->OnStateUpdate(*animator, info, 0);
    behaviour->OnStateExit(*animator, info, 0);
    behaviour->OnStateMove(*animator, info, 0);
    behaviour->OnStateIK(*animator, info, 0);
    EXPECT_EQ(heard, c.expected);
  }
  // An unknown state gives a null pointer and no exception, which is why callers check the entry
  // before using its `make`.
  EXPECT_EQ(GED::FindGeneratedStateBehaviour("ShowHide", "BaseLayer", "Nowhere"), nullptr);
}

}  // namespace
}  // namespace Kiv
