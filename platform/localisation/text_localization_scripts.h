#pragma once
/// Scene components that put the text of one localisation key into one label.
/// Each subscribes to the table's ready stream when it starts, for as long as
/// its object lives, and on every table load sets its label to Get(Key): a key
/// the table lacks shows the key itself (and logs the table's error); an empty
/// key leaves the label as the scene made it. The ready stream replays the
/// last load, so a label made after the table was loaded fills at once.
///
/// The engine has one text renderer for interface and world text, with rich
/// text built in, so the four kinds of label are one type.

#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/text.h"

namespace Localization {

class ILocalizationManager;
class ILocalizationManagerReadyStream;

namespace detail {

class LocalizationScript : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<ILocalizationManager, ILocalizationManagerReadyStream>;
  void Construct(std::shared_ptr<ILocalizationManager> localizationManager,
                 std::shared_ptr<ILocalizationManagerReadyStream> localizationManagerReadyStream);

  /// Set in the scene: the label and its key.
  void SetText(engine::scene::Text& label) { Text = &label; }
  void SetKey(std::string key) { Key = std::move(key); }
  const std::string& GetKey() const { return Key; }

 protected:
  void Start() override;
  void OnDestroy() override { subscription_.Dispose(); }

 private:
  void Fill();

  std::shared_ptr<ILocalizationManager> localizationManager;
  std::shared_ptr<ILocalizationManagerReadyStream> localizationManagerReadyStream;
  engine::scene::Ref<engine::scene::Text> Text;
  std::string Key;
  engine::rx::Disposable subscription_;
};

}  // namespace detail

/// On the engine's interface text label.
class TextLocalizationScript final : public detail::LocalizationScript {};
/// On a three-dimensional text mesh.
class TextMeshLocalizationScript final : public detail::LocalizationScript {};
/// On the rich text renderer's three-dimensional text.
class RichTextMeshLocalizationScript final : public detail::LocalizationScript {};
/// On the rich text renderer's interface text.
class RichTextUiLocalizationScript final : public detail::LocalizationScript {};

}  // namespace Localization
