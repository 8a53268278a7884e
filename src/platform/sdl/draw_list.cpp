#include "platform/sdl/draw_list.h"

#include <algorithm>

namespace sdl {
namespace {

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool Same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool Same(const SDL_Vertex& a, const SDL_Vertex& b)
{
    return a.position.x == b.position.x && a.position.y == b.position.y && Same(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

}  // namespace

bool DrawList::Command::operator==(const Command& other) const
{
    return kind == other.kind && texture == other.texture && whole == other.whole && Same(source, other.source) &&
           Same(target, other.target) && Same(color, other.color) && blend == other.blend &&
           firstVertex == other.firstVertex && vertexCount == other.vertexCount && firstIndex == other.firstIndex &&
           indexCount == other.indexCount;
}

void DrawList::Clear()
{
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    newTexture_ = false;
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color tint)
{
    Command command;
    command.kind = Kind::Copy;
    command.texture = texture;
    command.whole = source == nullptr;
    if (source) command.source = *source;
    command.target = target;
    command.color = tint;
    commands_.push_back(command);
}

void DrawList::Fill(const SDL_FRect& area, SDL_Color color, SDL_BlendMode blend)
{
    Command command;
    command.kind = Kind::Fill;
    command.target = area;
    command.color = color;
    command.blend = blend;
    commands_.push_back(command);
}

void DrawList::Clip(const SDL_Rect& clip)
{
    Command command;
    command.kind = Kind::Clip;
    command.source = clip;
    commands_.push_back(command);
}

void DrawList::Geometry(SDL_Texture* texture, SDL_BlendMode blend, const std::vector<SDL_Vertex>& vertices,
                        const std::vector<int>& indices)
{
    Command command;
    command.kind = Kind::Geometry;
    command.texture = texture;
    command.blend = blend;
    command.firstVertex = static_cast<int>(vertices_.size());
    command.vertexCount = static_cast<int>(vertices.size());
    command.firstIndex = static_cast<int>(indices_.size());
    command.indexCount = static_cast<int>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    commands_.push_back(command);
}

bool DrawList::DiffersFrom(const DrawList& last) const
{
    if (newTexture_ || commands_ != last.commands_ || indices_ != last.indices_) return true;
    return !std::equal(vertices_.begin(), vertices_.end(), last.vertices_.begin(), last.vertices_.end(),
                       [](const SDL_Vertex& a, const SDL_Vertex& b) { return Same(a, b); });
}

void DrawList::Replay(SDL_Renderer* renderer) const
{
    for (const Command& command : commands_) {
        switch (command.kind) {
        case Kind::Copy:
            SDL_SetTextureColorMod(command.texture, command.color.r, command.color.g, command.color.b);
            SDL_SetTextureAlphaMod(command.texture, command.color.a);
            SDL_RenderCopyF(renderer, command.texture, command.whole ? nullptr : &command.source, &command.target);
            break;
        case Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, command.blend);
            SDL_SetRenderDrawColor(renderer, command.color.r, command.color.g, command.color.b, command.color.a);
            SDL_RenderFillRectF(renderer, &command.target);
            break;
        case Kind::Clip: SDL_RenderSetClipRect(renderer, &command.source); break;
        case Kind::Geometry:
            if (command.texture) {
                SDL_SetTextureColorMod(command.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(command.texture, 255);
            } else {
                SDL_SetRenderDrawBlendMode(renderer, command.blend);
            }
            SDL_RenderGeometry(renderer, command.texture, vertices_.data() + command.firstVertex, command.vertexCount,
                               indices_.data() + command.firstIndex, command.indexCount);
            break;
        }
    }
}

}  // namespace sdl
