#pragma once

#include <SDL.h>

#include <string>

#include "platform/engine/geometry.h"
#include "platform/engine/scene.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/flat_copies.h"
#include "platform/sdl/font_cache.h"
#include "platform/sdl/frame_writer.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/panel_painter.h"
#include "platform/sdl/shape_painter.h"
#include "platform/sdl/text_painter.h"
#include "platform/sdl/texture_cache.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace ui {
class Image;
class InputField;
class RawImage;
class Text;
}  // namespace ui

namespace sdl {

class SdlToast;

// Draws the node tree: each shown node's pictures and texts, then its children, so children
// lie above their parent and later siblings above earlier ones. Buttons are drawn darker
// while pressed and faded while disabled; a focused input field shows a blinking caret.
// A frame is first listed, then drawn only when it differs from the last one drawn.
class SceneRenderer {
public:
    // Reference pixels along the bottom kept free of controls by every screen; toasts go there.
    static constexpr float kToastStrip = engine::Scene::kBannerStrip;

    // `frame`: the surface the renderer draws into, where the game owns it (offscreen).
    SceneRenderer(SDL_Renderer* renderer, std::string assetsDir, SDL_Surface* frame = nullptr);

    // Starts the frame's list with the scene.
    void Draw(engine::Scene& scene, const Letterbox& fit);
    // The overlay pass: what the platform draws above the game.
    void DrawToast(const SdlToast& toast, const Letterbox& fit);
    // Whether the frame listed would draw other pixels than the last one drawn.
    bool Changed() const { return frame_.DiffersFrom(drawn_); }
    // When only a few calls of the frame listed differ from the last one drawn: the rectangle
    // they touch.
    bool ChangedArea(SDL_Rect& area) const { return frame_.ChangedArea(drawn_, area); }
    // The parts of `area` that the frame listed does not paint over unblended.
    std::vector<SDL_Rect> Uncovered(const SDL_Rect& area) const { return frame_.Uncovered(area); }
    // Draws the frame listed into the renderer's current target.
    void Replay();
    // Draws only `area` of the frame listed, over the last one drawn.
    void Replay(const SDL_Rect& area);
    // Forgets cached pictures and texts that were not drawn for a while.
    void EndFrame();

    TextureCache& Textures() { return textures_; }
    // Blended copies made once into opaque pictures where they lie on a plain colour.
    const FlatCopies& Flat() const { return flat_; }

private:
    // How a subtree is modulated (pressed and disabled buttons).
    struct Tint {
        float shade = 1;
        float alpha = 1;
        bool grey = false;
    };

    void DrawNode(const engine::Node& node, Tint tint, const ui::InputField* field);
    void DrawImage(const ui::Image& image, const engine::Rect& box, Tint tint);
    void DrawPanel(const ui::Image& image, const engine::Rect& box, Tint tint);
    void DrawSprite(const ui::Image& image, const engine::Rect& box, Tint tint);
    // Copies a picture already scaled to `place`, cut to the image's fill.
    void CopyFilled(const TextureCache::Scaled& picture, const engine::Rect& place, const ui::Image* fill,
                    SDL_Color color);
    void FillRect(const engine::Rect& box, SDL_Color color);
    void DrawRawImage(const ui::RawImage& raw, const engine::Rect& box, Tint tint);
    void DrawText(const ui::Text& label, const engine::Node& node, const engine::Rect& box, Tint tint,
                  const ui::InputField* field);
    void DrawCaret(const TextEnd& end, SDL_Color color);
    // Limits drawing to the part of `box` a horizontal or vertical fill leaves (and the viewport).
    void ClipToFill(const ui::Image& image, const engine::Rect& box);
    void ResetClip();

    SDL_Renderer* renderer_;
    DrawList frame_;  // declared before the painters that fill it
    DrawList drawn_;
    TextureCache textures_;
    FontCache fonts_;
    ShapePainter shapes_;
    PanelPainter panels_;
    TextPainter texts_;
    FlatCopies flat_;
    FrameWriter writer_;
    Letterbox fit_;
    SDL_Rect viewport_{};
};

}  // namespace sdl
