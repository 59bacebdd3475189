#include "meta/settings/contact_help_share.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/scene_builder.h"
#include "meta/settings/settings_test_kit.h"

namespace Lettora::Scripts::Runtime::Settings {
namespace {

using namespace test_kit;

/// The three actions, their options buttons and both version lines over a
/// table of `rows`; the text table loads when the test says.
struct ActionsBed {
  // The table is made first because the binding callback hands it to the container. Both callbacks
  // capture this and fill members, so the bed has to stay where it was built.
  explicit ActionsBed(const std::string& rows) {
    localization = Table(bed, "en_US", rows);
    bed.Load(
        [this](engine::scene::SceneBuilder& b) {
          auto& root = b.Object("Menus");
          contactButton = &AddMenuButton(b, root, "OptionsMenu/ContactButton");
          helpButton = &AddMenuButton(b, root, "OptionsMenu/FAQButton");
          shareButton = &AddMenuButton(b, root, "OptionsMenu/ShareButton");
          optionsVersion = &b.AddText(root, "OptionsVersion", engine::scene::UiRect::At({}, {10, 10}), "");
          burgerVersion = &b.AddText(root, "BurgerVersion", engine::scene::UiRect::At({}, {10, 10}), "");
          b.Bind("OptionsMenu/ApplicationVersionText", *optionsVersion);
          b.Bind("BurgerMenu/ApplicationVersionText", *burgerVersion);
        },
        [this](engine::di::Container& c) {
          BindAccount(c, bed.Preferences(), bed);
          c.Bind<LocalizationLoaded>().FromInstance(loaded);
          c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
          c.Bind<Common::Web::IOpenUrlService>().FromInstance(opener);
          c.Bind<SettingsLinks>().FromInstance(std::make_shared<SettingsLinks>(Links()));
          c.Bind<engine::sdk::IShareSheet>().FromInstance(sheet);
          c.Bind<engine::sdk::IPerformanceMonitoring>().To<engine::sdk::RecordingPerformanceMonitoring>().AsSingle();
          // The identifier is a fixed value so that the mail test can look for it in the body.
          auto device = std::make_shared<engine::sdk::DeviceIdentity>();
          device->deviceUniqueIdentifier = "0123abcd";
          c.Bind<engine::sdk::DeviceIdentity>().FromInstance(device);
          Common::BindingExtensions::BindController<ContactUsController>(c);
          Common::BindingExtensions::BindController<FAQController>(c);
          Common::BindingExtensions::BindController<NativeSharingController>(c);
          Common::BindingExtensions::BindController<ApplicationVersionUIController>(c);
          // Kept so that the interfaces can be resolved once Load has returned.
          container = &c;
        });
    contact = container->Resolve<IContactUsController>();
    help = container->Resolve<IFAQController>();
    share = container->Resolve<INativeSharingController>();
    // The account's id is read back instead of assumed, and the mail test builds its expected body
    // from it.
    uid = container->Resolve<User::IUserAccountAndPreferencesController>()->UserAccount().Value().UserId;
  }

