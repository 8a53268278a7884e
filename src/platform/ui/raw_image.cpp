/*
 * Copies the texture's pixel size into the node's sizeDelta; without a texture the node keeps its
 * size.
 */
#include "platform/ui/raw_image.h"

#include "platform/engine/node.h"

namespace ui {

void RawImage::SetNativeSize()
{
    if (!texture) return;
    node().rect.sizeDelta = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
}

}  // namespace ui
