/*
 * Opens a support mail or the FAQ page, shares the game and shows its version, with texts looked
 * up through localization. The actions rely on LocalizedAction, which notes the localization
 * signal and ties an optional button to Act. Each Act passes its work to RunWhenLoaded, which
 * answers with an error until that signal has come. The version line needs no such guard, because
 * it is written from inside the signal's own handler.
 */
#include "meta/settings/contact_help_share.h"

#include <stdexcept>
#include <utility>

namespace Lettora::Scripts::Runtime::Settings {

namespace {

constexpr const char* kNewLine = "\n";
constexpr const char* kDashes = "-----------------------";
constexpr const char* kApplicationIdentifier = "velmora";

}  // namespace

void LocalizedAction::InitializeController() {
  Disposable.Add(loaded_->Subscribe(
      [this](const ::Localization::LocalizationInitializedInfo&) { localizationInitialized_ = true; }));
  // The button is optional: without one, the action runs only when Act is called directly.
  if (button_) Disposable.Add(button_->OnClickAsObservable().Subscribe([this](engine::rx::Unit) { Act(); }));
}

// Too early a call gets the error as a return value, not as a throw, and `action` is not run.
ExceptionResult LocalizedAction::RunWhenLoaded(const std::function<void()>& action) const {
  if (!localizationInitialized_)
    return ExceptionResult::Err(std::make_exception_ptr(std::logic_error("Localization not initialized")));
  action();
  return ExceptionResult::Ok();
}

ContactUsController::ContactUsController(std::shared_ptr<LocalizationLoaded> loaded,
                                         std::shared_ptr<::Localization::ILocalizationManager> localization,
                                         std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                                         std::shared_ptr<Common::Web::IOpenUrlService> opener,
                                         std::shared_ptr<SettingsLinks> links,
                                         std::shared_ptr<engine::sdk::IPerformanceMonitoring> monitoring,
                                         std::shared_ptr<engine::sdk::DeviceIdentity> device,
                                         std::shared_ptr<IButton> button)
    : LocalizedAction(std::move(loaded), std::move(button)),
      localization_(std::move(localization)),
      user_(std::move(user)),
      opener_(std::move(opener)),
      links_(std::move(links)),
      monitoring_(std::move(monitoring)),
      device_(std::move(device)) {}

// A device given to the constructor is used as it is; the desktop identity is read only when none
// was given.
std::string ContactUsController::MailBody() {
  // Read once, when first asked: the system's files say nothing the player needs before.
  if (!device_)
    device_ = std::make_shared<engine::sdk::DeviceIdentity>(engine::sdk::ReadDesktopDeviceIdentity(kApplicationIdentifier));
  std::string body;
  // Four line breaks come first, which leaves room above the dashed block for the player's own
  // words.
  for (int i = 0; i < 4; ++i) body += kNewLine;
  body += std::string(kDashes) + kNewLine;
  body += "uid : " + user_->UserAccount().Value().UserId + kNewLine;
  body += "userGameId : " + device_->deviceUniqueIdentifier + kNewLine;
  // Without monitoring the row stays, with nothing after the colon, so the block keeps the same
  // rows.
  body += "prfId : " + (monitoring_ ? monitoring_->DeviceId() : std::string()) + kNewLine;
  body += "platform : " + device_->platform + kNewLine;
  body += "version : " + links_->applicationVersion + kNewLine;
  body += std::string(kDashes) + kNewLine;
  return body;
}

ExceptionResult ContactUsController::Act() {
  return RunWhenLoaded([this] {
    using Common::Web::OpenUrlService;
    // Subject and body are escaped before the URL is joined: a raw "&" in the subject would end it
    // early, while the "&body=" added below must stay unescaped to separate the two.
    const std::string subject = OpenUrlService::EscapeQueryText(localization_->Get("Options_ContactSupport"));
    const std::string body = OpenUrlService::EscapeQueryText(MailBody());
    opener_->OpenUrl("mailto:" + links_->supportEmail + "?subject=" + subject + "&body=" + body);
  });
}

ExceptionResult FAQController::Act() {
  // The address is itself a localized text, so it can differ by language.
  return RunWhenLoaded([this] { opener_->OpenUrl(localization_->Get("FAQUrl")); });
}

std::string NativeSharingController::FallbackContent() const {
  return "Join me on " + table_.gameName + ", my new favorite game!" + kNewLine +
         "Available on iPhone/iPad and Android: https://" + links_->shareLinkHost +
         "/share_application?adj_t=" + table_.trackerToken;
}

ExceptionResult NativeSharingController::Act() {
  return RunWhenLoaded([this] {
    // Both default texts are built before Get runs, whether or not the table has the keys.
    sheet_->Share({localization_->Get("ShareApplication_Subject", "Let's play " + table_.gameName + " !"),
                   localization_->Get("ShareApplication_Content", FallbackContent())});
  });
}

void ApplicationVersionUIController::InitializeController() {
  // `written` lives in the closure, so a new subscription starts from false again, and `mutable`
  // lets the handler change it.
  Disposable.Add(loaded_->Subscribe([this, written = false](const ::Localization::LocalizationInitializedInfo&) mutable {
    // Once: a language change reloads the whole game, which writes it again.
    if (written) return;
    written = true;
    const std::string line = localization_->Get("Options_GameVersion", "Version : {0}", {links_->applicationVersion});
    // Either text may be null, and the other is still written.
    for (const auto& text : {optionsText_, burgerText_}) {
      if (text) text->SetText(line);
    }
  }));
}

}  // namespace Lettora::Scripts::Runtime::Settings
