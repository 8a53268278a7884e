#pragma once

#include <SDL.h>

namespace sdl {

// SDL's software blend of a picture with its own alpha (ARGB, untinted) over an ARGB frame,
// four pixels at a time where SSE2 is there. SDL picks its blit by the processor and its blits
// round differently, so this stands in for SDL's only where a probe shows the very same bytes.
class AlphaBlend {
public:
    // Checked once against SDL's blit: false where it rounds otherwise (its blit in C does).
    static bool MatchesRenderer();
    // Blends `width` × `height` pixels of `source` over `target`; pitches are in bytes.
    static void Rows(const Uint32* source, int sourcePitch, Uint32* target, int targetPitch, int width, int height);
};

}  // namespace sdl
