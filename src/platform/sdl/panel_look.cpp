/*
 * Works out a panel picture's border and the text key that tells looks apart.
 */
#include "platform/sdl/panel_look.h"

#include <cmath>

namespace sdl {
namespace {

std::string ColorKey(SDL_Color c)
{
    return std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b) + ',' + std::to_string(c.a);
}

}  // namespace

// An offset of 2 with a blur of 3.5 gives 6 + 1 = 7 pixels.
int PanelLook::Margin() const
{
    if (shadowOffset <= 0) return 1;
    return static_cast<int>(std::ceil(shadowOffset + shadowBlur)) + 1;
}

// Lengths are rounded to quarter pixels, so radii 4.0 and 4.1 both give 16 and share a key.
std::string PanelLook::Key() const
{
    return std::to_string(width) + 'x' + std::to_string(height) + 'r' + std::to_string(std::lround(radius * 4)) + 'f' +
           ColorKey(face) + 'o' + std::to_string(std::lround(outlineWidth * 4)) + ColorKey(outline) + 's' +
           std::to_string(std::lround(shadowOffset * 4)) + '/' + std::to_string(std::lround(shadowBlur * 4)) +
           ColorKey(shadow);
}

}  // namespace sdl
