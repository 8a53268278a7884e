/*
 * Blends 32-bit ARGB rows over a target in place and can test whether the result equals SDL's own
 * blit byte for byte. Rows() sends groups of four pixels through BlendFour() where SSE2 is
 * compiled in and the rest through BlendOne(); both truncate alike, so a pixel's result does not
 * depend on its column. Rows() does not consult MatchesRenderer(), so the caller has to ask first.
 */
#include "platform/sdl/alpha_blend.h"

#include <cstring>

#include "platform/sdl/sdl_handles.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sdl {
namespace {

// Each colour becomes (source × alpha >> 8) + (target × (255 − alpha) >> 8) and the alpha
// (source alpha × 255 >> 8) + (target alpha × (255 − alpha) >> 8); a transparent pixel leaves
// the target and an opaque one is copied. That is the arithmetic of SDL's MMX blit.
Uint32 BlendOne(Uint32 source, Uint32 target)
{
    Uint32 alpha = source >> 24;
    if (alpha == 0) return target;
    if (alpha == 255) return source;
    Uint32 blended = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The source alpha is weighted by 255, not by itself. Alpha 128 over an opaque target
        // gives (128 × 255 >> 8) + (255 × 127 >> 8) = 127 + 126 = 253. A sum never passes 254, so
        // no channel carries into the next.
        Uint32 factor = shift == 24 ? 255 : alpha;
        Uint32 top = (source >> shift & 0xFF) * factor >> 8;
        Uint32 below = (target >> shift & 0xFF) * (255 - alpha) >> 8;
        blended |= (top + below) << shift;
    }
    return blended;
}

#if defined(__SSE2__)

// Two pixels widened to 16 bits a channel, with their alphas spread over their four lanes.
__m128i BlendTwo(__m128i source, __m128i target, __m128i alphas)
{
    // The arguments run from the highest lane down, so 0xFF lands on the alpha lane of each pixel;
    // OR-ing it in gives the factor 255 that BlendOne() uses there.
    const __m128i alphaLanes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m128i opposite = _mm_set1_epi16(0xFF);
    __m128i top = _mm_srli_epi16(_mm_mullo_epi16(source, _mm_or_si128(alphas, alphaLanes)), 8);
    // For 0 to 255, XOR with 0xFF is 255 − alpha: 128 becomes 127. The largest product, 255 × 255
    // = 65025, still fits an unsigned 16-bit lane, so the low half is the whole product and the
    // shift must be the logical one.
    __m128i below = _mm_srli_epi16(_mm_mullo_epi16(target, _mm_xor_si128(alphas, opposite)), 8);
    return _mm_add_epi16(top, below);
}

// Works bit by bit, so the mask must be all ones or all zeros across each pixel, as the 32-bit
// compares make it.
__m128i Select(__m128i mask, __m128i chosen, __m128i otherwise)
{
    return _mm_or_si128(_mm_and_si128(mask, chosen), _mm_andnot_si128(mask, otherwise));
}

void BlendFour(const Uint32* source, Uint32* target)
{
    __m128i top = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    __m128i alpha = _mm_srli_epi32(top, 24);
    __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
    // The mask has one bit per byte, so 0xFFFF means that all four pixels are transparent.
    if (_mm_movemask_epi8(clear) == 0xFFFF) return;
    __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    if (_mm_movemask_epi8(opaque) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target), top);
        return;
    }
    __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target));
    const __m128i zero = _mm_setzero_si128();
    // Puts the alpha in both 16-bit halves, 0x80 becoming 0x00800080; unpacking the result with
    // itself then fills all four lanes of a pixel.
    __m128i spread = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    __m128i low =
        BlendTwo(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(below, zero), _mm_unpacklo_epi32(spread, spread));
    __m128i high =
        BlendTwo(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(below, zero), _mm_unpackhi_epi32(spread, spread));
    __m128i blended = _mm_packus_epi16(low, high);
    // The arithmetic is not exact at the ends: at alpha 0 a target of 255 would drop to 254, so
    // clear and opaque pixels are put back unblended.
    blended = Select(clear, below, Select(opaque, top, blended));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), blended);
}

#endif

// Pictures of every alpha over every kind of pixel, blended by SDL and by Rows; rows of an
// odd width, so that the pixels past the last four are checked too.
bool SameAsSdl()
{
    constexpr int kWide = 255, kHigh = 64;
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr bySdl(SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr byRows(SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture || !bySdl || !byRows) return false;
    Uint32 seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int y = 0; y < kHigh; ++y) {
        auto* top = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        auto* below = reinterpret_cast<Uint32*>(static_cast<Uint8*>(bySdl->pixels) + y * bySdl->pitch);
        for (int x = 0; x < kWide; ++x) {
            // x + y runs from 0 to 317, so every alpha from 0 to 255 occurs.
            top[x] = static_cast<Uint32>(x + y) % 256 << 24 | (next() >> 8 & 0xFFFFFF);
            below[x] = next();
        }
    }
    // Copied before the blit, which overwrites its target; both blends must start from the same
    // pixels.
    std::memcpy(byRows->pixels, bySdl->pixels, static_cast<std::size_t>(bySdl->pitch) * kHigh);
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    if (SDL_BlitSurface(picture.get(), nullptr, bySdl.get(), nullptr) != 0) return false;
    AlphaBlend::Rows(static_cast<const Uint32*>(picture->pixels), picture->pitch, static_cast<Uint32*>(byRows->pixels),
                     byRows->pitch, kWide, kHigh);
    return std::memcmp(bySdl->pixels, byRows->pixels, static_cast<std::size_t>(bySdl->pitch) * kHigh) == 0;
}

}  // namespace

bool AlphaBlend::MatchesRenderer()
{
    // A static local is initialised once, even when threads race to the first call.
    static const bool matches = SameAsSdl();
    return matches;
}

void AlphaBlend::Rows(const Uint32* source, int sourcePitch, Uint32* target, int targetPitch, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes and may exceed width × 4, so rows are stepped through a byte
        // pointer.
        const Uint32* from = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(source) + y * sourcePitch);
        Uint32* to = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(target) + y * targetPitch);
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= width; x += 4) BlendFour(from + x, to + x);
#endif
        for (; x < width; ++x) to[x] = BlendOne(from[x], to[x]);
    }
}

}  // namespace sdl
