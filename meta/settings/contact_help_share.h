/*
 * Defines three user actions on one shared base, plus a separate controller for the version text.
 * LocalizedAction holds the load signal, the button and a flag, and a derived class supplies Act.
 * The interface methods are plain forwards to Act, so a caller gets back exactly what Act returns.
 * RunWhenLoaded is the gate on that path: an action hands it the work as a function and passes on
 * the error or Ok. ApplicationVersionUIController stays outside that base because nobody calls it:
 * it waits for the signal and writes its texts.
 */
#pragma once
/// The support mail, the help page, the sharing of the game and the version
/// line. The three actions refuse to act before the text table is loaded
/// ("Localization not initialized"); each also answers its options-menu
/// button, whose result nobody reads.
///
/// | action           | button                       | opens                                         |
/// |------------------|------------------------------|-----------------------------------------------|
/// | SendContactEmail | "OptionsMenu/ContactButton"  | mailto:<support>?subject=<s>&body=<b>, both   |
/// |                  |                              | escaped with spaces as %20                    |
/// | OpenFAQ          | "OptionsMenu/FAQButton"     | the text of "FAQUrl"                           |
/// | ShareGame        | "OptionsMenu/ShareButton"    | the share sheet: "ShareApplication_Subject",  |
/// |                  |                              | "ShareApplication_Content"                    |
///
/// The version line "Options_GameVersion" (one parameter, the version) is
/// written into "OptionsMenu/ApplicationVersionText" and
/// "BurgerMenu/ApplicationVersionText" when the table is loaded.

#include <exception>
#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/scene/text.h"
#include "engine/sdk/device_identity.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/sdk/share_sheet.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/result/result.h"
#include "meta/settings/settings_links.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "platform/net/open_url_service.h"
#include "shared/account/user_account_contracts.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Settings {

using ExceptionResult = Brovik::Common::VoidResult<std::exception_ptr>;
using IButton = Common::Component::Runtime::IButton;
// The name is part of the type, so several buttons with the same IButton interface can stand in
// one dependency list and still be told apart. Being optional, a button may be missing from the
// scene, and the controllers then hold null.
template <engine::di::FixedString Name>
using OptionalButton = engine::di::Optional<engine::di::Id<Name, IButton>>;
using LocalizationLoaded = Common::IObservable<::Localization::LocalizationInitializedInfo>;

/// Which of the settings' actions may act: all wait for the text table.
class LocalizedAction : public Common::AbstractController {
 public:
  // The button may be null, as the derived constructors default it to that. The action can then
  // still be called through its interface.
  explicit LocalizedAction(std::shared_ptr<LocalizationLoaded> loaded, std::shared_ptr<IButton> button)
      : loaded_(std::move(loaded)), button_(std::move(button)) {}

 protected:
  // Wiring that can lead to Act belongs here and not in the constructor: while the base
  // constructor runs, the derived part does not exist yet and Act is still pure virtual. The three
  // actions below do not override this, so they share one wiring.
  void InitializeController() override;
  /// The error result of an action asked for too early, or Ok after running it.
  ExceptionResult RunWhenLoaded(const std::function<void()>& action) const;
  // The interface methods call this directly, with no check of their own, so an override has to do
  // its work through RunWhenLoaded or it would act before the texts exist. The work is a function
  // returning void, so Ok tells that it ran, not that the player sent or shared anything.
  virtual ExceptionResult Act() = 0;

 private:
  std::shared_ptr<LocalizationLoaded> loaded_;
  std::shared_ptr<IButton> button_;
  // Starts false, so an action asked for before its controller is initialized is refused too. The
  // flag belongs to one action object and is not shared between the three.
  bool localizationInitialized_ = false;
};

class IContactUsController {
 public:
  virtual ~IContactUsController() = default;
  // A call made too early comes back as an error result holding an exception pointer and is not
  // thrown, so a caller that ignores the result will not notice the refusal.
  virtual ExceptionResult SendContactEmail() = 0;
};

