#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace sdl {

class FlatCopies;
class FrameWriter;

// One frame's drawing as the list of renderer calls it makes. Kept so that a frame drawing
// exactly what the last one drew need not be drawn again: a steady screen then costs only the
// walk of its tree. Pictures never change once made, so a call is known by its texture; a
// texture made during the frame may take the place of one freed, so such a frame always counts
// as changed. A replay leaves out what a later call paints over unblended anyway.
class DrawList {
public:
    void Clear();

    // The texture, cut to `source` (null: whole) and modulated by `tint`, at `target`, blended by
    // `blend` whatever the texture's own blend mode.
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color tint,
              SDL_BlendMode blend);
    void Fill(const SDL_FRect& area, SDL_Color color, SDL_BlendMode blend);
    void Clip(const SDL_Rect& clip);
    void Geometry(SDL_Texture* texture, SDL_BlendMode blend, const std::vector<SDL_Vertex>& vertices,
                  const std::vector<int>& indices);
    void NoteNewTexture() { newTexture_ = true; }

    // True when replaying this list could give other pixels than replaying `last`.
    bool DiffersFrom(const DrawList& last) const;
    // When this list makes the same calls as `last` but for some that draw elsewhere or
    // otherwise, or some added or taken out between calls alike before and after them (a node
    // shown or hidden), `area` is set to a rectangle holding every pixel those calls touch,
    // before and now, and true returned. False when the frame must be drawn whole: other
    // clips, or a texture made during the frame.
    bool ChangedArea(const DrawList& last, SDL_Rect& area) const;
    // The parts of `area` that no call paints over unblended: all that a clear before a replay
    // need reach. The covers found are kept for a replay of the same area that follows.
    std::vector<SDL_Rect> Uncovered(const SDL_Rect& area) const;
    // With `flat`, a blended copy lying wholly on a plain fill is copied from a flattened picture;
    // with `writer`, untinted copies on whole pixels are written by it.
    void Replay(SDL_Renderer* renderer, FlatCopies* flat = nullptr, FrameWriter* writer = nullptr) const;
    // Replays over what `last` left in the target, redrawing only the pixels in `area`: every
    // clip is cut to it, and calls drawing wholly outside it are left out.
    void Replay(SDL_Renderer* renderer, const SDL_Rect& area, FlatCopies* flat = nullptr,
                FrameWriter* writer = nullptr) const;

private:
    enum class Kind { Copy, Fill, Clip, Geometry };
    struct Command {
        Kind kind = Kind::Fill;
        SDL_Texture* texture = nullptr;
        bool whole = true;                                                     // copy: the whole texture, not `source`
        SDL_Rect source{};                                                     // copy: the cut; clip: the clip rect
        SDL_FRect target{};                                                    // copy and fill
        SDL_Color color{};                                                     // copy: the tint; fill: the colour
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;                              // all but clips
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // geometry

        bool operator==(const Command& other) const;
    };

    // Whether call `index` draws the same as call `lastIndex` of `last`, vertices included.
    bool SameCall(const DrawList& last, std::size_t index, std::size_t lastIndex) const;
    // ChangedArea when the lists differ in length.
    bool InsertedArea(const DrawList& last, SDL_Rect& area) const;
    // Joins to `area` the bounds of calls [from, to); false when one of them sets a clip other
    // than `clip` (null: none was set), which would change what later calls draw.
    bool JoinBounds(std::size_t from, std::size_t to, const SDL_Rect* clip, SDL_Rect& area) const;
    // The pixels a call can touch, with a pixel to spare for how the renderer rounds.
    SDL_Rect Bounds(const Command& command) const;
    // Whether the call writes its pixels without looking at those below.
    static bool Opaque(const Command& command);
    // Whether the call draws exactly the pixels of its target, each from the same source pixel
    // however the target is cut: a fill or an unscaled copy, on whole pixels.
    static bool Cuttable(const Command& command);
    // Pixels that call `index` paints whatever lay there.
    struct Cover {
        std::size_t index = 0;
        SDL_Rect pixels{};
    };
    // In the order of the calls; only within `area` when there is one, since nothing else is drawn.
    // Found once for the clear and the replay of a frame.
    const std::vector<Cover>& Covers(const SDL_Rect* area) const;
    void FindCovers(const SDL_Rect* area) const;
    // Replays the calls, within `area` when there is one, each only where no later cover paints.
    void Draw(SDL_Renderer* renderer, const SDL_Rect* area, FlatCopies* flat, FrameWriter* writer) const;
    // The colour of the opaque fills of one colour that call `index`, a blended copy, lies wholly
    // on with nothing drawn between them; false when there are none.
    bool PlainUnder(std::size_t index, SDL_Color& colour) const;
    // Whether the clip in force at call `index` is `clip`.
    bool ClipAt(std::size_t index, const SDL_Rect& clip) const;
    // The call `index` made unblended from a flattened picture where it lies on a plain fill.
    Command Flattened(std::size_t index, SDL_Renderer* renderer, FlatCopies& flat) const;
    void Run(SDL_Renderer* renderer, const Command& command) const;
    // Runs a cuttable call for the part of its target at `part`.
    void RunPart(SDL_Renderer* renderer, Command command, const SDL_Rect& part, FrameWriter* writer) const;

    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    bool newTexture_ = false;
    mutable std::vector<Cover> covers_;
    static constexpr std::size_t kNoCovers = static_cast<std::size_t>(-1);
    mutable std::size_t coveredCalls_ = kNoCovers;  // how many calls the covers were found among
    mutable bool coversWithin_ = false;             // and whether only within `coveredArea_`
    mutable SDL_Rect coveredArea_{};
};

}  // namespace sdl
