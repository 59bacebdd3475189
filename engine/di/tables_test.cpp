// The container's tables: every copy of a type's key (a shared object may hold its own) meets
// the same bindings, with or without an id, and the same AsSingle mark.

#include <gtest/gtest.h>

#include "engine/di/detail/container_impl.h"

namespace tables {
namespace detail = engine::di::detail;

struct Probe {};
struct Other {};

TEST(ContainerTables, CopiesOfATypeKeyShareItsSlotBindingsAndSingleMark) {
  const detail::TypeKey& key = detail::TypeKeyOf<Probe>();
  const detail::TypeKey copy{key.info, key.hash};  // as another shared object would hold it
  detail::BlockResource memory;
  detail::EntryTable table(&memory);
  detail::SingleSet singles(&memory);
  const engine::di::BindingId none;
  const engine::di::BindingId named("x");

  // Bound through the copy first, so the copy is the first of the two to ask for a slot.
  detail::EntryTable::List& plain = table.FindOrAdd(copy, none);
  detail::EntryTable::List& withId = table.FindOrAdd(copy, named);
  EXPECT_EQ(table.Find(detail::KeyView{&key, {}}), &plain);
  EXPECT_EQ(table.Find(detail::KeyView{&key, named.View()}), &withId);
  EXPECT_EQ(&table.FindOrAdd(key, none), &plain);
  EXPECT_EQ(detail::SlotOf(copy), detail::SlotOf(key));

  EXPECT_EQ(table.Find(detail::KeyView{&detail::TypeKeyOf<Other>(), {}}), nullptr);
  EXPECT_NE(detail::SlotOf(detail::TypeKeyOf<Other>()), detail::SlotOf(key));

  EXPECT_TRUE(singles.Mark(copy));
  EXPECT_FALSE(singles.Mark(key));
  EXPECT_TRUE(singles.Mark(detail::TypeKeyOf<Other>()));
}

}  // namespace tables
