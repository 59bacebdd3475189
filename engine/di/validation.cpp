// The validation pass: walks every binding's dependencies without making anything.

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/di/container.h"
#include "engine/di/detail/container_impl.h"

namespace engine::di {
namespace {

using detail::BindingRecord;
using detail::DepKey;
using detail::DepKind;
using detail::Entry;

// A depth-first walk over the bindings: Visit asks a record's provider for its dependencies, the
// provider reports each through Need, and Need looks up the matches and visits them in turn. The
// stack holds the path from the starting binding, for cycles and error texts.
class Validator final : public detail::DependencySink {
 public:
  explicit Validator(ValidationReport& report) : report_(report) {}

  void Run(Container& container) {
    std::vector<std::string> errors;
    // Errors are collected where Start would throw, so the walk goes on and one pass can report
    // several faults.
    ContainerAccess::Finalise(container, errors);
    for (std::string& error : errors) {
      Report(std::move(error));
    }
    ContainerAccess::Impl& impl = ContainerAccess::ImplOf(container);
    for (std::size_t i = 0; i < impl.finalised; ++i) {
      BindingRecord& record = impl.records[i];
      if (record.sub && record.kept) {
        Run(*record.sub);
      }
      // A binding left with no live contract is not walked on its own; a decorator is walked
      // without looking at that count.
      const bool live = record.kind == detail::RecordKind::Decorate ||
                        (record.kind == detail::RecordKind::Binding && record.liveContracts > 0);
      if (record.kept && live) {
        Visit(record, nullptr, false);
      }
    }
  }

  // Works on the top frame, so it may only be called from within Visit, while a provider lists its
  // dependencies.
  void Need(Container& where, const DepKey& key, bool forwardsRequester) override {
    const Frame& top = stack_.back();
    // A forwarding record looks up on behalf of whoever asked for it, so conditions see that type
    // and not the record's own. The values are copied because Visit pushes onto the stack, which
    // may move its frames.
    const std::type_info* requester = forwardsRequester ? top.requester : top.record->concrete;
    const bool requesterKnown = forwardsRequester ? top.requesterKnown : true;
    if (key.id.IsNone() && key.kind != DepKind::All) {
      // A decorator's own dependency on its contract is the object it wraps.
      if (top.record->kind == detail::RecordKind::Decorate && *key.type->info == *top.record->decorated->info) {
        return;
      }
      if (key.type == &detail::TypeKeyOf<Instantiator>()) {
        return;
      }
    }
    std::vector<Entry> matches = Lookup(where, key, requester, requesterKnown);
    if (matches.empty()) {
      // An optional dependency or a list may find nothing without a fault.
      if (key.kind == DepKind::Required || key.kind == DepKind::Lazy) {
        Report(detail::MissingText(*key.type, key.id, Chain()));
      }
      return;
    }
    if (matches.size() > 1 && key.kind != DepKind::All) {
      Report(detail::AmbiguousText(*key.type, key.id, matches.size(), Chain()));
      return;
    }
    // A lazy edge is resolved after both objects exist: no cycle runs through it,
    // and its target is checked on its own.
    if (key.kind == DepKind::Lazy) {
      return;
    }
    for (const Entry& entry : matches) {
      Visit(*entry.record, requester, requesterKnown);
      // Decorators belong to the same edge, so a cycle that runs through one of their dependencies
      // is found as well.
      if (entry.decoration) {
        for (BindingRecord* decorator : entry.decoration->decorators) {
          Visit(*decorator, requester, requesterKnown);
        }
      }
    }
  }

 private:
  enum class Mark { Active, Done };
  struct Frame {
    BindingRecord* record;
    const std::type_info* requester;
    bool requesterKnown;  ///< false for a binding visited on its own: its forwarded lookups ignore conditions
  };

  // Mirrors Container::ResolveOne / ResolveMany: the nearest container with a match, or all of them for lists.
  std::vector<Entry> Lookup(Container& where, const DepKey& key, const std::type_info* requester, bool requesterKnown) {
    std::vector<Entry> matches;
    for (Container* container = &where; container; container = ContainerAccess::Parent(*container)) {
      std::vector<std::string> errors;
      // A parent reached by the climb may not have been finalised yet, and its bindings are needed
      // now. Errors that come up again are dropped by Report.
      ContainerAccess::Finalise(*container, errors);
      for (std::string& error : errors) {
        Report(std::move(error));
      }
      const auto* list = ContainerAccess::ImplOf(*container).Find(detail::KeyView{key.type, key.id});
      const std::size_t before = matches.size();
      if (list) {
        for (const Entry& entry : *list) {
          if (!requesterKnown || ContainerAccess::ConditionHolds(*entry.record, requester)) {
            matches.push_back(entry);
          }
        }
      }
      // Only entries whose condition holds were added, so a container where all of them fail does
      // not end the climb.
      if (key.kind != DepKind::All && matches.size() > before) {
        break;
      }
    }
    return matches;
  }

