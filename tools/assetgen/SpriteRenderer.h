#pragma once
// Draws a SpriteRecipe into a picture of the sprite's size, layer by layer. Emoji and text layers
// borrow the fonts given at construction (either may be absent when no sprite needs it; a layer
// that needs a missing font fails with the sprite's name).

#include "tools/assetgen/EmojiFont.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/SpriteRecipe.h"
#include "tools/assetgen/TextFont.h"

namespace assetgen {

class SpriteRenderer {
public:
    SpriteRenderer(EmojiFont* emoji, TextFont* text) : _emoji(emoji), _text(text) {}

    Result<Image> Render(const SpriteRecipe& recipe);

private:
    Status DrawLayers(Image& canvas, const std::vector<Layer>& layers);
    Status DrawGroup(Image& canvas, const GroupLayer& group, const Layer& common);
    Status DrawEmoji(Image& canvas, const EmojiLayer& layer, const Layer& common);
    Status DrawText(Image& canvas, const TextLayer& layer, const Layer& common);

    EmojiFont* _emoji;
    TextFont* _text;
};

}  // namespace assetgen
