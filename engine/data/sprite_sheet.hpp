#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/data/image.hpp"

namespace engine {

/// A named spot on a sprite (a shoulder, a grip, a muzzle), in the same normalised frame
/// coordinates as the pivot.
struct SpritePoint {
    std::string name;  ///< as written in the sheet ("muzzle")
    Vec2 position;     ///< x from the left edge, y from the bottom edge, each 0..1 of the frame
};

/// One animation strip of pixel art: frames of equal size that share a pivot and a scale.
///
/// World mapping: a frame is frameWidth / pixelsPerUnit units wide and frameHeight /
/// pixelsPerUnit units high. The pivot is the point of the frame that sits at the owning
/// object's position and about which it rotates and scales. Pivot (0, 0) is the bottom-left
/// corner of the frame and (1, 1) the top-right corner, so the default (0.5, 0) stands the
/// sprite on the object's position, centred: the feet of a character, the foot of a house.
struct SpriteSheet {
    std::string name;          ///< the sheet's `sprite` line, else the file name without .txt
    float pixelsPerUnit = 16;  ///< pixels per world unit (world size = pixels / ppu)
    Vec2 pivot{0.5f, 0.0f};    ///< normalised: x from the left, y from the bottom, 0..1
    float fps = 8;             ///< playback hint, frames per second; 0 for a still picture
    bool loop = true;          ///< playback hint: wrap to frame 0 after the last frame
    /// Interface pictures: pixels along each edge that keep their size when the picture is
    /// stretched over a rect (nine-slicing); 0 stretches the whole frame.
    int sliceBorder = 0;
    int frameWidth = 0;               ///< pixels
    int frameHeight = 0;              ///< pixels
    std::vector<Image> frames;        ///< at least one, all frameWidth x frameHeight
    std::vector<SpritePoint> points;  ///< named spots, in the order the sheet lists them

    /// Frame size in world units.
    Vec2 WorldSize() const;
    /// Offset in world units (y up) from the pivot to normalised frame position `at`.
    Vec2 OffsetFromPivot(Vec2 at) const;
    /// The named point's offset from the pivot in world units; nullopt when the sheet lacks it.
    std::optional<Vec2> PointOffset(std::string_view pointName) const;
    /// Playback length of one pass through all frames, seconds; 0 when fps is 0.
    float Duration() const;
};

}  // namespace engine
