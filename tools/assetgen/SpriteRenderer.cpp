/*
 * Paints a sprite recipe into one picture by walking its layers bottom to top. Shapes go straight
 * to ShapePainter, while emoji, text and groups are first built as separate pictures and then
 * merged with the layer's opacity and blend mode. Groups run through the same layer loop, so they
 * can nest. An error stops the walk and travels up to Render, which adds the sprite's name and
 * drops the half-painted canvas.
 */
#include "tools/assetgen/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/ImageOps.h"
#include "tools/assetgen/ShapePainter.h"

namespace assetgen {

namespace {

void Composite(Image& canvas, const Image& layer, int x, int y, const Layer& common) {
    if (common.blend == BlendMode::Add) {
        canvas.DrawAdd(layer, x, y, common.opacity);
    } else {
        canvas.DrawOver(layer, x, y, common.opacity);
    }
}

// Draws `picture` centred on (cx, cy) with its optional shadow underneath.
void PlaceCentred(Image& canvas, const Image& picture, float cx, float cy, const std::optional<DropShadow>& shadow,
                  const Layer& common) {
    // Snaps to whole pixels so the picture needs no resampling: width 21 centred on 32 gives 21.5,
    // so x becomes 22.
    const int x = static_cast<int>(std::lround(cx - picture.Width() * 0.5f));
    const int y = static_cast<int>(std::lround(cy - picture.Height() * 0.5f));
    if (shadow) {
        // Three sigmas hold nearly all of a Gaussian, so blur 2 gives a margin of 7. Without the
        // padding the shadow would be cut off at the picture's edge; the margin is subtracted
        // below to keep the two aligned.
        const int margin = static_cast<int>(std::ceil(shadow->blur * 3.0f)) + 1;
        const Image soft = ImageOps::ShadowOf(ImageOps::Pad(picture, margin), shadow->color, shadow->blur);
        Composite(canvas, soft, x - margin + static_cast<int>(std::lround(shadow->dx)),
                  y - margin + static_cast<int>(std::lround(shadow->dy)), common);
    }
    Composite(canvas, picture, x, y, common);
}

}  // namespace

Result<Image> SpriteRenderer::Render(const SpriteRecipe& recipe) {
    Image canvas(recipe.width, recipe.height);
    Status status = DrawLayers(canvas, recipe.layers);
    if (!status.ok()) return Result<Image>::Fail("sprite \"" + recipe.name + "\": " + status.error());
    return Result<Image>::Ok(std::move(canvas));
}

// Stops at the first failing layer and leaves the earlier ones painted, so callers must discard
// the canvas on failure.
Status SpriteRenderer::DrawLayers(Image& canvas, const std::vector<Layer>& layers) {
    for (const Layer& layer : layers) {
        Status status = Status::Ok();
        if (const auto* shape = std::get_if<ShapeLayer>(&layer.content)) {
            ShapePainter::Paint(canvas, *shape, layer.opacity, layer.blend);
        } else if (const auto* emoji = std::get_if<EmojiLayer>(&layer.content)) {
            status = DrawEmoji(canvas, *emoji, layer);
        } else if (const auto* text = std::get_if<TextLayer>(&layer.content)) {
            status = DrawText(canvas, *text, layer);
        } else if (const auto* group = std::get_if<GroupLayer>(&layer.content)) {
            status = DrawGroup(canvas, *group, layer);
        }
        if (!status.ok()) return status;
    }
    return Status::Ok();
}

Status SpriteRenderer::DrawGroup(Image& canvas, const GroupLayer& group, const Layer& common) {
    // The scratch picture has the canvas's size, so children keep sprite coordinates and merge
    // back at (0, 0). Opacity is applied to the finished group, so overlapping children don't show
    // through one another.
    Image part(canvas.Width(), canvas.Height());
    Status status = DrawLayers(part, group.layers);
    if (!status.ok()) return status;
    if (group.clip) {
        // The clip's antialiased coverage, painted the same way as any filled shape.
        Image mask(canvas.Width(), canvas.Height());
        ShapeLayer clip;
        clip.geometry = *group.clip;
        // The colour has no effect, because just the mask's alpha is read below.
        clip.paint = Paint::Solid(Color::Straight(1, 1, 1));
        ShapePainter::Paint(mask, clip, 1.0f, BlendMode::Over);
        for (int y = 0; y < part.Height(); ++y) {
            for (int x = 0; x < part.Width(); ++x) part.Set(x, y, part.At(x, y).Scaled(mask.At(x, y).a));
        }
    }
    Composite(canvas, part, 0, 0, common);
    return Status::Ok();
}

Status SpriteRenderer::DrawEmoji(Image& canvas, const EmojiLayer& layer, const Layer& common) {
    if (_emoji == nullptr) return Status::Fail("needs the emoji font, which was not found");
    auto glyph = _emoji->Glyph(layer.emoji);
    if (!glyph.ok()) return Status::Fail(glyph.error());
    const Image& source = glyph.value();
    // Fit the visible pixels into the square, keeping the aspect ratio.
    const float scale = layer.size / static_cast<float>(std::max(source.Width(), source.Height()));
    // A 100x50 glyph with size 64 is scaled by 0.64 to 64x32. The floor of 1 keeps a very thin
    // glyph from rounding to an empty picture.
    const int w = std::max(1, static_cast<int>(std::lround(source.Width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(source.Height() * scale)));
    Image picture = ImageOps::Resize(source, w, h);
    if (layer.flip) picture = picture.FlippedHorizontally();
    // Mirroring comes first, so the angle stays clockwise for flipped emoji too. The padding gives
    // the turned edges empty pixels to blend into.
    if (layer.rotate != 0.0f) picture = ImageOps::Rotate(ImageOps::Pad(picture, 2), layer.rotate);
    if (layer.outlineColor) {
        // The outline is made after scaling and rotation, so its width is in final pixels and
        // comes on top of layer.size. Width 2.5 gives a margin of 5.
        const int margin = static_cast<int>(std::ceil(layer.outlineWidth)) + 2;
        Image padded = ImageOps::Pad(picture, margin);
        Image outlined = ImageOps::OutlineOf(padded, *layer.outlineColor, layer.outlineWidth);
        outlined.DrawOver(padded, 0, 0);
        picture = std::move(outlined);
    }
    PlaceCentred(canvas, picture, layer.cx, layer.cy, layer.shadow, common);
    return Status::Ok();
}

Status SpriteRenderer::DrawText(Image& canvas, const TextLayer& layer, const Layer& common) {
    if (_text == nullptr) return Status::Fail("needs the text font, which was not found");
    auto masks = _text->Render(layer.text, layer.pixelSize, layer.outlineWidth, layer.spacing);
    if (!masks.ok()) return Status::Fail(masks.error());
    const Image& fill = masks.value().fill;
    const Image& outline = masks.value().outline;
    const float left = std::round(layer.cx - fill.Width() * 0.5f);
    // The mask's baseline is counted in rows from its top: a wanted baseline of 50 and a mask
    // baseline of 30 put the top at 20, whatever cy is.
    const float top = layer.baseline ? std::round(*layer.baseline) - static_cast<float>(masks.value().baseline)
                                     : std::round(layer.cy - fill.Height() * 0.5f);
    // Paint the letters in sprite coordinates, so gradients span the inked box.
    const Paint paint =
        layer.paint.Bound(left, top, static_cast<float>(fill.Width()), static_cast<float>(fill.Height()));
    Image picture(fill.Width(), fill.Height());
    for (int y = 0; y < fill.Height(); ++y) {
        for (int x = 0; x < fill.Width(); ++x) {
            // The outline mask is empty when no outline was rendered; otherwise it matches the
            // fill mask in size, so one x, y serves both.
            const Color rim = outline.Empty() ? Color{} : layer.outlineColor.Scaled(outline.At(x, y).a);
            const Color letter = paint.At(left + x + 0.5f, top + y + 0.5f).Scaled(fill.At(x, y).a);
            picture.Set(x, y, Color::Over(letter, rim));
        }
    }
    // left and top are already whole numbers, so this centre leads back to the same corner the
    // paint was sampled from.
    PlaceCentred(canvas, picture, left + fill.Width() * 0.5f, top + fill.Height() * 0.5f, layer.shadow, common);
    return Status::Ok();
}

}  // namespace assetgen
