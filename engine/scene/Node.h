#pragma once
// Node: one object of the scene tree. A node has a name, an active flag, a layer, a
// RectTransform, ordered children and components. The parent owns its children, the node owns
// its components, the current Runtime owns the root nodes. Children order is drawing order:
// later siblings draw above earlier ones (SetAsLastSibling brings a node to the front).
//
// ---- Creating and destroying -----------------------------------------------------------------
// Node::Create makes a node under a parent or as a root of the current Runtime (a Runtime must
// exist). Templates::Instantiate builds whole trees from assets. Node::Destroy only marks the
// node: IsDestroyed() is true at once for it and everything below it, its components get no more
// Update / LateUpdate and its routines no more steps; at the end of the frame the subtree gets
// OnDisable then OnDestroy (parent first) and is released. Weak handles read empty from then on.
// A node marked for destruction is released wherever it is by then, even if it was moved out of
// the destroyed subtree; a node moved into one goes with it.
//
// ---- Activation ------------------------------------------------------------------------------
// ActiveSelf is the node's own flag; ActiveInHierarchy is true when it and every ancestor are
// active. Changing either (SetActive, SetParent) delivers OnEnable / OnDisable to the affected
// components (see Component.h for the order).
//
// ---- Finding ---------------------------------------------------------------------------------
// GetComponent* search by C++ type (derived types match). "InChildren" searches include the node
// itself, depth first in child order; "InParent" searches the node, then its ancestors.
// Find("a/b/c") walks child names below this node (the first child with each name).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class Runtime;
class Templates;

class Node final : public Object {
    struct Token {
        explicit Token() = default;
    };

public:
    // Use Create; the token keeps construction inside the engine.
    Node(Token, Runtime& runtime, std::string name);
    ~Node();

    // A new, active node: the last child of `parent`, or the last root of the current Runtime.
    // It takes its parent's layer ("Default" for a root). Under a node marked for destruction it
    // is marked too.
    static Node& Create(std::string name, Node* parent = nullptr);
    // Marks the node and its subtree for destruction at the end of the frame.
    static void Destroy(Node& node);
    bool IsDestroyed() const { return _destroyed; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The names from the root down, joined by '/': "UIRoot/SettingDialogView/Panel".
    std::string Path() const;

    const std::string& Layer() const { return _layer; }
    void SetLayer(std::string layer) { _layer = std::move(layer); }

    RectTransform& Rect() { return _rect; }
    const RectTransform& Rect() const { return _rect; }

    // ---- Hierarchy -------------------------------------------------------------------------
    Node* Parent() const { return _parent; }
    // Moves the node to the end of `parent`'s children (null: the end of the roots), keeping its
    // local layout values. Refused with an error when `parent` is the node itself or one of its
    // descendants. Setting the current parent again does nothing.
    void SetParent(Node* parent);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    // index in [0, ChildCount()).
    Node& Child(int index) const { return *_children[index]; }
    // Position among its siblings (for a root: among the roots).
    int SiblingIndex() const;
    // Moves the node among its siblings; out-of-range values are clamped.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Brings the node to the front (drawn above its siblings).
    void SetAsLastSibling();
    // Whether `ancestor` is this node or above it.
    bool IsChildOf(const Node& ancestor) const;

    // ---- Activation ------------------------------------------------------------------------
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // ---- Components ------------------------------------------------------------------------
    // Creates a component of type T (constructed from args) on this node. Awake runs before this
    // returns, then OnEnable if the node is active in the hierarchy.
    template <class T, class... A>
    T& AddComponent(A&&... args);
    int ComponentCount() const { return static_cast<int>(_components.size()); }
    // index in [0, ComponentCount()), in the order they were added.
    Component& ComponentAt(int index) const { return *_components[index]; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The node at `path` below this one ("a/b/c"), or null. An empty path names this node.
    Node* Find(std::string_view path) const;

private:
    friend class Runtime;
    friend class Component;
    friend class Templates;
    friend class RectTransform;

    // Template building: a tree made of detached nodes runs no hooks until it is attached.
    static std::unique_ptr<Node> CreateDetached(std::string name);
    // Attaches a detached tree under `parent` (null: as a root), then runs Awake / OnEnable
    // through it, parent first.
    static Node& AttachDetached(std::unique_ptr<Node> tree, Node* parent);

    void AttachComponent(std::unique_ptr<Component> component);
    std::vector<std::unique_ptr<Node>>& SiblingStorage() const;
    void UpdateActiveInHierarchy();
    void CollectComponents(std::vector<Component*>& out) const;
    void RefreshSubtreeEnabled();
    void MarkDestroyed();
    void MarkDying();
    void SetLive();
    void ReleaseComponent(Component& component);

    template <class T>
    void CollectComponentsInChildren(bool includeInactive, std::vector<T*>& found) const;

    Runtime& _runtime;
    std::string _name;
    std::string _layer = "Default";
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    RectTransform _rect{*this};
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    // Attached to the Runtime's tree: hooks run. False only while a template is being built.
    bool _live = false;
    bool _destroyed = false;
    bool _destroyQueued = false;
    bool _dying = false;
};

// Same as Node::Destroy.
inline void Destroy(Node& node) { Node::Destroy(node); }

// ---- Template bodies -----------------------------------------------------------------------------

template <class T, class... A>
T& Node::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& added = *component;
    AttachComponent(std::move(component));
    return added;
}

template <class T>
T* Node::GetComponent() const {
    for (const std::unique_ptr<Component>& component : _components) {
        if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> found;
    for (const std::unique_ptr<Component>& component : _components) {
        if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    return found;
}

template <class T>
void Node::CollectComponentsInChildren(bool includeInactive, std::vector<T*>& found) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const std::unique_ptr<Component>& component : _components) {
        if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    for (const std::unique_ptr<Node>& child : _children) child->CollectComponentsInChildren<T>(includeInactive, found);
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const std::unique_ptr<Node>& child : _children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectComponentsInChildren<T>(includeInactive, found);
    return found;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* node = this; node; node = node->_parent) {
        if (T* found = node->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _node->GetComponent<T>();
}

}  // namespace engine
