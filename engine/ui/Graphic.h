#pragma once
// Graphic: the base of everything the UI draws (images, text, plain coloured rectangles). A
// graphic is a component on a node; it builds a Mesh over its node's rectangle, which the renderer
// draws with the node's canvas-space transform, tinted by the effective CanvasGroup alpha.
//
// ---- Mesh building ---------------------------------------------------------------------------
// SetVerticesDirty (called by every setter that changes the look) queues the graphic; in
// FramePhase::MeshRebuild each queued, active graphic rebuilds: Mesh cleared, PopulateMesh, then
// ModifyMesh of each enabled IMeshModifier component on the node. GetMesh also rebuilds on the
// spot when the mesh is dirty or the rectangle's size changed since the last build, so a read is
// never stale. The base PopulateMesh makes one quad over Rect() in the graphic's colour, so a bare
// "Graphic" is a solid rectangle.
//
// ---- Texture and tint ------------------------------------------------------------------------
// MainTexture is the texture the renderer samples with the mesh's uvs (null: plain white, so the
// vertex colours show as they are). The tint is a second colour, owned by controls (a button's
// pressed colour) rather than by the look: it multiplies every vertex colour after the mesh
// modifiers, so tweening the graphic's own colour and a control's tint never fight.
//
// ---- Template properties ---------------------------------------------------------------------
//   "color"          Color (default white; alpha is color.a)
//   "raycastTarget"  bool (default true): whether pointer hits stop at this graphic
// Subclasses extend ReadProperties and call the base version first.

#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"
#include "engine/ui/Mesh.h"

namespace engine {

class Texture;

class Graphic : public Component {
public:
    // A new graphic starts dirty and queued, so it is built in its first frame.
    Graphic() { SetVerticesDirty(); }

    const Color& GetColor() const { return _color; }
    void SetColor(Color color);
    // Changes only color.a.
    void SetAlpha(float alpha);

    // The texture the mesh's uvs refer to; null means plain white.
    virtual const Texture* MainTexture() const { return nullptr; }

    // Multiplies the vertex colours of the built mesh (default white: no change).
    const Color& Tint() const { return _tint; }
    void SetTint(Color tint);

    // Whether pointer hits stop at this graphic (read by the event system).
    bool raycastTarget = true;

    // Marks the mesh for rebuilding in the next MeshRebuild phase.
    void SetVerticesDirty();
    bool IsVerticesDirty() const { return _dirty; }

    // The mesh in the node's own space, rebuilt first if it is out of date.
    const Mesh& GetMesh();
    // Rebuilds now: PopulateMesh, then the mesh modifiers.
    void Rebuild();

    // Hit test for the event system: the canvas-space point lies on the rectangle.
    bool ContainsWorldPoint(Vector2 world) const { return GetNode().Rect().ContainsWorldPoint(world); }

    virtual void ReadProperties(PropertyReader& reader);

protected:
    // Fills `mesh` (already empty) for the current rectangle and colour.
    virtual void PopulateMesh(Mesh& mesh);

private:
    friend class GraphicRebuildQueue;

    Color _color = Color::White();
    Color _tint = Color::White();
    Mesh _mesh;
    bool _dirty = true;
    bool _queued = false;
    engine::Rect _builtRect;
};

}  // namespace engine
