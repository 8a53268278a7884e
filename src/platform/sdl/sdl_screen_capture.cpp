/*
 * Copies a rectangle of the window's last frame into its own surface and encodes that as PNG.
 * Pixels of the rectangle outside the frame stay black; a size out of range, an unreadable frame
 * or a failed allocation gives an empty string.
 */
#include "platform/sdl/sdl_screen_capture.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/png_encoder.h"
#include "platform/sdl/sdl_window.h"

namespace sdl {
namespace {

constexpr int kLargestSide = 16384;
constexpr int kBytesPerPixel = 3;

}  // namespace

std::string SdlScreenCapture::CapturePng(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return {};
    SurfacePtr frame = window_.ReadFrame();
    if (!frame) return {};
    SurfacePtr part(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
    if (!part) return {};
    std::memset(part->pixels, 0, static_cast<std::size_t>(part->pitch) * height);
    // (x, y) is measured from the frame's bottom-left corner; rows are stored top first.
    int firstColumn = std::max(x, 0);
    int lastColumn = std::min(x + width, frame->w);
    for (int row = 0; row < height && firstColumn < lastColumn; ++row) {
        // With a frame 100 high, y 10 and height 20, row 0 reads frame row 70 and row 19 reads row
        // 89, leaving the ten bottom rows out.
        int frameRow = frame->h - y - height + row;
        if (frameRow < 0 || frameRow >= frame->h) continue;
        auto* from =
            static_cast<const std::uint8_t*>(frame->pixels) + frameRow * frame->pitch + firstColumn * kBytesPerPixel;
        // With x = -5 the first frame column lands in column 5 of the part.
        auto* to = static_cast<std::uint8_t*>(part->pixels) + row * part->pitch + (firstColumn - x) * kBytesPerPixel;
        std::memcpy(to, from, static_cast<std::size_t>(lastColumn - firstColumn) * kBytesPerPixel);
    }
    return PngEncoder::Encode(part.get());
}

}  // namespace sdl
