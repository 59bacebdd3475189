/*
 * Each request raises its counter, then posts the answer set at that moment to `answers_`, so
 * `done` runs from a later dispatch and not inside the call.
 */
#include "engine/sdk/sign_in.h"

#include <utility>

namespace engine::sdk {

void RecordingGoogleSignIn::Answer(const SignInAnswer& answer, std::function<void(const SignInResult&)> done) {
  // The caller has already counted the request; `done` is dropped without running.
  if (answer.neverAnswers) return;
  // The result is copied now, so setting another answer later doesn't change one already on its
  // way.
  answers_.Post([result = answer.result, done = std::move(done)] { done(result); });
}

void RecordingGoogleSignIn::SignIn(std::function<void(const SignInResult&)> done) {
  ++signInCalls_;
  Answer(interactive_, std::move(done));
}

void RecordingGoogleSignIn::SignInSilently(std::function<void(const SignInResult&)> done) {
  ++silentCalls_;
  Answer(silent_, std::move(done));
}

void RecordingAppleSignIn::Answer(const SignInAnswer& answer, std::function<void(const SignInResult&)> done) {
  if (answer.neverAnswers) return;
  answers_.Post([result = answer.result, done = std::move(done)] { done(result); });
}

void RecordingAppleSignIn::GetCredentialState(std::function<void(const AppleCredentialState&)> done) {
  ++stateCalls_;
  // Unlike the sign-ins, this has no silent case: the state is posted on each call.
  answers_.Post([state = state_, done = std::move(done)] { done(state); });
}

void RecordingAppleSignIn::QuickLogin(std::function<void(const SignInResult&)> done) {
  ++quickCalls_;
  Answer(quick_, std::move(done));
}

void RecordingAppleSignIn::Login(std::function<void(const SignInResult&)> done) {
  ++loginCalls_;
  Answer(login_, std::move(done));
}

}  // namespace engine::sdk
