/*
 * Stretches the node over the full reference display at each LateUpdate, by cancelling out the
 * parent's own offset and size.
 */
#include "device/full_bleed.h"

#include "platform/engine/node.h"
#include "platform/engine/scene.h"

void FullBleed::LateUpdate() { Fit(); }

void FullBleed::Fit()
{
    const engine::Node* parent = node().Parent();
    if (!parent) return;
    const engine::Rect around = parent->WorldRect();
    const engine::Rect display{0, 0, engine::Scene::kReferenceWidth, engine::Scene::kReferenceHeight};
    engine::RectTransform& rect = node().rect;
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.pivot = {0, 0};
    // The anchors sit on the parent's corners, so this is the extra size needed: a parent 1000
    // wide at x 40 under a display 1080 wide gives 80, and the position below gives -40.
    rect.sizeDelta = {display.width - around.width, display.height - around.height};
    rect.anchoredPosition = {display.x - around.x, display.y - around.y};
    node().SetWorldRect(display);
}
