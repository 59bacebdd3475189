/*
 * Loads the packaged animator controllers through the real manifests and plays them on a scene
 * object inside a test bed. Triggers go in through the generated receiver, frames or seconds are
 * run, and the results come out as the current state's name, the canvas group's alpha and the
 * entries that dispatcher subjects add to a log. The fixture holds this shared state, so a test
 * calls Build first and subscribes afterwards. The last two tests need no scene: one damages a
 * small JSON document in a single place per case and looks for the fault in the error text, the
 * other asks for an unknown key.
 */
#include "ui/widgets/animator/animator_asset.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/io/json_parse.h"
#include "engine/scene/canvas.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "ui/widgets/animator/generated_animators.h"

namespace Kiv::AnimatorTools {
namespace {

using engine::scene::Animator;
using engine::scene::AnimatorController;
namespace GPM = GeneratedParameterManipulation;
namespace GED = GeneratedEventDispatcher;

/// The packaged controllers, loaded through the game's manifests.
class AnimatorAssetsTest : public ::testing::Test {
 protected:
  // Returns null after a recorded failure, because gtest's ASSERT macros cannot be used in a
  // function that returns a value; callers assert on the pointer. The loader dies here, while the
  // controller lives on through its shared pointer.
  std::shared_ptr<const AnimatorController> Load(std::string_view key) {
    auto loader = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
    EXPECT_TRUE(loader.Ok()) << loader.Error().message;
    auto result = LoadAnimatorControllerNow(*loader.Value(), key);
    EXPECT_TRUE(result.IsOk()) << (result.IsOk() ? "" : result.UnsafeGetErr());
    return result.IsOk() ? result.UnsafeUnwrap() : nullptr;
  }
  /// An object with a canvas group, the animator playing `key`, and `Extra` components.
  template <class Receiver, class Dispatcher>
  void Build(std::string_view key) {
    auto controller = Load(key);
    ASSERT_NE(controller, nullptr);
    bed.Load([&](engine::scene::SceneBuilder& b) {
      auto& object = b.Object("Animated");
      // The show and hide clips animate this group's alpha, which is how the ShowHide test sees
      // that curves are applied and not just states changed.
      group = &object.AddComponent<engine::scene::CanvasGroup>();
      animator = &object.AddComponent<Animator>();
      animator->SetRuntimeAnimatorController(controller);
      // The receiver is handed its animator. The dispatcher is handed nothing: the state
      // behaviours find it on the animator's object, so both must sit on the same one.
      receiver = &object.AddComponent<Receiver>(*animator);
      dispatcher = &object.AddComponent<Dispatcher>();
    });
    // This frame brings the animator into its default state. Subscriptions made after Build
    // therefore miss that first entry, which is why the button feedback test counts three entries
    // and not four.
    bed.RunFrames(1);
  }
  std::string State() const {
    // The name is a pointer that may be null; an empty string then stands for no state, so a
    // comparison fails with a readable message.
    const auto info = animator->GetCurrentAnimatorStateInfo(0);
    return info.name ? *info.name : "";
  }
  void Record(engine::rx::Subject<engine::rx::Unit>& subject, std::string label) {
    subscriptions.push_back(subject.Subscribe([this, label](const engine::rx::Unit&) {
      // The frame number follows the label, as in "Shown@12", so tests compare only the prefix up
      // to and including the "@".
      log.push_back(label + "@" + std::to_string(bed.Clocks().FrameCount()));
    }));
  }

