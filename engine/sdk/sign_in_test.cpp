#include "engine/sdk/sign_in.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/contract_test_kit.h"

namespace engine::sdk {
namespace {

using testing::ContractTest;
using testing::Implementation;

class GoogleSignInContract : public ContractTest<IGoogleSignIn> {};

TEST_P(GoogleSignInContract, EachSignInAnswersOnceLaterAndNeverAfterTheSdkIsGone) {
  // The callback ignores the result: the contract covers when and how often an answer comes, not
  // whether the player is signed in.
  testing::ExpectOneLaterAnswer(bed, [&](auto answered) { sdk->SignIn([answered](const SignInResult&) { answered(); }); });
  testing::ExpectOneLaterAnswer(
      bed, [&](auto answered) { sdk->SignInSilently([answered](const SignInResult&) { answered(); }); });
  sdk->SignOut();
  sdk->SignOut();  // signed out already: nothing
  // The request is made through the reference handed to the lambda, since the helper is the one
  // that controls how long `sdk` lives.
  testing::ExpectNoAnswerAfterDestruction<IGoogleSignIn>(bed, sdk, [](IGoogleSignIn& google, auto answered) {
    google.SignIn([answered](const SignInResult&) { answered(); });
  });
}

INSTANTIATE_TEST_SUITE_P(Sdk, GoogleSignInContract,
                         ::testing::Values(Implementation<IGoogleSignIn>{
                             "Recording",
                             [](core::FrameLoop& frames) { return std::make_unique<RecordingGoogleSignIn>(frames); }}),
                         testing::ImplementationName{});

class AppleSignInContract : public ContractTest<IAppleSignIn> {};

TEST_P(AppleSignInContract, EachRequestAnswersOnceLater) {
  testing::ExpectOneLaterAnswer(
      bed, [&](auto answered) { sdk->GetCredentialState([answered](const AppleCredentialState&) { answered(); }); });
  testing::ExpectOneLaterAnswer(bed,
                                [&](auto answered) { sdk->QuickLogin([answered](const SignInResult&) { answered(); }); });
  testing::ExpectOneLaterAnswer(bed, [&](auto answered) { sdk->Login([answered](const SignInResult&) { answered(); }); });
  sdk->Logout();
}

INSTANTIATE_TEST_SUITE_P(Sdk, AppleSignInContract,
                         ::testing::Values(Implementation<IAppleSignIn>{
                             "Recording",
                             [](core::FrameLoop& frames) { return std::make_unique<RecordingAppleSignIn>(frames); }}),
                         testing::ImplementationName{});

TEST(RecordingGoogleSignIn, AnswersNotSignedInUntilATestSetsAnAnswer) {
  engine::testing::TestBed bed;
  RecordingGoogleSignIn google(bed.Loop());
  std::vector<SignInResult> results;
  auto keep = [&](const SignInResult& r) { results.push_back(r); };
  google.SignInSilently(keep);
  // The silent request above is still waiting, and it keeps the "unavailable" answer it took when
  // it was made.
  google.SetSignInAnswer({{true, "g-1", "token-1", ""}, false});
  google.SignIn(keep);
  // Only the second member matters here: with neverAnswers set, the empty result is never
  // delivered.
  google.SetSilentAnswer({{}, true});
  google.SignInSilently(keep);
  // The extra frames give the third request time to answer wrongly, so two results show that it
  // stays silent.
  bed.RunFrames(5);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[0].signedIn);
  EXPECT_FALSE(results[0].errorStatusCode.empty());
  EXPECT_EQ(results[1], (SignInResult{true, "g-1", "token-1", ""}));
  // The request that got no answer is counted too.
  EXPECT_EQ(google.SilentCalls(), 2u);
  EXPECT_EQ(google.SignInCalls(), 1u);
}

TEST(RecordingAppleSignIn, AnswersItsSettableStatesAndRaisesRevocations) {
  engine::testing::TestBed bed;
  RecordingAppleSignIn apple(bed.Loop());
  apple.SetCredentialState({true, "apple-1"});
  apple.SetQuickLoginAnswer({{true, "apple-1", "quick", ""}, false});
  std::optional<AppleCredentialState> state;
  std::optional<SignInResult> quick;
  std::optional<SignInResult> full;
  apple.GetCredentialState([&](const AppleCredentialState& s) { state = s; });
  apple.QuickLogin([&](const SignInResult& r) { quick = r; });
  // No login answer was set, so this one gets the start value, which is not signed in.
  apple.Login([&](const SignInResult& r) { full = r; });
  std::vector<std::string> revoked;
  // Subscribes before the revocation, which is raised directly and not posted like the answers.
  auto subscription = apple.CredentialsRevoked().Subscribe([&](const std::string& r) { revoked.push_back(r); });
  apple.RevokeCredentials("revoked");
  bed.RunFrames(1);
  EXPECT_EQ(state, (AppleCredentialState{true, "apple-1"}));
  // Stops the test when an answer is absent, since the checks below dereference both.
  ASSERT_TRUE(quick && full);
  EXPECT_TRUE(quick->signedIn);
  EXPECT_FALSE(full->signedIn);
  EXPECT_EQ(revoked, (std::vector<std::string>{"revoked"}));
}

}  // namespace
}  // namespace engine::sdk
