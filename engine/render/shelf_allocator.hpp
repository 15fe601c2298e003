#pragma once

#include <optional>
#include <vector>

namespace engine {

/// Hands out rectangles of a fixed area row by row (shelves), for images that arrive one at
/// a time (glyphs). Nothing is freed singly; Reset empties the whole area.
class ShelfAllocator {
  public:
    struct Spot {
        int x = 0;  ///< left column, pixels
        int y = 0;  ///< top row, pixels
    };

    ShelfAllocator() = default;
    /// The area: columns [left, left + width), rows [top, top + height); `padding` free
    /// pixels are kept right of and below each rectangle.
    ShelfAllocator(int left, int top, int width, int height, int padding = 1);

    /// A place for a width x height rectangle, or nullopt when the area is full.
    std::optional<Spot> Allocate(int width, int height);
    void Reset();
    /// Rows used so far, counted from the top of the area.
    int UsedHeight() const { return nextTop_ - top_; }

  private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    int padding_ = 1;
    int nextTop_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace engine