  // Declared first and so destroyed last: the raw pointers below refer to objects of its scene and
  // container, and the shared pointers are released before it.
  engine::testing::TestBed bed;
  std::shared_ptr<PlatformTestKit::SignalSource<::Localization::LocalizationInitializedInfo>> loaded =
      std::make_shared<PlatformTestKit::SignalSource<::Localization::LocalizationInitializedInfo>>(false);
  std::shared_ptr<::Localization::LocalizationManager> localization;
  std::shared_ptr<Opener> opener = std::make_shared<Opener>();
  std::shared_ptr<engine::sdk::RecordingShareSheet> sheet = std::make_shared<engine::sdk::RecordingShareSheet>();
  engine::di::Container* container = nullptr;
  engine::scene::Button* contactButton = nullptr;
  engine::scene::Button* helpButton = nullptr;
  engine::scene::Button* shareButton = nullptr;
  engine::scene::Text* optionsVersion = nullptr;
  engine::scene::Text* burgerVersion = nullptr;
  std::shared_ptr<IContactUsController> contact;
  std::shared_ptr<IFAQController> help;
  std::shared_ptr<INativeSharingController> share;
  std::string uid;
};

// Rows are a key, a comma and a text. The share content is quoted because it contains both a comma
// and a line break, which would otherwise end the field or the row. The "+" in the subject is
// there to test escaping.
constexpr const char* kTable =
    "Options_ContactSupport,Contact support + help\n"
    "FAQUrl,https://help.example.test/en/\n"
    "ShareApplication_Subject,Play with me\n"
    "ShareApplication_Content,\"Try it, it's fun!\nhttps://go.example.test/s?a=1&b=2\"\n"
    "Options_GameVersion,Build {0}\n";

// Gives an empty string for an Ok result. Only std::logic_error and its subclasses are caught;
// another exception type leaves this function and fails the test, so the kind of error is checked
// along with its text.
std::string ErrorText(const ExceptionResult& result) {
  std::exception_ptr error;
  if (!result.TryGetErr(error)) return "";
  try {
    std::rethrow_exception(error);
  } catch (const std::logic_error& e) {
    return e.what();
  }
}

TEST(SettingsActions, NothingActsBeforeTheTextTableIsLoaded) {
  ActionsBed s(kTable);
  // All three calls are made while the list is built, before the first check.
  for (const ExceptionResult& result : {s.contact->SendContactEmail(), s.help->OpenFAQ(), s.share->ShareGame()}) {
    ASSERT_TRUE(result.IsErr());
    EXPECT_EQ(ErrorText(result), "Localization not initialized");
  }
  // A click returns no result to look at, so the recorders have to show that nothing happened.
  for (engine::scene::Button* button : {s.contactButton, s.helpButton, s.shareButton}) Click(*button);
  EXPECT_TRUE(s.opener->opened.empty());
  EXPECT_TRUE(s.sheet->Requests().empty());
  EXPECT_EQ(s.optionsVersion->GetText(), "");
}

TEST(SettingsActions, TheSupportMailCarriesTheEscapedSubjectAndTheIdentifiers) {
  ActionsBed s(kTable);
  s.loaded->Push();
  Click(*s.contactButton);
  ASSERT_EQ(s.opener->opened.size(), 1u);
  // Four escaped line breaks leave room for the player's message above the identifiers.
  // "uid%20%3A%20" is "uid : " escaped. The id is inserted as it is, so the comparison relies on
  // an id that needs no escaping.
  const std::string body = "%0A%0A%0A%0A-----------------------%0Auid%20%3A%20" + s.uid +
                           "%0AuserGameId%20%3A%200123abcd%0AprfId%20%3A%20recording-device%0Aplatform%20%3A%20Linux"
                           "%0Aversion%20%3A%202.3.4%0A-----------------------%0A";
  // The plus sign must arrive as "%2B", since some readers take a bare "+" in a query for a space.
  EXPECT_EQ(s.opener->opened[0],
            "mailto:help@example.test?subject=Contact%20support%20%2B%20help&body=" + body);
  EXPECT_TRUE(s.contact->SendContactEmail().IsOk());
}

TEST(SettingsActions, HelpAndShareUseTheTableOrTheirFallbacks) {
  // The second case has a table with an unrelated row only. No SharingTable is bound, so the
  // expected fallback texts use that struct's defaults.
  const struct {
    const char* name;
    const char* table;
    const char* help;
    engine::sdk::ShareRequest shared;
  } cases[] = {
      {"from the table", kTable, "https://help.example.test/en/",
       {"Play with me", "Try it, it's fun!\nhttps://go.example.test/s?a=1&b=2"}},
      {"keys missing", "Other,x\n", "FAQUrl",
       {"Let's play Velmora !",
        "Join me on Velmora, my new favorite game!\nAvailable on iPhone/iPad and Android: "
        "https://go.example.test/share_application?adj_t=qz8rvk2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ActionsBed s(c.table);
    // Without this push both clicks would be refused and the lists would stay empty.
    s.loaded->Push();
    Click(*s.helpButton);
    Click(*s.shareButton);
    EXPECT_EQ(s.opener->opened, (std::vector<std::string>{c.help}));
    EXPECT_EQ(s.sheet->Requests(), (std::vector<engine::sdk::ShareRequest>{c.shared}));
  }
}

TEST(ApplicationVersion, BothLinesAreWrittenOnceWhenTheTableLoads) {
  for (const char* table : {kTable, "Other,x\n"}) {
    ActionsBed s(table);
    s.loaded->Push();
    // Compares contents, not pointers: the first table has the version key, the second falls back
    // to the built-in wording.
    const std::string expected = std::string(table) == kTable ? "Build 2.3.4" : "Version : 2.3.4";
    EXPECT_EQ(s.optionsVersion->GetText(), expected);
    EXPECT_EQ(s.burgerVersion->GetText(), expected);
    // Clearing the line makes a second write visible: if the next push wrote again, the text would
    // no longer be empty.
    s.optionsVersion->SetText("");
    s.loaded->Push();
    EXPECT_EQ(s.optionsVersion->GetText(), "");
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Settings