class ContactUsController final : public LocalizedAction, public IContactUsController {
 public:
  using Inject = engine::di::Deps<LocalizationLoaded, ::Localization::ILocalizationManager,
                                  User::IUserAccountAndPreferencesController, Common::Web::IOpenUrlService, SettingsLinks,
                                  engine::di::Optional<engine::sdk::IPerformanceMonitoring>,
                                  engine::di::Optional<engine::sdk::DeviceIdentity>,
                                  OptionalButton<"OptionsMenu/ContactButton">>;
  using Interfaces = engine::di::Interfaces<IContactUsController>;

  // The last three parameters may be null: a game can leave out monitoring, device identity or the
  // button. The parameter order is that of the Inject list, and the two have to change together.
  ContactUsController(std::shared_ptr<LocalizationLoaded> loaded,
                      std::shared_ptr<::Localization::ILocalizationManager> localization,
                      std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                      std::shared_ptr<Common::Web::IOpenUrlService> opener, std::shared_ptr<SettingsLinks> links,
                      std::shared_ptr<engine::sdk::IPerformanceMonitoring> monitoring = nullptr,
                      std::shared_ptr<engine::sdk::DeviceIdentity> device = nullptr,
                      std::shared_ptr<IButton> button = nullptr);

  ExceptionResult SendContactEmail() override { return Act(); }
  /// The unescaped body: four line breaks, then the player's and device's identifiers between dashed lines.
  std::string MailBody();

 protected:
  // MailBody returns plain text, so escaping has to happen exactly once, when the address is put
  // together. Escaped twice, a space would turn from "%20" into "%2520"; left unescaped, an "&" in
  // the subject would end it early.
  ExceptionResult Act() override;

 private:
  std::shared_ptr<::Localization::ILocalizationManager> localization_;
  std::shared_ptr<User::IUserAccountAndPreferencesController> user_;
  std::shared_ptr<Common::Web::IOpenUrlService> opener_;
  std::shared_ptr<SettingsLinks> links_;
  std::shared_ptr<engine::sdk::IPerformanceMonitoring> monitoring_;
  // May be null. Its deviceUniqueIdentifier is what the body shows as "userGameId", as the test
  // with "0123abcd" expects.
  std::shared_ptr<engine::sdk::DeviceIdentity> device_;
};

class IFAQController {
 public:
  virtual ~IFAQController() = default;
  virtual ExceptionResult OpenFAQ() = 0;
};

class FAQController final : public LocalizedAction, public IFAQController {
 public:
  using Inject = engine::di::Deps<LocalizationLoaded, ::Localization::ILocalizationManager, Common::Web::IOpenUrlService,
                                  OptionalButton<"OptionsMenu/FAQButton">>;
  using Interfaces = engine::di::Interfaces<IFAQController>;

  // Needs no SettingsLinks, because the help address is itself a text of the table and can
  // therefore differ by language.
  FAQController(std::shared_ptr<LocalizationLoaded> loaded,
                std::shared_ptr<::Localization::ILocalizationManager> localization,
                std::shared_ptr<Common::Web::IOpenUrlService> opener, std::shared_ptr<IButton> button = nullptr)
      : LocalizedAction(std::move(loaded), std::move(button)),
        localization_(std::move(localization)),
        opener_(std::move(opener)) {}

  ExceptionResult OpenFAQ() override { return Act(); }

 protected:
  // This class holds no fallback address. With the key missing, the tests expect the bare key
  // "FAQUrl" to reach the opener.
  ExceptionResult Act() override;

 private:
  std::shared_ptr<::Localization::ILocalizationManager> localization_;
  std::shared_ptr<Common::Web::IOpenUrlService> opener_;
};

class INativeSharingController {
 public:
  virtual ~INativeSharingController() = default;
  virtual ExceptionResult ShareGame() = 0;
};

