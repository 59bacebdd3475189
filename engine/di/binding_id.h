#pragma once
/// The id that tells apart several bindings of one type: none, a text ("Menu/Button")
/// or an enumeration value (CollectionId::Avatar). Ids of different enumerations never meet.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine::di {

namespace detail {

constexpr std::size_t HashText(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}

/// A hash of the type, the same in every translation unit of a build; worked out while compiling.
template <class T>
constexpr std::size_t TypeHash() {
  return HashText(__PRETTY_FUNCTION__);
}

/// A non-owning view of an id, used for lookups.
struct IdView {
  enum class Kind : std::uint8_t { None, Text, Enum };
  Kind kind = Kind::None;
  std::string_view text;
  const std::type_info* enumType = nullptr;
  std::int64_t value = 0;
  std::size_t hash = 0;

  static constexpr IdView Text(std::string_view text) { return {Kind::Text, text, nullptr, 0, HashText(text)}; }
  template <class E>
  static constexpr IdView Enum(E value) {
    return {Kind::Enum, {}, &typeid(E), static_cast<std::int64_t>(value),
            TypeHash<E>() ^ (static_cast<std::size_t>(value) * 0x9e3779b97f4a7c15ull)};
  }
  constexpr bool IsNone() const { return kind == Kind::None; }

  friend bool operator==(const IdView& a, const IdView& b) {
    if (a.kind != b.kind) {
      return false;
    }
    switch (a.kind) {
      case Kind::None:
        return true;
      case Kind::Text:
        return a.text == b.text;
      case Kind::Enum:
        return a.value == b.value && *a.enumType == *b.enumType;
    }
    return false;
  }
};

/// ` with id "x"`, ` with id ns::CollectionId(1)`, or nothing for no id.
std::string IdSuffix(const IdView& id);

}  // namespace detail

class BindingId {
 public:
  BindingId() = default;
  BindingId(const char* text) : BindingId(std::string(text)) {}
  BindingId(std::string_view text) : BindingId(std::string(text)) {}
  BindingId(std::string text)
      : kind_(detail::IdView::Kind::Text), text_(std::move(text)), hash_(detail::HashText(text_)) {}
  template <class E>
    requires std::is_enum_v<E>
  BindingId(E value) {
    const detail::IdView view = detail::IdView::Enum(value);
    kind_ = view.kind;
    enumType_ = view.enumType;
    value_ = view.value;
    hash_ = view.hash;
  }

  bool IsNone() const { return kind_ == detail::IdView::Kind::None; }
  /// Points into this object: valid while it lives unchanged.
  detail::IdView View() const { return {kind_, text_, enumType_, value_, hash_}; }
  /// `"Menu/Button"` (quoted), `ns::CollectionId(1)`, or "" for no id.
  std::string ToString() const;

  friend bool operator==(const BindingId& a, const BindingId& b) { return a.View() == b.View(); }

 private:
  detail::IdView::Kind kind_ = detail::IdView::Kind::None;
  std::string text_;
  const std::type_info* enumType_ = nullptr;
  std::int64_t value_ = 0;
  std::size_t hash_ = 0;
};

}  // namespace engine::di
