#pragma once
/// The balances' installer: the key builder, the per-language rule, the
/// balances, their start-up step, the purchased totals and the currency
/// reward's registration, in that order. The start-up chain's step for the
/// balances is this installer's one row in the composition root.

#include "engine/di/installer.h"

namespace Lettora::Scripts::Runtime::Currencies {

class CurrenciesGameInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

/// One row each for what stands in for the features the balances read that
/// are not built yet: the two wheels' reward streams and the daily puzzle's gifts.
class CurrenciesStandInsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Currencies
