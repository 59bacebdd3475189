/*
 * Works out a Deps list from a struct type entirely at compile time; no struct object is made,
 * since the whole chain sits inside decltype. FieldList is the way in. It asks FieldCount for the
 * number of fields, hands that number to FieldTypes to get a TypeList, and lets EntriesOf map each
 * type through FieldEntry. Field order is kept at every step, so the resulting list matches the
 * struct from top to bottom.
 */
#pragma once
/// Internal: the dependency list of a class that takes its dependencies as one
/// `Dependencies` struct, read from the struct's fields (C++20 cannot list them):
/// the fields are counted by how many values an aggregate initialisation takes,
/// and their types read through a structured binding of that many names.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/di/inject.h"

namespace engine::di::detail {

// Carries types in an empty object, so FieldTypes can return them without copying a field or
// needing its default constructor.
template <class... Ts>
struct TypeList {};

/// Converts to whatever a field is; only ever named in unevaluated operands.
struct AnyField {
  // F is deduced from the field being initialised, so one AnyField fits fields of different types.
  // It has no body because nothing ever calls it.
  template <class F>
  operator F() const;
};

// Ignores its index. It exists so that expanding I... yields one AnyField per index: three indices
// give three values.
template <std::size_t>
using AnyFieldAt = AnyField;

template <class S, std::size_t... I>
constexpr bool TakesValues(std::index_sequence<I...>) {
  // Too many values make the braces ill-formed, which the requires expression turns into false
  // instead of a compile error. Too few are accepted, because an aggregate's remaining fields get
  // their defaults, so one success does not yet give the count.
  return requires { S{AnyFieldAt<I>{}...}; };
}

/// The number of fields of the aggregate S. A field must not be an aggregate itself
/// (brace elision would count its members): the field kinds below are none.
template <class S, std::size_t N = 0>
constexpr std::size_t FieldCount() {
  // Tries one value more than is known to fit and stops at the first refusal. For two fields: N =
  // 0 tries 1 and fits, N = 1 tries 2 and fits, N = 2 tries 3 and fails, so the answer is 2. An
  // empty struct gives 0 at once.
  if constexpr (TakesValues<S>(std::make_index_sequence<N + 1>{})) {
    return FieldCount<S, N + 1>();
  } else {
    return N;
  }
}

// Taking const references deduces each plain field type and also works for fields that cannot be
// copied.
template <class... Fs>
TypeList<Fs...> TypesOf(const Fs&...) {
  return {};
}

// Must equal the last VELMORA_DI_FIELDS row in FieldTypes; raising it means adding rows up to the
// new number.
inline constexpr std::size_t kMostFields = 48;

// Pastes a digit onto a prefix: VELMORA_DI_10(a) is a0 to a9.
#define VELMORA_DI_10(p) p##0, p##1, p##2, p##3, p##4, p##5, p##6, p##7, p##8, p##9
// Expands to an else branch, so it must directly follow an if constexpr, and it uses the N and
// object of the function around it. Branches not chosen are discarded without being instantiated,
// so their wrong number of names does no harm.
#define VELMORA_DI_FIELDS(n, ...)       \
  else if constexpr (N == n) {          \
    auto& [__VA_ARGS__] = object;        \
    return TypesOf(__VA_ARGS__);         \
  }

/// The types of S's N fields, in order; called only inside decltype.
template <std::size_t N, class S>
auto FieldTypes(S& object) {
  // Above the limit no branch would match and the function would return void; this reports the
  // cause instead.
  static_assert(N <= kMostFields, "a Dependencies struct has at most 48 fields");
  // A structured binding needs at least one name, so an empty struct has its own branch.
  if constexpr (N == 0) {
    (void)object;
    return TypeList<>{};
  }
  // Each row must list exactly as many distinct names as its number, as in 23 = 10 + 10 + 3.
  VELMORA_DI_FIELDS(1, a0)
  VELMORA_DI_FIELDS(2, a0, a1)
  VELMORA_DI_FIELDS(3, a0, a1, a2)
  VELMORA_DI_FIELDS(4, a0, a1, a2, a3)
  VELMORA_DI_FIELDS(5, a0, a1, a2, a3, a4)
  VELMORA_DI_FIELDS(6, a0, a1, a2, a3, a4, a5)
  VELMORA_DI_FIELDS(7, a0, a1, a2, a3, a4, a5, a6)
  VELMORA_DI_FIELDS(8, a0, a1, a2, a3, a4, a5, a6, a7)
  VELMORA_DI_FIELDS(9, a0, a1, a2, a3, a4, a5, a6, a7, a8)
  VELMORA_DI_FIELDS(10, VELMORA_DI_10(a))
  VELMORA_DI_FIELDS(11, VELMORA_DI_10(a), b0)
  VELMORA_DI_FIELDS(12, VELMORA_DI_10(a), b0, b1)
  VELMORA_DI_FIELDS(13, VELMORA_DI_10(a), b0, b1, b2)
  VELMORA_DI_FIELDS(14, VELMORA_DI_10(a), b0, b1, b2, b3)
  VELMORA_DI_FIELDS(15, VELMORA_DI_10(a), b0, b1, b2, b3, b4)
  VELMORA_DI_FIELDS(16, VELMORA_DI_10(a), b0, b1, b2, b3, b4, b5)
  VELMORA_DI_FIELDS(17, VELMORA_DI_10(a), b0, b1, b2, b3, b4, b5, b6)
  VELMORA_DI_FIELDS(18, VELMORA_DI_10(a), b0, b1, b2, b3, b4, b5, b6, b7)
  VELMORA_DI_FIELDS(19, VELMORA_DI_10(a), b0, b1, b2, b3, b4, b5, b6, b7, b8)
  VELMORA_DI_FIELDS(20, VELMORA_DI_10(a), VELMORA_DI_10(b))
  VELMORA_DI_FIELDS(21, VELMORA_DI_10(a), VELMORA_DI_10(b), c0)
  VELMORA_DI_FIELDS(22, VELMORA_DI_10(a), VELMORA_DI_10(b), c0, c1)
  VELMORA_DI_FIELDS(23, VELMORA_DI_10(a), VELMORA_DI_10(b), c0, c1, c2)
  VELMORA_DI_FIELDS(24, VELMORA_DI_10(a), VELMORA_DI_10(b), c0, c1, c2, c3)
  VELMORA_DI_FIELDS(25, VELMORA_DI_10(a), VELMORA_DI_10(b), c0, c1, c2, c3, c4)
  VELMORA_DI_FIELDS(26, VELMORA_DI_10(a), VELMORA_DI_10(b), c0, c1, c2, c3, c4, c5)
  VELMORA_DI_FIELDS(27, VELMORA_DI_10(a), VELMORA_DI_10(b), c0, c1, c2, c3, c4, c5, c6)
  VELMORA_DI_FIELDS(28, VELMORA_DI_10(a), VELMORA_DI_10(b), c0, c1, c2, c3, c4, c5, c6, c7)
  VELMORA_DI_FIELDS(29, VELMORA_DI_10(a), VELMORA_DI_10(b), c0, c1, c2, c3, c4, c5, c6, c7, c8)
  VELMORA_DI_FIELDS(30, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c))
  VELMORA_DI_FIELDS(31, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), d0)
  VELMORA_DI_FIELDS(32, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), d0, d1)
  VELMORA_DI_FIELDS(33, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), d0, d1, d2)
  VELMORA_DI_FIELDS(34, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), d0, d1, d2, d3)
  VELMORA_DI_FIELDS(35, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), d0, d1, d2, d3, d4)
  VELMORA_DI_FIELDS(36, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), d0, d1, d2, d3, d4, d5)
  VELMORA_DI_FIELDS(37, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), d0, d1, d2, d3, d4, d5, d6)
  VELMORA_DI_FIELDS(38, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), d0, d1, d2, d3, d4, d5, d6, d7)
  VELMORA_DI_FIELDS(39, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), d0, d1, d2, d3, d4, d5, d6, d7, d8)
  VELMORA_DI_FIELDS(40, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), VELMORA_DI_10(d))
  VELMORA_DI_FIELDS(41, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), VELMORA_DI_10(d), e0)
  VELMORA_DI_FIELDS(42, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), VELMORA_DI_10(d), e0, e1)
  VELMORA_DI_FIELDS(43, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), VELMORA_DI_10(d), e0, e1, e2)
  VELMORA_DI_FIELDS(44, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), VELMORA_DI_10(d), e0, e1, e2, e3)
  VELMORA_DI_FIELDS(45, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), VELMORA_DI_10(d), e0, e1, e2, e3, e4)
  VELMORA_DI_FIELDS(46, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), VELMORA_DI_10(d), e0, e1, e2, e3, e4, e5)
  VELMORA_DI_FIELDS(47, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), VELMORA_DI_10(d), e0, e1, e2, e3, e4, e5, e6)
  VELMORA_DI_FIELDS(48, VELMORA_DI_10(a), VELMORA_DI_10(b), VELMORA_DI_10(c), VELMORA_DI_10(d), e0, e1, e2, e3, e4, e5, e6, e7)
}

