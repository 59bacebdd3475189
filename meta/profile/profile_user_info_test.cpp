/*
 * Drives the profile services against a scripted user service, on real default-info, collection
 * and preference objects. Control runs from ProfileUserInfoService, or from
 * ProfileLocalUserService in the later tests, down to ScriptedUserService, whose public fields
 * decide what it answers and record what reached it. Tests change those fields between calls to
 * act out an outage, a refusal or a change made elsewhere. The scripted service finishes its tasks
 * at once, so Done can read a result without an event loop. The expected texts all hang on the
 * user id "abc", which gives the number 1099313834 and the name "*User3834*".
 */
#include "meta/profile/profile_user_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/collections/collection_service.h"
#include "meta/profile/profile_default_user_info.h"
#include "meta/profile/profile_test_kit.h"
#include "shared/saves/saves_test_kit.h"

namespace profile_user_info_test {

using namespace Lettora::Scripts::Runtime::Profile;
using ClientBundle::BundleResult;
using ClientBundle::BundleVoidResult;
using ClientBundle::GenericError;
using ClientBundle::SetUserInfoError;
using Brovik::Multi::Collections::CollectionInfo;
using Brovik::Multi::Collections::CollectionService;
using engine::tasks::CancellationToken;
using engine::tasks::FromResult;

// Both bounds are inclusive, as the name test shows: lengths 2 and 15 pass, 1 and 16 are refused.
// They are counted in UTF-16 units, not bytes.
std::shared_ptr<testkit::IntValues> NameBounds() {
  return std::make_shared<testkit::IntValues>(
      std::map<std::string, int32_t, std::less<>>{{"profile_min_character", 2}, {"profile_max_character", 15}});
}

/// The service's side: its record, whether it can be reached, and a name it refuses.
class ScriptedUserService final : public ClientBundle::IClientBundleUserService {
 public:
  // An outage fails every call, while idFails and nameFails each break a single getter. The two
  // getters fail with different codes, so a test can tell from the error alone which lookup it
  // came from.
  bool reachable = true;
  bool idFails = false;
  bool nameFails = false;
  std::string userId = "abc";
  // This is exactly the default name for the id "abc", so a fresh bed starts with a name that
  // counts as not set. Changing userId without this field would break that.
  std::string name = "*User3834*";
  std::string picture;
  std::string refusedName;
  // Names and pictures share this one list, in call order.
  std::vector<std::string> sent;

  static GenericError Down() { return GenericError::ServiceUnavailable; }
  engine::tasks::Task<BundleResult<std::string, GenericError>> SafeGetUserIdAsync(CancellationToken) override {
    return Answer(userId, !reachable || idFails, GenericError::InnerException);
  }
  engine::tasks::Task<BundleResult<std::string, GenericError>> SafeGetUserNameAsync(CancellationToken) override {
    return Answer(name, !reachable || nameFails, GenericError::ServiceUnavailable);
  }
  engine::tasks::Task<BundleResult<std::string, GenericError>> SafeGetProfilePictureIdAsync(CancellationToken) override {
    return Answer(picture, !reachable, GenericError::ServiceUnavailable);
  }
  engine::tasks::Task<BundleVoidResult<SetUserInfoError>> SafeSetUserNameAsync(std::string value, CancellationToken) override {
    // Recorded before the outage and refusal checks, so the list holds attempts, not successes. A
    // test that expects it to stay unchanged therefore proves that the call was never made.
    sent.push_back(value);
    if (!reachable) return Refuse(SetUserInfoError::ServiceUnavailable);
    // Code 6 carries the ShortnameIsBadBehaviour flag, as FlagsAndWholeCodes checks. The stored
    // name stays as it was after a refusal.
    if (value == refusedName) return Refuse(static_cast<SetUserInfoError>(6));
    name = value;
    return FromResult(BundleVoidResult<SetUserInfoError>::Ok());
  }
  engine::tasks::Task<BundleVoidResult<SetUserInfoError>> SafeSetUserPictureIdAsync(std::string value,
                                                                                     CancellationToken) override {
    sent.push_back(value);
    // While away, a picture fails with InnerException but a name with ServiceUnavailable. The
    // restart test expects the local copy to keep both changes, so it has to treat either code as
    // an outage and not as a refusal.
    if (!reachable) return Refuse(SetUserInfoError::InnerException);
    picture = value;
    return FromResult(BundleVoidResult<SetUserInfoError>::Ok());
  }

