#include "ui/widgets/touch/open_hyperlinks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/di/container.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"

namespace Common::UI {
namespace {

using engine::core::Vector2;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;

/// Records what it is asked to open and opens only what the real opener
/// would (http, https, mailto).
class RecordingOpener final : public Common::Web::IOpenUrlService {
 public:
  void OpenUrl(const std::string& url) override {
    asked.push_back(url);
    if (Common::Web::OpenUrlService::IsOpenable(url)) opened.push_back(url);
  }
  std::vector<std::string> asked, opened;
};

/// One label with three links: a key with an address, an id that is an
/// address itself, and a key whose text is no web address.
struct LinksBed {
  engine::testing::TestBed bed;
  engine::scene::testkit::InputSimulator input{bed};
  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(),
      std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>()));
  engine::scene::Text* text = nullptr;

  LinksBed() {
    localization->LoadFromString("en_US",
                                 "Key,en_US\nLink_Privacy,https://example.org/privacy\nLink_Local,file:///etc/passwd\n");
    bed.Log();
    bed.Load(
        [this](SceneBuilder& b) {
          auto& canvas = b.AddCanvas("Menu");
          text = &b.AddText(canvas.GetGameObject(), "Text", UiRect::At({0, 0}, {1000, 100}),
                            "<link=\"Link_Privacy\">Privacy</link> or <link=\"mailto:help@example.org\">mail</link> "
                            "or <link=\"Link_Local\">local</link>",
                            40, {engine::scene::HorizontalAlignment::Left, engine::scene::VerticalAlignment::Middle});
          text->SetRaycastTarget(true);  // the label itself takes the tap
          text->GetGameObject().AddComponent<OpenHyperlinks>();
        },
        [this](engine::di::Container& c) {
          c.Bind<Common::Web::IOpenUrlService>().FromInstance(opener);
          c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
        });
    bed.RunFrames(1);
  }
  /// The screen centre of the first glyph of link `index`, or of a glyph
  /// outside every link for -1.
  Vector2 GlyphOf(int index) const {
    for (const auto& glyph : text->Layout().glyphs) {
      if (glyph.link == index) {
        const auto world = text->GetTransform().TransformPoint({engine::core::Center(glyph.rect).x,
                                                                engine::core::Center(glyph.rect).y, 0});
        return {world.x, world.y};
      }
    }
    ADD_FAILURE() << "no glyph of link " << index;
    return {};
  }
};

TEST(OpenHyperlinks, OpensTheAddressBehindTheTappedLinkThroughTheOpener) {
  struct Case {
    int link;
    std::vector<std::string> asked, opened;
  };
  const Case cases[] = {
      {0, {"https://example.org/privacy"}, {"https://example.org/privacy"}},
      {1, {"mailto:help@example.org"}, {"mailto:help@example.org"}},  // no key: the id itself
      {2, {"file:///etc/passwd"}, {}},                                // handed over, refused there
      {-1, {}, {}},                                                    // beside every link
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.link);
    LinksBed s;
    s.input.Tap(s.GlyphOf(row.link));
    EXPECT_EQ(s.opener->asked, row.asked);
    EXPECT_EQ(s.opener->opened, row.opened);
  }
}

}  // namespace
}  // namespace Common::UI
