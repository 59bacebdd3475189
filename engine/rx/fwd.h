/*
 * Lets a header name the reactive types in declarations, pointers and references without their
 * definitions. ObserverPtr is a complete alias, so it must stay identical to the one in
 * observer.h, which declares it again.
 */
#pragma once
/// Forward declarations of the reactive layer's types.

#include <memory>

namespace engine::rx {

struct Unit;
template <class T>
struct Pair;
class IDisposable;
class Disposable;
class CompositeDisposable;
class SerialDisposable;
class SingleAssignmentDisposable;
template <class T>
class Observer;
template <class T>
using ObserverPtr = std::shared_ptr<Observer<T>>;
template <class T>
class Observable;
template <class T>
class ConnectableObservable;
template <class T>
class Subject;
template <class T>
class BehaviorSubject;
template <class T>
class ReplaySubject;
template <class T>
class IReadOnlyReactiveProperty;
template <class T>
class ReactiveProperty;
class MainThreadScheduler;
class TimeScheduler;

}  // namespace engine::rx
