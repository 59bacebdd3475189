#pragma once
/// OpenHyperlinks: a tap on a link of its object's rich-text label opens the
/// address behind it. The link's id is a localisation key whose text is the
/// address; an id that is no key is handed over as the address itself. Every
/// address goes through the URL opener, which opens only http, https and
/// mailto addresses and refuses the rest.
///
/// The link is looked up under the input's current pointer position (not the
/// click event's), with the label's canvas camera (none for an overlay canvas).
/// A tap beside every link does nothing.

#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/event_system.h"
#include "engine/scene/text.h"
#include "platform/localisation/localization_manager.h"
#include "platform/net/open_url_service.h"

namespace Common::UI {

class OpenHyperlinks : public engine::scene::Behaviour, public engine::scene::IPointerClickHandler {
 public:
  using Inject = engine::di::Deps<Common::Web::IOpenUrlService, ::Localization::ILocalizationManager>;
  void Construct(std::shared_ptr<Common::Web::IOpenUrlService> opener,
                 std::shared_ptr<::Localization::ILocalizationManager> localization) {
    openUrlService = std::move(opener);
    localizationManager = std::move(localization);
  }

  void OnPointerClick(engine::scene::PointerEventData& data) override;

  /// Scene setting: the camera of the label's canvas; none for an overlay canvas.
  engine::scene::Ref<engine::scene::Camera> currentCamera;

 protected:
  /// The label on the same object is required.
  void Awake() override;

 private:
  std::shared_ptr<Common::Web::IOpenUrlService> openUrlService;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  engine::scene::Ref<engine::scene::Text> text;
};

}  // namespace Common::UI
