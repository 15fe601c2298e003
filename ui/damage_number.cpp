/*
 * Spawns a floating number, fills in its text and colour, and lets the caller enlarge the returned
 * object.
 */
#include "ui/damage_number.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/text_label.hpp"

namespace game {

engine::SceneObject* SpawnDamageNumber(engine::Scene& scene, const engine::Template* prefab,
                                       const std::string& text, engine::Color color,
                                       engine::Vec3 position) {
    if (!prefab) return nullptr;
    engine::SceneObject* number = scene.Spawn(*prefab, position, 0);
    // A template without a label still yields its object, with no text or colour written.
    if (auto* label = number->GetComponentInChildren<engine::TextLabel>()) {
        label->SetText(text);
        label->color = color;
    }
    return number;
}

// Factors compound, since the current scale is read each time: 1.5 applied twice gives 2.25.
void EnlargeNumber(engine::SceneObject& number, float factor, bool alsoZ) {
    engine::Vec3 scale = number.LocalScale();
    scale.x *= factor;
    scale.y *= factor;
    if (alsoZ) scale.z *= factor;
    number.SetLocalScale(scale);
}

}  // namespace game
