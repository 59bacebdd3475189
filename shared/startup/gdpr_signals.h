#pragma once
/// The consent kinds and the signal that asks for the consent popup. The
/// stored consent and its kinds belong to the player's preferences; the
/// start-up pair of the consent step is with the other start-up signals.

#include "shared/account/user_account_contracts.h"
#include "shared/startup/startup_signals.h"

namespace Gdpr {

using ConsentType = User::ConsentType;
using GdprConsentType = User::GdprConsentType;
using WantToInitializeGdprInfo = Startup::WantToInitializeGdprInfo;
using GdprInitializedInfo = Startup::GdprInitializedInfo;

/// The consent popup is wanted; the popup router turns it into the GDPR popup kind.
struct WantToShowGdprPopup {
  bool operator==(const WantToShowGdprPopup&) const = default;
};

}  // namespace Gdpr
