#pragma once
/// Gives a button's engine click to its common-button animator: the click
/// plays the animator's click, and what leaving that state means (closing a
/// popup, say) is the animator's and its listeners' business.
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/selectable.h"
#include "ui/widgets/animator/generated_animators.h"

namespace Common::UI {

class CommonButtonClick final : public engine::scene::Behaviour {
 public:
  using Receiver = Kiv::GeneratedParameterManipulation::CommonButtonAC::CommonButtonACReceiver;
  CommonButtonClick(engine::scene::Button& button, Receiver& receiver) : button_(&button), receiver_(&receiver) {}

 protected:
  void Start() override {
    click_ = button_.Get()->OnClick().Subscribe([this](engine::rx::Unit) {
      if (auto* receiver = receiver_.Get()) receiver->ClickSet();
    });
  }
  void OnDestroy() override { click_.Dispose(); }

 private:
  engine::scene::Ref<engine::scene::Button> button_;
  engine::scene::Ref<Receiver> receiver_;
  engine::rx::Disposable click_;
};

}  // namespace Common::UI
