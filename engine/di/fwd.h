#pragma once
/// Forward declarations of the dependency-injection layer, for headers that only name its types.

#include <cstddef>

namespace engine::di {

class Container;
class Installer;
class InjectContext;
class Instantiator;
class BindingId;
class IInitializable;
class IDisposable;
class IValidatable;
struct ValidationReport;
template <class T, class... Args>
class Factory;
template <class T, class... Args>
class MemoryPool;
template <class... Args>
class IPoolable;

}  // namespace engine::di