 private:
  // Shared by the three getters: the value is copied into the result at the call, so a later
  // change to the field affects later answers only.
  static engine::tasks::Task<BundleResult<std::string, GenericError>> Answer(const std::string& value, bool fails,
                                                                            GenericError error) {
    if (fails) return FromResult(BundleResult<std::string, GenericError>::Err(GenericUserError::Create(error)));
    return FromResult(BundleResult<std::string, GenericError>::Ok(value));
  }
  static engine::tasks::Task<BundleVoidResult<SetUserInfoError>> Refuse(SetUserInfoError error) {
    return FromResult(BundleVoidResult<SetUserInfoError>::Err(SetUserError::Create(error)));
  }
};

// Members are built in declaration order, and each one uses those above it: avatars needs saves,
// defaults needs avatars, and profile needs remote and defaults. Reordering them would hand an
// unset pointer to a constructor.
struct ProfileBed {
  User::testkit::SaveBed saves;
  std::shared_ptr<CollectionService> avatars =
      std::make_shared<CollectionService>(saves.io, saves.File("AvatarCollection.json"));
  std::shared_ptr<ProfileDefaultUserInfoService> defaults =
      std::make_shared<ProfileDefaultUserInfoService>(saves.localization, avatars);
  std::shared_ptr<ScriptedUserService> remote = std::make_shared<ScriptedUserService>();
  ProfileUserInfoService profile{remote, defaults, NameBounds()};

