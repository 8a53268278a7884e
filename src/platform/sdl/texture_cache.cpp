/*
 * Keeps pictures decoded and scaled to the sizes they are drawn at. Sprites live in a map by path,
 * while a run-time texture carries its own decoded form; both end in ScaledCopy, which finds or
 * makes the texture for a size. EndFrame advances the clock and lets go of sprite copies and
 * sources that have gone unused. The renderer must outlive the cache, whose destructor still
 * destroys textures.
 */
#include "platform/sdl/texture_cache.h"

#include "platform/engine/log.h"
#include "platform/sdl/frame_writer.h"
#include "platform/sdl/picture_decoder.h"
#include "platform/sdl/picture_scaler.h"
#include "platform/ui/texture.h"

namespace sdl {
namespace {

constexpr long kKeepFrames = 120;
// A sprite's full-size picture stays this long after the last copy made from it, so a size
// that changes frame by frame is not read again each frame.
constexpr long kKeepSourceFrames = 30;
// Past this many sizes of one picture, only what the last frame drew is kept.
constexpr std::size_t kMostSizes = 8;
// Run-time textures are not in the map EndFrame walks, so this cap is what bounds their copies.
constexpr std::size_t kMostRuntimeSizes = 4;

// What a run-time texture keeps. Its SDL textures die with their renderer, so they are only
// destroyed here while the cache that made them lives.
struct DecodedTexture {
    std::weak_ptr<int> owner;
    TextureCache::Picture picture;

    ~DecodedTexture()
    {
        if (!owner.expired()) return;
        // Letting go of the handles keeps their deleters from running; the decoded surface is
        // still freed as usual.
        for (auto& entry : picture.scaled) entry.second.texture.release();
    }
};

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string assetsDir, DrawList& frame)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), frame_(frame)
{
}

TextureCache::~TextureCache()
{
    // Expires the weak owners held by run-time textures, which may outlive this cache.
    token_.reset();
    sprites_.clear();
}

std::string TextureCache::Resolve(const std::string& path) const
{
    if (!path.empty() && path.front() == '/') return path;
    return assetsDir_ + "/" + path;
}

TextureCache::Picture& TextureCache::SpritePicture(const std::string& path)
{
    auto found = sprites_.find(path);
    if (found != sprites_.end()) return found->second;
    Picture picture;
    Keep(picture, PictureDecoder::DecodeFile(Resolve(path)));
    if (!picture.loaded) engine::Log::Error("picture not loaded: " + path + ": " + SDL_GetError());
    // Counts as a use, so a picture loaded just for its size keeps its source for the usual time
    // instead of losing it at the next EndFrame.
    picture.lastScaled = frameCount_;
    // A failed picture is stored too, which is why it is read and logged only once.
    return sprites_.emplace(path, std::move(picture)).first->second;
}

void TextureCache::Keep(Picture& picture, SurfacePtr source)
{
    picture.source = std::move(source);
    picture.loaded = picture.source != nullptr;
    if (!picture.loaded) return;
    // The size is kept apart from the source, so SpriteSize can answer after the source is let go
    // without reading the file again.
    picture.width = picture.source->w;
    picture.height = picture.source->h;
}

bool TextureCache::SpriteSize(const std::string& path, int& width, int& height)
{
    Picture& picture = SpritePicture(path);
    if (!picture.loaded) return false;
    width = picture.width;
    height = picture.height;
    return true;
}

const TextureCache::Scaled* TextureCache::Sprite(const std::string& path, int width, int height)
{
    Picture& picture = SpritePicture(path);
    // Loaded but without a source means it was let go; the file is read again only for a size that
    // has no copy.
    if (picture.loaded && !picture.source && !picture.scaled.contains({width, height})) {
        picture.source = PictureDecoder::DecodeFile(Resolve(path));
        if (!picture.source) return nullptr;  // logged when it first loaded; gone since
    }
    return ScaledCopy(picture, width, height);
}

const TextureCache::Scaled* TextureCache::Decoded(ui::Texture& texture, int width, int height)
{
    auto* decoded = static_cast<DecodedTexture*>(texture.backendData.get());
    // Data made by another cache belongs to another renderer, so the picture is decoded afresh for
    // this one.
    if (!decoded || decoded->owner.lock() != token_) {
        auto fresh = std::make_shared<DecodedTexture>();
        fresh->owner = token_;
        Keep(fresh->picture, PictureDecoder::Decode(texture.png.data(), texture.png.size()));
        if (!fresh->picture.loaded) engine::Log::Error(std::string("picture not decoded: ") + SDL_GetError());
        texture.backendData = fresh;
        decoded = fresh.get();
    }
    auto& scaled = decoded->picture.scaled;
    // The map is ordered by width, then height, so the smallest size goes: with 10, 20, 30 and 40
    // square kept, asking for 50 drops 10. A pointer handed out for that copy is then dead.
    if (scaled.size() >= kMostRuntimeSizes && !scaled.contains({width, height})) scaled.erase(scaled.begin());
    return ScaledCopy(decoded->picture, width, height);
}

const TextureCache::Scaled* TextureCache::ScaledCopy(Picture& picture, int width, int height)
{
    if (!picture.loaded || width <= 0 || height <= 0) return nullptr;
    auto key = std::make_pair(width, height);
    auto found = picture.scaled.find(key);
    if (found == picture.scaled.end()) {
        if (!picture.source) return nullptr;
        picture.lastScaled = frameCount_;
        SurfacePtr scaled = PictureScaler::Scale(picture.source.get(), width, height);
        Scaled copy;
        if (scaled) copy.texture = FrameWriter::Texture(renderer_, scaled.get());
        frame_.NoteNewTexture();
        if (copy.texture) {
            copy.parts = PictureParts(scaled.get());
            // Opaque pictures (backgrounds) are copied without blending: far faster in software.
            SDL_SetTextureBlendMode(copy.texture.get(), copy.parts.Opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        // Stored even when no texture could be made, so the failure is not repeated on each draw
        // while the entry lasts.
        found = picture.scaled.emplace(key, std::move(copy)).first;
    }
    found->second.lastDrawn = frameCount_;
    return found->second.texture ? &found->second : nullptr;
}

void TextureCache::EndFrame()
{
    ++frameCount_;
    for (auto& [path, picture] : sprites_) {
        long oldest = picture.scaled.size() > kMostSizes ? 1 : kKeepFrames;
        std::erase_if(picture.scaled,
                      [this, oldest](const auto& entry) { return frameCount_ - entry.second.lastDrawn > oldest; });
        // A source last used at frame 100 stays through 130 and goes at 131. The picture's entry
        // stays, with its size and copies.
        if (frameCount_ - picture.lastScaled > kKeepSourceFrames) picture.source.reset();
    }
}

}  // namespace sdl
