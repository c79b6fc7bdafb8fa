#pragma once
// Shared scaffolding of the UI toolkit tests: a Runtime with a root canvas, nodes placed by
// canvas-space rectangles, and pointer input fed straight into the event system.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"

namespace engine::testing {

class UiTest : public ::testing::Test {
protected:
    UiTest() : canvasNode(Node::Create("Canvas")) { canvas = &canvasNode.AddComponent<Canvas>(); }

    // A node under `parent` (default: the canvas) covering the canvas-space rectangle `rect`
    // (the parent being the full canvas or a node placed the same way).
    static Node& Place(const std::string& name, Node& parent, Rect rect) {
        Node& node = Node::Create(name, &parent);
        const Rect parentRect = parent.Rect().WorldRect();
        node.Rect().SetAnchors({0, 0}, {0, 0});
        node.Rect().SetPivot({0, 0});
        node.Rect().SetSizeDelta({rect.width, rect.height});
        node.Rect().SetAnchoredPosition({rect.x - parentRect.x, rect.y - parentRect.y});
        return node;
    }
    Node& Place(const std::string& name, Rect rect) { return Place(name, canvasNode, rect); }
    // A node with a plain raycast-target graphic.
    Node& Box(const std::string& name, Node& parent, Rect rect) {
        Node& node = Place(name, parent, rect);
        node.AddComponent<Graphic>();
        return node;
    }
    Node& Box(const std::string& name, Rect rect) { return Box(name, canvasNode, rect); }

    EventSystem& Events() { return *EventSystem::Current(); }
    void Pointer(PointerInput::Kind kind, Vector2 at, int pointerId = 0) {
        PointerInput input;
        input.kind = kind;
        input.position = at;
        input.pointerId = pointerId;
        Events().QueuePointer(input);
        Events().Process();
    }
    void Down(Vector2 at, int pointerId = 0) { Pointer(PointerInput::Kind::Down, at, pointerId); }
    void Move(Vector2 at, int pointerId = 0) { Pointer(PointerInput::Kind::Move, at, pointerId); }
    void Up(Vector2 at, int pointerId = 0) { Pointer(PointerInput::Kind::Up, at, pointerId); }
    void Tap(Vector2 at) {
        Down(at);
        Up(at);
    }

    static bool FontsInstalled() { return FontLibrary::IsAvailable(FontKind::Regular) && FontLibrary::IsAvailable(FontKind::Bold); }

    Runtime runtime;
    Node& canvasNode;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
