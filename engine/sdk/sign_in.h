#pragma once
/// The platform's sign-in services: Google sign-in (interactive and silent)
/// and Apple sign-in (credential state, quick and full login, logout, revoked
/// credentials). Desktop build: the recording stand-ins record every call and
/// answer "not signed in" at the next dispatch.
///
/// Warning: the tokens in the answers are credentials. Nothing here writes
/// them to a log or a text form; callers must not either.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/sdk/main_thread_answers.h"

namespace engine::sdk {

struct SignInResult {
  bool signedIn = false;
  /// The platform's id of the player; empty when not signed in.
  std::string userId;
  /// The token the game server checks; empty when not signed in.
  std::string token;
  /// The platform's error status when not signed in.
  std::string errorStatusCode;
  bool operator==(const SignInResult&) const = default;
};

class IGoogleSignIn {
 public:
  virtual ~IGoogleSignIn() = default;
  /// Shows the platform's account chooser. `done` runs once, on the main thread, after the call.
  virtual void SignIn(std::function<void(const SignInResult&)> done) = 0;
  /// Signs in without any screen when the player did before.
  virtual void SignInSilently(std::function<void(const SignInResult&)> done) = 0;
  virtual void SignOut() = 0;
};

struct AppleCredentialState {
  bool authorized = false;
  std::string userId;
  bool operator==(const AppleCredentialState&) const = default;
};

class IAppleSignIn {
 public:
  virtual ~IAppleSignIn() = default;
  /// Each `done` runs once, on the main thread, after the call.
  virtual void GetCredentialState(std::function<void(const AppleCredentialState&)> done) = 0;
  /// Signs in with the credential the device keeps, without a screen.
  virtual void QuickLogin(std::function<void(const SignInResult&)> done) = 0;
  virtual void Login(std::function<void(const SignInResult&)> done) = 0;
  virtual void Logout() = 0;
  /// The platform revoked the player's credentials; the text is its reason.
  virtual rx::Observable<std::string> CredentialsRevoked() const = 0;
};

/// One answer a stand-in gives, or none.
struct SignInAnswer {
  SignInResult result{false, "", "", "unavailable"};
  bool neverAnswers = false;
};

/// Answers SignIn and SignInSilently with their settable answers. Main thread only.
class RecordingGoogleSignIn final : public IGoogleSignIn {
 public:
  explicit RecordingGoogleSignIn(core::FrameLoop& loop) : answers_(loop) {}

  void SignIn(std::function<void(const SignInResult&)> done) override;
  void SignInSilently(std::function<void(const SignInResult&)> done) override;
  void SignOut() override { ++signOuts_; }

  void SetSignInAnswer(SignInAnswer answer) { interactive_ = std::move(answer); }
  void SetSilentAnswer(SignInAnswer answer) { silent_ = std::move(answer); }

  size_t SignInCalls() const { return signInCalls_; }
  size_t SilentCalls() const { return silentCalls_; }
  size_t SignOuts() const { return signOuts_; }

 private:
  void Answer(const SignInAnswer& answer, std::function<void(const SignInResult&)> done);

  MainThreadAnswers answers_;
  SignInAnswer interactive_;
  SignInAnswer silent_;
  size_t signInCalls_ = 0;
  size_t silentCalls_ = 0;
  size_t signOuts_ = 0;
};

/// Answers with its settable answers; RevokeCredentials raises the event. Main thread only.
class RecordingAppleSignIn final : public IAppleSignIn {
 public:
  explicit RecordingAppleSignIn(core::FrameLoop& loop) : answers_(loop) {}

  void GetCredentialState(std::function<void(const AppleCredentialState&)> done) override;
  void QuickLogin(std::function<void(const SignInResult&)> done) override;
  void Login(std::function<void(const SignInResult&)> done) override;
  void Logout() override { ++logouts_; }
  rx::Observable<std::string> CredentialsRevoked() const override { return revoked_.AsObservable(); }

  void SetCredentialState(AppleCredentialState state) { state_ = std::move(state); }
  void SetQuickLoginAnswer(SignInAnswer answer) { quick_ = std::move(answer); }
  void SetLoginAnswer(SignInAnswer answer) { login_ = std::move(answer); }
  /// Every subscriber hears it before this returns.
  void RevokeCredentials(const std::string& reason) { revoked_.OnNext(reason); }

  size_t CredentialStateCalls() const { return stateCalls_; }
  size_t QuickLoginCalls() const { return quickCalls_; }
  size_t LoginCalls() const { return loginCalls_; }
  size_t Logouts() const { return logouts_; }

 private:
  void Answer(const SignInAnswer& answer, std::function<void(const SignInResult&)> done);

  MainThreadAnswers answers_;
  AppleCredentialState state_;
  SignInAnswer quick_{{false, "", "", "unavailable"}, false};
  SignInAnswer login_{{false, "", "", "unavailable"}, false};
  size_t stateCalls_ = 0;
  size_t quickCalls_ = 0;
  size_t loginCalls_ = 0;
  size_t logouts_ = 0;
  rx::Subject<std::string> revoked_;
};

}  // namespace engine::sdk