  // The number of Default avatars is a parameter because the default picture is picked from that
  // category; 0 gives the case with nothing to pick from.
  explicit ProfileBed(size_t defaultAvatars = 10) {
    CollectionInfo config{{{"Default", 0, true, true, false, std::vector<Brovik::Multi::Collections::CollectionItemInfo>(defaultAvatars, {0, 4})}}};
    EXPECT_TRUE(avatars->Load(config).IsOk());
  }
};

// Takes the task by value and moves the result out, so a task can be read once. It works only for
// tasks that complete without suspending. The check is an EXPECT because a gtest ASSERT needs a
// function returning void.
template <class T>
auto Done(engine::tasks::Task<T> task) {
  EXPECT_TRUE(task.IsCompleted());
  return std::move(task).Result();
}

TEST(ProfileDefaultUserInfo, TheUserNumberNamesAndPictureFollowTheIdAlone) {
  struct Case {
    const char* userId;
    int32_t number;
    const char* small;
  };
  for (const Case& c : {Case{"abc", 1099313834, "3834"}, Case{"", 371857150, "7150"}}) {
    // The small identifier is the last four digits of the number: 1099313834 gives "3834", which
    // also appears inside the default name.
    EXPECT_EQ(ProfileDefaultUserInfoService::UserIdRandomInt(c.userId), c.number) << c.userId;
    EXPECT_EQ(ProfileDefaultUserInfoService::UserIdSmallIdentifier(c.userId), c.small) << c.userId;
  }
  // The walk stops at the first unit 0, and units above the basic plane count two.
  EXPECT_EQ(ProfileDefaultUserInfoService::UserIdRandomInt(std::string("abc\0zz", 6)), 1099313834);
  // The first text ends in a character that takes a surrogate pair in UTF-16, the second in one
  // that takes a single unit. Their numbers have to differ.
  EXPECT_NE(ProfileDefaultUserInfoService::UserIdRandomInt("a\xF0\x9F\x98\x80"),
            ProfileDefaultUserInfoService::UserIdRandomInt("a\xE2\x98\x80"));

  ProfileBed b;
  EXPECT_EQ(b.defaults->GetDefaultProfileName("abc"), "*User3834*");
  EXPECT_EQ(b.defaults->GetBadBehaviourProfileName("abc"), "*User3834*");
  // With ten Default avatars, 1099313834 modulo 10 is 4, and picture numbers start at 1 with two
  // digits, hence "Default_05".
  EXPECT_EQ(b.defaults->GetDefaultProfilePictureId("abc"), "Default_05");
  // With no avatar to choose from there is nothing to take a modulo by, and the expected key is
  // the whole number plus one: 1099313834 + 1.
  EXPECT_EQ(ProfileBed(0).defaults->GetDefaultProfilePictureId("abc"), "Default_1099313835") << "no Default avatar";
}

// Covers both sides of each bound, with the length measured in UTF-16 units. An emoji alone counts
// 2 and passes; after 14 letters it makes 16 and is too long. Three spaces pass, so blanks are not
// trimmed before counting.
TEST(ProfileUserInfo, NamesOutOfTheBoundsAreRefusedWithoutASend) {
  struct Case {
    std::string name;
    // Says both that the name reached the service and that the call succeeded; error is compared
    // only when this is false, so the accepted cases leave it at its zero value.
    bool sent;
    SetUserInfoError error;
  };
  const std::string emoji = "\xF0\x9F\x98\x80";
  for (const Case& c : {Case{"a", false, SetUserInfoError::ShortnameIsTooShort}, Case{"ab", true, {}},
                        Case{std::string(15, 'x'), true, {}},
                        Case{std::string(16, 'x'), false, SetUserInfoError::ShortnameIsTooLong},
                        Case{"   ", true, {}}, Case{emoji, true, {}},
                        Case{std::string(14, 'x') + emoji, false, SetUserInfoError::ShortnameIsTooLong},
                        Case{"", false, SetUserInfoError::ShortnameIsTooShort}, Case{" ", false, SetUserInfoError::ShortnameIsTooShort},
                        // Letters of the four languages count one unit each, though UTF-8 gives them two bytes.
                        Case{"Zoé", true, {}}, Case{"Jürgen Weiß", true, {}}, Case{"Niccolò", true, {}},
                        Case{"Ana", true, {}}, Case{"é", false, SetUserInfoError::ShortnameIsTooShort},
                        Case{[] {
                               std::string name;
                               // Fifteen of these letters are 15 units but 30 bytes in UTF-8, so a
                               // limit applied to bytes would wrongly refuse the name.
                               for (int i = 0; i < 15; ++i) name += "ü";
                               return name;
                             }(),
                             true, {}},
                        Case{[] {
                               std::string name;
                               // One letter more makes 16 units, just past the upper bound.
                               for (int i = 0; i < 16; ++i) name += "à";
                               return name;
                             }(),
                             false, SetUserInfoError::ShortnameIsTooLong}}) {
    // A new bed for each case, so the list of sent names holds at most the one from this case.
    ProfileBed b;
    const auto result = Done(b.profile.SafeSetValidUserNameAsync(c.name, {}));
    EXPECT_EQ(b.remote->sent, c.sent ? std::vector<std::string>{c.name} : std::vector<std::string>{}) << c.name;
    SetUserError error;
    EXPECT_EQ(result.TryGetErr(error), !c.sent) << c.name;
    if (!c.sent) {
      EXPECT_EQ(error.Error, c.error) << c.name;
    }
  }
}

// The stored name counts as not set when it equals the default derived from the id, so the check
// needs both the id and the name, and either lookup can fail it.
TEST(ProfileUserInfo, TheNameIsNotSetWhileItIsTheDefaultOneAndErrorsComeInTheirOrder) {
  ProfileBed b;
  EXPECT_TRUE(Done(b.profile.SafeGetUserNameNotSetAsync({})).UnsafeUnwrap()) << "the default name, even typed";
  b.remote->name = "Robin";
  EXPECT_FALSE(Done(b.profile.SafeGetUserNameNotSetAsync({})).UnsafeUnwrap());
  b.remote->nameFails = true;
  EXPECT_EQ(Done(b.profile.SafeGetUserNameNotSetAsync({})).UnsafeGetErr().Error, GenericError::ServiceUnavailable);
  // Both lookups fail now, and the id's InnerException is the one that must come out, not the
  // name's ServiceUnavailable. That fixes which error takes precedence.
  b.remote->idFails = true;
  EXPECT_EQ(Done(b.profile.SafeGetUserNameNotSetAsync({})).UnsafeGetErr().Error, GenericError::InnerException);
}

// The service's own picture goes before the default, which is derived from the user id.
TEST(ProfileUserInfo, ThePictureIsTheServicesOrTheIdsDefault) {
  ProfileBed b;
  b.remote->picture = "Pets_02";
  EXPECT_EQ(Done(b.profile.SafeGetUserPictureIdOrDefaultAsync({})).UnsafeUnwrap(), "Pets_02");
  b.remote->picture = "";
  EXPECT_EQ(Done(b.profile.SafeGetUserPictureIdOrDefaultAsync({})).UnsafeUnwrap(), "Default_05");
  // The default cannot be worked out without the id, so the failed lookup comes back as an error
  // instead of some arbitrary picture.
  b.remote->idFails = true;
  EXPECT_EQ(Done(b.profile.SafeGetUserPictureIdOrDefaultAsync({})).UnsafeGetErr().Error, GenericError::InnerException);
}

// Small codes combine bits: 10 is 8 + 2 and carries two flags at once. The large codes must match
// as a whole. A plain mask would find 998 inside 999, since 999 & 998 is 998, yet the expected
// answer there is false.
TEST(ProfileErrors, FlagsAndWholeCodes) {
  struct Case {
    int32_t error;
    SetUserInfoError flag;
    bool carries;
  };
  for (const Case& c : {Case{10, SetUserInfoError::ShortnameIsTooLong, true}, Case{10, SetUserInfoError::Error, true},
                        Case{6, SetUserInfoError::ShortnameIsBadBehaviour, true},
                        Case{2, SetUserInfoError::ShortnameIsTooShort, false},
                        Case{998, SetUserInfoError::ServiceUnavailable, true},
                        // 998 and 999 share bits with the flags but carry none of them.
                        Case{998, SetUserInfoError::Error, false}, Case{999, SetUserInfoError::ServiceUnavailable, false},
                        Case{999, SetUserInfoError::InnerException, true}}) {
    EXPECT_EQ(ProfileErrorCarries(static_cast<SetUserInfoError>(c.error), c.flag), c.carries)
        << c.error << " " << static_cast<int32_t>(c.flag);
  }
}

// Adds the local copy on top of the scripted service. The id source returns "abc", the same id the
// remote has, so both sides derive the same default name. The name callback captures this, so a
// bed must stay where it was built.
struct LocalBed : ProfileBed {
  std::shared_ptr<engine::io::IPreferences> preferences = saves.bed.Preferences();
  std::shared_ptr<ProfileLocalUserService> local;
  explicit LocalBed(bool withService) {
    local = std::make_shared<ProfileLocalUserService>(
        withService ? remote : nullptr, preferences, [] { return std::string("abc"); },
        [this](const std::string& id) { return defaults->GetDefaultProfileName(id); });
  }
  // Reading is not passive: with a change pending, it is also what sends that change to the
  // service.
  std::string Name() { return Done(local->SafeGetUserNameAsync({})).UnsafeUnwrap(); }
};

TEST(ProfileLocalCopy, WithoutAServiceTheCopyAnswersAlone) {
  LocalBed b(false);
  EXPECT_EQ(Done(b.local->SafeGetUserIdAsync({})).UnsafeUnwrap(), "abc");
  EXPECT_EQ(b.Name(), "*User3834*");
  // The bed's own profile talks to the remote directly, so a second one is built over the local
  // copy. It shows that the copy can take the service's place for naming, the not-set check and
  // pictures.
  ProfileUserInfoService profile{b.local, b.defaults, NameBounds()};
  EXPECT_TRUE(Done(profile.SafeGetUserNameNotSetAsync({})).UnsafeUnwrap());
  EXPECT_TRUE(Done(profile.SafeSetValidUserNameAsync("Robin", {})).IsOk());
  EXPECT_FALSE(Done(profile.SafeGetUserNameNotSetAsync({})).UnsafeUnwrap());
  EXPECT_TRUE(Done(b.local->SafeSetUserPictureIdAsync("Pets_03", {})).IsOk());
  EXPECT_EQ(Done(profile.SafeGetUserPictureIdOrDefaultAsync({})).UnsafeUnwrap(), "Pets_03");
}

// Walks one bed through an outage, a recovery, a change from elsewhere, a second outage and a
// refusal. Each step relies on the state left by the one before, so the order matters.
TEST(ProfileLocalCopy, AnOfflineChangeWinsUntilTheServiceTakesItThenTheServiceWins) {
  LocalBed b(true);
  b.remote->reachable = false;
  EXPECT_TRUE(Done(b.local->SafeSetUserNameAsync("Robin", {})).IsOk()) << "kept locally";
  EXPECT_EQ(b.Name(), "Robin");
  // The attempt failed at the service, so its record is untouched and only the local copy holds
  // "Robin".
  EXPECT_EQ(b.remote->name, "*User3834*");

  b.remote->reachable = true;
  EXPECT_EQ(b.Name(), "Robin");
  EXPECT_EQ(b.remote->name, "Robin") << "the next read sent it";
  b.remote->name = "Sam";  // changed on another device
  EXPECT_EQ(b.Name(), "Sam") << "nothing pending: the service wins";

  b.remote->reachable = false;
  EXPECT_EQ(b.Name(), "Sam") << "the last answer, while the service is away";
  b.remote->refusedName = "Bad";
  // Ok although the service would refuse this name: while it is away nobody can judge it, so the
  // change is kept as pending.
  EXPECT_TRUE(Done(b.local->SafeSetUserNameAsync("Bad", {})).IsOk());
  b.remote->reachable = true;
  // The read sends "Bad", gets code 6 and gives up on it, then answers with the service's "Sam". A
  // refusal that stayed pending would be retried on every read.
  EXPECT_EQ(b.Name(), "Sam") << "a refusal drops the offline change";
  SetUserError refused;
  // Online there is nothing to postpone, so the same name now fails at the call itself.
  ASSERT_TRUE(Done(b.local->SafeSetUserNameAsync("Bad", {})).TryGetErr(refused));
  EXPECT_EQ(static_cast<int32_t>(refused.Error), 6) << "an online refusal reaches the menu";
}

TEST(ProfileLocalCopy, ANameAndAvatarChosenOfflineSurviveARestart) {
  LocalBed b(true);
  b.remote->reachable = false;
  EXPECT_TRUE(Done(b.local->SafeSetUserNameAsync("Robin", {})).IsOk());
  EXPECT_TRUE(Done(b.local->SafeSetUserPictureIdAsync("Birds_02", {})).IsOk());
  // The next run: a new copy over the same preferences, the service still away.
  auto restarted = std::make_shared<ProfileLocalUserService>(
      b.remote, b.preferences, [] { return std::string("other"); },
      [&b](const std::string& id) { return b.defaults->GetDefaultProfileName(id); });
  // Only the preferences are shared between the two copies, so "Robin" can only have come from
  // them; the service is unreachable and still holds the default name.
  EXPECT_EQ(Done(restarted->SafeGetUserNameAsync({})).UnsafeUnwrap(), "Robin");
  EXPECT_EQ(Done(restarted->SafeGetProfilePictureIdAsync({})).UnsafeUnwrap(), "Birds_02");
  b.remote->reachable = true;
  // This read finds the change pending from the earlier run and delivers it, which the next check
  // confirms on the service's side.
  EXPECT_EQ(Done(restarted->SafeGetProfilePictureIdAsync({})).UnsafeUnwrap(), "Birds_02");
  EXPECT_EQ(b.remote->picture, "Birds_02") << "sent once the service answers";
}

}  // namespace profile_user_info_test
