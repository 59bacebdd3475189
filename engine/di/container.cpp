// The container's intake of binding statements and its resolution.
// Lifecycle (Start, Dispose) is in lifecycle.cpp, the validation pass in validation.cpp,
// the storage in tables.cpp.
//
// Index
//   detail:            the chain of objects being built, resolver, error texts
//   ContainerAccess:   conditions, making a binding's object, decorators
//   Container:         construction, sub-containers and children
//   taking in:         FinalisePending, FinaliseRecord (IfNotBound, Rebind, Decorate, AsSingle)
//   resolving:         ResolveOne, ResolveMany, HasAny

#include "engine/di/container.h"

#include <algorithm>
#include <utility>

#include "engine/di/detail/container_impl.h"

namespace engine::di {
namespace detail {
namespace {

struct Frame {
  const std::type_info* type;
  BindingRecord* record;
};

// The chain of objects being built, for error texts. Per thread, so that a lookup
// made inside a factory method carries on the chain of the object that asked.
thread_local std::vector<Frame> tFrames;

std::string JoinChain(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) {
      text += " -> ";
    }
    text += name;
  }
  return text;
}

std::string RequiredBy(const std::vector<std::string>& chain) {
  return chain.empty() ? std::string() : ", required by " + JoinChain(chain);
}

// Source of a binding made from a ready object. ProvideRecord hands out a stored instance before
// it asks the provider, so Create runs when that instance is gone.
class InstanceSource final : public Provider {
 public:
  std::shared_ptr<void> Create(Resolver&, const InjectContext& context) const override {
    throw ContainerError("The instance bound for " + Describe(*context.Record()) + " has been released");
  }
};

}  // namespace

const Provider* InstanceProvider() {
  static const InstanceSource provider;
  return &provider;
}

// Guards must end in the reverse order of their creation, as the destructor takes off whatever
// frame is last; local variables give this, also when a factory throws. With a null record the
// frame serves the error texts alone.
FrameGuard::FrameGuard(const std::type_info& type, BindingRecord* record) : record_(record) {
  tFrames.push_back({&type, record});
  if (record) {
    record->constructing = true;
  }
}

FrameGuard::~FrameGuard() {
  if (record_) {
    record_->constructing = false;
  }
  tFrames.pop_back();
}

namespace {

// FrameGuard for a binding's own object, inlined where the container makes one.
class RecordFrame {
 public:
  explicit RecordFrame(BindingRecord& record) : record_(record) {
    tFrames.push_back({record.concrete, &record});
    record.constructing = true;
  }
  ~RecordFrame() {
    record_.constructing = false;
    tFrames.pop_back();
  }
  // A copy would run the destructor twice and pop a frame that belongs to another object.
  RecordFrame(const RecordFrame&) = delete;
  RecordFrame& operator=(const RecordFrame&) = delete;

 private:
  BindingRecord& record_;
};

}  // namespace

// The closure holds the container weakly, so an object with a lazy dependency does not keep its
// container alive. The id is a view: its text must outlive the closure. Each call resolves afresh,
// so a transient binding gives a new object per call, and a missing one throws at the call, not
// when the closure is made.
std::function<std::shared_ptr<void>()> LazyResolution(Container& owner, const DepKey& key,
                                                      const std::type_info* requester) {
  std::weak_ptr<Container> weak = owner.weak_from_this();
  const TypeKey* type = key.type;
  const IdView id = key.id;
  return [weak, type, id, requester] {
    std::shared_ptr<Container> container = weak.lock();
    if (!container) {
      throw ContainerError("The container behind a lazy " + TypeName(*type->info) + " is gone");
    }
    return Resolver(*container, requester).One(DepKey{type, id, DepKind::Required});
  };
}

std::shared_ptr<void> Resolver::One(const DepKey& key) {
  if (key.kind == DepKind::All) {
    throw ContainerError("A list dependency was asked for as one object");
  }
  // The wrapped object answers for the decorated type only when the request has no id. A decorator
  // therefore asks without one, even if the decorated binding has an id; a request with an id goes
  // to the container.
  if (overrideType_ && key.id.IsNone() && *key.type->info == *overrideType_->info) [[unlikely]] {
    return overrideValue_;
  }
  return owner_->ResolveOne(*key.type, key.id, key.kind == DepKind::Optional, requester_);
}

