#include "game/lexical_iq/splash_menu_lexical_iq_block.h"

#include <cmath>

namespace Lettora::Scripts::Runtime::LexicalIQ {

void SplashMenuLexicalIQContainerService::UpdateContainer() {
  root->SetActive(false);
  if (!nextThreshold.Get()->NextThreshold().Value().Initialized) return;
  const LexicalIQStatisticsValues& values = statistics.Get()->Statistics().Value();
  if (!values.Initialized) return;
  const std::string iq = localization->GetNumberStringFormat(std::floor(values.LexicalIQ));
  description->SetText(localization->Get("SplashMenu_LexicalIQ_CurrentPlayerLexicalIQValue", "MY LEXICAL IQ: {0}", {iq}));
  value->SetText(iq);
  // Hidden for good otherwise: the texts would be written for nobody to see.
  root->SetActive(eligibility && eligibility->IsEligible());
}

}  // namespace Lettora::Scripts::Runtime::LexicalIQ
