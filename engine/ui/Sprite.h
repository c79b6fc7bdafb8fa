#pragma once
// Sprite: a picture — a rectangle of a texture, with an optional 9-slice border and a pivot.
// Sprites come from sprite atlases (SpriteAtlas) or are made directly over a texture. They are
// immutable once made and shared (SpritePtr); an Image keeps its sprite, and through it the
// texture, alive.
//
// Coordinates: `rect` is in texture pixels with the origin at the texture's top-left corner
// (as atlas frames are written). `border` is in the sprite's own pixels: the widths of the left,
// bottom, right and top edges that a sliced image keeps unscaled. `pivot` is a fraction of the
// sprite's size (0.5, 0.5 = centre), kept for code that places pictures by it; images ignore it.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Texture.h"

namespace engine {

struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    Sprite(std::string name, TexturePtr texture, Rect rect, SpriteBorder border = {}, Vector2 pivot = {0.5f, 0.5f});
    // A sprite covering the whole texture.
    static std::shared_ptr<const Sprite> Create(std::string name, TexturePtr texture, SpriteBorder border = {});

    const std::string& Name() const { return _name; }
    const Texture* GetTexture() const { return _texture.get(); }
    const TexturePtr& SharedTexture() const { return _texture; }
    // Texture pixels, origin top-left.
    const Rect& TextureRect() const { return _rect; }
    const SpriteBorder& Border() const { return _border; }
    const Vector2& Pivot() const { return _pivot; }
    // Width and height in pixels (the native size of an image showing it).
    Vector2 Size() const { return {_rect.width, _rect.height}; }

    // The uv (origin top-left, v down) of a point given in sprite pixels measured from the
    // sprite's BOTTOM-left corner, y up — the orientation of the UI's own space.
    Vector2 UvAt(Vector2 spritePixel) const;
    // uv of the sprite's top-left and bottom-right corners.
    Vector2 UvTopLeft() const { return UvAt({0, _rect.height}); }
    Vector2 UvBottomRight() const { return UvAt({_rect.width, 0}); }

private:
    std::string _name;
    TexturePtr _texture;
    Rect _rect;
    SpriteBorder _border;
    Vector2 _pivot;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
