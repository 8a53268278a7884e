/*
 * Checks what a DrawList works out from its recorded calls: the area in which two frames differ,
 * the parts of an area that no opaque call covers, and a replay that skips hidden work. The first
 * tests compare rectangles worked out by hand. The last one compares pixels: Frame draws the same
 * steps through one list and one call at a time, over junk colours, and the two pictures must
 * agree. Steps are kept as functions so that they can be recorded into either kind of list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/draw_list.h"
#include "platform/sdl/sdl_handles.h"

namespace {

constexpr SDL_Rect kView{0, 0, 540, 960};
constexpr SDL_Color kRed{224, 32, 32, 255};
constexpr SDL_Color kBlue{32, 64, 192, 255};

// A backdrop and two panels, the second shown or not, one of them under another clip or not.
sdl::DrawList Listed(bool second, const SDL_Rect* secondClip = nullptr)
{
    sdl::DrawList list;
    list.Clip(kView);
    list.Fill({0, 0, 540, 960}, kBlue, SDL_BLENDMODE_NONE);
    list.Fill({10, 10, 100, 50}, kRed, SDL_BLENDMODE_NONE);
    // The clip goes in after the first two fills, so it touches just the calls that follow it.
    if (secondClip) list.Clip(*secondClip);
    if (second) list.Fill({200, 300, 40, 30}, kRed, SDL_BLENDMODE_BLEND);
    list.Fill({400, 800, 60, 60}, kRed, SDL_BLENDMODE_NONE);
    return list;
}

TEST(SdlDrawList, ACallShownOrHiddenBetweenCallsAlikeIsRedrawnInItsOwnRectangle)
{
    // Showing and hiding the panel must give the same area, as the pixels it uncovers need drawing
    // again too.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        SDL_Rect area{};
        // The lists differ by one fill in the middle, so the last fill sits at another index in
        // each and still has to be seen as unchanged. The fill {200, 300, 40, 30} grown by one
        // pixel per side gives x 199, y 299, width 42 and height 32.
        ASSERT_TRUE(Listed(shown).ChangedArea(Listed(!shown), area));
        // The call's rect with a pixel to spare on every side, for rounding.
        EXPECT_EQ(area.x, 199);
        EXPECT_EQ(area.y, 299);
        EXPECT_EQ(area.w, 42);
        EXPECT_EQ(area.h, 32);
    }
}

// A clip added or taken out changes what the calls after it draw: those may lie anywhere.
TEST(SdlDrawList, ACallChangingTheClipOfLaterCallsMakesTheFrameDrawnWhole)
{
    // This clip shuts out both the panel at (200, 300) and the one at (400, 800), so the change is
    // not confined to the panel's own rectangle.
    const SDL_Rect corner{0, 0, 100, 100};
    SDL_Rect area{};
    EXPECT_FALSE(Listed(true, &corner).ChangedArea(Listed(true), area));
    EXPECT_FALSE(Listed(true).ChangedArea(Listed(true, &corner), area));
    // The clip already in force, set again, changes nothing.
    EXPECT_TRUE(Listed(true, &kView).ChangedArea(Listed(false), area));
}

// A list is cleared and filled again every other frame: what covered the area before must not
// be taken for what covers it now, even with as many calls.
TEST(SdlDrawList, AListFilledAgainFindsItsOwnCovers)
{
    const SDL_Rect area{0, 0, 100, 100};
    sdl::DrawList list;
    list.Clip(kView);
    list.Fill({0, 0, 540, 960}, kBlue, SDL_BLENDMODE_NONE);
    EXPECT_TRUE(list.Uncovered(area).empty());
    list.Clear();
    list.Clip(kView);
    // Again one clip and one fill, as before the Clear, but this fill starts at y 50. Rows 0 to 49
    // of the area are therefore left over: one rectangle, 100 wide and 50 high. Covers remembered
    // from the first filling would give an empty answer.
    list.Fill({0, 50, 100, 50}, kBlue, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> left = list.Uncovered(area);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].y, 0);
    EXPECT_EQ(left[0].h, 50);
    EXPECT_EQ(left[0].w, 100);
}

constexpr int kSide = 200;
constexpr SDL_Rect kWhole{0, 0, kSide, kSide};
constexpr SDL_Color kPlain{255, 255, 255, 255};

// The pitch is the length of a row in bytes and may exceed four times the width, so the row is
// found in bytes and the column in 32-bit pixels. The caller keeps x and y inside the surface;
// nothing checks them here.
Uint32& PixelOf(SDL_Surface* surface, int x, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x];
}

// A picture of every colour, opaque or with alpha rising to the right, so that a pixel drawn
// from the wrong source pixel or blended twice shows.
sdl::SurfacePtr Gradient(bool opaque)
{
    sdl::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // With kSide 200, alpha runs from 0 at x 0 through 127 at x 100 to 253 at x 199, so no
            // pixel of the soft picture is fully opaque.
            Uint32 alpha = opaque ? 255 : x * 255 / kSide;
            // The colours use different steps in x and y, so neighbours differ. The opaque pixel
            // at (100, 50) has red 700 % 256 = 188, green 250 and blue 150.
            PixelOf(picture.get(), x, y) = alpha << 24 | (x * 7 % 256) << 16 | (y * 5 % 256) << 8 | (x + y) % 256;
        }
    }
    return picture;
}

// Scans row by row and names the first pixel whose colour differs, or gives "" when none does. The
// mask 0xFFFFFF leaves the alpha byte out of the comparison. Both surfaces must be kSide square.
std::string FirstDifference(SDL_Surface* got, SDL_Surface* want)
{
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if ((PixelOf(got, x, y) & 0xFFFFFF) != (PixelOf(want, x, y) & 0xFFFFFF))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return "";
}

// One call of a frame, under its clip.
struct Step {
    SDL_Rect clip;
    // Records into whichever list it is handed, so one step can serve the shared list as well as a
    // list of its own. Textures it captures must belong to the renderer the list is replayed on.
    std::function<void(sdl::DrawList&)> call;
};

// The calls of a frame drawn into a target of junk: through one list after clearing what the
// list leaves uncovered, then again within `area` over other junk; or, as the truth, each call
// in a list of its own after a clear of the whole target.
class Frame {
public:
    Frame() : target_(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888))
    {
        renderer_ = SDL_CreateSoftwareRenderer(target_.get());
        // The junk is written straight into the surface. A pixel that is neither cleared nor drawn
        // keeps it and shows up in the comparison.
        SDL_FillRect(target_.get(), nullptr, 0xFF123456u);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 30, 23, 64, 255);
    }
    // The renderer draws into target_'s pixels. This body runs before the members are destroyed,
    // so the renderer goes before its surface.
    ~Frame() { SDL_DestroyRenderer(renderer_); }

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Surface* Pixels() const { return target_.get(); }

    // Records all steps first, since what a call covers depends on the calls around it, then
    // clears and replays. With an area it spoils and redraws that part alone, so the pixels
    // outside must survive from the first replay. A null area stops after the whole frame.
    void Listed(const std::vector<Step>& steps, const SDL_Rect* area)
    {
        sdl::DrawList list;
        for (const Step& step : steps) {
            list.Clip(step.clip);
            step.call(list);
        }
        // Just the parts the list reports as uncovered are cleared. If it wrongly counts a part as
        // covered, the junk stays there.
        Clear(list.Uncovered(kWhole));
        list.Replay(renderer_);
        if (!area) return;
        SDL_FillRect(target_.get(), area, 0xFF654321u);  // unlike what the list drew there
        Clear(list.Uncovered(*area));
        list.Replay(renderer_, *area);
    }

    // Gives the reference picture. A list of one call has no later call that could hide any of it,
    // so it is drawn in full, in the order of the steps.
    void OneByOne(const std::vector<Step>& steps)
    {
        Clear({kWhole});
        for (const Step& step : steps) {
            sdl::DrawList one;
            one.Clip(step.clip);
            step.call(one);
            one.Replay(renderer_);
        }
    }

private:
    void Clear(const std::vector<SDL_Rect>& areas)
    {
        // A replay may leave its last clip set on the renderer, and that would hold back the
        // clear.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 30, 23, 64, 255);
        // The colour is the same for both ways of drawing, so bare background can't account for a
        // difference. A fully covered frame gives no rectangles and needs no fill.
        if (!areas.empty()) SDL_RenderFillRects(renderer_, areas.data(), static_cast<int>(areas.size()));
    }

    sdl::SurfacePtr target_;
    SDL_Renderer* renderer_ = nullptr;
};

// A replay leaves out what later unblended calls paint over: it must leave the very pixels of
// every call made in turn, however the later calls overlap, clip or blend.
TEST(SdlDrawList, AReplayLeavesThePixelsOfEveryCallMadeInTurn)
{
    sdl::SurfacePtr opaque = Gradient(true);
    sdl::SurfacePtr soft = Gradient(false);
    const SDL_Rect inner{40, 40, 120, 120};
    // The corners have three colours and alpha 200, so the triangle is both shaded and blended
    // with what lies below.
    std::vector<SDL_Vertex> triangle{{{60, 60}, {250, 0, 0, 200}, {0, 0}},
                                     {{100, 60}, {0, 250, 0, 200}, {0, 0}},
                                     {{80, 90}, {0, 0, 250, 200}, {0, 0}}};
    const struct {
        const char* frame;
        // Textures belong to one renderer, and each Frame has its own. The steps are therefore
        // built anew from the textures passed in.
        std::function<std::vector<Step>(SDL_Texture* opaque, SDL_Texture* soft)> steps;
    } cases[] = {
        {"a background under panels, pictures over both",
         [&](SDL_Texture* back, SDL_Texture* picture) -> std::vector<Step> {
             return {{kWhole,
                      [=](sdl::DrawList& l) {
                          l.Copy(back, &kWhole, {0, 0, 200, 200}, kPlain, SDL_BLENDMODE_NONE);
                      }},
                     {kWhole,
                      [](sdl::DrawList& l) {
                          l.Fill({20, 30, 90, 60}, kRed, SDL_BLENDMODE_NONE);
                      }},
                     {kWhole,
                      [](sdl::DrawList& l) {
                          // Overlaps the red panel, which spans x 20 to 110 and y 30 to 90, in a
                          // corner 10 wide and 40 high. The red that lies outside this corner has
                          // to stay.
                          l.Fill({100, 50, 80, 120}, kBlue, SDL_BLENDMODE_NONE);
                      }},
                     {kWhole,
                      [=](sdl::DrawList& l) {
                          const SDL_Rect cut{10, 20, 150, 100};
                          l.Copy(picture, &cut, {30, 40, 150, 100}, {200, 180, 90, 255}, SDL_BLENDMODE_BLEND);
                      }},
                     {kWhole, [](sdl::DrawList& l) {
                          // A blended fill hides nothing: the pixels of all calls below it still
                          // count.
                          l.Fill({0, 150, 200, 20}, {10, 200, 30, 120}, SDL_BLENDMODE_BLEND);
                      }}};
         }},
        {"blended calls cut by later opaque ones",
         [&](SDL_Texture* back, SDL_Texture* picture) -> std::vector<Step> {
             return {{kWhole,
                      [=](sdl::DrawList& l) {
                          // With a blended picture at the bottom the background shows through, so
                          // the clear has to reach the places where no later opaque call lies.
                          l.Copy(picture, &kWhole, {0, 0, 200, 200}, kPlain, SDL_BLENDMODE_BLEND);
                      }},
                     {kWhole,
                      [](sdl::DrawList& l) {
                          l.Fill({10, 10, 150, 150}, {250, 250, 0, 90}, SDL_BLENDMODE_BLEND);
                      }},
                     {kWhole,
                      [=](sdl::DrawList& l) {
                          const SDL_Rect cut{50, 60, 70, 40};
                          // Lands at x 60 to 130 and y 70 to 110, wholly inside the yellow fill.
                          // What is left of that fill is a frame around a hole.
                          l.Copy(back, &cut, {60, 70, 70, 40}, {120, 255, 255, 255}, SDL_BLENDMODE_NONE);
                      }},
                     {kWhole, [](sdl::DrawList& l) {
                          l.Fill({0, 120, 200, 30}, kBlue, SDL_BLENDMODE_NONE);
                      }}};
         }},
        {"an opaque call under a smaller clip covers only what the clip lets through",
         [&](SDL_Texture* back, SDL_Texture*) -> std::vector<Step> {
             return {{kWhole,
                      [=](sdl::DrawList& l) {
                          l.Copy(back, &kWhole, {0, 0, 200, 200}, kPlain, SDL_BLENDMODE_NONE);
                      }},
                     {inner,
                      [](sdl::DrawList& l) {
                          // The fill asks for the whole target, but the clip lets through x and y
                          // from 40 to 160. Outside that square the background picture must still
                          // be drawn.
                          l.Fill({0, 0, 200, 200}, kRed, SDL_BLENDMODE_NONE);
                      }},
                     {{-2, -2, 1, 1}, [](sdl::DrawList& l) {
                          // The clip ends at -1, left of and above the target, so this fill draws
                          // nothing and must not count as a cover for the red below.
                          l.Fill({0, 0, 200, 100}, kBlue, SDL_BLENDMODE_NONE);
                      }}};
         }},
        {"calls that cannot be cut: off whole pixels, of a whole texture, geometry",
         [&](SDL_Texture* back, SDL_Texture* picture) -> std::vector<Step> {
             return {{kWhole,
                      [](sdl::DrawList& l) {
                          // The edges fall between pixels, so which pixels get painted depends on
                          // the renderer's rounding.
                          l.Fill({5.5f, 7.25f, 150.5f, 120.75f}, kBlue, SDL_BLENDMODE_NONE);
                      }},
                     {kWhole,
                      [=](sdl::DrawList& l) {
                          l.Copy(picture, nullptr, {-20, 20, 200, 200}, kPlain, SDL_BLENDMODE_BLEND);
                      }},
                     {kWhole,
                      [=](sdl::DrawList& l) {
                          l.Geometry(nullptr, SDL_BLENDMODE_BLEND, triangle, {0, 1, 2});
                      }},
                     {kWhole,
                      [](sdl::DrawList& l) {
                          // Spans x 50 to 110 and y 50 to 100, and so paints over the whole
                          // triangle, which lies within x 60 to 100 and y 60 to 90.
                          l.Fill({50, 50, 60, 50}, kRed, SDL_BLENDMODE_NONE);
                      }},
                     {kWhole,
                      [=](sdl::DrawList& l) {
                          const SDL_Rect cut{30, 30, 60, 60};
                          // Starts half a pixel in, at x 100.5. The next fill, from x 90 to 190
                          // and y 80 to 180, hides it completely.
                          l.Copy(back, &cut, {100.5f, 90, 60, 60}, kPlain, SDL_BLENDMODE_NONE);
                      }},
                     {kWhole, [](sdl::DrawList& l) {
                          l.Fill({90, 80, 100, 100}, kRed, SDL_BLENDMODE_NONE);
                      }}};
         }},
        {"the first call leaving the sides bare",
         [&](SDL_Texture* back, SDL_Texture*) -> std::vector<Step> {
             return {{kWhole,
                      [=](sdl::DrawList& l) {
                          // Covers x 41 to 161 and y 40 to 160, so the clear has to fill the
                          // margins. The blended fill after it lies partly on picture and partly
                          // on bare background.
                          l.Copy(back, &inner, {41, 40, 120, 120}, kPlain, SDL_BLENDMODE_NONE);
                      }},
                     {kWhole, [](sdl::DrawList& l) {
                          l.Fill({0, 0, 100, 200}, {200, 0, 0, 100}, SDL_BLENDMODE_BLEND);
                      }}};
         }},
    };
    // The second area spans x 35 to 125 and y 25 to 155, so its edges run through the middle of
    // many calls.
    const SDL_Rect areas[] = {kWhole, {35, 25, 90, 130}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        Frame truth;
        // Declared after the Frame, the textures are released before its renderer is destroyed.
        sdl::TexturePtr back(SDL_CreateTextureFromSurface(truth.Renderer(), opaque.get()));
        sdl::TexturePtr picture(SDL_CreateTextureFromSurface(truth.Renderer(), soft.get()));
        std::vector<Step> steps = c.steps(back.get(), picture.get());
        truth.OneByOne(steps);
        // Three rounds: the whole frame once, then redrawn entirely, then redrawn in part. The
        // cast gives the list's first element the same type as the others.
        for (const SDL_Rect* area : {static_cast<const SDL_Rect*>(nullptr), &areas[0], &areas[1]}) {
            SCOPED_TRACE(area ? "within an area" : "whole");
            Frame listed;
            sdl::TexturePtr listedBack(SDL_CreateTextureFromSurface(listed.Renderer(), opaque.get()));
            sdl::TexturePtr listedPicture(SDL_CreateTextureFromSurface(listed.Renderer(), soft.get()));
            listed.Listed(c.steps(listedBack.get(), listedPicture.get()), area);
            EXPECT_EQ(FirstDifference(listed.Pixels(), truth.Pixels()), "");
        }
    }
}

}  // namespace