std::vector<std::shared_ptr<void>> Resolver::Many(const DepKey& key) {
  return owner_->ResolveMany(*key.type, key.id, requester_);
}

std::shared_ptr<void> SameObject(const std::shared_ptr<void>& object) { return object; }

// A contract named twice keeps its first slot. A second slot would put two entries under one key
// and make the lookup ambiguous.
void AddContract(BindingRecord& record, const TypeKey& key, UpcastFn upcast) {
  for (const ContractSlot& slot : record.contracts) {
    if (slot.type == &key) {
      return;
    }
  }
  record.contracts.push_back({&key, upcast});
}

ResolvedDep::~ResolvedDep() = default;

// Fills out in the order of keys, so it needs room for keys.size() elements. A lazy dependency is
// wrapped, not resolved, which lets two classes refer to each other without a cycle as long as the
// lazy one is not called during construction.
void ResolveDeps(Resolver& resolver, std::span<const DepKey* const> keys, ResolvedDep* out) {
  for (const DepKey* key : keys) {
    ResolvedDep& dep = *out++;
    switch (key->kind) {
      case DepKind::Lazy:
        dep.extra = std::make_unique<ResolvedDep::Extra>();
        dep.extra->later = resolver.Later(*key);
        break;
      case DepKind::All:
        dep.extra = std::make_unique<ResolvedDep::Extra>();
        dep.extra->many = resolver.Many(*key);
        break;
      case DepKind::Required:
      case DepKind::Optional:
        // Straight to the container unless a decorator's wrapped object may be the answer.
        dep.one = resolver.overrideType_ ? resolver.One(*key)
                                         : ContainerAccess::ResolveOne(*resolver.owner_, *key, resolver.requester_);
        break;
    }
  }
}

std::shared_ptr<void> Resolver::OneIn(Container& where, const DepKey& key, const std::type_info* requester) {
  return where.ResolveOne(*key.type, key.id, key.kind == DepKind::Optional, requester);
}

std::string NameOf(const BindingRecord& record) {
  return record.concrete ? TypeName(*record.concrete) : Describe(record);
}

// Contracts A and B with the id "x" give: A, B with id "x". A decorating statement is described by
// the type it decorates instead of by its own contracts.
std::string Describe(const BindingRecord& record) {
  std::string text;
  for (const ContractSlot& slot : record.contracts) {
    if (!text.empty()) {
      text += ", ";
    }
    text += TypeName(*slot.type->info);
  }
  if (record.kind == RecordKind::Decorate && record.decorated) {
    text = TypeName(*record.decorated->info);
  }
  return text + IdSuffix(record.id.View());
}

std::string MissingText(const TypeKey& type, const IdView& id, const std::vector<std::string>& chain) {
  return "No binding for " + TypeName(*type.info) + IdSuffix(id) + RequiredBy(chain);
}

std::string AmbiguousText(const TypeKey& type, const IdView& id, std::size_t count,
                          const std::vector<std::string>& chain) {
  return "Ambiguous binding: " + std::to_string(count) + " bindings for " + TypeName(*type.info) + IdSuffix(id) +
         RequiredBy(chain);
}

std::string CycleText(const std::vector<std::string>& chain) {
  return "Cycle in bindings: " + JoinChain(chain);
}

// Compares addresses, which relies on TypeKeyOf yielding one object per type. AddContract and the
// Instantiator test in ResolveOne depend on the same rule.
bool IsLifecycleContract(const TypeKey& type) {
  return &type == &TypeKeyOf<IInitializable>() || &type == &TypeKeyOf<IDisposable>() ||
         &type == &TypeKeyOf<IValidatable>();
}

}  // namespace detail

using detail::BindingRecord;
using detail::Entry;
using detail::KeyView;

std::string ValidationReport::ToString() const {
  std::string text;
  for (const std::string& error : errors) {
    text += error;
    text += '\n';
  }
  return text;
}

const BindingId& InjectContext::Id() const {
  // The result is a reference, so the case without a record needs an id object that outlives the
  // call.
  static const BindingId none;
  return record_ ? record_->id : none;
}

