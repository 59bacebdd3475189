/*
 * Checks how the result of saving a name or a picture turns into notice keys, and that the
 * sample's avatars can be told apart. Refusals are built as bit sets and compared with the full
 * list of keys expected, while the two failure codes must give the one unknown notice.
 */
#include "sample/features/profile/sample_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SampleGame::Scripts::Runtime::Profile {
namespace sample_profile_test {
namespace {

using ClientBundle::SetUserInfoError;
using Keys = std::vector<std::string>;

// Makes a combination of status bits that need not have an enumerator of its own.
SetUserInfoError Bits(int32_t bits) { return static_cast<SetUserInfoError>(bits); }

TEST(SampleProfileErrors, ARefusedNameShowsOneNoticePerBitAndAFailureOneUnknownNotice) {
  struct Case {
    const char* name;
    SetUserInfoError error;
    Keys keys;
  };
  // Keys are compared as vectors, so order counts: 2 | 4 | 8 = 14 must give the bad-behaviour key
  // before the too-long one.
  for (const Case& c : {Case{"bad and too long", Bits(2 | 4 | 8),
                             {"Profile_Menu_Error_Popup_ShortName_BadBehaviour", "Profile_Menu_Error_Popup_ShortName_TooLong"}},
                        Case{"too long", Bits(2 | 8), {"Profile_Menu_Error_Popup_ShortName_TooLong"}},
                        Case{"too short: no notice", Bits(2 | 32), {}},
                        Case{"refused alone: no notice", SetUserInfoError::Error, {}},
                        Case{"unavailable", SetUserInfoError::ServiceUnavailable, {"Profile_Menu_Error_Popup_Unknown"}},
                        Case{"failed", SetUserInfoError::InnerException, {"Profile_Menu_Error_Popup_Unknown"}}}) {
    EXPECT_EQ(NameErrorKeys(c.error), c.keys) << c.name;
  }
}

TEST(SampleProfileErrors, ARefusedPictureShowsItsNoticeAndTheFacadesCodesAreNotStatusBits) {
  EXPECT_EQ(PictureErrorKeys(Bits(2 | 16)), Keys{"Profile_Menu_Error_Popup_Picture_Is_Too_Long"});
  EXPECT_EQ(PictureErrorKeys(SetUserInfoError::Error), Keys{});
  // As numbers 998 and 999 hold the bad-behaviour bit (4); they are failures, not refusals.
  EXPECT_EQ(PictureErrorKeys(SetUserInfoError::InnerException), Keys{"Profile_Menu_Error_Popup_Unknown"});
  EXPECT_EQ(NameErrorKeys(SetUserInfoError::ServiceUnavailable), Keys{"Profile_Menu_Error_Popup_Unknown"});
}

TEST(SampleProfileAvatars, EveryAvatarHasItsOwnIdAndColour) {
  const auto avatars = SampleAvatars();
  // Stops the test on a wrong count. Six is also kAvatarButtons, the number of buttons in the
  // menu's grid.
  ASSERT_EQ(avatars.size(), 6u);
  // The inner loop starts at i + 1, so each pair is compared once and no avatar with itself: 15
  // pairs for six.
  for (size_t i = 0; i < avatars.size(); ++i)
    for (size_t j = i + 1; j < avatars.size(); ++j) {
      EXPECT_NE(avatars[i].Id, avatars[j].Id);
      EXPECT_FALSE(avatars[i].Sprite == avatars[j].Sprite);
    }
}

}  // namespace
}  // namespace sample_profile_test
}  // namespace SampleGame::Scripts::Runtime::Profile
