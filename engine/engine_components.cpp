// The engine's component types as data files name them, one line each.
#include "engine/engine_components.hpp"

#include "engine/ads/ad_overlay.hpp"
#include "engine/anim/anim_controller.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/follow_camera.hpp"
#include "engine/physics/body_2d.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/capsule_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/edge_collider_2d.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine {

// Each line ties a C++ class to the string that data files use for it, so changing a string breaks
// the files that name it. The registered name also goes into the scene state hash, so a rename
// changes the hash of scenes with an active object carrying that component. A type registered
// nowhere adds no name or state to that hash.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Add<Camera>("Camera");
    registry.Add<AnimController>("AnimController");
    registry.Add<FollowCamera>("FollowCamera");
    registry.Add<Body2D>("Body2D");
    registry.Add<BoxCollider2D>("BoxCollider2D");
    registry.Add<CircleCollider2D>("CircleCollider2D");
    registry.Add<CapsuleCollider2D>("CapsuleCollider2D");
    registry.Add<PolygonCollider2D>("PolygonCollider2D");
    registry.Add<EdgeCollider2D>("EdgeCollider2D");
    registry.Add<Canvas>("Canvas");
    registry.Add<UiRect>("UiRect");
    registry.Add<TextLabel>("TextLabel");
    // The one entry whose string differs from its class: data files write Image, not UiImage.
    // Searching the data for the class name therefore misses its uses.
    registry.Add<UiImage>("Image");
    registry.Add<Slider>("Slider");
    registry.Add<Button>("Button");
    registry.Add<Panel>("Panel");
    registry.Add<Joystick>("Joystick");
    registry.Add<SpriteRenderer>("SpriteRenderer");
    registry.Add<ParticleEffect>("ParticleEffect");
    registry.Add<AdOverlay>("AdOverlay");
}

}  // namespace engine