const std::type_info* InjectContext::Building() const { return record_ ? record_->concrete : objectType_; }

std::shared_ptr<Container> Instantiator::Lock() const {
  std::shared_ptr<Container> container = container_.lock();
  if (!container) {
    throw ContainerError("The container behind this instantiator is gone");
  }
  return container;
}

// ---- ContainerAccess ----

void ContainerAccess::ThrowIfAny(const std::vector<std::string>& errors) {
  if (errors.empty()) {
    return;
  }
  std::string text = errors.front();
  for (std::size_t i = 1; i < errors.size(); ++i) {
    text += "\n" + errors[i];
  }
  throw BindingError(text);
}

// Lists the outermost object first. Frames from other containers are included, because a lookup
// that moves up to a parent adds to the same chain.
std::vector<std::string> ContainerAccess::CurrentChain() {
  std::vector<std::string> names;
  names.reserve(detail::tFrames.size());
  for (const detail::Frame& frame : detail::tFrames) {
    names.push_back(TypeName(*frame.type));
  }
  return names;
}

// When both kinds of condition are present, both must hold. A direct lookup has no requester and
// so fails a list of target classes outright. A record marked conditional must have extras.
bool ContainerAccess::ConditionHolds(const BindingRecord& record, const std::type_info* requester) {
  if (!record.conditional) {
    return true;
  }
  const detail::RecordExtras& extras = *record.extras;
  if (!extras.injectedInto.empty()) {
    if (!requester) {
      return false;
    }
    const bool listed = std::any_of(extras.injectedInto.begin(), extras.injectedInto.end(),
                                    [&](const std::type_info* type) { return *type == *requester; });
    if (!listed) {
      return false;
    }
  }
  if (extras.when) {
    const InjectContext context(*record.owner, requester, &record);
    return extras.when(context);
  }
  return true;
}

// The result refers either to record.instance or to the caller's made, so made must outlive its
// use.
const std::shared_ptr<void>& ContainerAccess::ProvideRecord(BindingRecord& record, const std::type_info* requester,
                                                           std::shared_ptr<void>& made) {
  if (record.scope != detail::Scope::Transient && record.instance) {
    return record.instance;
  }
  record.owner->CheckUsable();
  // A record asked for while it is being built means that its dependencies lead back to it. The
  // chain starts at its own frame: with App, A and B under construction and A asked for again, App
  // is left out and the text reads A -> B -> A.
  if (record.constructing) {
    std::vector<std::string> chain;
    bool inCycle = false;
    for (const detail::Frame& frame : detail::tFrames) {
      inCycle = inCycle || frame.record == &record;
      if (inCycle) {
        chain.push_back(TypeName(*frame.type));
      }
    }
    chain.push_back(detail::NameOf(record));
    throw CycleError(detail::CycleText(chain));
  }
  {
    // The block ends the frame before the result is examined, and constructing is cleared even if
    // Create throws. No instance has been stored then, so the next request builds again.
    detail::RecordFrame frame(record);
    detail::Resolver resolver(*record.owner, record.concrete);
    // A shared object stays with its container in record.instance, so it may use the container's
    // arena. A transient one is handed to whoever asked and gets no arena here.
    if (record.scope != detail::Scope::Transient) {
      resolver.UseArena(ImplOf(*record.owner).objects.arena);
    }
    const InjectContext context(*record.owner, requester, &record);
    made = record.provider->Create(resolver, context);
  }
  // Refused before it is stored: a null instance would look like one not yet built, and the source
  // would be asked again on the next request.
  if (!made) {
    throw BindingError("The source of " + detail::Describe(record) + " gave no object");
  }
  if (record.scope == detail::Scope::Transient) {
    return made;
  }
  record.instance = std::move(made);
  // Appended after Create has returned, so a shared object built for the sake of this one stands
  // earlier in the list.
  ImplOf(*record.owner).created.push_back(&record);
  return record.instance;
}

