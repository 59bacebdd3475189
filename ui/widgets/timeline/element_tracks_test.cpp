/*
 * Plays clips through a director in a test bed, reads the transform or the text after chosen time
 * steps, and checks the number rule directly with and without a localisation manager. The counting
 * tests share a fixture that builds the track, the clip, the label and its configuration, and
 * binds a manager with en_US loaded so that grouping shows in the text.
 */
#include "ui/widgets/timeline/element_tracks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/clocks.h"
#include "engine/di/container.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"

namespace Animation::Runtime::Scripts::Timeline {
namespace {

using engine::core::Vector3;
using engine::scene::AnimationCurve;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;

// The manager runs on test doubles and a fake clock. The loaded table holds a single filler row,
// as the tests here look at numbers and read no key.
std::shared_ptr<::Localization::LocalizationManager> EnglishNumbers() {
  auto manager = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(),
      std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>()));
  manager->LoadFromString("en_US", "Key,en_US\nAny,any\n");
  return manager;
}

TEST(ElemTranslation, MovesTheMainTransformBetweenAnchorsThatMayMove) {
  engine::testing::TestBed bed;
  auto asset = std::make_shared<engine::scene::TimelineAsset>("Move");
  auto& track = asset->AddTrack<Tracks::ElemTranslationTrack>("Move");
  auto clip = std::make_shared<Assets::ElemTranslationAsset>();
  track.AddClip(0, 1, clip);
  Configs::ElemTranslationConfig* config = nullptr;
  engine::scene::PlayableDirector* director = nullptr;
  engine::scene::Transform *main = nullptr, *end = nullptr;
  bed.Load([&](SceneBuilder& b) {
    main = &b.Object("Main").GetTransform();
    auto& start = b.Object("Start").GetTransform();
    start.SetPosition({0, 10, 0});
    end = &b.Object("End").GetTransform();
    end->SetPosition({100, 50, 4});
    config = &b.Object("Config").AddComponent<Configs::ElemTranslationConfig>();
    config->Main = main;
    config->Start = &start;
    config->End = end;
    config->YCurve = AnimationCurve::Constant(0, 1, 0);  // stays on the start's height
    // The line from -1 to 3 passes 1 at u 0.5, so z has already reached the end anchor's 4 there
    // and is held at it afterwards.
    config->ZCurve = AnimationCurve::Linear(0, -1, 1, 3);  // clamped to 0..1
    director = &b.Object("Director").AddComponent<engine::scene::PlayableDirector>();
    director->SetPlayableAsset(asset);
    // The binding is what hands the configuration to the behaviour as playerData. The clip's own
    // three references are left empty, so without this line nothing would move.
    director->SetGenericBinding(track, config);
  });
  director->Play();
  bed.Advance(0.5);
  EXPECT_NEAR(main->Position().x, 50, 1e-3f);
  EXPECT_NEAR(main->Position().y, 10, 1e-3f);
  EXPECT_NEAR(main->Position().z, 4, 1e-3f) << "factor 1 at u 0.5, clamped from 1";
  // The next step brings the clip to 0.75 s, so x must be 0.75 of the new 200, which is 150, and
  // not 75 as with the old anchor.
  end->SetPosition({200, 50, 4});
  bed.Advance(0.25);
  EXPECT_NEAR(main->Position().x, 150, 1e-3f) << "the moved anchor is followed";
  // The configuration is read again each frame, so clearing the reference here reaches the
  // behaviour on the next one.
  config->Main = nullptr;
  const Vector3 before = main->Position();
  bed.Advance(0.1);
  EXPECT_EQ(main->Position(), before) << "nothing to move: nothing happens";
}

/// A counting clip of 1 s on a text, from the configuration read when the graph is built.
struct Counting {
  engine::testing::TestBed bed;
  std::shared_ptr<engine::scene::TimelineAsset> asset = std::make_shared<engine::scene::TimelineAsset>("Count");
  engine::scene::PlayableDirector* director = nullptr;
  Configs::ElementLerpingConfig* config = nullptr;
  engine::scene::Text* text = nullptr;

