#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/data/describe.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

/// Draws one frame of a sprite sheet at its object, in the world: the sheet's pivot sits at
/// the object's position (plus `offset`) and turns and scales with it (a negative x scale
/// mirrors it). When the object also has an AnimController playing a state with a sprite,
/// that state's sheet and frame are drawn instead of `sheet` and `frame`. With `tiles` above
/// one the frame is repeated side by side, so a long run of ground is one object.
class SpriteRenderer : public Component, public Drawable {
  public:
    /// Sheet name (assets/sprites/<sheet>.txt); a missing one draws a magenta placeholder.
    std::string sheet;
    /// Frame of the sheet, wrapped into its frame count.
    int frame = 0;
    /// Multiplies every pixel's colour and alpha (white: as drawn).
    Color tint;
    /// Drawing order: lower layers first, then lower orders first within a layer.
    int sortingLayer = 0;
    int sortingOrder = 0;
    /// Mirrors the drawing about the object's origin without touching the object's scale.
    bool flipX = false;
    /// Mirrors the drawing across the object's own x axis whenever its top would face down, so
    /// a held gun stays right side up whichever way it points. Only the drawing changes: the
    /// object and its children keep their turn (a muzzle on that axis stays where it is drawn).
    bool keepUpright = false;
    /// Under a mirrored parent, draws the picture turned by the object's own reported world
    /// rotation instead of mirrored with its parent: for parts whose angle the game aims in
    /// world terms (a boss's gun pointed at the hero), so they point where they shoot.
    bool unmirrored = false;
    /// Where the sheet's pivot is drawn, in the object's local units (an enemy whose origin is
    /// its body's centre draws its feet half a body lower).
    Vec2 offset;
    /// How many copies of the frame to draw across and up, side by side, the block centred on
    /// the pivot's place. Each copy is one frame's world size apart.
    int tilesX = 1;
    int tilesY = 1;

    static void Describe(Describer<SpriteRenderer>& d);

    void Draw(DrawList& list) const override;
};

}  // namespace engine
