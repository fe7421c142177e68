#include "engine/render/Renderer.h"

#include "engine/assets/Texture2D.h"

namespace engine {

BlendMode opaqueWhereItMatches(BlendMode requested, const Texture2D* texture, uint8_t opacity) {
    if (requested != BlendMode::Normal || opacity != 255) {
        return requested;
    }
    if (texture != nullptr && (!texture->isValid() || texture->hasAlpha())) {
        return requested;
    }
    return BlendMode::Opaque;
}

}  // namespace engine