  engine::testing::TestBed bed;
  engine::scene::CanvasGroup* group = nullptr;
  Animator* animator = nullptr;
  // Kept as base pointers because only Build knows the concrete types; a test casts them back to
  // exactly the types it gave to Build.
  engine::scene::Behaviour* receiver = nullptr;
  engine::scene::Behaviour* dispatcher = nullptr;
  std::vector<std::string> log;
  // Declared last and so destroyed first: the callbacks write to the log through the fixture, and
  // must be gone before the log is.
  std::vector<engine::rx::Disposable> subscriptions;
};

TEST_F(AnimatorAssetsTest, EveryPackagedControllerHasItsStatesAndClipLengths) {
  const std::map<std::string_view, std::map<std::string, float>> expected = {
      {ShowHideAsset, {{"HiddenStart", 0}, {"Show", 0.25f}, {"Shown", 0}, {"Hide", 0.2f}, {"Hidden", 0}}},
      {ButtonFeedbackAsset,
       {{"DummyFeedbackNormal", 0}, {"DummyFeedbackPressed", 0.15f}, {"DummyFeedbackPressedOver", 0.1f}}},
      {TwoStatesButtonFeedbackAsset,
       {{"DummyTwoStatesFeedbackEnabled", 0},
        {"DummyTwoStatesFeedbackPressed", 0.15f},
        {"DummyTwoStatesFeedbackPressedOver", 0.1f},
        {"DummyTwoStatesFeedbackDisabled", 0}}},
      {CommonButtonAsset, {{"Idle", 0}, {"Clicked", 0.2f}}},
  };
  for (const auto& [key, states] : expected) {
    SCOPED_TRACE(std::string(key));
    auto controller = Load(key);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Layers().size(), 1u);
    const auto& layer = controller->Layers()[0];
    EXPECT_EQ(layer.name, "Base Layer");
    // Equal counts together with the lookup of each name below mean that no state is missing and
    // none is extra, as long as names do not repeat.
    ASSERT_EQ(layer.states.size(), states.size());
    for (const auto& state : layer.states) {
      // Must stop the test on an unknown name, since the `at` on the next line would throw for it.
      ASSERT_TRUE(states.count(state.name)) << state.name;
      EXPECT_FLOAT_EQ(state.Length(), states.at(state.name)) << state.name;
      EXPECT_EQ(state.behaviours.size(), 1u) << state.name << " carries its generated behaviour";
    }
  }
}

TEST_F(AnimatorAssetsTest, ShowHideReachesShownAndHiddenInItsOwnUpdate) {
  Build<GPM::ShowHideAC::ShowHideACReceiver, GED::ShowHideAC::ShowHideACDispatcher>(ShowHideAsset);
  auto& r = static_cast<GPM::ShowHideAC::ShowHideACReceiver&>(*receiver);
  auto& d = static_cast<GED::ShowHideAC::ShowHideACDispatcher&>(*dispatcher);
  Record(d.BaseLayerShownEnterSubject, "Shown");
  Record(d.BaseLayerHiddenEnterSubject, "Hidden");
  EXPECT_EQ(State(), "HiddenStart");
  EXPECT_FLOAT_EQ(group->Alpha(), 0);

  r.ShowSet();
  EXPECT_EQ(State(), "HiddenStart") << "SetTrigger changes nothing by itself";
  bed.RunFrames(1);
  EXPECT_EQ(State(), "Show");
  // 0.2 s is short of the 0.25 s clip, so Shown must not have been entered yet; the next 0.1 s
  // brings the total to about 0.3 s and passes the end.
  bed.Advance(0.2);
  EXPECT_TRUE(log.empty()) << "the show clip lasts 0.25 s";
  bed.Advance(0.1);
  EXPECT_EQ(State(), "Shown");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);

  r.HideSet();
  // Long enough for the trigger to be taken and the 0.2 s hide clip to play out, after which
  // Hidden is entered without another trigger.
  bed.Advance(0.3);
  EXPECT_EQ(State(), "Hidden");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].substr(0, 7), "Hidden@");
  EXPECT_FLOAT_EQ(group->Alpha(), 0);

  // The instant trigger leads from Hidden to Shown within one frame; going through Show would need
  // its 0.25 s first.
  r.ShowInstantSet();
  bed.RunFrames(1);
  EXPECT_EQ(State(), "Shown");
}

TEST_F(AnimatorAssetsTest, ButtonFeedbackEntersPressedOverAfterThePressClip) {
  Build<GPM::ButtonFeedbackAC::ButtonFeedbackACReceiver, GED::ButtonFeedbackAC::ButtonFeedbackACDispatcher>(
      ButtonFeedbackAsset);
  auto& d = static_cast<GED::ButtonFeedbackAC::ButtonFeedbackACDispatcher&>(*dispatcher);
  Record(d.BaseLayerDummyFeedbackPressedEnterSubject, "Pressed");
  Record(d.BaseLayerDummyFeedbackPressedOverEnterSubject, "PressedOver");
  Record(d.BaseLayerDummyFeedbackNormalEnterSubject, "Normal");
  static_cast<GPM::ButtonFeedbackAC::ButtonFeedbackACReceiver&>(*receiver).pressedSet();
  // The press clip (0.15 s) and the pressed-over clip (0.1 s) take 0.25 s together, so half a
  // second also covers the return to the normal state. The log's order then proves the path taken.
  bed.Advance(0.5);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].substr(0, 8), "Pressed@");
  EXPECT_EQ(log[1].substr(0, 12), "PressedOver@");
  EXPECT_EQ(log[2].substr(0, 7), "Normal@");
  EXPECT_EQ(State(), "DummyFeedbackNormal");
}