// Decorators wrap in the order of their statements: with D1 and then D2 on S, D1 receives S, D2
// receives D1, and the caller gets D2. For a shared record the finished wrapping is cached per
// entry, so each contract has its own; for a transient one the object and its decorators are built
// anew.
std::shared_ptr<void> ContainerAccess::Provide(const Entry& entry, const std::type_info* requester) {
  BindingRecord& record = *entry.record;
  std::shared_ptr<void> made;
  std::shared_ptr<void> object = record.contracts[entry.slot].upcast(ProvideRecord(record, requester, made));
  if (!entry.decoration) {
    return object;
  }
  detail::Decoration& decoration = *entry.decoration;
  const bool shared = record.scope != detail::Scope::Transient;
  if (shared && decoration.cached) {
    return decoration.cached;
  }
  for (BindingRecord* decorator : decoration.decorators) {
    detail::FrameGuard frame(*decorator->concrete, decorator);
    detail::Resolver resolver(*decorator->owner, decorator->concrete);
    // Without the override, the decorator's request for the decorated type would go to the
    // container and could lead back to this same entry.
    resolver.Override(*decorator->decorated, object);
    const InjectContext context(*decorator->owner, requester, decorator);
    object = decorator->contracts[0].upcast(decorator->provider->Create(resolver, context));
  }
  if (shared) {
    decoration.cached = object;
  }
  return object;
}

// ---- Container: construction ----

Container::Container(PassKey) : impl_(std::make_unique<Impl>()) {}

Container::~Container() {
  // A forwarded sub-container is not disposed from its own destructor.
  if (!forwarded_ && state_ != ContainerState::Disposed) {
    Dispose();
  }
}

std::shared_ptr<Container> Container::Create() { return std::make_shared<Container>(PassKey{}); }

std::shared_ptr<Container> Container::CreateChild() {
  CheckUsable();
  auto child = std::make_shared<Container>(PassKey{});
  child->parent_ = this;
  // parent_ is a plain pointer; this is what keeps it valid for as long as the child lives.
  child->parentOwner_ = shared_from_this();
  return child;
}

std::shared_ptr<Container> Container::CreateSubContainer() {
  EnsureBinding();
  auto sub = std::make_shared<Container>(PassKey{});
  sub->parent_ = this;
  // Weak, unlike the link in CreateChild: the sub-container does not keep its parent alive, so
  // LookupParent has to check.
  sub->parentLink_ = weak_from_this();
  sub->forwarded_ = true;
  BindingRecord& record = NewRecord();
  record.kind = detail::RecordKind::SubContainer;
  record.sub = sub;
  // The statement is complete at once. Left uncommitted, it would stop FinaliseInto here and hold
  // back the statements after it.
  record.committed = true;
  return sub;
}

std::shared_ptr<Instantiator> Container::GetInstantiator() {
  if (!impl_->instantiator) {
    // Given a weak pointer because the container keeps the instantiator; a strong one back would
    // keep both alive for good.
    impl_->instantiator = std::make_shared<Instantiator>(weak_from_this());
  }
  return impl_->instantiator;
}

Container* Container::LookupParent() const {
  // The weak link expires before the parent's destructor runs, so a sub-container that outlives
  // its parent gets an error and not a dangling pointer.
  if (forwarded_ && parentLink_.expired()) {
    throw ContainerError("The parent of this sub-container is gone");
  }
  return parent_;
}

void Container::ThrowDisposed() { throw ContainerError("The container has been disposed"); }

void detail::CheckUsable(const Container& container) {
  if (container.State() == ContainerState::Disposed) {
    throw ContainerError("The container has been disposed");
  }
}

void Container::ThrowClosed() const {
  // Disposal is reported first, as the text below would name the wrong cause for it.
  CheckUsable();
  throw BindingError("Bindings are closed: the container has started");
}

// Entries and frames keep the record's address, so records must stay in place while more are
// added. Setting pending_ turns the next lookup away from the short path until the statement is
// taken in. order counts from 0.
BindingRecord& Container::NewRecord() {
  BindingRecord& record = impl_->records.emplace_back(&impl_->memory);
  pending_ = true;
  record.owner = this;
  record.order = impl_->records.size() - 1;
  return record;
}

void Container::Install(Installer& installer) {
  EnsureBinding();
  // Faults in earlier statements are thrown before this installer adds its own.
  FinalisePending();
  installer.InstallBindings(*this);
}

