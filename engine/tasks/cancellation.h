#pragma once
/// Cancellation for awaitable work: a source owns the right to cancel, a token
/// lets work watch for it, a registration runs a callback once on cancellation.
///
/// Rules:
/// - A default token can never be cancelled; waits given one never register.
/// - Cancel() runs every registered callback at once, on the calling thread,
///   in registration order, before it returns. Waiting coroutines are resumed
///   from inside Cancel() and see OperationCanceledException at their await, so
///   a controller that cancels at the top of its Dispose has every wait end
///   while its members are still alive.
/// - Registering on a token that is already cancelled runs the callback at once.
/// - A linked source is cancelled when any of its parents is; disposing it
///   unlinks it from them.
/// - Main thread only, except IsCancellationRequested(), which any thread may read.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | source.Cancel(): callbacks run, waiting coroutines resume inside   |
/// |       | the call (their catch blocks and destructors run now)              |
/// | N+1   | nothing more: no wait of that token resumes again                  |

#include <coroutine>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>

namespace engine::tasks {

namespace detail {
class CancelState;
struct CancelNode;
class CancelHook;
struct SourceAccess;
struct ScopeLoan;
}  // namespace detail

/// One registered cancellation callback; unregisters when destroyed. Move-only.
class CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(CancellationRegistration&& other) noexcept;
  CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
  CancellationRegistration(const CancellationRegistration&) = delete;
  CancellationRegistration& operator=(const CancellationRegistration&) = delete;
  ~CancellationRegistration();

  /// Unregisters; true when the callback had not run (and now never will).
  bool Dispose() noexcept;
  bool Active() const noexcept;

 private:
  friend class CancellationToken;
  struct CallbackNode;
  explicit CancellationRegistration(std::unique_ptr<CallbackNode> node) noexcept;
  std::unique_ptr<CallbackNode> node_;
};

/// Lets work observe a cancellation. Cheap to copy (a shared pointer).
class CancellationToken {
 public:
  /// The token that can never be cancelled.
  CancellationToken() = default;
  static CancellationToken None() { return {}; }

  inline bool IsCancellationRequested() const noexcept;
  bool CanBeCanceled() const noexcept { return state_ != nullptr; }
  /// Throws OperationCanceledException when cancellation was requested.
  void ThrowIfCancellationRequested() const;

  /// Runs `callback` once when the token is cancelled; at once when it already
  /// is. An exception escaping the callback is logged and the others still run.
  [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

  friend bool operator==(const CancellationToken& a, const CancellationToken& b) { return a.state_ == b.state_; }

 private:
  friend class CancellationTokenSource;
  friend class detail::CancelHook;
  explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::CancelState> state_;
};

/// The token of the scope code runs in, which every engine wait (Delay,
/// NextFrame, WaitUntil, a completion source's Wait, FirstValue, an asset
/// wait, a tween await, a scene load, ...) takes when it is given no token.
/// The scene manager opens one per loaded scene and cancels it when the scene
/// unloads, before its controllers are disposed and its objects destroyed, so
/// a wait begun without a token by scene code can never resume into a freed
/// object. Code that outlives scenes (the application's own flow, project-wide
/// services) passes its own token, or CancellationToken::None() to wait for
/// good. A coroutine resumed by a wait runs in the scope that was current when
/// it began the wait, so the waits it begins next without a token belong
/// where its first did.
/// Scopes nest in stack order; main thread only (each thread has its own).
class CancellationScope;

namespace detail {
/// The innermost open scope of this thread (read by every wait: kept inline).
inline thread_local CancellationScope* tCurrentScope = nullptr;
}  // namespace detail

class CancellationScope {
 public:
  explicit CancellationScope(CancellationToken token) noexcept
      : owned_(std::move(token)), token_(&owned_), previous_(detail::tCurrentScope) {
    detail::tCurrentScope = this;
  }
  struct Borrow {};
  /// A scope over a token its owner keeps alive for the scope's life (no copy).
  CancellationScope(Borrow, const CancellationToken& token) noexcept
      : token_(&token), previous_(detail::tCurrentScope) {
    detail::tCurrentScope = this;
  }
  struct Deferred {};
  /// Makes the token a scope defers (see below): called at most once per scope.
  using TokenMaker = const CancellationToken& (*)(void* context);
  /// A scope whose token is made by `make(context)` only when something in it
  /// asks for the current token (most scene callbacks begin no wait, and each
  /// token made is a linked source to register and later cancel). The token
  /// returned must outlive the scope, as a borrowed one.
  CancellationScope(Deferred, TokenMaker make, void* context) noexcept
      : token_(nullptr), previous_(detail::tCurrentScope), make_(make), context_(context) {
    detail::tCurrentScope = this;
  }
  ~CancellationScope() {
    if (loan_ != nullptr) *loan_ = nullptr;  // the wait holding our token keeps it
    if (detail::tCurrentScope == this) {
      detail::tCurrentScope = previous_;
    } else {
      CloseOutOfOrder();
    }
  }
  CancellationScope(const CancellationScope&) = delete;
  CancellationScope& operator=(const CancellationScope&) = delete;

