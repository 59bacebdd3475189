/*
 * Turns an id into text for messages; one formatter serves both the suffix and the bare form, so
 * the two agree.
 */
#include "engine/di/binding_id.h"

#include "engine/di/type_name.h"

namespace engine::di {
namespace detail {
namespace {

std::string Describe(const IdView& id) {
  switch (id.kind) {
    case IdView::Kind::None:
      return {};
    case IdView::Kind::Text:
      return "\"" + std::string(id.text) + "\"";
    case IdView::Kind::Enum:
      return TypeName(*id.enumType) + "(" + std::to_string(id.value) + ")";
  }
  return {};
}

}  // namespace

std::string IdSuffix(const IdView& id) {
  return id.IsNone() ? std::string() : " with id " + Describe(id);
}

}  // namespace detail

std::string BindingId::ToString() const {
  const std::string suffix = detail::IdSuffix(View());
  // Cuts off the fixed lead-in; sizeof also counts the terminating zero, hence the minus one.
  return suffix.empty() ? suffix : suffix.substr(sizeof(" with id ") - 1);
}

}  // namespace engine::di
