/*
 * Builds a fixed UI tree from plain nodes and hands back its main canvas root, so a picture test
 * gets the same input on each run. Small helpers create a child node, place it and add its
 * graphic, and the builder calls them from top to bottom of the screen. The badge goes into a
 * second root that is not returned and is found only through the runtime that holds both trees.
 */
#include "SyntheticScene.h"

#include <cstdint>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"

namespace engine::testing {
namespace {

TexturePtr Checker() {
    constexpr int size = 64;
    std::vector<std::uint8_t> rgba(size * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Cells are 8 pixels wide and their parity picks the shade: pixel (0, 0) gives 0 + 0,
            // light; pixel (8, 0) gives 1 + 0, dark; pixel (8, 8) gives 1 + 1, light again.
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            // Rows are packed without padding, four bytes to a pixel, so pixel (8, 1) starts at
            // byte (64 + 8) * 4 = 288.
            std::uint8_t* p = &rgba[(y * size + x) * 4];
            p[0] = light ? 255 : 40;
            p[1] = light ? 255 : 40;
            p[2] = light ? 255 : 40;
            p[3] = x < size / 2 ? 255 : 160;  // the right half is see-through
        }
    }
    return Texture::FromPixels(size, size, std::move(rgba));
}

Node& Box(const char* name, Node& parent, Vector2 position, Vector2 size) {
    Node& node = Node::Create(name, &parent);
    node.Rect().SetAnchoredPosition(position);
    node.Rect().SetSizeDelta(size);
    return node;
}

Graphic& Solid(const char* name, Node& parent, Vector2 position, Vector2 size, Color color) {
    Graphic& graphic = Box(name, parent, position, size).AddComponent<Graphic>();
    graphic.SetColor(color);
    return graphic;
}

}  // namespace

Node& BuildSyntheticScene() {
    Node& screen = Node::Create("Screen");
    screen.AddComponent<Canvas>();

    Node& background = Node::Create("Background", &screen);
    background.Rect().SetAnchors({0, 0}, {1, 1});
    background.Rect().SetSizeDelta({0, 0});
    background.AddComponent<Graphic>().SetColor({0.1f, 0.3f, 0.35f, 1});

    Node& header = Node::Create("Header", &screen);
    header.Rect().SetAnchors({0, 1}, {1, 1});
    header.Rect().SetPivot({0.5f, 1});
    header.Rect().SetSizeDelta({0, 200});
    header.AddComponent<Graphic>().SetColor({0.95f, 0.55f, 0.1f, 1});

    // One sprite serves all three cards, so they differ only by tint and place.
    const std::shared_ptr<const Sprite> checker = Sprite::Create("Checker", Checker());
    const Color tints[] = {{1, 1, 1, 1}, {1, 0.4f, 0.4f, 1}, {0.4f, 0.6f, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at x = -300, 0 and 300; cards 240 wide leave gaps of 60.
        Image& card = Box("Card", screen, {-300.0f + 300.0f * i, 500}, {240, 240}).AddComponent<Image>();
        card.SetSprite(checker);
        card.SetColor(tints[i]);
    }

    Node& faded = Box("Faded", screen, {0, 150}, {800, 200});
    faded.AddComponent<CanvasGroup>().alpha = 0.5f;
    faded.AddComponent<Graphic>().SetColor({1, 1, 1, 1});
    // Both this colour and its parent's are opaque, so what shows through here comes from the
    // group's alpha.
    Solid("Inner", faded, {0, 0}, {400, 100}, {0.1f, 0.1f, 0.9f, 1});

    Node& viewport = Box("Viewport", screen, {0, -250}, {600, 160});
    viewport.AddComponent<RectMask>();
    for (int i = 0; i < 12; ++i) {
        const Color color = i % 2 == 0 ? Color{0.9f, 0.9f, 0.2f, 1} : Color{0.2f, 0.8f, 0.3f, 1};
        // Centres run from -550 to 550 and cover 1200 units under a mask 600 wide. With centred
        // anchors and pivots, stripes 3 to 8 lie inside and the other six are cut away whole; the
        // height of 300 also overruns the mask's 160.
        Solid("Stripe", viewport, {-550.0f + 100.0f * i, 40}, {100, 300}, color);
    }

    Graphic& rotated = Solid("Rotated", screen, {0, -550}, {160, 160}, {0.8f, 0.2f, 0.8f, 1});
    rotated.GetNode().Rect().SetLocalRotation(30);

    Text& label = Box("Label", screen, {0, -780}, {1000, 120}).AddComponent<Text>();
    label.SetFontSize(64);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetText("符文转轮 Rune Reel 123");
    label.SetColor({1, 1, 1, 1});

    Node& overlay = Node::Create("Overlay");
    overlay.AddComponent<Canvas>().sortingOrder = 10;
    Node& badge = Node::Create("Badge", &overlay);
    badge.Rect().SetAnchors({1, 1}, {1, 1});
    badge.Rect().SetAnchoredPosition({-120, -150});
    badge.Rect().SetSizeDelta({120, 120});
    badge.AddComponent<Graphic>().SetColor({0.9f, 0.1f, 0.1f, 1});
    return screen;
}

}  // namespace engine::testing
