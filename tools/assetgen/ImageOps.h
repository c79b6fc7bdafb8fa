#pragma once
// Whole-picture operations used while rendering sprites: resampling (emoji strikes are one fixed
// size and are scaled to every icon size), rotation, and the blurs and dilations behind soft
// shadows and sticker outlines. Pure functions over premultiplied pictures.

#include "tools/assetgen/Image.h"

namespace assetgen {

class ImageOps {
public:
    // Separable Catmull-Rom resampling to exactly width × height; when shrinking, the kernel is
    // widened by the scale so every source pixel contributes (no aliasing, no shimmering).
    static Image Resize(const Image& src, int width, int height);

    // Rotates about the centre by `degrees` (clockwise on screen), bilinear; the result grows to
    // hold the whole rotated picture.
    static Image Rotate(const Image& src, float degrees);

    // A picture of the same size whose alpha is `src`'s alpha blurred (three box passes, about a
    // Gaussian of the given sigma), painted in `color`. For drop shadows of emoji and text.
    static Image ShadowOf(const Image& src, Color color, float sigma);

    // A picture whose alpha is `src`'s alpha grown by `radius` pixels (round brush), painted in
    // `color`: a sticker-like outline when drawn under the original.
    static Image OutlineOf(const Image& src, Color color, float radius);

    // Adds `margin` transparent pixels on every side.
    static Image Pad(const Image& src, int margin);
};

}  // namespace assetgen
