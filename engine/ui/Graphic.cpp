/*
 * Setters store a changed value and mark the mesh dirty; the rebuild follows in the queue's pass,
 * or earlier if GetMesh is called first. Both paths end in Rebuild, which starts from an empty
 * mesh, so nothing piles up between builds.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Runtime.h"
#include "engine/ui/GraphicRebuildQueue.h"
#include "engine/ui/IMeshModifier.h"

namespace engine {

void Graphic::SetColor(Color color) {
    if (color == _color) return;
    _color = color;
    SetVerticesDirty();
}

void Graphic::SetAlpha(float alpha) {
    Color color = _color;
    color.a = alpha;
    SetColor(color);
}

void Graphic::SetTint(Color tint) {
    if (tint == _tint) return;
    _tint = tint;
    SetVerticesDirty();
}

void Graphic::SetVerticesDirty() {
    _dirty = true;
    // Stays set until the queue's pass reaches this graphic, even if GetMesh rebuilds it sooner,
    // so repeated changes add one pending entry.
    if (_queued) return;
    // Without a current Runtime _queued stays false, so a later call can still queue it.
    if (Runtime* runtime = Runtime::Current()) {
        _queued = true;
        runtime->Attachment<GraphicRebuildQueue>().Add(*this);
    }
}

const Mesh& Graphic::GetMesh() {
    if (_dirty || !(GetNode().Rect().Rect() == _builtRect)) Rebuild();
    return _mesh;
}

void Graphic::Rebuild() {
    _builtRect = GetNode().Rect().Rect();
    _mesh.Clear();
    PopulateMesh(_mesh);
    Node& node = GetNode();
    for (int i = 0; i < node.ComponentCount(); ++i) {
        Component& component = node.ComponentAt(i);
        auto* modifier = dynamic_cast<IMeshModifier*>(&component);
        if (modifier && component.IsActiveAndEnabled()) modifier->ModifyMesh(_mesh);
    }
    if (!(_tint == Color::White())) {
        for (int i = 0; i < _mesh.VertexCount(); ++i) {
            Color& color = _mesh.MutableVertex(i).color;
            color = color * _tint;
        }
    }
    _dirty = false;
}

void Graphic::PopulateMesh(Mesh& mesh) { mesh.AddRectQuad(GetNode().Rect().Rect(), _color); }

void Graphic::ReadProperties(PropertyReader& reader) {
    Color color = _color;
    if (reader.Read("color", color)) SetColor(color);
    reader.Read("raycastTarget", raycastTarget);
}

}  // namespace engine
