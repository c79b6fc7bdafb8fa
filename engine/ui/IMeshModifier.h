#pragma once
// IMeshModifier: implemented by components that change the mesh of a Graphic on the same node
// (text spacing, outlines, …). After the graphic's PopulateMesh, every modifier component on the
// node that is active and enabled gets ModifyMesh, in component order. A modifier whose settings
// change calls SetVerticesDirty on the graphic.
//
//     class LetterSpacing : public engine::Component, public engine::IMeshModifier { … };

namespace engine {

class Mesh;

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(Mesh& mesh) = 0;
};

}  // namespace engine
