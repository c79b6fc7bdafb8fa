/*
 * Describes a rectangle of a texture as a sprite and converts sprite pixels to texture
 * coordinates.
 */
#include "engine/ui/Sprite.h"

namespace engine {

Sprite::Sprite(std::string name, TexturePtr texture, Rect rect, SpriteBorder border, Vector2 pivot)
    : _name(std::move(name)), _texture(std::move(texture)), _rect(rect), _border(border), _pivot(pivot) {}

std::shared_ptr<const Sprite> Sprite::Create(std::string name, TexturePtr texture, SpriteBorder border) {
    // Sizes are taken before the texture is moved away below; a null texture gives an empty
    // rectangle.
    const Rect rect{0, 0, texture ? static_cast<float>(texture->Width()) : 0, texture ? static_cast<float>(texture->Height()) : 0};
    return std::make_shared<const Sprite>(std::move(name), std::move(texture), rect, border);
}

// For a 32-pixel-high rect at y = 0 in a 64-pixel texture, sprite y 0 maps to v = 0.5 and 32 to 0.
Vector2 Sprite::UvAt(Vector2 spritePixel) const {
    const float width = _texture && _texture->Width() > 0 ? static_cast<float>(_texture->Width()) : 1;
    const float height = _texture && _texture->Height() > 0 ? static_cast<float>(_texture->Height()) : 1;
    // Sprite y runs up from the sprite's bottom; texture rows run down from the top.
    return {(_rect.x + spritePixel.x) / width, (_rect.y + _rect.height - spritePixel.y) / height};
}

}  // namespace engine