  // An active record is still on the stack, so meeting it again closes a cycle. A finished one is
  // not walked again, which keeps shared dependencies cheap and lets the first visit settle the
  // requester.
  void Visit(BindingRecord& record, const std::type_info* requester, bool requesterKnown) {
    auto mark = marks_.find(&record);
    if (mark != marks_.end()) {
      if (mark->second == Mark::Active) {
        ReportCycle(record);
      }
      return;
    }
    marks_[&record] = Mark::Active;
    stack_.push_back({&record, requester, requesterKnown});
    if (record.provider) {
      record.provider->Dependencies(*record.owner, record, *this);
    }
    stack_.pop_back();
    marks_[&record] = Mark::Done;
  }

  void ReportCycle(const BindingRecord& record) {
    // Frames below the first occurrence only led to the cycle: for X, A, B and then A again, the
    // chain reads A, B, A.
    auto start = std::find_if(stack_.begin(), stack_.end(), [&](const Frame& frame) { return frame.record == &record; });
    std::vector<const BindingRecord*> members;
    std::vector<std::string> chain;
    for (auto it = start; it != stack_.end(); ++it) {
      members.push_back(it->record);
      chain.push_back(detail::NameOf(*it->record));
    }
    chain.push_back(detail::NameOf(record));
    // Sorting makes the key independent of the entry point, so A, B, A and B, A, B count as one
    // cycle.
    std::sort(members.begin(), members.end());
    if (cycles_.insert(members).second) {
      Report(detail::CycleText(chain));
    }
  }

  std::vector<std::string> Chain() const {
    std::vector<std::string> names;
    for (const Frame& frame : stack_) {
      names.push_back(detail::NameOf(*frame.record));
    }
    return names;
  }

  void Report(std::string message) {
    if (seen_.insert(message).second) {
      report_.errors.push_back(std::move(message));
    }
  }

  ValidationReport& report_;
  std::unordered_map<const BindingRecord*, Mark> marks_;
  std::vector<Frame> stack_;
  std::unordered_set<std::string> seen_;
  std::set<std::vector<const BindingRecord*>> cycles_;
};

// A container's own installers come before those of its sub-containers.
void CollectValidatableInstallers(Container& container, std::vector<std::shared_ptr<IValidatable>>& out) {
  ContainerAccess::Impl& impl = ContainerAccess::ImplOf(container);
  out.insert(out.end(), impl.validatableInstallers.begin(), impl.validatableInstallers.end());
  for (BindingRecord* record : impl.subs) {
    CollectValidatableInstallers(*record->sub, out);
  }
}

void RunValidatables(Container& container, ValidationReport& report) {
  std::vector<std::shared_ptr<IValidatable>> validatables;
  CollectValidatableInstallers(container, validatables);
  try {
    // Gathering creates the objects. If that throws, none of them is added, but the installers
    // collected above are still checked.
    for (auto& object : ContainerAccess::Gather<IValidatable>(container)) {
      validatables.push_back(std::move(object));
    }
  } catch (const std::exception& error) {
    report.errors.push_back(error.what());
  }
  for (auto& validatable : validatables) {
    // Caught for each object, so one failure does not hide the next.
    try {
      validatable->Validate();
    } catch (const std::exception& error) {
      report.errors.push_back(error.what());
    }
  }
}

}  // namespace

ValidationReport Container::Validate() {
  ValidationReport report;
  // Stands outside the try, so an unusable container throws to the caller instead of yielding a
  // report.
  CheckUsable();
  try {
    // The validator writes straight into the report, so faults found before an exception are kept.
    Validator(report).Run(*this);
  } catch (const std::exception& error) {
    // An installer of a sub-container that throws while it binds.
    report.errors.push_back(error.what());
  }
  // Validatable objects are built for real, so they are made only when the walk found no fault in
  // the bindings.
  if (report.Ok()) {
    RunValidatables(*this, report);
  }
  return report;
}

}  // namespace engine::di