void Container::KeepValidatable(std::shared_ptr<IValidatable> validatable) {
  impl_->validatableInstallers.push_back(std::move(validatable));
}

void Container::QueueInjection(std::function<void()> inject) {
  EnsureBinding();
  impl_->queued.push_back(std::move(inject));
}

void Container::SetExecutionOrder(const std::type_info& type, int order) {
  EnsureBinding();
  impl_->executionOrder[std::type_index(type)] = order;
}

// ---- Container: taking statements in ----

void Container::FinalisePendingSlow() {
  // The faults are gathered first and thrown together. The count has moved past the bad statements
  // by then, so a later lookup does not report them again.
  std::vector<std::string> errors;
  FinaliseInto(errors);
  ContainerAccess::ThrowIfAny(errors);
}

void Container::FinaliseInto(std::vector<std::string>& errors) {
  Impl& impl = *impl_;
  // A sub-container built by a statement may look back into this container while
  // the statement is being taken in; the statements before it are ready by then.
  if (impl.finalising) {
    return;
  }
  impl.finalising = true;
  // Clears the flag on exceptions too, such as one from building a sub-container. Left set, it
  // would make later calls return at once and leave their statements waiting.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{impl.finalising};
  // Room for the statements waiting (one contract each, the usual case), so the
  // tables do not rehash step by step while a whole installer's worth comes in.
  const std::size_t waiting = impl.records.size() - impl.finalised;
  impl.entries.Reserve(waiting);
  impl.singles.Reserve(waiting);
  // Doubling at least: an exact reserve per installer would regrow these for every few statements.
  auto makeRoom = [](auto& list, std::size_t size) {
    // With room for 8, a need of 10 reserves 16 and a need of 20 reserves 20.
    if (size > list.capacity()) {
      list.reserve(std::max(size, list.capacity() * 2));
    }
  };
  makeRoom(impl.created, impl.records.size());
  makeRoom(impl.nonLazy, impl.nonLazy.size() + waiting);
  while (impl.finalised < impl.records.size()) {
    BindingRecord& record = impl.records[impl.finalised];
    if (!record.committed) {
      break;  // a statement still being written (a lookup inside its own arguments)
    }
    // Counted before the work, so a statement that fails or throws is not taken in twice.
    ++impl.finalised;
    ContainerAccess::FinaliseRecord(*this, record, errors);
    // The statement was refused, or skipped by IfNotBound, so its object did not get into created
    // and is noted here instead.
    if (record.fromInstance && !record.kept) [[unlikely]] {
      impl.instancesLeftOut.push_back(&record);
    }
  }
  // Stays true if the loop stopped at an uncommitted statement, so that the next lookup tries
  // again.
  pending_ = impl.finalised < impl.records.size();
}

