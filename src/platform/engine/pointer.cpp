/*
 * Turns backend reports into shared state: position and held last until the next report, but down
 * and up survive until EndFrame, so a quick press and release within one frame shows both.
 */
#include "platform/engine/pointer.h"

namespace engine {

void Pointer::Press(Vec2 at)
{
    position_ = at;
    held_ = true;
    wentDown_ = true;
}

void Pointer::MoveTo(Vec2 at) { position_ = at; }

void Pointer::Release(Vec2 at)
{
    position_ = at;
    held_ = false;
    wentUp_ = true;
}

void Pointer::EndFrame()
{
    wentDown_ = false;
    wentUp_ = false;
}

void Pointer::Reset()
{
    position_ = {};
    held_ = wentDown_ = wentUp_ = false;
}

}  // namespace engine
