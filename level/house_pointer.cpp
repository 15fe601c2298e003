/*
 * Every frame tick works out afresh whether the arrow is needed and on which edge. While a break
 * is running, the house's trigger box and the camera's view become two world-space rectangles,
 * whose comparison yields a direction or none. A direction places the arrow before it is shown,
 * and none hides it. Only the references to the director, house and camera are kept between ticks.
 */
#include "level/house_pointer.hpp"

#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "shared/panels.hpp"

namespace game {

void HousePointer::Describe(engine::Describer<HousePointer>& d) {
    d.Field("arrow", &HousePointer::arrow, engine::Required());
    d.Field("edgeMargin", &HousePointer::edgeMargin);
    d.Field("sideLift", &HousePointer::sideLift);
    d.Field("topMargin", &HousePointer::topMargin);
}

void HousePointer::OnActivate() {
    FindPartners();
}

// Found again while missing: a canvas placed before the level's house or camera is active
// finds them on its first frame tick.
void HousePointer::FindPartners() {
    engine::Scene& scene = GetScene();
    if (!director) director = scene.FindComponent<EnemySpawnerScript>();
    if (!house) house = scene.FindComponent<HouseScript>();
    // The camera is also looked up again when its object is inactive, so the view follows a switch
    // to another camera.
    if (!camera || !camera->Object().ActiveInHierarchy()) camera = engine::Camera::Main(scene);
}

// The comparisons are strict, so rectangles that just touch count as in view. A house off both
// horizontally and vertically gets a side arrow: with a view of x -8..8, y -5..5 and a house at x
// 20..24, y -9..-7, the middle 22 lies right of 0, giving Right.
std::optional<HousePointer::Way> HousePointer::WayTo(engine::Vec2 houseMin, engine::Vec2 houseMax,
                                                     engine::Vec2 viewMin, engine::Vec2 viewMax) {
    const bool besideX = houseMax.x < viewMin.x || houseMin.x > viewMax.x;
    const bool besideY = houseMax.y < viewMin.y || houseMin.y > viewMax.y;
    if (!besideX && !besideY) return std::nullopt;
    if (!besideX) return houseMax.y < viewMin.y ? Way::Down : Way::Up;
    const float middle = (houseMin.x + houseMax.x) * 0.5f;
    return middle < (viewMin.x + viewMax.x) * 0.5f ? Way::Left : Way::Right;
}

void HousePointer::FrameTick() {
    FindPartners();
    // Stays empty unless a break is running and both house and camera are found, which hides the
    // arrow below.
    std::optional<Way> way;
    if (director && director->BreakRunning() && house && camera) {
        // The house's extent is its trigger area (where the hero must go), else its origin.
        engine::SceneObject& home = house->Object();
        engine::Vec2 houseMin = home.Position().XY();
        engine::Vec2 houseMax = houseMin;
        if (auto* box = home.GetComponent<engine::BoxCollider2D>()) {
            const engine::Vec3 scale = home.LossyScale();
            // A mirrored house has a negative scale: the absolute value keeps min below max, while
            // the offset keeps its sign. At x 10 with scale -2, size 4 and offset 1, the half
            // width is 4 and the centre 8, giving 4..12.
            const engine::Vec2 half{std::fabs(box->Size().x * scale.x) * 0.5f,
                                    std::fabs(box->Size().y * scale.y) * 0.5f};
            const engine::Vec2 centre =
                houseMin + engine::Vec2{box->Offset().x * scale.x, box->Offset().y * scale.y};
            houseMin = centre - half;
            houseMax = centre + half;
        }
        const engine::Vec2 halfView{camera->HalfWidth(), camera->orthographicSize};
        const engine::Vec2 centre = camera->Center();
        way = WayTo(houseMin, houseMax, centre - halfView, centre + halfView);
    }
    // Placed first, so the arrow doesn't appear at its previous edge.
    if (way) Place(*way);
    SetShown(arrow, way.has_value());
}

void HousePointer::Place(Way way) {
    engine::SceneObject& shown = *arrow;
    if (auto* image = shown.GetComponent<engine::UiImage>()) image->frame = static_cast<int>(way);
    auto* rect = shown.GetComponent<engine::UiRect>();
    if (!rect) return;
    const float z = shown.LocalPosition().z;
    // The anchor picks the middle of an edge and the position is an offset from it, so the right
    // and top edges need negative values to move inward.
    switch (way) {
        case Way::Left:
            rect->anchor = {0, 0.5f};
            shown.SetLocalPosition({edgeMargin, sideLift, z});
            break;
        case Way::Right:
            rect->anchor = {1, 0.5f};
            shown.SetLocalPosition({-edgeMargin, sideLift, z});
            break;
        case Way::Down:
            rect->anchor = {0.5f, 0};
            shown.SetLocalPosition({0, edgeMargin, z});
            break;
        case Way::Up:
            rect->anchor = {0.5f, 1};
            shown.SetLocalPosition({0, -topMargin, z});
            break;
    }
}

}  // namespace game
