/*
 * Lets a header name the stream classes in pointers, references and declarations without including
 * their definitions; code that creates, derives from or calls one needs the defining header.
 */
#pragma once
/// Forward declarations of the stream classes (Common).

namespace Common {

template <class T>
class IObservable;
template <class T>
class AbstractHotStream;
template <class T>
class AbstractReplayLastStream;
template <class T>
class AbstractBasicStream;
template <class T>
class SubjectStream;
template <class T>
class SubjectStreamComponent;
template <class T>
class SharedStream;
template <class T>
class SimpleStream;
template <class T>
class RepeatableStream;
template <class T>
class DoAfterSubscribeObservable;
class RxExtensions;

}  // namespace Common
