/*
 * Places rectangles left to right on shelves, opening a new one below the last when no shelf fits.
 * A shelf keeps the height of its first rectangle.
 */
#include "engine/render/shelf_allocator.hpp"

namespace engine {

ShelfAllocator::ShelfAllocator(int left, int top, int width, int height, int padding)
    : left_(left), top_(top), width_(width), height_(height), padding_(padding), nextTop_(top) {}

std::optional<ShelfAllocator::Spot> ShelfAllocator::Allocate(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
    // The first shelf tall enough that is not much taller: glyphs of one size share shelves.
    for (Shelf& shelf : shelves_) {
        // A shelf 20 rows high takes heights 15 to 20. Only the rectangle must fit the width; its
        // padding may pass the right edge.
        if (height <= shelf.height && height * 4 >= shelf.height * 3 &&
            shelf.nextX + width <= left_ + width_) {
            Spot spot{shelf.nextX, shelf.y};
            shelf.nextX += width + padding_;
            return spot;
        }
    }
    if (nextTop_ + height > top_ + height_) return std::nullopt;
    shelves_.push_back({nextTop_, height, left_ + width + padding_});
    Spot spot{left_, nextTop_};
    nextTop_ += height + padding_;
    return spot;
}

void ShelfAllocator::Reset() {
    shelves_.clear();
    nextTop_ = top_;
}

}  // namespace engine
