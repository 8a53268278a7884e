/*
 * Writes a surface as PNG into a string by handing SDL_image a stream whose callbacks work on a
 * Buffer. The stream only points at that Buffer, a local of Encode, so it has to be closed before
 * Encode returns. The callbacks share one position, which reads, writes and seeks move.
 */
#include "platform/sdl/png_encoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace sdl {
namespace {

// A growable in-memory stream the PNG writer can write and seek in.
struct Buffer {
    std::string bytes;
    std::size_t position = 0;
};

Buffer& BufferOf(SDL_RWops* stream) { return *static_cast<Buffer*>(stream->hidden.unknown.data1); }

Sint64 SizeOf(SDL_RWops* stream) { return static_cast<Sint64>(BufferOf(stream).bytes.size()); }

Sint64 SeekIn(SDL_RWops* stream, Sint64 offset, int whence)
{
    Buffer& buffer = BufferOf(stream);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(buffer.position)
                                          : static_cast<Sint64>(buffer.bytes.size());
    Sint64 target = base + offset;
    if (target < 0) return SDL_SetError("seek before the start");
    // A position past the end is allowed; a later write fills the gap with zero bytes.
    buffer.position = static_cast<std::size_t>(target);
    return target;
}

size_t ReadFrom(SDL_RWops* stream, void* out, size_t size, size_t count)
{
    Buffer& buffer = BufferOf(stream);
    if (size == 0 || buffer.position >= buffer.bytes.size()) return 0;
    // Whole items only: with 10 bytes left and items of 4, two are read and 2 bytes stay.
    std::size_t whole = std::min(count, (buffer.bytes.size() - buffer.position) / size);
    std::memcpy(out, buffer.bytes.data() + buffer.position, whole * size);
    buffer.position += whole * size;
    return whole;
}

size_t WriteTo(SDL_RWops* stream, const void* in, size_t size, size_t count)
{
    Buffer& buffer = BufferOf(stream);
    std::size_t length = size * count;
    // Grows only past the end, so writing 4 bytes at 8 of 100 overwrites and keeps the length.
    if (buffer.bytes.size() < buffer.position + length) buffer.bytes.resize(buffer.position + length);
    std::memcpy(buffer.bytes.data() + buffer.position, in, length);
    buffer.position += length;
    return count;
}

int CloseStream(SDL_RWops* stream)
{
    // The Buffer is left alone, as Encode takes its bytes after the close.
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

std::string PngEncoder::Encode(SDL_Surface* surface)
{
    if (!surface) return {};
    Buffer buffer;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return {};
    stream->size = SizeOf;
    stream->seek = SeekIn;
    stream->read = ReadFrom;
    stream->write = WriteTo;
    stream->close = CloseStream;
    stream->hidden.unknown.data1 = &buffer;
    bool saved = IMG_SavePNG_RW(surface, stream, 1) == 0;
    return saved ? std::move(buffer.bytes) : std::string{};
}

}  // namespace sdl
