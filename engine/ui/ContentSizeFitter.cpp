/*
 * Reads a fit mode for each axis from the template and, when the layout pass calls SetLayout, asks
 * LayoutRebuilder for the matching size and writes it to the node's rectangle. Enabling a fitter
 * installs that layout pass.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {

// Leaves out untouched on an unknown name, so the caller can report the failure while the field
// keeps its earlier mode.
bool ParseFit(std::string_view text, ContentSizeFitter::FitMode& out) {
    if (text == "Unconstrained") {
        out = ContentSizeFitter::FitMode::Unconstrained;
    } else if (text == "MinSize") {
        out = ContentSizeFitter::FitMode::MinSize;
    } else if (text == "PreferredSize") {
        out = ContentSizeFitter::FitMode::PreferredSize;
    } else {
        return false;
    }
    return true;
}

}  // namespace

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) return;
    Node& node = GetNode();
    const float size = fit == FitMode::MinSize ? LayoutRebuilder::GetMinSize(node, axis) : LayoutRebuilder::GetPreferredSize(node, axis);
    // The whole size is read and only one component replaced, so fitting one axis keeps the
    // other's current size.
    Vector2 current = node.Rect().Size();
    (axis == 0 ? current.x : current.y) = size;
    node.Rect().SetSize(current);
}

void ContentSizeFitter::ReadProperties(PropertyReader& reader) {
    std::string text;
    // An absent property skips the parse and is no error; the default mode stays.
    if (reader.Read("horizontalFit", text) && !ParseFit(text, horizontalFit)) {
        reader.Fail("horizontalFit", "\"Unconstrained\", \"MinSize\" or \"PreferredSize\"");
    }
    if (reader.Read("verticalFit", text) && !ParseFit(text, verticalFit)) {
        reader.Fail("verticalFit", "\"Unconstrained\", \"MinSize\" or \"PreferredSize\"");
    }
}

}  // namespace engine

namespace engine {

void ContentSizeFitter::OnEnable() { LayoutRebuilder::Install(); }

}  // namespace engine
