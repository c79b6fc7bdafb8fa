/*
 * Rebuilds the whole list each frame: collects the graphics in draw order, then works out alpha,
 * clip, mesh and shake offset for each and appends it. Appending in collected order matters,
 * because later triangles cover earlier ones.
 */
#include "engine/render/DrawListBuilder.h"

#include "engine/core/Runtime.h"
#include "engine/render/CameraShake.h"
#include "engine/render/CameraShakeSet.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

// The summed offset of the shakes that move `node`.
Vector2 ShakeOffset(const std::vector<CameraShake*>& shakes, const Node& node) {
    Vector2 offset;
    for (const CameraShake* shake : shakes) {
        const Vector2 own = shake->Offset();
        // The zero test comes first to spare the hierarchy check for a shake that currently moves
        // nothing.
        if ((own.x != 0 || own.y != 0) && node.IsChildOf(shake->GetNode())) offset += own;
    }
    return offset;
}

}  // namespace

void DrawListBuilder::Build(Runtime& runtime, DrawList& out) {
    out.Clear();
    GraphicDrawOrder::Collect(runtime, _order);
    const std::vector<CameraShake*>& shakes = runtime.Attachment<CameraShakeSet>().Shakes();
    for (const DrawnGraphic& drawn : _order) {
        Graphic& graphic = *drawn.graphic;
        const Node& node = graphic.GetNode();
        const float alpha = CanvasGroup::AlphaOf(node);
        if (alpha <= 0) continue;
        const std::optional<Rect> clip = ClipRectOf(graphic);
        // No clip means unclipped, while a clip without area hides the graphic entirely. Both
        // skips come before GetMesh, so a hidden graphic costs no mesh rebuild here.
        if (clip && (clip->width <= 0 || clip->height <= 0)) continue;
        const Mesh& mesh = graphic.GetMesh();
        const Vector2 offset = shakes.empty() ? Vector2{} : ShakeOffset(shakes, node);
        out.AddMesh(mesh, node.Rect().LocalToWorld(), offset, alpha, graphic.MainTexture(), clip);
    }
}

}  // namespace engine
