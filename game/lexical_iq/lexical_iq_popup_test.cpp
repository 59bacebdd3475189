/*
 * Checks how GetDurationInText cuts a number of seconds down to one or two unit letters, with the
 * en_US game table loaded into a real localisation manager.
 */
#include "game/lexical_iq/lexical_iq_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"

namespace {

using Lettora::Scripts::Runtime::LexicalIQ::GetDurationInText;

TEST(LexicalIQPopup, PlayTimesReadInTheLocalisedUnitLetters) {
  engine::testing::TestBed bed;
  ::Localization::LocalizationManager localization(std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
                                                   std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  localization.LoadFromString("en_US", ::Localization::test_kit::ReadGameTable());
  struct Case {
    float seconds;
    bool onlyOne;
    bool ceil;
    const char* text;
  };
  // 90061 s is 1 day, 1 hour, 1 minute and 1 second: two units give "1d 1h", and rounding the
  // single unit up gives "2d". An exact 3600 stays "1h". A year counts 365 days, so 400 days leave
  // 35.
  const std::vector<Case> cases = {
      {90061, false, false, "1d 1h"}, {90061, true, false, "1d"},     {90061, true, true, "2d"},
      {59, false, false, "59s"},      {59, true, true, "59s"},        {3600, false, false, "1h 0m"},
      {3600, true, true, "1h"},       {61, true, true, "2m"},         {400 * 86400.0f, false, false, "1y 35d"},
      {400 * 86400.0f, true, true, "2y"}, {0, false, false, "0s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetDurationInText(localization, c.seconds, c.onlyOne, c.ceil), c.text) << c.seconds << " " << c.onlyOne << c.ceil;
  }
}

}  // namespace
