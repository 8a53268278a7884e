#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/geometry.h"
#include "platform/engine/node.h"
#include "rewards/pixel_picture.h"

// Paints a picture along the player's drag on a 532 x 598 surface held as pixels: every drag
// step adds the brush at the pointer on top of what was painted before. The pointer's
// positions and, on release, two pixel counts go to the log; nothing of the game changes.
//
// The five pointer events are read from the pointer over `img`: pressed, released, drag
// started (once it moved further than a tap does), dragged and drag ended.
class ColorFillManage : public engine::Behaviour {
public:
    static constexpr int Width = 532;
    static constexpr int Height = 598;
    static constexpr float DragThreshold = 12;  // reference pixels a tap may wander
    static constexpr int BrushRadius = 36;      // surface pixels
    static constexpr engine::Color Brush{255, 0, 0, 255};

    // Set by the layout: the picture being painted (its rectangle takes the pointer events)
    // and the starting picture.
    engine::Node* img = nullptr;
    PixelPicture originalTex;
    // The accumulated painting.
    PixelPicture tex;

    // The painting starts again from the starting picture.
    void OnShown() override;
    void Update() override;

    void OnPointerDown(engine::Vec2 position);
    void OnPointerUp(engine::Vec2 position);
    void OnBeginDrag(engine::Vec2 position);
    void OnDrag(engine::Vec2 position);
    void OnEndDrag(engine::Vec2 position);

    // What the drawing reads as its picture: the starting one until the first drawing.
    const PixelPicture& RenderTex() const { return painted_ ? tex : originalTex; }
    // Pixels of the starting picture that are near white.
    int NearWhiteCount() const;
    // Pure red pixels in the surface-sized block at the origin of what is painted.
    int PureRedCount() const;

private:
    // One drawing: the picture read so far, with the brush at `position_` on top, into `tex`.
    void DrawAndCopy();
    void Paint(PixelPicture& onto) const;
    // The pointer's place as fractions of the surface.
    engine::Vec2 SurfaceFraction(engine::Vec2 position) const;
    static std::string Describe(engine::Vec2 position);

    engine::Vec2 position_{-1, -1};  // off the surface until the first drag step
    bool painted_ = false;
    bool down_ = false;
    bool dragging_ = false;
    engine::Vec2 pressedAt_{};
    engine::Vec2 last_{};
};
