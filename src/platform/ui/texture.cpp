/*
 * Turns PNG bytes into a Texture by reading only the first 24 of them. The picture data is not
 * decoded or checked here; the whole buffer is kept for the drawing backend.
 */
#include "platform/ui/texture.h"

#include <array>
#include <cstring>

namespace ui {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t ReadBigEndian(const std::uint8_t* p)
{
    // The most significant byte comes first, so 0, 0, 1, 0 reads as 256. Widening before the shift
    // keeps a high first byte out of the sign bit of int.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

std::shared_ptr<Texture> Texture::FromPng(std::vector<std::uint8_t> bytes, std::string& error)
{
    // Signature, then the IHDR chunk: length, type, width, height.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        error = "not a PNG picture";
        return nullptr;
    }
    std::uint32_t width = ReadBigEndian(bytes.data() + 16);
    std::uint32_t height = ReadBigEndian(bytes.data() + 20);
    // Tested while still unsigned, so the casts to int below cannot overflow.
    if (width == 0 || height == 0 || width > 16384 || height > 16384) {
        error = "PNG picture has an unusable size";
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = static_cast<int>(width);
    texture->height = static_cast<int>(height);
    // Moved last, since the size is read from these bytes.
    texture->png = std::move(bytes);
    return texture;
}

}  // namespace ui
