#pragma once

#include <memory>

#include "platform/ui/graphic.h"
#include "platform/ui/texture.h"

namespace ui {

// Shows a texture that arrived at run time.
class RawImage : public engine::Cloneable<RawImage, Graphic> {
public:
    std::shared_ptr<Texture> texture;
    bool preserveAspect = true;

    // Sizes the node to the texture's own size.
    void SetNativeSize();
};

}  // namespace ui