// Moves one committed statement into the tables. Order matters: IfNotBound, Rebind and Decorate
// act on what earlier statements left in this container, and look neither at later ones nor at a
// parent. A return with kept unset means that an error was added or the binding was skipped.
void ContainerAccess::FinaliseRecord(Container& container, BindingRecord& record, std::vector<std::string>& errors) {
  Container::Impl& impl = ImplOf(container);
  if (record.extras && !record.extras->error.empty()) {
    errors.push_back(record.extras->error);
    return;
  }
  if (record.kind == detail::RecordKind::SubContainer) {
    record.kept = true;
    impl.subs.push_back(&record);
    return;
  }
  if (record.kind == detail::RecordKind::Decorate) {
    if (!record.provider) {
      errors.push_back("Decorate<" + detail::Describe(record) + ">() needs With<D>()");
      return;
    }
    auto* list = impl.Find(KeyView{record.decorated, record.id.View()});
    if (!list || list->empty()) {
      errors.push_back("Nothing to decorate: no binding for " + detail::Describe(record) + " in this container");
      return;
    }
    // Decorators belong to the entries present now, not to the key: a binding added later under
    // the same key starts undecorated.
    for (Entry& entry : *list) {
      if (!entry.decoration) {
        entry.decoration = &impl.decorations.emplace_back();
      }
      entry.decoration->decorators.push_back(&record);
    }
    record.kept = true;
    return;
  }

  // Provide calls the upcast without testing it, so a record with a null one must not reach the
  // tables.
  const bool named = std::all_of(record.contracts.begin(), record.contracts.end(),
                                 [](const detail::ContractSlot& slot) { return slot.upcast != nullptr; });
  if (!named) {
    errors.push_back("Bind<" + detail::Describe(record) + ">() needs To<T>() to name the class behind the contracts");
    return;
  }
  if (record.sources > 1) {
    errors.push_back("The binding of " + detail::Describe(record) + " has more than one source");
    return;
  }
  if (!record.provider) {
    if (!record.defaultProvider) {
      errors.push_back("The binding of " + detail::Describe(record) + " has no source, and the container cannot build " +
                       detail::NameOf(record) + " from its Inject list");
      return;
    }
    record.provider = record.defaultProvider;
  }
  // The object exists already, so it is shared whatever scope was written. Under Transient,
  // ProvideRecord would pass over the stored instance and ask the provider.
  if (record.fromInstance) {
    record.scope = detail::Scope::Single;
  }
  // One bound contract is enough to skip the whole statement: with contracts A and B and A already
  // bound, B is not bound either. Lifecycle contracts do not count, as unrelated classes can share
  // them.
  if (record.ifNotBound) {
    for (const detail::ContractSlot& slot : record.contracts) {
      if (detail::IsLifecycleContract(*slot.type)) {
        continue;
      }
      auto* list = impl.Find(KeyView{slot.type, record.id.View()});
      if (list && !list->empty()) {
        return;  // skipped: the earlier binding stays in force
      }
    }
  }
  if (record.rebind) {
    for (const detail::ContractSlot& slot : record.contracts) {
      if (auto* list = impl.Find(KeyView{slot.type, record.id.View()})) {
        // liveContracts counts the entries a record still has. Rebinding A of a record with
        // contracts A and B lowers it from 2 to 1, and the object stays reachable through B. The
        // emptied list remains in the table, so lookups test for empty as well as null.
        for (Entry& entry : *list) {
          --entry.record->liveContracts;
        }
        list->clear();
      }
    }
  }
  // The default source builds the class (the usual case: no virtual call to ask).
  if (record.scope == detail::Scope::Single &&
      (record.provider == record.defaultProvider || record.provider->BuiltByContainer()) &&
      !impl.singles.Mark(*record.concreteKey)) {
    // Mark is the last test in the condition, so a binding that is not Single, or whose source
    // does not build the class, leaves no mark and does not count towards the two.
    errors.push_back(detail::NameOf(record) +
                     " is bound AsSingle twice in one container; use one statement with several contracts, or AsCached");
    return;
  }
  // The entries share one record and differ in the slot. Contracts A and B become (record, 0) and
  // (record, 1), so unless the scope is transient both lead to the same instance, each through its
  // own upcast.
  for (std::uint32_t slot = 0; slot < record.contracts.size(); ++slot) {
    impl.entries.FindOrAdd(*record.contracts[slot].type, record.id).push_back(Entry{&record, slot, nullptr});
  }
  record.liveContracts = static_cast<std::uint32_t>(record.contracts.size());
  record.kept = true;
  if (record.fromInstance) {
    impl.created.push_back(&record);  // released with the objects the container made
  }
  if (record.nonLazy) {
    impl.nonLazy.push_back(&record);
  }
  if (record.extras && record.extras->buildSub) {
    auto sub = std::make_shared<Container>(Container::PassKey{});
    sub->parent_ = &container;
    sub->parentLink_ = container.weak_from_this();
    sub->forwarded_ = true;
    record.sub = sub;
    impl.subs.push_back(&record);
    // Runs last, with this record's entries in the tables and the parent link set, so that lookups
    // made while the sub-container is being filled can reach this container.
    record.extras->buildSub(*sub);
  }
}

// ---- Container: resolving ----

