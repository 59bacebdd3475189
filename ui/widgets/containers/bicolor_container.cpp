/*
 * Writes the band's colour and the title straight to the referenced scene parts; a reference that
 * yields no object throws NullReferenceException, so a missing part is reported instead of being
 * skipped.
 */
#include "ui/widgets/containers/bicolor_container.h"

#include "foundations/result/argument_errors.h"

namespace Multi::Ui::Components::Exposers {

namespace {

template <class T>
T& Required(const engine::scene::Ref<T>& ref) {
  T* target = ref.Get();
  if (target == nullptr) throw Brovik::Common::NullReferenceException();
  return *target;
}

}  // namespace

void SimpleBicolorContainerExposer::SetTopBackgroundColor(engine::core::Color color) {
  Required(TopBackgroundImage).SetColor(color);
}

void BicolorContainerWithTextAndIconExposer::SetTopTitle(const std::string& text) { Required(TopTitleText).SetText(text); }

}  // namespace Multi::Ui::Components::Exposers
