#pragma once
/// What the options menu's languages panel shows to the layers below it: the
/// panel's open state (the options menu's back key waits for it) and the
/// language last chosen in it (the confirmation popup names it).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/rx/reactive_property.h"
#include "foundations/streams/observable_contract.h"

namespace Lettora::Scripts::Runtime::Localization {

/// The languages panel's own state, apart from the menus' transition state.
enum class TransitionState : int32_t { Closed = 1, Opening = 2, Opened = 3, Closing = 4 };

class ILanguagePanelController {
 public:
  virtual ~ILanguagePanelController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<Localization::TransitionState>& TransitionState() const = 0;
};

/// The codes chosen in the panel, each choice told (the same code twice is two).
class IWantToOpenConfirmationLanguagePopupStream : public virtual Common::IObservable<std::string> {
 public:
  /// The last chosen code; none before the first choice.
  virtual std::optional<std::string> GetLanguage() const = 0;
};

class IWantToOpenConfirmationLanguagePopupSetter {
 public:
  virtual ~IWantToOpenConfirmationLanguagePopupSetter() = default;
  virtual void ChangeLanguage(std::string lang) = 0;
};

}  // namespace Lettora::Scripts::Runtime::Localization
