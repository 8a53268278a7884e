/*
 * Records a frame's drawing calls, compares them with the last frame's and replays them with as
 * little painting as it can. Copy(), Fill(), Clip() and Geometry() append commands in painting
 * order, with geometry data in two shared buffers; ChangedArea() then bounds what differs from
 * another list. Replaying first finds the opaque rectangles, called covers, and cuts from each
 * call what later covers hide. Small blended copies over a plain fill may be swapped for
 * ready-mixed opaque pictures. The covers are cached between calls, so Clear() has to mark them
 * stale.
 */
#include "platform/sdl/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/flat_copies.h"
#include "platform/sdl/frame_writer.h"
#include "platform/sdl/rect_remainder.h"

namespace sdl {
namespace {

// Past this many pieces a call is drawn over a few covered pixels rather than cut again: each
// piece is a call of its own.
constexpr std::size_t kMostPieces = 48;
// How far back a blended copy looks for the fill it lies on: a picture or a name on a card
// follows the card's own calls closely.
constexpr std::size_t kLookBack = 16;
// Compared with width times height, so 8 by 8 is the smallest square copy that is flattened.
constexpr int kFlatWorthACopy = 64;  // pixels
constexpr SDL_Color kUntinted{255, 255, 255, 255};

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
// Compared exactly, so a move by a fraction of a pixel counts as a change.
bool Same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool Same(const SDL_Vertex& a, const SDL_Vertex& b)
{
    return a.position.x == b.position.x && a.position.y == b.position.y && Same(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

// The rectangle is one pixel wider on each side than the rounded edges, as a margin for how the
// renderer rounds. From 10.5 to 20.2 it starts at 9 and is 22 - 9 = 13 wide.
SDL_Rect Spanning(float left, float top, float right, float bottom)
{
    int x = static_cast<int>(std::floor(left)) - 1;
    int y = static_cast<int>(std::floor(top)) - 1;
    return {x, y, static_cast<int>(std::ceil(right)) + 1 - x, static_cast<int>(std::ceil(bottom)) + 1 - y};
}

bool Whole(float value) { return value == static_cast<float>(static_cast<int>(value)); }

bool WholePixels(const SDL_FRect& at) { return Whole(at.x) && Whole(at.y) && Whole(at.w) && Whole(at.h); }

// Drops fractions, so it is exact only for rectangles that pass WholePixels().
SDL_Rect PixelsOf(const SDL_FRect& at)
{
    return {static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.w), static_cast<int>(at.h)};
}

// `rect` cut to `within`; false when nothing is left.
bool CutTo(SDL_Rect& rect, const SDL_Rect& within)
{
    int left = std::max(rect.x, within.x), top = std::max(rect.y, within.y);
    int right = std::min(rect.x + rect.w, within.x + within.w), bottom = std::min(rect.y + rect.h, within.y + within.h);
    // Written even when nothing is left, and the size may then be negative; callers have to go by
    // the result.
    rect = {left, top, right - left, bottom - top};
    return right > left && bottom > top;
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b)
{
    // Rectangles that merely touch do not overlap: one ending at x 10 and one starting at x 10
    // share no pixel.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect Joined(const SDL_Rect& a, const SDL_Rect& b)
{
    // Lets callers start from an empty area without drawing the corner at 0, 0 into the union.
    if (a.w <= 0 || a.h <= 0) return b;
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

}  // namespace

bool DrawList::Command::operator==(const Command& other) const
{
    // For geometry this compares places in the buffers, not the vertices themselves; SameCall()
    // looks at the data.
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
    // The cache is recognised by the number of calls, so a refilled list of the same length would
    // otherwise get the old covers.
    coveredCalls_ = kNoCovers;
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color tint,
                    SDL_BlendMode blend)
{
    Command command;
    command.kind = Kind::Copy;
    command.texture = texture;
    // A null source stands for the whole texture, whose size is not recorded here.
    command.whole = source == nullptr;
    if (source) command.source = *source;
    command.target = target;
    command.color = tint;
    command.blend = blend;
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
    // Both starts are taken before the data is appended. The indices are stored as given and count
    // from the call's own first vertex, not from the start of the buffer.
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
    // With a new texture, equal pointers no longer prove equal pictures, so the lists count as
    // different.
    if (newTexture_ || commands_ != last.commands_ || indices_ != last.indices_) return true;
    return !std::equal(vertices_.begin(), vertices_.end(), last.vertices_.begin(), last.vertices_.end(),
                       [](const SDL_Vertex& a, const SDL_Vertex& b) { return Same(a, b); });
}

bool DrawList::SameCall(const DrawList& last, std::size_t index, std::size_t lastIndex) const
{
    // Copies, because the buffer positions are evened out below before the final comparison.
    Command now = commands_[index];
    Command before = last.commands_[lastIndex];
    if (now.kind != Kind::Geometry) return now == before;
    auto vertex = vertices_.begin() + now.firstVertex;
    auto lastVertex = last.vertices_.begin() + before.firstVertex;
    auto ownIndex = indices_.begin() + now.firstIndex;
    auto lastIndices = last.indices_.begin() + before.firstIndex;
    bool sameData = std::equal(vertex, vertex + now.vertexCount, lastVertex, lastVertex + before.vertexCount,
                               [](const SDL_Vertex& a, const SDL_Vertex& b) { return Same(a, b); }) &&
                    std::equal(ownIndex, ownIndex + now.indexCount, lastIndices, lastIndices + before.indexCount);
    // Where earlier geometry grew, the same call starts elsewhere in the buffers.
    now.firstVertex = before.firstVertex;
    now.firstIndex = before.firstIndex;
    return sameData && now == before;
}

SDL_Rect DrawList::Bounds(const Command& command) const
{
    // Cuttable calls have exact pixels through PixelsOf(); this box with its margin serves the
    // others and the comparison of frames.
    if (command.kind != Kind::Geometry) {
        const SDL_FRect& at = command.target;
        return Spanning(at.x, at.y, at.x + at.w, at.y + at.h);
    }
    // No vertices means nothing drawn, and the empty rectangle adds nothing in Joined().
    if (command.vertexCount == 0) return {};
    const SDL_Vertex* first = vertices_.data() + command.firstVertex;
    float left = first->position.x, right = left, top = first->position.y, bottom = top;
    for (const SDL_Vertex* vertex = first; vertex != first + command.vertexCount; ++vertex) {
        left = std::min(left, vertex->position.x);
        right = std::max(right, vertex->position.x);
        top = std::min(top, vertex->position.y);
        bottom = std::max(bottom, vertex->position.y);
    }
    return Spanning(left, top, right, bottom);
}

// Gives one rectangle around all that differs between the two lists. False means the change cannot
// be bounded, so the area must not be used; true with an empty area means nothing changed.
bool DrawList::ChangedArea(const DrawList& last, SDL_Rect& area) const
{
    if (newTexture_) return false;
    // With equal counts calls are compared place by place; otherwise a run of calls was added,
    // removed or replaced.
    if (commands_.size() != last.commands_.size()) return InsertedArea(last, area);
    area = {};
    for (std::size_t index = 0; index < commands_.size(); ++index) {
        const Command& now = commands_[index];
        const Command& before = last.commands_[index];
        if (now.kind != before.kind) return false;
        if (SameCall(last, index, index)) continue;
        // A clip changes what every later call draws.
        if (now.kind == Kind::Clip) return false;
        // Both places count: a fill moved from x 10 to x 50 has to appear at the new one and
        // vanish from the old.
        area = Joined(Joined(area, Bounds(now)), last.Bounds(before));
    }
    return true;
}

bool DrawList::InsertedArea(const DrawList& last, SDL_Rect& area) const
{
    // Strips the calls alike at both ends and bounds the rest. From A B C to A X B C, start is 1
    // and end is 2, so this list's range is 1 to 2, just X, and the last list's range 1 to 1 is
    // empty.
    std::size_t count = commands_.size();
    std::size_t lastCount = last.commands_.size();
    std::size_t shared = std::min(count, lastCount);
    std::size_t start = 0;  // calls alike at the start of both lists
    while (start < shared && SameCall(last, start, start)) ++start;
    // The end may use only what the start left over, so no call is matched twice. From A A to A A
    // A the start takes 2, the end 0, and the third A is the change.
    std::size_t end = 0;  // and at their end
    while (end < shared - start && SameCall(last, count - 1 - end, lastCount - 1 - end)) ++end;
    // The calls alike after the change draw as before only under the clip they had.
    const SDL_Rect* clip = nullptr;
    for (std::size_t index = 0; index < start; ++index) {
        if (commands_[index].kind == Kind::Clip) clip = &commands_[index].source;
    }
    area = {};
    // Added calls are bounded in this list, vanished ones in the last, and both go into the same
    // area.
    return JoinBounds(start, count - end, clip, area) && last.JoinBounds(start, lastCount - end, clip, area);
}

// Adds the bounds of calls from `from` up to but not including `to`. A clip call in the range is
// harmless only if it repeats the clip already in force; with none in force, any clip call fails.
bool DrawList::JoinBounds(std::size_t from, std::size_t to, const SDL_Rect* clip, SDL_Rect& area) const
{
    for (std::size_t index = from; index < to; ++index) {
        const Command& command = commands_[index];
        if (command.kind != Kind::Clip) {
            area = Joined(area, Bounds(command));
        } else if (!clip || !Same(command.source, *clip)) {
            return false;
        }
    }
    return true;
}

bool DrawList::Opaque(const Command& command)
{
    // Without blending the pixels below are replaced outright, whatever the alpha, so nothing
    // drawn earlier shows through.
    return (command.kind == Kind::Copy || command.kind == Kind::Fill) && command.blend == SDL_BLENDMODE_NONE;
}

// Tells whether a call can be drawn in pieces with the same result. That takes whole pixels and,
// for a copy, a source as large as its target, so that a step of one pixel in either is one in the
// other.
bool DrawList::Cuttable(const Command& command)
{
    if (!WholePixels(command.target)) return false;
    if (command.kind == Kind::Fill) return true;
    return command.kind == Kind::Copy && !command.whole && command.source.w == static_cast<int>(command.target.w) &&
           command.source.h == static_cast<int>(command.target.h);
}

// The covers depend on the area as well as on the calls, so a replay for the same area as
// Uncovered() reuses them, while another area has them found again. The reference shows the new
// covers after that.
const std::vector<DrawList::Cover>& DrawList::Covers(const SDL_Rect* area) const
{
    // Calls are only added between clears, so the count tells whether the list grew since.
    bool same =
        coveredCalls_ == commands_.size() && coversWithin_ == (area != nullptr) && (!area || Same(*area, coveredArea_));
    if (!same) FindCovers(area);
    return covers_;
}

void DrawList::FindCovers(const SDL_Rect* area) const
{
    // Covers are stored in call order, on which the forward scan in Draw() relies.
    covers_.clear();
    coveredCalls_ = commands_.size();
    coversWithin_ = area != nullptr;
    if (area) coveredArea_ = *area;
    const SDL_Rect* clip = nullptr;  // the target is not clipped before the first clip call
    for (std::size_t index = 0; index < commands_.size(); ++index) {
        const Command& command = commands_[index];
        if (command.kind == Kind::Clip) {
            clip = &command.source;
            continue;
        }
        if (!Opaque(command) || !Cuttable(command)) continue;
        SDL_Rect pixels = PixelsOf(command.target);
        // A cover hides only what it really paints, so it is cut to the area and to the clip in
        // force at its call.
        if ((!area || CutTo(pixels, *area)) && (!clip || CutTo(pixels, *clip))) covers_.push_back({index, pixels});
    }
}

// The parts of the area that no opaque, cuttable call paints over, and where whatever was in the
// target before may still show.
std::vector<SDL_Rect> DrawList::Uncovered(const SDL_Rect& area) const
{
    RectRemainder left(kMostPieces);
    left.Reset(area);
    for (const Cover& cover : Covers(&area)) left.Remove(cover.pixels);
    return left.Pieces();
}

void DrawList::Replay(SDL_Renderer* renderer, FlatCopies* flat, FrameWriter* writer) const
{
    Draw(renderer, nullptr, flat, writer);
}

void DrawList::Replay(SDL_Renderer* renderer, const SDL_Rect& area, FlatCopies* flat, FrameWriter* writer) const
{
    Draw(renderer, &area, flat, writer);
}

// Tells whether the copy lies wholly on opaque fills of one colour, and which colour. It walks
// back from the copy and removes each fill from the bare part: under a copy 20 wide, two fills 10
// wide side by side leave one half, then nothing. The copy itself must be cuttable.
bool DrawList::PlainUnder(std::size_t index, SDL_Color& colour) const
{
    const Command& copy = commands_[index];
    RectRemainder bare(kMostPieces);  // what no fill found so far lies under
    bare.Reset(PixelsOf(copy.target));
    const SDL_Rect* clip = nullptr;  // set again between the fills and the copy
    bool coloured = false;
    for (std::size_t back = 1; back <= kLookBack && back <= index; ++back) {
        std::size_t at = index - back;
        const Command& below = commands_[at];
        if (below.kind == Kind::Clip) {
            // Another clip could have kept a fill from painting all it names.
            if (clip && !Same(*clip, below.source)) return false;
            clip = &below.source;
            continue;
        }
        bool cuttable = Cuttable(below);
        SDL_Rect drawn = cuttable ? PixelsOf(below.target) : Bounds(below);
        // Only the part still bare matters, since a fill already found hides anything older
        // beneath it.
        bool overlaps = std::any_of(bare.Pieces().begin(), bare.Pieces().end(),
                                    [&](const SDL_Rect& piece) { return Overlap(piece, drawn); });
        if (!overlaps) continue;
        // A panel's inside is a few fills of one colour side by side.
        if (below.kind != Kind::Fill || !Opaque(below) || !cuttable || (coloured && !Same(colour, below.color)))
            return false;
        colour = below.color;
        coloured = true;
        bare.Remove(drawn);
        // The clips passed on the way were all alike, but the last fill found may come before the
        // first of them, so its own clip must be the same. With no clip call between, fill and
        // copy share one anyway.
        if (bare.Empty()) return !clip || ClipAt(at, *clip);
    }
    // Fills further back than the limit are not looked for, and the copy is then blended as usual.
    return false;
}

// Looks for the nearest clip call before `index`. With none the target was not clipped at all,
// which does not match any given clip.
bool DrawList::ClipAt(std::size_t index, const SDL_Rect& clip) const
{
    for (std::size_t call = index; call-- > 0;) {
        if (commands_[call].kind == Kind::Clip) return Same(commands_[call].source, clip);
    }
    return false;
}

// Returns the command to draw: the original, or an opaque copy of a picture already mixed with the
// colour below.
DrawList::Command DrawList::Flattened(std::size_t index, SDL_Renderer* renderer, FlatCopies& flat) const
{
    const Command& command = commands_[index];
    // The cheap tests stand first, so the walk back in PlainUnder() is made only for copies that
    // could gain from it.
    SDL_Color under{};
    bool flattens = command.kind == Kind::Copy && command.blend == SDL_BLENDMODE_BLEND && Cuttable(command) &&
                    command.source.w * command.source.h >= kFlatWorthACopy && PlainUnder(index, under);
    SDL_Texture* flattened =
        flattens ? flat.Flattened(renderer, command.texture, command.source, command.color, under) : nullptr;
    // Without a flattened picture the blended copy is drawn as recorded.
    if (!flattened) return command;
    Command copy = command;
    copy.texture = flattened;
    // The flattened picture holds just the part used, so a source of {40, 8, 32, 16} becomes {0,
    // 0, 32, 16}. The tint is already mixed in and must not be applied twice.
    copy.source = {0, 0, command.source.w, command.source.h};
    copy.color = kUntinted;
    copy.blend = SDL_BLENDMODE_NONE;
    return copy;
}

// Replays the calls in order, drawing of each only what lies inside the clip and the area and
// under no later cover. A null area means the whole target.
void DrawList::Draw(SDL_Renderer* renderer, const SDL_Rect* area, FlatCopies* flat, FrameWriter* writer) const
{
    // A texture made may stand where one freed stood: a flattened picture of it would be stale.
    if (flat && newTexture_) flat->Clear();
    const std::vector<Cover>& covers = Covers(area);
    // Moves only forward, as both lists are in call order. A call's own cover and earlier ones are
    // skipped, since they lie beneath it or are the call itself.
    auto later = covers.begin();  // the first cover after the call at hand
    RectRemainder left(kMostPieces);
    const SDL_Rect* clip = nullptr;
    for (std::size_t index = 0; index < commands_.size(); ++index) {
        const Command& command = commands_[index];
        if (command.kind == Kind::Clip) {
            // The recorded clip is kept here; the renderer gets it narrowed to the area.
            clip = &command.source;
            SDL_Rect cut = command.source;
            // A zero-sized clip rect would mean "no clipping" to SDL; a one-pixel one off the target cuts all.
            if (area && !SDL_IntersectRect(&command.source, area, &cut)) cut = {-2, -2, 1, 1};
            SDL_RenderSetClipRect(renderer, &cut);
            continue;
        }
        while (later != covers.end() && later->index <= index) ++later;
        bool cuttable = Cuttable(command);
        SDL_Rect drawn = cuttable ? PixelsOf(command.target) : Bounds(command);
        if ((clip && !CutTo(drawn, *clip)) || (area && !CutTo(drawn, *area))) continue;
        // Starts with the visible part and loses each later cover; a call fully hidden ends up
        // empty and is skipped.
        left.Reset(drawn);
        // A long list has many covers far from the call; telling them apart costs less than a cut.
        for (auto cover = later; cover != covers.end() && !left.Empty(); ++cover) {
            if (Overlap(cover->pixels, drawn)) left.Remove(cover->pixels);
        }
        if (left.Empty()) continue;
        // Scaled, fractional or geometry calls are drawn in one go, even where a later cover hides
        // part of them.
        if (!cuttable) {
            Run(renderer, command);
            continue;
        }
        // While a texture is new in this list, no copy is flattened.
        Command drawnAs = flat && !newTexture_ ? Flattened(index, renderer, *flat) : command;
        for (const SDL_Rect& part : left.Pieces()) RunPart(renderer, drawnAs, part, writer);
    }
}

// Draws one piece of a cuttable command, which comes by value so that its rectangles can be
// changed.
void DrawList::RunPart(SDL_Renderer* renderer, Command command, const SDL_Rect& part, FrameWriter* writer) const
{
    if (command.kind == Kind::Copy) {
        // The source moves as far as the piece lies inside the target: with the target at x 100,
        // the source at x 40 and the piece at x 110, it starts at x 50.
        command.source = {command.source.x + part.x - static_cast<int>(command.target.x),
                          command.source.y + part.y - static_cast<int>(command.target.y), part.w, part.h};
        bool untinted = Same(command.color, kUntinted);
        // The writer is offered untinted copies only, as it is not told the colour. When it
        // declines, the renderer draws the piece.
        if (writer && untinted && writer->Copy(command.texture, command.source, {part.x, part.y}, command.blend))
            return;
    }
    command.target = {static_cast<float>(part.x), static_cast<float>(part.y), static_cast<float>(part.w),
                      static_cast<float>(part.h)};
    Run(renderer, command);
}

void DrawList::Run(SDL_Renderer* renderer, const Command& command) const
{
    switch (command.kind) {
    case Kind::Copy: {
        // Holds a fallback in case the texture's blend mode cannot be read.
        SDL_BlendMode own = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(command.texture, &own);
        // Tint and blend mode belong to the texture and outlast the call, so they are set afresh
        // for each copy.
        SDL_SetTextureColorMod(command.texture, command.color.r, command.color.g, command.color.b);
        SDL_SetTextureAlphaMod(command.texture, command.color.a);
        SDL_SetTextureBlendMode(command.texture, command.blend);
        SDL_RenderCopyF(renderer, command.texture, command.whole ? nullptr : &command.source, &command.target);
        // Geometry drawn with the texture blends as the texture says.
        SDL_SetTextureBlendMode(command.texture, own);
        break;
    }
    case Kind::Fill:
        SDL_SetRenderDrawBlendMode(renderer, command.blend);
        SDL_SetRenderDrawColor(renderer, command.color.r, command.color.g, command.color.b, command.color.a);
        SDL_RenderFillRectF(renderer, &command.target);
        break;
    case Kind::Clip: SDL_RenderSetClipRect(renderer, &command.source); break;
    case Kind::Geometry:
        if (command.texture) {
            // An earlier copy may have left its tint on the texture, which would colour this
            // geometry too.
            SDL_SetTextureColorMod(command.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(command.texture, 255);
        } else {
            // Without a texture the renderer's own blend mode applies, which an earlier fill may
            // have changed.
            SDL_SetRenderDrawBlendMode(renderer, command.blend);
        }
        // The vertex pointer starts at the call's own first vertex, which is what its indices
        // count from.
        SDL_RenderGeometry(renderer, command.texture, vertices_.data() + command.firstVertex, command.vertexCount,
                           indices_.data() + command.firstIndex, command.indexCount);
        break;
    }
}

}  // namespace sdl