#undef VELMORA_DI_FIELDS
#undef VELMORA_DI_10

// Depends on F so that the assertion below fires only when the general FieldEntry is instantiated,
// not when the template is read.
template <class F>
inline constexpr bool kAlwaysFalse = false;

/// The Deps entry a field's type stands for.
template <class F>
struct FieldEntry {
  static_assert(kAlwaysFalse<F>,
                "a field of a Dependencies struct is std::shared_ptr<T>, di::Id<\"text\", T>, di::EnumId<E::V, T>, "
                "di::Optional<X>, di::All<X> or di::Lazy<X>");
};
// The only field kind that changes: Deps writes a required pointer as the bare T, while the kinds
// below stand for themselves.
template <class T>
struct FieldEntry<std::shared_ptr<T>> {
  using type = T;
};
// Id derives from std::shared_ptr, but a specialisation matches the exact type only, so it needs
// its own to keep the id.
template <FixedString Name, class T>
struct FieldEntry<Id<Name, T>> {
  using type = Id<Name, T>;
};
template <auto Value, class T>
struct FieldEntry<EnumId<Value, T>> {
  using type = EnumId<Value, T>;
};
template <class X>
struct FieldEntry<Optional<X>> {
  using type = Optional<X>;
};
template <class X>
struct FieldEntry<All<X>> {
  using type = All<X>;
};
template <class X>
struct FieldEntry<Lazy<X>> {
  using type = Lazy<X>;
};

// Needs no body, as only its return type is used. Fields std::shared_ptr<A> and All<B> give
// Deps<A, All<B>>.
template <class... Fs>
Deps<typename FieldEntry<Fs>::type...> EntriesOf(TypeList<Fs...>);

/// The Inject list that S's fields stand for.
template <class S>
using FieldList = decltype(EntriesOf(FieldTypes<FieldCount<S>()>(std::declval<S&>())));

}  // namespace engine::di::detail
