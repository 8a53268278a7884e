/*
 * Walks a scene's node tree and records its drawing in frame_, which Replay then plays to the
 * renderer. Draw sets the letterbox and viewport, and DrawNode passes a tint and the enclosing
 * input field down the tree while it hands images, raw images and texts to the methods that turn
 * them into list entries. DrawPanel may narrow the clip and sets it back to the viewport before it
 * returns. The order for a frame is Draw, then DrawToast if there is one, then a single Replay.
 */
#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_time.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/sdl/sdl_toast.h"
#include "platform/sdl/text_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace sdl {
namespace {

using engine::Color;
using engine::Rect;

constexpr Color kShadow = Color::Hex(0x2B2250, 64);
constexpr Color kToastFace = Color::Hex(0x2B2250, 235);
constexpr float kPlaceholderAlpha = 0.55f;

// Clamped before the cast, which would wrap: 260 would become 4 instead of 255.
std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

// The largest rect of the given proportions, centred in the box: 50 by 50 in 200 by 100 gives
// scale 2 and a 100 by 100 rect 50 from the left. An empty size returns the box, which avoids
// dividing by zero.
Rect FitAspect(const Rect& box, float width, float height)
{
    if (width <= 0 || height <= 0) return box;
    float scale = std::min(box.width / width, box.height / height);
    float w = width * scale;
    float h = height * scale;
    return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

SDL_FRect ToSdl(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string assetsDir, SDL_Surface* frame)
    : renderer_(renderer),
      textures_(renderer, assetsDir, frame_),
      fonts_(assetsDir),
      shapes_(frame_),
      panels_(renderer, frame_),
      texts_(renderer, fonts_, frame_),
      writer_(renderer, frame)
{
}

void SceneRenderer::Draw(engine::Scene& scene, const Letterbox& fit)
{
    fit_ = fit;
    Rect view = fit.Viewport();
    viewport_ = {static_cast<int>(std::lround(view.x)), static_cast<int>(std::lround(view.y)),
                 static_cast<int>(std::lround(view.width)), static_cast<int>(std::lround(view.height))};
    // After a Replay frame_ holds what drawn_ held before, so the old entries go first. The
    // viewport must be set by now for ResetClip.
    frame_.Clear();
    ResetClip();
    DrawNode(scene.Root(), Tint{}, nullptr);
}

void SceneRenderer::Replay()
{
    frame_.Replay(renderer_, &flat_, &writer_);
    // Exchanges the contents, not the objects: panels_ refers to frame_ and keeps recording there.
    // A second Replay without a new Draw would play the previous list.
    std::swap(frame_, drawn_);
}

void SceneRenderer::Replay(const SDL_Rect& area)
{
    frame_.Replay(renderer_, area, &flat_, &writer_);
    std::swap(frame_, drawn_);
}

void SceneRenderer::ResetClip() { frame_.Clip(viewport_); }

namespace {

// Grey moves each channel 70% of the way to the luminance, so pure red (255, 0, 0) has luminance
// 76.5 and becomes (130, 54, 54) at shade 1. Shade darkens the colour alone, and alpha scales only
// the opacity.
SDL_Color Tinted(Color color, float shade, float alpha, bool grey)
{
    float r = color.r;
    float g = color.g;
    float b = color.b;
    if (grey) {
        float luminance = 0.3f * r + 0.59f * g + 0.11f * b;
        r = r + (luminance - r) * 0.7f;
        g = g + (luminance - g) * 0.7f;
        b = b + (luminance - b) * 0.7f;
    }
    return {Channel(r * shade), Channel(g * shade), Channel(b * shade), Channel(color.a * alpha)};
}

}  // namespace

// A node's components are drawn before its children, so children lie on top and later siblings
// over earlier ones. The tint is a copy: what a button changes reaches its own subtree and no
// sibling. An inactive node hides everything below it.
void SceneRenderer::DrawNode(const engine::Node& node, Tint tint, const ui::InputField* field)
{
    if (!node.ActiveSelf()) return;
    if (auto* button = node.Get<ui::Button>()) {
        if (!button->interactable) {
            // Multiplied, so a disabled button inside another ends at 0.36 of the opacity.
            tint.alpha *= 0.6f;
            tint.grey = true;
        } else if (button->pressed) {
            tint.shade *= 0.82f;
        }
    }
    if (auto* own = node.Get<ui::InputField>()) field = own;
    Rect box = fit_.ToOutput(node.WorldRect());
    for (const auto& component : node.Components()) {
        if (auto* image = dynamic_cast<const ui::Image*>(component.get())) {
            DrawImage(*image, box, tint);
        } else if (auto* raw = dynamic_cast<const ui::RawImage*>(component.get())) {
            DrawRawImage(*raw, box, tint);
        } else if (auto* label = dynamic_cast<const ui::Text*>(component.get())) {
            DrawText(*label, node, box, tint, field);
        }
    }
    for (const auto& child : node.Children()) DrawNode(*child, tint, field);
}

void SceneRenderer::EndFrame()
{
    texts_.EndFrame();
    textures_.EndFrame();
    panels_.EndFrame();
    flat_.EndFrame();
}

void SceneRenderer::DrawImage(const ui::Image& image, const Rect& box, Tint tint)
{
    if (image.sprite.empty()) {
        DrawPanel(image, box, tint);
    } else {
        DrawSprite(image, box, tint);
    }
}

void SceneRenderer::DrawPanel(const ui::Image& image, const Rect& box, Tint tint)
{
    float scale = fit_.Scale();
    SDL_Color face = Tinted(image.color, tint.shade, tint.alpha, tint.grey);
    // A radial fill is cut by the shape itself, without outline or shadow, and returns before the
    // clip is touched.
    if (image.fillMethod == ui::FillMethod::Radial) {
        shapes_.Radial(box, image.cornerRadius * scale, image.fillAmount, face);
        return;
    }
    bool cut = image.fillMethod == ui::FillMethod::Horizontal || image.fillMethod == ui::FillMethod::Vertical;
    if (cut && image.fillAmount <= 0) return;
    bool plain = image.cornerRadius * scale < 0.5f && image.shadow <= 0 && image.outlineWidth <= 0;
    // From here to ResetClip there must be no return, or the nodes that follow would be cut too.
    ClipToFill(image, box);
    if (plain) {
        FillRect(box, face);
    } else {
        // The look takes the full box size; only the clip follows fillAmount, so a moving bar does
        // not need a new look for each step.
        PanelLook look;
        look.width = static_cast<int>(std::lround(box.width));
        look.height = static_cast<int>(std::lround(box.height));
        look.radius = image.cornerRadius * scale;
        look.face = face;
        if (image.outlineWidth > 0) {
            look.outlineWidth = image.outlineWidth * scale;
            look.outline = Tinted(image.outline, tint.shade, tint.alpha, tint.grey);
        }
        if (image.shadow > 0 && image.color.a > 0) {
            look.shadowOffset = image.shadow * scale;
            look.shadowBlur = image.shadow * 1.6f * scale;
            // The shadow fades with both the face and the tint: a face alpha of 51 at tint alpha
            // 0.5 leaves a tenth. It is not darkened or greyed with the face.
            look.shadow = Tinted(kShadow, 1, static_cast<float>(image.color.a) / 255.0f * tint.alpha, false);
        }
        panels_.Draw({box.x, box.y}, look);
    }
    ResetClip();
}

void SceneRenderer::FillRect(const Rect& box, SDL_Color color)
{
    if (color.a == 0) return;
    // An opaque fill needs no blending, which the software renderer does far faster.
    frame_.Fill(ToSdl(box), color, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SceneRenderer::DrawSprite(const ui::Image& image, const Rect& box, Tint tint)
{
    int width = 0;
    int height = 0;
    if (!textures_.SpriteSize(image.sprite, width, height)) return;
    Rect place = image.preserveAspect ? FitAspect(box, static_cast<float>(width), static_cast<float>(height)) : box;
    const TextureCache::Scaled* picture = textures_.Sprite(image.sprite, static_cast<int>(std::lround(place.width)),
                                                           static_cast<int>(std::lround(place.height)));
    if (!picture) return;
    SDL_Color color = Tinted(image.color, tint.shade, tint.alpha, tint.grey);
    if (image.fillMethod == ui::FillMethod::Radial) {
        shapes_.Radial(place, 0, image.fillAmount, color, picture->texture.get());
        return;
    }
    CopyFilled(*picture, place, &image, color);
}

void SceneRenderer::CopyFilled(const TextureCache::Scaled& picture, const Rect& place, const ui::Image* fill,
                               SDL_Color color)
{
    int width = 0;
    int height = 0;
    // The texture's own size is used, not the place's, so one texture pixel lands on one output
    // pixel.
    SDL_QueryTexture(picture.texture.get(), nullptr, nullptr, &width, &height);
    SDL_Rect source{0, 0, width, height};
    SDL_Rect target{static_cast<int>(std::lround(place.x)), static_cast<int>(std::lround(place.y)), width, height};
    float amount = fill ? std::clamp(fill->fillAmount, 0.0f, 1.0f) : 1.0f;
    if (fill && fill->fillMethod == ui::FillMethod::Horizontal) {
        source.w = target.w = static_cast<int>(std::lround(width * amount));
    } else if (fill && fill->fillMethod == ui::FillMethod::Vertical) {
        // Vertical fills grow from the bottom.
        source.h = target.h = static_cast<int>(std::lround(height * amount));
        // At height 100 and amount 0.3 the lowest 30 rows are taken: source and target both start
        // 70 further down.
        source.y = height - source.h;
        target.y += source.y;
    }
    if (source.w <= 0 || source.h <= 0) return;
    // Copy wants the corner of the whole picture, so the part's offset is taken off again.
    picture.parts.Copy(frame_, picture.texture.get(), source, {target.x - source.x, target.y - source.y}, color);
}

void SceneRenderer::DrawRawImage(const ui::RawImage& raw, const Rect& box, Tint tint)
{
    if (!raw.texture) return;
    Rect place = raw.preserveAspect
                     ? FitAspect(box, static_cast<float>(raw.texture->width), static_cast<float>(raw.texture->height))
                     : box;
    const TextureCache::Scaled* picture = textures_.Decoded(*raw.texture, static_cast<int>(std::lround(place.width)),
                                                            static_cast<int>(std::lround(place.height)));
    if (!picture) return;
    CopyFilled(*picture, place, nullptr, Tinted(raw.color, tint.shade, tint.alpha, tint.grey));
}

void SceneRenderer::DrawText(const ui::Text& label, const engine::Node& node, const Rect& box, Tint tint,
                             const ui::InputField* field)
{
    float scale = fit_.Scale();
    // An input field's "Text" child shows what was typed, or the placeholder while empty.
    if (!field || node.Name() != "Text") {
        if (!label.text.empty())
            texts_.Draw(label, label.text, box, scale, Tinted(label.color, tint.shade, tint.alpha, tint.grey));
        return;
    }
    SDL_Color color = Tinted(label.color, tint.shade, tint.alpha, tint.grey);
    TextEnd end;
    if (field->text.empty()) {
        SDL_Color faded = Tinted(label.color, tint.shade, tint.alpha * kPlaceholderAlpha, tint.grey);
        if (!field->placeholder.empty()) texts_.Draw(label, field->placeholder, box, scale, faded);
        // Laying out an empty text gives the caret the start of the field, not the end of the
        // placeholder.
        end = texts_.Draw(label, {}, box, scale, faded);
    } else {
        end = texts_.Draw(label, field->text, box, scale, color);
    }
    if (field->focused) DrawCaret(end, color);
}

// At 1.2 s the doubled time truncates to 2 and the caret shows; at 1.7 s it gives 3 and the caret
// is skipped.
void SceneRenderer::DrawCaret(const TextEnd& end, SDL_Color color)
{
    // Blinks twice a second, on game time so every frame of a screenshot run is the same.
    if (static_cast<long>(engine::GameTime::Now() * 2) % 2 != 0) return;
    float width = std::max(2.0f, 4 * fit_.Scale());
    FillRect({end.at.x + 8 * fit_.Scale(), end.at.y + end.height * 0.12f, width, end.height * 0.76f}, color);
}

// Leaves the viewport clip in place for a full bar or one with no straight cut; otherwise narrows
// it, and the caller resets it.
void SceneRenderer::ClipToFill(const ui::Image& image, const Rect& box)
{
    bool partial = image.fillAmount < 1;
    if (!partial || (image.fillMethod != ui::FillMethod::Horizontal && image.fillMethod != ui::FillMethod::Vertical)) {
        return;
    }
    float amount = std::max(image.fillAmount, 0.0f);
    // Generous on the sides the fill does not cut, so soft edges and shadows survive.
    float margin = 64 * fit_.Scale();
    float left = box.x - margin;
    float top = box.y - margin;
    float right = box.x + box.width + margin;
    float bottom = box.y + box.height + margin;
    if (image.fillMethod == ui::FillMethod::Horizontal) {
        // With x 100, width 200 and amount 0.25 the cut is at 150, without a margin on that side.
        right = box.x + box.width * amount;
    } else {
        top = box.y + box.height * (1 - amount);  // vertical fills grow from the bottom
    }
    SDL_Rect wanted{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                    static_cast<int>(std::lround(right - left)), static_cast<int>(std::lround(bottom - top))};
    SDL_Rect clip{};
    // No overlap still has to cut everything, so it becomes an empty rect for the test below.
    if (wanted.w <= 0 || wanted.h <= 0 || !SDL_IntersectRect(&wanted, &viewport_, &clip))
        clip = {viewport_.x, viewport_.y, 0, 0};
    // A zero-sized clip rect would mean "no clipping" to SDL; a one-pixel one off the viewport cuts all.
    if (clip.w == 0 || clip.h == 0) clip = {-2, -2, 1, 1};
    frame_.Clip(clip);
}

// frame_ is not cleared, so the toast lies over what Draw recorded. It sets fit_ and the clip
// itself rather than rely on the last scene.
void SceneRenderer::DrawToast(const SdlToast& toast, const Letterbox& fit)
{
    std::string text = toast.Current();
    if (text.empty()) return;
    fit_ = fit;
    ResetClip();
    float scale = fit.Scale();
    ui::Text label;
    label.fontSize = 42;
    label.bold = true;
    float padX = 56 * scale;
    float padY = 22 * scale;
    LaidOutText laid = TextLayout::Fit(fonts_, label, text, 960 * scale, 400 * scale, scale);
    Rect view = fit.Viewport();
    float width = static_cast<float>(laid.width) + 2 * padX;
    float height = static_cast<float>(laid.Height()) + 2 * padY;
    // Centred on the strip along the bottom that no screen puts a control in (the banner's),
    // so a notice never hides a key the player is about to press.
    float strip = kToastStrip * scale;
    // With a strip of 100 and a height of 60 the top is 80 above the bottom edge, leaving 20 free
    // above and below.
    Rect pill{view.x + (view.width - width) / 2, view.y + view.height - (strip + height) / 2, width, height};
    float opacity = toast.Opacity();
    PanelLook look;
    look.width = static_cast<int>(std::lround(width));
    look.height = static_cast<int>(std::lround(height));
    look.radius = height / 2;
    look.face = Tinted(kToastFace, 1, opacity, false);
    look.shadowOffset = 10 * scale;
    look.shadowBlur = 24 * scale;
    look.shadow = Tinted(kShadow, 1, opacity, false);
    panels_.Draw({pill.x, pill.y}, look);
    // Taking the padding off again gives a box of the size that was laid out.
    Rect inner{pill.x + padX, pill.y + padY, pill.width - 2 * padX, pill.height - 2 * padY};
    texts_.Draw(label, text, inner, scale, Tinted(Color{}, 1, opacity, false));
}

}  // namespace sdl
