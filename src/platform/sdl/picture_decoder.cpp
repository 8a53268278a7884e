/*
 * Turns encoded picture bytes into an SDL surface. Decode looks at the PNG signature and sends
 * other data to SDL_image; for a PNG, ReadStraight reads the header with libpng and either reads
 * the rows in place or reports a kind it does not handle, and Decode then starts over through
 * SDL_image. A single Reading carries the input position into the callbacks and the allocations
 * out of them, so Decode can release those however the read ended.
 */
#include "platform/sdl/picture_decoder.h"

#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sdl {
namespace {

// Lives in Decode's frame, not in the function that calls setjmp, so what it holds is still valid
// after a jump back.
struct Reading {
    const png_byte* bytes;
    std::size_t size;
    std::size_t at = 0;
    SDL_Surface* surface = nullptr;  // owned by the caller, also when reading fails
    png_bytep* rows = nullptr;       // likewise
};

void OnError(png_structp png, png_const_charp message)
{
    // The handler must not return to libpng, so the reason is stored before the jump.
    SDL_SetError("%s", message);
    png_longjmp(png, 1);
}

void ReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto& reading = *static_cast<Reading*>(png_get_io_ptr(png));
    // Compared with what is left, as adding count to `at` could overflow: at 90 of 100 bytes, a
    // request for 16 fails because only 10 remain. png_error does not return.
    if (count > reading.size - reading.at) png_error(png, "picture cut short");
    std::memcpy(out, reading.bytes + reading.at, count);
    reading.at += count;
}

// The kinds read here, each into a surface that holds the same pixels SDL_image's would once
// both are in ARGB8888: 8-bit RGB or RGBA without a transparent colour, their bytes reordered
// as a little-endian ARGB8888 word holds them; palette pictures, kept one byte a pixel with the
// transparency in the palette.
enum class Kind { Colour, Palette, Other };

Kind KindOf(png_structp png, png_infop info)
{
    int type = png_get_color_type(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) return Kind::Palette;
    bool colour = SDL_BYTEORDER == SDL_LIL_ENDIAN && png_get_bit_depth(png, info) == 8 &&
                  (type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_RGB_ALPHA) &&
                  !png_get_valid(png, info, PNG_INFO_tRNS);
    return colour ? Kind::Colour : Kind::Other;
}

void SetColourTransforms(png_structp png, png_infop info)
{
    // PNG stores R, G, B, A; swapped to B, G, R, A, the bytes read as 0xAARRGGBB in a
    // little-endian word.
    png_set_bgr(png);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
}

void CopyPalette(png_structp png, png_infop info, SDL_Surface* surface)
{
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    png_get_tRNS(png, info, &alpha, &alphaCount, nullptr);
    SDL_Color entries[256];
    // The transparency list may be shorter than the palette: with 16 colours and 3 alphas, entries
    // 3 to 15 become opaque.
    for (int i = 0; i < count; ++i)
        entries[i] = {colours[i].red, colours[i].green, colours[i].blue, i < alphaCount ? alpha[i] : Uint8(255)};
    SDL_SetPaletteColors(surface->format->palette, entries, 0, count);
}

void ReadRows(png_structp png, png_infop info, Kind kind, Reading& reading)
{
    if (kind == Kind::Colour) SetColourTransforms(png, info);
    png_set_packing(png);  // palette pictures of 1, 2 or 4 bits: one byte a pixel
    png_set_interlace_handling(png);
    // Fixes the row layout, so every transform is set before it and rows come out in the surface's
    // pixel size, four bytes or one.
    png_read_update_info(png, info);
    int width = static_cast<int>(png_get_image_width(png, info));
    int height = static_cast<int>(png_get_image_height(png, info));
    Uint32 format = kind == Kind::Colour ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_INDEX8;
    // Kept in `reading` at once, because an error from here on jumps past the rest of this
    // function.
    reading.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(format), format);
    if (!reading.surface) png_error(png, SDL_GetError());
    if (kind == Kind::Palette) CopyPalette(png, info, reading.surface);
    reading.rows = static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * static_cast<std::size_t>(height)));
    if (!reading.rows) png_error(png, "out of memory");
    auto* pixels = static_cast<png_bytep>(reading.surface->pixels);
    for (int y = 0; y < height; ++y) reading.rows[y] = pixels + static_cast<std::size_t>(y) * reading.surface->pitch;
    png_read_image(png, reading.rows);
}

enum class Outcome { Read, Failed, OtherKind };

// libpng reports an error by jumping back to the setjmp; what it leaves behind is in `reading`.
Outcome ReadStraight(Reading& reading)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        SDL_OutOfMemory();
        return Outcome::Failed;
    }
    // Set before png_read_info, the first call that reads; png and info are not changed after it,
    // so they can be destroyed here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Outcome::Failed;
    }
    png_set_read_fn(png, &reading, ReadBytes);
    png_read_info(png, info);
    Kind kind = KindOf(png, info);
    if (kind != Kind::Other) ReadRows(png, info, kind, reading);
    png_destroy_read_struct(&png, &info, nullptr);
    return kind != Kind::Other ? Outcome::Read : Outcome::OtherKind;
}

SurfacePtr ThroughSdlImage(const void* bytes, std::size_t size)
{
    SurfacePtr loaded(IMG_Load_RW(SDL_RWFromConstMem(bytes, static_cast<int>(size)), 1));
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

}  // namespace

SurfacePtr PictureDecoder::Decode(const void* bytes, std::size_t size)
{
    // The length comes first because the signature check reads eight bytes.
    if (size < 8 || png_sig_cmp(static_cast<png_const_bytep>(bytes), 0, 8) != 0) return ThroughSdlImage(bytes, size);
    Reading reading{static_cast<const png_byte*>(bytes), size};
    Outcome outcome = ReadStraight(reading);
    SDL_free(reading.rows);
    // Owned before any return, so a half-read surface is freed when reading failed.
    SurfacePtr surface(reading.surface);
    if (outcome == Outcome::OtherKind) return ThroughSdlImage(bytes, size);
    return outcome == Outcome::Read ? std::move(surface) : nullptr;
}

SurfacePtr PictureDecoder::DecodeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SDL_SetError("Couldn't open %s", path.c_str());
        return nullptr;
    }
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    return Decode(bytes.data(), bytes.size());
}

}  // namespace sdl