  /// The innermost open scope's token, not copied; null outside any scope.
  static const CancellationToken* CurrentToken() noexcept {
    const CancellationScope* scope = detail::tCurrentScope;
    return scope ? scope->Token() : nullptr;
  }
  /// The innermost open scope's token; a token that never cancels outside any scope.
  static CancellationToken Current() noexcept {
    // Most waits run where nothing can cancel them: hand back the empty token
    // without copying one (every wait asks, once or twice).
    const CancellationScope* scope = detail::tCurrentScope;
    if (scope == nullptr) return CancellationToken();
    const CancellationToken& token = *scope->Token();
    if (!token.CanBeCanceled()) return CancellationToken();
    return token;
  }

 private:
  friend struct detail::ScopeLoan;
  struct Lend {};
  /// The scope a resume opens: owns the token it is handed, and may lend it
  /// to a wait begun in it (see detail::ScopeLoan).
  CancellationScope(Lend, CancellationToken&& token) noexcept
      : owned_(std::move(token)), token_(&owned_), previous_(detail::tCurrentScope), lends_(true) {
    detail::tCurrentScope = this;
  }
  void CloseOutOfOrder() noexcept;
  const CancellationToken* Token() const noexcept {
    if (token_ == nullptr) [[unlikely]] token_ = &make_(context_);  // a deferred scope, asked first
    return token_;
  }

  CancellationToken owned_;
  mutable const CancellationToken* token_;  // set late by a deferred scope, which may be declared const
  CancellationScope* previous_;
  CancellationScope** loan_ = nullptr;  // while lent: where the borrowing wait keeps this scope
  bool lends_ = false;
  TokenMaker make_ = nullptr;  // a deferred scope's
  void* context_ = nullptr;
};

namespace detail {
/// A resumed coroutine usually begins its next wait at once, in the scope its
/// resume opened: that wait borrows the scope's token instead of copying it
/// (no count taken and dropped per resume; on the game's threads each is a
/// locked instruction). While lent, the scope reads its token in the wait;
/// a wait that goes before the scope closes hands it back, a scope that
/// closes first leaves it with the wait. A scope lends to one wait at a time.
struct ScopeLoan {
  /// The innermost scope when it is a resume's and has its token to lend; else null.
  static CancellationScope* Lender() noexcept {
    CancellationScope* scope = tCurrentScope;
    return (scope != nullptr && scope->lends_ && scope->loan_ == nullptr) ? scope : nullptr;
  }
  static const CancellationToken& Token(const CancellationScope& scope) noexcept { return scope.owned_; }
  /// Moves the scope's token into `holder` (raw storage) and records the loan in `lender`.
  static void Lend(CancellationScope& scope, void* holder, CancellationScope*& lender) noexcept {
    auto* token = ::new (holder) CancellationToken(std::move(scope.owned_));
    scope.token_ = token;
    scope.loan_ = &lender;
    lender = &scope;
  }
  /// Resumes `handle` in a scope that owns `token` and lends it.
  static void Resume(std::coroutine_handle<> handle, CancellationToken&& token) noexcept {
    CancellationScope open(CancellationScope::Lend{}, std::move(token));
    handle.resume();  // may free the awaiter `token` was moved from
  }
  /// Ends every loan of this thread's open scopes, each scope taking a copy
  /// back: before a coroutine goes on on another thread, where a wait it began
  /// here may end while its scope closes here.
  static void EndAll() noexcept {
    for (CancellationScope* scope = tCurrentScope; scope != nullptr; scope = scope->previous_) {
      if (scope->loan_ == nullptr) continue;
      scope->owned_ = *scope->token_;
      scope->token_ = &scope->owned_;
      *scope->loan_ = nullptr;
      scope->loan_ = nullptr;
    }
  }
  /// The borrowing wait goes while the scope is open: the token goes back.
  static void GiveBack(CancellationScope& scope, CancellationToken& held) noexcept {
    scope.owned_ = std::move(held);
    scope.token_ = &scope.owned_;
    scope.loan_ = nullptr;
  }
};

/// Resumes a coroutine in the scope it awaited in (`scope`, taken when its wait
/// was made), so a wait it then begins without a token belongs where the code
/// before the await did.
inline void ResumeInScope(std::coroutine_handle<> handle, const CancellationToken& scope) noexcept {
  CancellationScope open(scope);
  handle.resume();  // may free the awaiter that held `scope`: `open` keeps its own copy
}
/// The same for an awaiter that no longer needs its scope token: takes it over
/// instead of sharing it (and may lend it to the coroutine's next wait).
void ResumeInOwnScope(std::coroutine_handle<> handle, CancellationToken&& scope) noexcept;
inline void ResumeInScope(std::coroutine_handle<> handle, CancellationToken&& scope) noexcept {
  if (!scope.CanBeCanceled() && tCurrentScope == nullptr) {
    handle.resume();  // already where it awaited: outside every scope
    return;
  }
  ResumeInOwnScope(handle, std::move(scope));
}
/// The same for a wait begun outside every scope (or in one nothing can cancel).
inline void ResumeOutsideScopes(std::coroutine_handle<> handle) noexcept {
  if (tCurrentScope == nullptr) {
    handle.resume();
    return;
  }
  ResumeInOwnScope(handle, CancellationToken());
}
}  // namespace detail

/// Thrown at an await that ended because its token was cancelled (or the
/// thing it waited on went away, see the waits' headers).
class OperationCanceledException : public std::runtime_error {
 public:
  OperationCanceledException();
  explicit OperationCanceledException(CancellationToken token);
  /// The token whose cancellation ended the wait (a default token when none).
  const CancellationToken& Token() const { return token_; }