  // The start and end values are set while the scene loads, before a test calls Play, because the
  // clip copies them. The second callback binds the manager that the configuration asks for as an
  // optional dependency.
  Counting(float start, float end, bool withText = true) {
    auto& track = asset->AddTrack<Tracks::LerpingTrack>("Count");
    auto clip = std::make_shared<Assets::ElemLerpingAsset>();
    // This is the name of the exposed reference and must match the one given to SetReferenceValue
    // below. The label object has the same name, but the director resolves the reference to the
    // configuration.
    clip->config = {"Score"};
    track.AddClip(0, 1, clip);
    bed.Load(
        [&](SceneBuilder& b) {
          auto& canvas = b.AddCanvas("Popup");
          text = &b.AddText(canvas.GetGameObject(), "Score", UiRect::At({}, {400, 100}), "start");
          config = &text->GetGameObject().AddComponent<Configs::ElementLerpingConfig>();
          // Without this the configuration has no text, yet the fixture's own pointer still leads
          // to the label, so a test can check that it was left untouched.
          if (withText) config->text = text;
          config->StartValue = start;
          config->EndValue = end;
          director = &b.Object("Director").AddComponent<engine::scene::PlayableDirector>();
          director->SetPlayableAsset(asset);
          director->SetReferenceValue("Score", config);
        },
        [](engine::di::Container& c) { c.Bind<::Localization::ILocalizationManager>().FromInstance(EnglishNumbers()); });
  }
};

TEST(Lerping, CountsAlongTheCurveInThePlayersLanguage) {
  Counting s(0, 2000);
  s.director->Play();
  s.bed.Advance(0.5);
  EXPECT_EQ(s.text->GetText(), "1,000");
  s.config->EndValue = 10;  // too late: copied when the graph was built
  // 0.5 s and 0.6 s together run past the clip's end at 1 s, so the copied 2000 is shown in full.
  s.bed.Advance(0.6);
  EXPECT_EQ(s.text->GetText(), "2,000");
}

TEST(Lerping, AtTimeScaleOneHundredTheClipEndsOnTheEndValue) {
  Counting s(5, 1234.4f);
  s.bed.Clocks().SetTimeScale(100);
  s.director->Play();
  // A single frame at this scale has to carry the clip from its start to its end, so no frame in
  // between can have written a value. 1234.4 is then shown rounded and grouped.
  s.bed.RunFrames(1);
  EXPECT_EQ(s.text->GetText(), "1,234");
}

TEST(Lerping, EqualValuesAreWrittenOnceAndAMissingTextIsReportedEveryFrame) {
  {
    Counting s(7.5f, 7.5f);
    auto& log = s.bed.Log();
    s.director->Play();
    s.bed.RunFrames(1);
    EXPECT_EQ(s.text->GetText(), "8");
    // A foreign text makes a second write visible: if the clip wrote again, the label would go
    // back to 8.
    s.text->SetText("changed by the popup");
    s.bed.RunFrames(3);
    EXPECT_EQ(s.text->GetText(), "changed by the popup") << "written once";
    EXPECT_EQ(log.Entries().size(), 0u);
  }
  {
    Counting s(0, 100, /*withText=*/false);
    auto& log = s.bed.Log();
    s.director->Play();
    s.bed.RunFrames(3);
    const auto entries = log.Entries();
    // Three frames give three entries: the report is repeated and not held back after the first.
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& entry : entries) {
      EXPECT_EQ(entry.level, engine::core::LogLevel::Exception);
      EXPECT_EQ(entry.message, "Trying to lerp with missing text");
      EXPECT_NE(entry.exceptionType.find("MissingReferenceException"), std::string::npos) << entry.exceptionType;
    }
    EXPECT_EQ(s.text->GetText(), "start");
  }
}

TEST(CountedNumbers, RoundHalvesToEvenAndGroupInTheLanguage) {
  const auto english = EnglishNumbers();
  struct Case {
    float value;
    const char* localised;
    const char* plain;
  };
  // 2.5 and 3.5 show that halves go to the even neighbour and not always up. The last row rounds
  // to negative zero and must appear without a sign in both forms.
  const Case cases[] = {
      {2.5f, "2", "2"}, {3.5f, "4", "4"}, {-2.5f, "-2", "-2"}, {1234.4f, "1,234", "1234"}, {-0.4f, "0", "0"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(FormatCountedNumber(row.value, english.get()), row.localised);
    EXPECT_EQ(FormatCountedNumber(row.value, nullptr), row.plain);
  }
}

}  // namespace
}  // namespace Animation::Runtime::Scripts::Timeline