/// What a game's share texts name when the table has none: the game and its link's tracker token.
struct SharingTable {
  // Appears in the fallback subject and in the fallback content alike.
  std::string gameName = "Velmora";
  // Follows "adj_t=" in the fallback link. Content that comes from the text table is shared as
  // written, so this value does not reach a link in it.
  std::string trackerToken = "qz8rvk2";
};

class NativeSharingController final : public LocalizedAction, public INativeSharingController {
 public:
  static constexpr const char* kTrackerToken = "qz8rvk2";

  using Inject = engine::di::Deps<LocalizationLoaded, ::Localization::ILocalizationManager, engine::sdk::IShareSheet,
                                  SettingsLinks, OptionalButton<"OptionsMenu/ShareButton">, engine::di::Optional<SharingTable>>;
  using Interfaces = engine::di::Interfaces<INativeSharingController>;

  /// Without a table, the shipped game's.
  NativeSharingController(std::shared_ptr<LocalizationLoaded> loaded,
                          std::shared_ptr<::Localization::ILocalizationManager> localization,
                          std::shared_ptr<engine::sdk::IShareSheet> sheet, std::shared_ptr<SettingsLinks> links,
                          std::shared_ptr<IButton> button = nullptr, std::shared_ptr<SharingTable> table = nullptr)
      : LocalizedAction(std::move(loaded), std::move(button)),
        localization_(std::move(localization)),
        sheet_(std::move(sheet)),
        links_(std::move(links)),
        table_(table ? *table : SharingTable{}) {}

  ExceptionResult ShareGame() override { return Act(); }
  /// The share text used when the table has none.
  std::string FallbackContent() const;

 protected:
  ExceptionResult Act() override;

 private:
  std::shared_ptr<::Localization::ILocalizationManager> localization_;
  std::shared_ptr<engine::sdk::IShareSheet> sheet_;
  std::shared_ptr<SettingsLinks> links_;
  // A copy made at construction: later changes to the bound SharingTable are not seen here.
  SharingTable table_;
};

class ApplicationVersionUIController final : public Common::AbstractController {
 public:
  template <engine::di::FixedString Name>
  using OptionalText = engine::di::Optional<engine::di::Id<Name, engine::scene::Text>>;
  using Inject = engine::di::Deps<OptionalText<"OptionsMenu/ApplicationVersionText">,
                                  OptionalText<"BurgerMenu/ApplicationVersionText">, LocalizationLoaded,
                                  ::Localization::ILocalizationManager, SettingsLinks>;

  // The two texts share one type, so only their position tells the options line from the burger
  // line. Either may be null, but as they come first they cannot have default arguments, and a
  // caller must pass null itself.
  ApplicationVersionUIController(std::shared_ptr<engine::scene::Text> optionsText,
                                 std::shared_ptr<engine::scene::Text> burgerText, std::shared_ptr<LocalizationLoaded> loaded,
                                 std::shared_ptr<::Localization::ILocalizationManager> localization,
                                 std::shared_ptr<SettingsLinks> links)
      : optionsText_(std::move(optionsText)),
        burgerText_(std::move(burgerText)),
        loaded_(std::move(loaded)),
        localization_(std::move(localization)),
        links_(std::move(links)) {}

 protected:
  // The lines are written for the first load signal only; a later one leaves the texts alone.
  // "Build {0}" gives "Build 2.3.4", and without the key the line reads "Version : 2.3.4".
  void InitializeController() override;

 private:
  std::shared_ptr<engine::scene::Text> optionsText_;
  std::shared_ptr<engine::scene::Text> burgerText_;
  std::shared_ptr<LocalizationLoaded> loaded_;
  std::shared_ptr<::Localization::ILocalizationManager> localization_;
  std::shared_ptr<SettingsLinks> links_;
};

}  // namespace Lettora::Scripts::Runtime::Settings