std::shared_ptr<void> Container::ResolveOne(const detail::TypeKey& type, const detail::IdView& id, bool optional,
                                            const std::type_info* requester) {
  // The usual lookup, kept short: one unconditional, undecorated binding in this container,
  // with nothing waiting to be taken in. Everything else (and every fault) takes the full path.
  if (!pending_ && state_ != ContainerState::Disposed && id.IsNone() && &type != &detail::TypeKeyOf<Instantiator>()) {
    const auto* list = impl_->entries.FindPlain(type);
    if (list && list->size() == 1) {
      // Taken by value: Provide reads the entry again after the source has run, and code run there
      // could change the list it came from.
      const Entry only = (*list)[0];
      BindingRecord& record = *only.record;
      if (!record.conditional && !only.decoration) {
        if (record.scope != detail::Scope::Transient && record.instance) {
          return record.contracts[only.slot].upcast(record.instance);
        }
        return ContainerAccess::Provide(only, requester);
      }
    }
  }
  return ContainerAccess::ResolveOneSlow(*this, type, id, optional, requester);
}

// Walks from this container up through its parents and stops at the first with a binding whose
// condition holds. A child's binding thus hides its parent's, and ambiguity is judged within one
// container. optional turns only the missing case into null; an ambiguous lookup still throws.
std::shared_ptr<void> ContainerAccess::ResolveOneSlow(Container& self, const detail::TypeKey& type,
                                                      const detail::IdView& id, bool optional,
                                                      const std::type_info* requester) {
  self.CheckUsable();
  if (id.IsNone() && &type == &detail::TypeKeyOf<Instantiator>()) {
    return self.GetInstantiator();
  }
  for (Container* container = &self; container; container = container->LookupParent()) {
    container->FinalisePending();
    const auto* list = container->impl_->Find(KeyView{&type, id});
    if (!list) {
      continue;
    }
    if (list->size() == 1) {
      // The usual case: one unconditional binding whose shared object exists.
      const Entry& only = (*list)[0];
      const BindingRecord& record = *only.record;
      if (!record.conditional && !only.decoration && record.scope != detail::Scope::Transient && record.instance) {
        return record.contracts[only.slot].upcast(record.instance);
      }
    }
    const Entry* found = nullptr;
    std::size_t count = 0;
    for (const Entry& entry : *list) {
      if (ConditionHolds(*entry.record, requester)) {
        found = found ? found : &entry;
        ++count;
      }
    }
    if (count == 1) {
      const Entry entry = *found;
      return Provide(entry, requester);
    }
    if (count > 1) {
      throw AmbiguousBindingError(detail::AmbiguousText(type, id, count, ContainerAccess::CurrentChain()));
    }
  }
  if (optional) {
    return nullptr;
  }
  throw MissingBindingError(detail::MissingText(type, id, ContainerAccess::CurrentChain()));
}

// Neither zero nor several matches are an error here, and a child's bindings add to its parent's
// instead of hiding them.
std::vector<std::shared_ptr<void>> Container::ResolveMany(const detail::TypeKey& type, const detail::IdView& id,
                                                          const std::type_info* requester) {
  CheckUsable();
  // Collected before anything is built, so a lost parent throws with no object made yet. Walking
  // it backwards puts the outermost container's objects first and this container's last.
  std::vector<Container*> chain;
  for (Container* container = this; container; container = container->LookupParent()) {
    chain.push_back(container);
  }
  std::vector<std::shared_ptr<void>> objects;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    (*it)->FinalisePending();
    const auto* list = (*it)->impl_->Find(KeyView{&type, id});
    if (!list) {
      continue;
    }
    // A copy, because building an object can run code that changes the list under the loop.
    const std::vector<Entry> matches(list->begin(), list->end());
    for (const Entry& entry : matches) {
      if (ContainerAccess::ConditionHolds(*entry.record, requester)) {
        objects.push_back(ContainerAccess::Provide(entry, requester));
      }
    }
  }
  return objects;
}

// Conditions are not asked, so a conditional binding counts even where ResolveOne would pass it
// over. Nothing is built, though waiting statements are taken in and their faults can throw.
bool Container::HasAny(const detail::TypeKey& type, const detail::IdView& id) {
  CheckUsable();
  for (Container* container = this; container; container = container->LookupParent()) {
    container->FinalisePending();
    const auto* list = container->impl_->Find(KeyView{&type, id});
    if (list && !list->empty()) {
      return true;
    }
  }
  return false;
}

}  // namespace engine::di
