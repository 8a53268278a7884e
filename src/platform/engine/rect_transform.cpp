/*
 * Sets up common anchor layouts and resolves them against a parent's rect; the setters only store
 * values, so a changed parent size takes effect at the next Resolve.
 */
#include "platform/engine/rect_transform.h"

namespace engine {

void RectTransform::Stretch(float left, float top, float right, float bottom)
{
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // In a parent 100 wide with left 10 and right 30, the size is -40 and the position -10:
    // Resolve gives width 60, pivot at 40, left edge at 10.
    sizeDelta = {-(left + right), -(top + bottom)};
    anchoredPosition = {(left - right) / 2, (top - bottom) / 2};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size)
{
    anchorMin = anchor;
    anchorMax = anchor;
    // Pivot equals anchor, so at anchor 1 the right or bottom edge is what gets positioned.
    pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::StretchWidth(float anchorY, float y, float height, float left, float right)
{
    anchorMin = {0, anchorY};
    anchorMax = {1, anchorY};
    pivot = {0.5f, anchorY};
    sizeDelta = {-(left + right), height};
    anchoredPosition = {(left - right) / 2, y};
}

Rect RectTransform::Resolve(const Rect& parent) const
{
    float spanX0 = parent.x + anchorMin.x * parent.width;
    float spanY0 = parent.y + anchorMin.y * parent.height;
    float spanW = (anchorMax.x - anchorMin.x) * parent.width;
    float spanH = (anchorMax.y - anchorMin.y) * parent.height;
    float width = spanW + sizeDelta.x;
    float height = spanH + sizeDelta.y;
    float pivotX = spanX0 + pivot.x * spanW + anchoredPosition.x;
    float pivotY = spanY0 + pivot.y * spanH + anchoredPosition.y;
    return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

}  // namespace engine
