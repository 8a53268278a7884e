#include <gtest/gtest.h>

#include "platform/sdl/draw_list.h"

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
    if (secondClip) list.Clip(*secondClip);
    if (second) list.Fill({200, 300, 40, 30}, kRed, SDL_BLENDMODE_BLEND);
    list.Fill({400, 800, 60, 60}, kRed, SDL_BLENDMODE_NONE);
    return list;
}

TEST(SdlDrawList, ACallShownOrHiddenBetweenCallsAlikeIsRedrawnInItsOwnRectangle)
{
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        SDL_Rect area{};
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
    const SDL_Rect corner{0, 0, 100, 100};
    SDL_Rect area{};
    EXPECT_FALSE(Listed(true, &corner).ChangedArea(Listed(true), area));
    EXPECT_FALSE(Listed(true).ChangedArea(Listed(true, &corner), area));
    // The clip already in force, set again, changes nothing.
    EXPECT_TRUE(Listed(true, &kView).ChangedArea(Listed(false), area));
}

}  // namespace
