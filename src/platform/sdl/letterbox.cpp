/*
 * Maps points and rects between the reference screen and the output with one scale and one offset,
 * both worked out at construction.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>

#include "platform/engine/scene.h"

namespace sdl {

using engine::Scene;

Letterbox::Letterbox(int outputWidth, int outputHeight)
{
    // At least one pixel each way, so an empty output still gives a scale above zero and
    // ToReference can divide by it.
    float width = static_cast<float>(std::max(outputWidth, 1));
    float height = static_cast<float>(std::max(outputHeight, 1));
    scale_ = std::min(width / Scene::kReferenceWidth, height / Scene::kReferenceHeight);
    float shownWidth = Scene::kReferenceWidth * scale_;
    float shownHeight = Scene::kReferenceHeight * scale_;
    viewport_ = {(width - shownWidth) / 2, (height - shownHeight) / 2, shownWidth, shownHeight};
}

engine::Rect Letterbox::ToOutput(const engine::Rect& reference) const
{
    engine::Vec2 corner = ToOutput(engine::Vec2{reference.x, reference.y});
    return {corner.x, corner.y, reference.width * scale_, reference.height * scale_};
}

engine::Vec2 Letterbox::ToOutput(engine::Vec2 reference) const
{
    return {viewport_.x + reference.x * scale_, viewport_.y + reference.y * scale_};
}

// Undoes ToOutput: with the viewport at x 100 and a scale of 2, output x 140 gives 20.
engine::Vec2 Letterbox::ToReference(engine::Vec2 output) const
{
    return {(output.x - viewport_.x) / scale_, (output.y - viewport_.y) / scale_};
}

}  // namespace sdl
