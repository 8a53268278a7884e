/*
 * Holds the picture decoder to the pixels SDL_image makes of the same bytes, which serve as the
 * expected result instead of stored pictures. The input comes from PNGs written in memory with
 * libpng, from the shipped assets, and from damaged copies of a written PNG. Decoded and expected
 * pictures meet in Difference, which compares them in ARGB8888 and names the first thing that
 * differs. Pictures with a palette have one more rule: they stay at one byte a pixel after
 * decoding, and scaling them must give the same result as scaling their ARGB8888 form.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/picture_decoder.h"
#include "platform/sdl/picture_scaler.h"

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What the game decoded before: SDL_image, then a conversion to the drawing format.
sdl::SurfacePtr ThroughSdlImage(const std::string& bytes)
{
    // The stream reads straight from `bytes` and is closed by IMG_Load_RW. For empty bytes SDL
    // makes no stream, the load fails and the result is null, as for other unreadable input.
    sdl::SurfacePtr loaded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!loaded) return nullptr;
    return sdl::SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

sdl::SurfacePtr Decode(const std::string& bytes) { return sdl::PictureDecoder::Decode(bytes.data(), bytes.size()); }

// Makes a new surface even when the format already fits, so the caller keeps ownership of the one
// passed in.
sdl::SurfacePtr Argb(SDL_Surface* surface)
{
    return sdl::SurfacePtr(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
}

// Empty when both are the same picture once in ARGB8888, else what differs.
std::string Difference(SDL_Surface* decoded, SDL_Surface* expected)
{
    // Null on either side counts as a difference, even when both are null, so two failures never
    // pass for equal pictures.
    if (!decoded || !expected)
        return std::string(decoded ? "" : "decoded nothing; ") + (expected ? "" : "expected nothing");
    // Checked before the conversion, which would hide a wrong channel order. Surfaces of fewer
    // bytes a pixel may come in their own format.
    if (decoded->format->BytesPerPixel == 4 && decoded->format->format != SDL_PIXELFORMAT_ARGB8888)
        return "32 bits a pixel, but not ARGB8888";
    sdl::SurfacePtr argb = Argb(decoded);
    if (argb->w != expected->w || argb->h != expected->h) return "other size";
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = static_cast<const Uint8*>(argb->pixels) + y * argb->pitch;
        const auto* wanted = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch;
        // Compares only the width * 4 bytes that hold pixels; the padding up to the pitch may
        // differ.
        if (std::memcmp(row, wanted, static_cast<std::size_t>(argb->w) * 4) != 0)
            return "row " + std::to_string(y) + " differs";
    }
    return {};
}

// One row of the PNG table: how the picture is stored, and which transparency chunk goes with it.
struct Kind {
    const char* name;
    int colorType;
    int depth;
    int interlace;
    // Colour pictures: the first pixel's colour is transparent. Palette pictures: the first
    // entries fade from transparent, or (alone) entry 0 is transparent and the rest opaque.
    bool transparentColour;
    // Has a default so that rows which do not need it can leave it out.
    bool transparentEntries = false;
};

// Called by libpng for each piece of output. The io pointer is the string that WritePng passed to
// png_set_write_fn.
void Append(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

// A 37 x 23 picture of the given kind whose channels run through every value, alpha included.
std::string WritePng(const Kind& kind)
{
    constexpr int kWidth = 37, kHeight = 23;
    // A palette pixel is a single index, so it counts as one channel like grey.
    int channels = kind.colorType == PNG_COLOR_TYPE_GRAY || kind.colorType == PNG_COLOR_TYPE_PALETTE ? 1
                   : kind.colorType == PNG_COLOR_TYPE_GRAY_ALPHA                                     ? 2
                   : kind.colorType == PNG_COLOR_TYPE_RGB                                            ? 3
                                                                                                     : 4;
    // Rows of fewer than eight bits a pixel end on a whole byte.
    std::size_t rowBytes = static_cast<std::size_t>((kWidth * channels * kind.depth + 7) / 8);
    // A 4-bit palette row takes (37 * 4 + 7) / 8 = 19 bytes. The step of 37 shares no factor with
    // 256, so the bytes take 256 different values before they repeat.
    std::vector<png_byte> pixels(rowBytes * kHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<png_byte>(i * 37 % 256);
    std::vector<png_bytep> rows;
    for (int y = 0; y < kHeight; ++y) rows.push_back(pixels.data() + y * rowBytes);

    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point. The empty result tells the caller
    // that writing failed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_IHDR(png, info, kWidth, kHeight, kind.depth, kind.colorType, kind.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette has one entry for each index the depth can hold, 16 for 4 bits, and alpha values
    // cover the first half. Entries past the alpha list are opaque by the PNG standard.
    std::vector<png_color> palette(std::size_t{1} << kind.depth);
    std::vector<png_byte> alpha(palette.size() / 2);
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<png_byte>(i * 53), static_cast<png_byte>(255 - i), static_cast<png_byte>(i * 17)};
    // Runs from 0 upwards without reaching 255: with 128 entries, entry 64 gets 127 and entry 127
    // gets 253.
    for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = static_cast<png_byte>(i * 255 / alpha.size());
    png_color_16 key{};  // the colour of the first pixel
    // Bytes 0, 1 and 2 form the first pixel only in 8-bit RGB, where the colour is (0, 37, 74).
    key.red = pixels[0];
    key.green = pixels[1];
    key.blue = pixels[2];
    if (kind.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        if (kind.transparentEntries) png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
        // A list of one alpha value, which is 0, makes entry 0 transparent and leaves the others
        // opaque.
        if (kind.transparentColour) png_set_tRNS(png, info, alpha.data(), 1, nullptr);
    } else if (kind.transparentColour) {
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    // Writes the header, palette and transparency, so these must be set before it; the pixel data
    // follows them in the stream.
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PictureDecoder, EveryKindOfPngGivesTheSamePixelsAsSdlImage)
{
    const Kind kinds[] = {
        {"RGB", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, false},
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, false},
        {"RGB interlaced", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7, false},
        {"RGBA interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7, false},
        {"RGB with a transparent colour", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, true},
        {"16-bit RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_INTERLACE_NONE, false},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, false},
        {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, false},
        {"palette fading to transparent", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, false, true},
        {"palette with one transparent entry", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, true},
        {"4-bit palette, interlaced", PNG_COLOR_TYPE_PALETTE, 4, PNG_INTERLACE_ADAM7, false, true},
        {"2-bit palette", PNG_COLOR_TYPE_PALETTE, 2, PNG_INTERLACE_NONE, true},
        {"1-bit palette", PNG_COLOR_TYPE_PALETTE, 1, PNG_INTERLACE_NONE, false},
    };
    for (const Kind& kind : kinds) {
        std::string bytes = WritePng(kind);
        // Stops at a writing failure, which would otherwise look like a decoder fault.
        ASSERT_FALSE(bytes.empty()) << kind.name;
        sdl::SurfacePtr expected = ThroughSdlImage(bytes);
        EXPECT_EQ(Difference(Decode(bytes).get(), expected.get()), "") << kind.name;
    }
}

// Palette pictures (the icons, every question picture) stay one byte a pixel until scaled.
TEST(PictureDecoder, EveryPictureTheGameShipsGivesTheSamePixelsAsSdlImage)
{
    int palettePictures = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(TRIVEXA_SOURCE_DIR) + "/assets")) {
        if (entry.path().extension() != ".png") continue;
        std::string bytes = ReadFile(entry.path());
        sdl::SurfacePtr expected = ThroughSdlImage(bytes);
        sdl::SurfacePtr decoded = sdl::PictureDecoder::DecodeFile(entry.path().string());
        EXPECT_EQ(Difference(decoded.get(), expected.get()), "") << entry.path();
        // Byte 25 is the colour type in the PNG header: 8 bytes of signature, 8 of chunk length
        // and name, 8 of width and height, 1 of depth.
        if (bytes.size() > 25 && bytes[25] == PNG_COLOR_TYPE_PALETTE) {
            ++palettePictures;
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded->format->BytesPerPixel, 1) << entry.path();
        }
    }
    // Without this the one-byte check could pass by never having run.
    EXPECT_GT(palettePictures, 0);
}

// A picture kept in its palette form scales to the very copy its ARGB8888 form scales to.
TEST(PictureDecoder, APicturesPaletteFormScalesAsItsArgbForm)
{
    sdl::SurfacePtr kept = sdl::PictureDecoder::DecodeFile(std::string(TRIVEXA_SOURCE_DIR) + "/assets/ui/coin.png");
    ASSERT_TRUE(kept);
    // If the picture were decoded to ARGB8888 here, the comparison below would set two equal forms
    // against each other and prove nothing.
    ASSERT_EQ(kept->format->BytesPerPixel, 1);
    sdl::SurfacePtr argb = Argb(kept.get());
    // Covers an unchanged size, a shrink that differs by axis, and a strong shrink.
    const std::pair<int, int> sizes[] = {
        {kept->w, kept->h}, {kept->w * 3 / 4, kept->h / 2}, {kept->w / 5, kept->h / 5}};
    for (auto [width, height] : sizes) {
        sdl::SurfacePtr fromKept = sdl::PictureScaler::Scale(kept.get(), width, height);
        ASSERT_TRUE(fromKept);
        // Scaling mixes neighbouring colours into ones the palette may lack, so the result has to
        // leave the palette form.
        EXPECT_EQ(fromKept->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(Difference(fromKept.get(), sdl::PictureScaler::Scale(argb.get(), width, height).get()), "")
            << width << " x " << height;
    }
}

// Cut, corrupted or foreign bytes give nothing and a reason, never a crash; where SDL_image
// still makes a picture of them (only the end marker lost), so does the decoder.
TEST(PictureDecoder, BrokenBytesGiveNothingButAReason)
{
    std::string whole = WritePng({"RGB", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, false});
    std::string crc = whole;
    // The signature and header chunk take 8 + 25 = 33 bytes, and the next chunk's length and name
    // 8 more, so its data starts at byte 41.
    crc[45] = static_cast<char>(crc[45] ^ 0x55);  // inside the pixel data, so its check sum fails
    struct Case {
        const char* name;
        std::string bytes;
        bool stillAPicture;
    };
    // The cut at 33 ends just after the header chunk. The last 12 bytes are the end chunk: length,
    // name and check sum, with no data.
    const Case cases[] = {
        {"empty", "", false},
        {"the signature alone", whole.substr(0, 8), false},
        {"the header alone", whole.substr(0, 33), false},
        {"cut in the pixel data", whole.substr(0, whole.size() / 2), false},
        {"a damaged pixel chunk", crc, false},
        {"no end marker", whole.substr(0, whole.size() - 12), true},
        {"not a picture", "plain text, long enough to be looked at", false},
    };
    for (const Case& c : cases) {
        SDL_ClearError();
        sdl::SurfacePtr decoded = Decode(c.bytes);
        sdl::SurfacePtr expected = ThroughSdlImage(c.bytes);
        // Checks the table against SDL_image first, so a row that no longer describes the library
        // is reported as such.
        ASSERT_EQ(expected != nullptr, c.stillAPicture) << c.name << ": SDL_image's own outcome";
        if (c.stillAPicture) {
            EXPECT_EQ(Difference(decoded.get(), expected.get()), "") << c.name;
        } else {
            EXPECT_EQ(decoded, nullptr) << c.name;
            EXPECT_STRNE(SDL_GetError(), "") << c.name;
        }
    }
}

TEST(PictureDecoder, AMissingFileIsNamedInTheReason)
{
    EXPECT_EQ(sdl::PictureDecoder::DecodeFile("/no/such/picture.png"), nullptr);
    EXPECT_NE(std::string(SDL_GetError()).find("/no/such/picture.png"), std::string::npos);
}

}  // namespace