 private:
  CancellationToken token_;
};

/// A source used after Dispose (Token() or Cancel()).
class ObjectDisposedException : public std::logic_error {
 public:
  explicit ObjectDisposedException(const char* what) : std::logic_error(what) {}
};

/// Owns the right to cancel one token. Move-only.
///
/// Warning: the destructor cancels a source that is neither cancelled nor
/// disposed, so no wait outlives its owner un-notified. Coroutines resumed then
/// run while the owner is being destroyed: cancel explicitly at the top of the
/// owner's Dispose or destructor, or declare the source as the owner's last
/// member (destroyed first, while the other members still live).
class CancellationTokenSource {
 public:
  CancellationTokenSource();
  ~CancellationTokenSource();
  CancellationTokenSource(CancellationTokenSource&& other) noexcept;
  CancellationTokenSource& operator=(CancellationTokenSource&& other) noexcept;
  CancellationTokenSource(const CancellationTokenSource&) = delete;
  CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

  /// A source cancelled when any of `parents` is (at once when one already is).
  static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> parents);
  static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& parent) {
    return CreateLinkedTokenSource({parent});
  }

  /// Throws ObjectDisposedException after Dispose().
  CancellationToken Token() const;
  bool IsCancellationRequested() const noexcept;
  /// Idempotent. Throws ObjectDisposedException after Dispose().
  void Cancel();
  /// Unlinks from the parents; the token can no longer be cancelled. Idempotent.
  void Dispose() noexcept;
  bool IsDisposed() const noexcept;

 private:
  friend struct detail::SourceAccess;
  std::shared_ptr<detail::CancelState> state_;
};

namespace detail {
/// Inner access for the library's timers (CancelAfter).
struct SourceAccess {
  static const std::shared_ptr<CancelState>& State(const CancellationTokenSource& source) { return source.state_; }
};
}  // namespace detail

}  // namespace engine::tasks

#include "engine/tasks/detail/cancel_state.h"

namespace engine::tasks {
inline bool CancellationToken::IsCancellationRequested() const noexcept {
  return state_ && state_->IsCancellationRequested();
}

namespace detail {
inline bool CancelHook::Arm(const CancellationToken& token, Callback callback, void* context) noexcept {
  Disarm();
  if (!token.state_) return true;
  return ArmUnarmed(token, callback, context);
}
inline bool CancelHook::ArmUnarmed(const CancellationToken& token, Callback callback, void* context) noexcept {
  CancelState* state = token.state_.get();
  if (state->IsCancellationRequested()) return false;
  Armed* node = ::new (static_cast<void*>(node_)) Armed;
  node->invoke = &CancelHook::OnCanceled;
  node->callback = callback;
  node->context = context;
  state->Append(*node);
  state_ = state;
  return true;
}
}  // namespace detail
}  // namespace engine::tasks
