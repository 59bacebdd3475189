/*
 * Lets headers name scene types in pointers, references and signatures without including their
 * definitions, so headers that refer to each other need no include cycle. A type stays incomplete
 * until its own header is included; calling its members, deriving from it or holding it by value
 * needs that header.
 */
#pragma once
/// Forward declarations of the scene layer's types.

namespace engine::scene {

class Object;
class GameObject;
class Component;
class Behaviour;
class Transform;
class RectTransform;
class Scene;
class SceneManager;
class SceneBuilder;
class SceneContext;
class Prefab;
class Screen;
class Input;
class EventSystem;
class Camera;
class Canvas;
class CanvasScaler;
class CanvasGroup;
class GraphicRaycaster;
class Graphic;
class Image;
class Text;
class SpriteRenderer;
class Selectable;
class Button;
class Toggle;
class InputField;
class BoxCollider;
class Animator;
class AnimatorController;
class StateMachineBehaviour;
class PlayableDirector;
class TimelineAsset;
class TrackAsset;
class PlayableAsset;
class PlayableBehaviour;
class SignalAsset;
class SignalReceiver;
class Animation;
class AnimationClip;
class AnimationCurve;
class AudioSource;
class ParticleSystem;
class MeshBuilder;
class Material;
class RectMask2D;
class ScrollRect;
class ILayoutElement;
class ILayoutController;
class LayoutElement;
class LayoutGroup;
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
class GridLayoutGroup;
class ContentSizeFitter;
class SpriteAtlas;
class SpriteCatalog;
class SpriteHandle;
class ITextMeasurer;
// Declared as struct to match their definitions; mixing the class and struct keywords is legal but
// draws warnings from some compilers.
struct FontAsset;
struct Sprite;
struct PointerEventData;
template <class T>
class Ref;

}  // namespace engine::scene