TEST_F(AnimatorAssetsTest, TwoStatesButtonFeedbackDisablesEnablesAndPresses) {
  Build<GPM::TwoStatesButtonFeedbackAC::TwoStatesButtonFeedbackACReceiver,
        GED::TwoStatesButtonFeedbackAC::TwoStatesButtonFeedbackACDispatcher>(TwoStatesButtonFeedbackAsset);
  auto& r = static_cast<GPM::TwoStatesButtonFeedbackAC::TwoStatesButtonFeedbackACReceiver&>(*receiver);
  r.instantDisableSet();
  bed.RunFrames(1);
  EXPECT_EQ(State(), "DummyTwoStatesFeedbackDisabled");
  r.enableSet();
  // Enabling is given time to settle, because the press that follows has to start from the enabled
  // state.
  bed.Advance(0.3);
  EXPECT_EQ(State(), "DummyTwoStatesFeedbackEnabled");
  auto& d = static_cast<GED::TwoStatesButtonFeedbackAC::TwoStatesButtonFeedbackACDispatcher&>(*dispatcher);
  // Subscribed only now, so the single entry expected below belongs to the press alone.
  Record(d.BaseLayerDummyTwoStatesFeedbackPressedOverEnterSubject, "PressedOver");
  r.pressedSet();
  bed.Advance(0.5);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(AnimatorAssetsTest, CommonButtonReportsLeavingClickedNotEnteringIt) {
  Build<GPM::CommonButtonAC::CommonButtonACReceiver, GED::CommonButtonAC::CommonButtonACDispatcher>(
      CommonButtonAsset);
  auto& d = static_cast<GED::CommonButtonAC::CommonButtonACDispatcher&>(*dispatcher);
  Record(d.BaseLayerClickedExitSubject, "ClickedExit");
  static_cast<GPM::CommonButtonAC::CommonButtonACReceiver&>(*receiver).ClickSet();
  bed.RunFrames(1);
  EXPECT_EQ(State(), "Clicked");
  EXPECT_TRUE(log.empty());
  // Clicked lasts 0.2 s. Leaving it is what the subject reports, so the log is empty while the
  // state plays and has one entry once Idle is back.
  bed.Advance(0.25);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(log.size(), 1u);
}

TEST(AnimatorAsset, FaultsAreNamed) {
  const auto base = engine::io::ParseJson(R"({"name": "T", "parameters": [{"name": "Go"}],
      "layers": [{"name": "Base Layer", "states": [{"name": "A", "transitions": [{"to": "B", "when": ["Go"]}]},
                                                    {"name": "B", "length": 0.5}]}]})");
  // The untouched document has to load first; otherwise a case below could pass because of a fault
  // in the base and not the one it introduces.
  EXPECT_NO_THROW(ReadAnimatorController(base));
  struct Case {
    // A JSON pointer to the one value that the case replaces or adds.
    const char* pointer;
    nlohmann::json value;
    const char* expected;
  };
  // The last two cases probe the integer range: 4294967296 is 2^32, whose low 32 bits are all
  // zero, so a plain narrowing would quietly give a default of 0, and 1e10 is a floating-point
  // value beyond the 32-bit range.
  const Case cases[] = {
      {"/layers/0/states/0/transitions/0/to", "Nowhere", "Nowhere"},
      {"/layers/0/states/1/clip", engine::io::ParseJson(R"({"length": 1, "curves": [{"property": "Colour", "keys": [0,0,1,1]}]})"),
       "Colour"},
      {"/parameters/0/type", "vector", "vector"},
      {"/layers/0/states/0/transitions/0/when", nlohmann::json::array(), "neither exit time nor condition"},
      {"/layers/0/states/1/length", -1, "negative"},
      // integers are read checked, never cast
      {"/parameters/0", {{"name", "Go"}, {"type", "int"}, {"default", 1e10}}, "\"default\" must be an integer"},
      {"/parameters/0", {{"name", "Go"}, {"type", "int"}, {"default", 4294967296LL}}, "\"default\" must be an integer"},
  };
  for (const Case& c : cases) {
    auto asset = base;
    // Indexing with a pointer creates a missing member, which the "type" and "clip" cases rely on,
    // as the base has neither. Working on a copy keeps the cases independent.
    asset[nlohmann::json::json_pointer(c.pointer)] = c.value;
    try {
      ReadAnimatorController(asset);
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const AnimatorAssetError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
    }
  }
}

TEST(AnimatorAsset, AnUnknownKeyIsAnErrorResult) {
  engine::testing::TestBed bed;
  auto loader = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
  ASSERT_TRUE(loader.Ok());
  // A missing asset comes back as an error result and not as an exception, and its text must
  // contain the key asked for.
  auto result = LoadAnimatorControllerNow(*loader.Value(), "Animators/Nothing");
  ASSERT_FALSE(result.IsOk());
  EXPECT_NE(result.UnsafeGetErr().find("Animators/Nothing"), std::string::npos);
}

}  // namespace
}  // namespace Kiv::AnimatorTools
