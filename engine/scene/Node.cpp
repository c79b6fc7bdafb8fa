/*
 * Keeps the tree's ownership, the cached activation state and the component hooks in step. A node
 * sits in its parent's child list or in the Runtime's roots, and SiblingStorage picks which.
 * Moving or attaching a tree follows one order: hand over the owning pointer, update
 * _activeInHierarchy downwards, collect the components, then run hooks, which may change the tree
 * themselves. Destroying only marks and queues, so collected pointers outlive the hooks.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

Runtime& RequireRuntime(std::string_view what) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) {
        // Every node belongs to a Runtime; without one there is nothing that could own it.
        Log::Write(LogLevel::Error, std::string(what) + ": no Runtime exists");
        std::abort();
    }
    return *runtime;
}

}  // namespace

Node::Node(Token, Runtime& runtime, std::string name) : _runtime(runtime), _name(std::move(name)) {}

Node::~Node() {
    MarkReleased();
    // Cleared explicitly so that children go before this node's components; the order of the
    // members alone would destroy the components first.
    _children.clear();
    _components.clear();
}

Node& Node::Create(std::string name, Node* parent) {
    Runtime& runtime = RequireRuntime("Node::Create(\"" + name + "\")");
    auto owned = std::make_unique<Node>(Token{}, runtime, std::move(name));
    Node& node = *owned;
    if (parent) {
        node._layer = parent->_layer;
        // Under a template still being built the child is not live either, and AttachDetached
        // wakes it with the rest of the tree.
        node._live = parent->_live;
        node._parent = parent;
        parent->_children.push_back(std::move(owned));
    } else {
        node._live = true;
        runtime._roots.push_back(std::move(owned));
        runtime.RefreshRootViews();
    }
    node.UpdateActiveInHierarchy();
    if ((parent && parent->_destroyed) || runtime._tearingDown) {
        node.MarkDestroyed();
        runtime.QueueDestroy(node);
    }
    return node;
}

std::unique_ptr<Node> Node::CreateDetached(std::string name) {
    Runtime& runtime = RequireRuntime("Templates::Instantiate");
    // _live stays false and no list holds the node, so the returned pointer is its only owner
    // until AttachDetached.
    return std::make_unique<Node>(Token{}, runtime, std::move(name));
}

Node& Node::AttachDetached(std::unique_ptr<Node> tree, Node* parent) {
    Node& node = *tree;
    Runtime& runtime = node._runtime;
    if (parent) {
        node._parent = parent;
        parent->_children.push_back(std::move(tree));
    } else {
        runtime._roots.push_back(std::move(tree));
        runtime.RefreshRootViews();
    }
    // Detached nodes start out active in the hierarchy; below an inactive parent this turns the
    // tree off before a hook can run.
    node.UpdateActiveInHierarchy();
    node._rect.MarkDirty();
    // Has to come before the loop below, since RefreshEnabled enables nothing on a node that is
    // not live.
    node.SetLive();
    if ((parent && parent->_destroyed) || runtime._tearingDown) {
        node.MarkDestroyed();
        runtime.QueueDestroy(node);
    }
    std::vector<Component*> components;
    node.CollectComponents(components);
    for (Component* component : components) {
        // Awake and OnEnable of one component run before Awake of the next, so a hook can meet
        // components that exist but are not awake. One already marked destroyed, by an earlier
        // hook or through its parent, gets no Awake and therefore no OnDestroy.
        if (!component->_awoken && !component->_destroyed) component->RunAwake();
        component->RefreshEnabled();
    }
    return node;
}

void Node::Destroy(Node& node) {
    if (node._destroyQueued) return;
    if (!node._live) {
        Log::Write(LogLevel::Error, "Node::Destroy: '" + node._name + "' belongs to a template still being built");
        return;
    }
    // The marks spread over the whole subtree, but only its top node is queued.
    node.MarkDestroyed();
    node._runtime.QueueDestroy(node);
}

std::string Node::Path() const {
    if (!_parent) return _name;
    return _parent->Path() + "/" + _name;
}

// ---- Hierarchy -----------------------------------------------------------------------------

std::vector<std::unique_ptr<Node>>& Node::SiblingStorage() const {
    // For the root of a detached template this gives the Runtime's roots, which do not contain it;
    // SiblingIndex then returns 0 and SetSiblingIndex does nothing.
    return _parent ? _parent->_children : _runtime._roots;
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* node = this; node; node = node->_parent) {
        if (node == &ancestor) return true;
    }
    return false;
}

void Node::SetParent(Node* parent) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Write(LogLevel::Error, "Node::SetParent: '" + Path() + "' cannot be moved below itself ('" + parent->Path() + "')");
        return;
    }
    if (!_live || (parent && !parent->_live)) {
        Log::Write(LogLevel::Error, "Node::SetParent: '" + _name + "' or its new parent belongs to a template still being built");
        return;
    }
    // Taken while _parent still names the old parent; once _parent changes below, the same call
    // yields the new list.
    std::vector<std::unique_ptr<Node>>& from = SiblingStorage();
    auto found = std::find_if(from.begin(), from.end(), [this](const std::unique_ptr<Node>& sibling) { return sibling.get() == this; });
    std::unique_ptr<Node> owned = std::move(*found);
    from.erase(found);
    const bool rootsChanged = !_parent || !parent;
    _parent = parent;
    SiblingStorage().push_back(std::move(owned));
    if (rootsChanged) _runtime.RefreshRootViews();

    // Whatever is marked for destruction at the end of the frame is released wherever it is.
    if (parent && parent->_destroyed && !_destroyed) {
        MarkDestroyed();
        _runtime.QueueDestroy(*this);
    } else if (_destroyed) {
        // The node may have been marked through an ancestor that was queued in its place. Having
        // left that subtree, it needs its own entry in the queue.
        _runtime.QueueDestroy(*this);
    }

    _rect.MarkDirty();
    UpdateActiveInHierarchy();
    std::vector<Component*> components;
    CollectComponents(components);
    // The whole subtree gets its OnEnable or OnDisable before the first OnParentChanged, so that
    // hook sees the activation state already delivered.
    for (Component* component : components) component->RefreshEnabled();
    for (Component* component : components) {
        if (component->_awoken && !component->_dying) component->OnParentChanged();
    }
}

int Node::SiblingIndex() const {
    const std::vector<std::unique_ptr<Node>>& siblings = SiblingStorage();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;  // the root of a template still being built has no siblings
}

void Node::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<Node>>& siblings = SiblingStorage();
    auto found = std::find_if(siblings.begin(), siblings.end(), [this](const std::unique_ptr<Node>& sibling) { return sibling.get() == this; });
    if (found == siblings.end()) return;
    const int from = static_cast<int>(found - siblings.begin());
    // The list holds at least this node here, so the upper bound is not negative.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    // Rotating shifts the nodes in between by one and keeps their order. With A B C D, moving
    // index 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    if (from < to) std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else if (from > to) std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    if (!_parent) _runtime.RefreshRootViews();
}

void Node::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingStorage().size()) - 1); }

Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // "a/b" is read as "a", then "b". A trailing slash changes nothing, as "a/" leaves an
        // empty rest, but "a//b" looks for a child with an empty name.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Node* next = nullptr;
        for (const std::unique_ptr<Node>& child : node->_children) {
            if (child->_name == name) {
                // The first match is final: if two children are named "a" and only the second has
                // a child "b", "a/b" gives null.
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<Node*>(node);
}

// ---- Activation ----------------------------------------------------------------------------

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    const bool before = _activeInHierarchy;
    UpdateActiveInHierarchy();
    // Switching a node on below an inactive parent changes only its own flag, so no hooks run
    // until that parent becomes active.
    if (_live && before != _activeInHierarchy) RefreshSubtreeEnabled();
}

void Node::UpdateActiveInHierarchy() {
    const bool active = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    // An unchanged node ends the descent, because its children already derived their state from
    // the same value. This relies on each attach or move calling this method.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    for (const std::unique_ptr<Node>& child : _children) child->UpdateActiveInHierarchy();
}

void Node::CollectComponents(std::vector<Component*>& out) const {
    for (const std::unique_ptr<Component>& component : _components) out.push_back(component.get());
    for (const std::unique_ptr<Node>& child : _children) child->CollectComponents(out);
}

void Node::RefreshSubtreeEnabled() {
    // Collected first: hooks may add, move or destroy parts of the subtree. Nothing is released
    // before the end of the frame, so the pointers stay valid.
    std::vector<Component*> components;
    CollectComponents(components);
    // Each call reads the state of that moment, so if an earlier hook switched the node back, the
    // component follows the newer state.
    for (Component* component : components) component->RefreshEnabled();
}

// ---- Components and destruction ------------------------------------------------------------

void Node::AttachComponent(std::unique_ptr<Component> owned) {
    Component& component = *owned;
    component._node = this;
    // Copied before Awake, so on a marked node StartRoutine is already refused inside that hook.
    component._destroyed = _destroyed;
    _components.push_back(std::move(owned));
    if (!_live) return;
    component.RunAwake();
    component.RefreshEnabled();
    // Added to a node already on its way out: it still gets its OnDestroy.
    if (_destroyed) _runtime.QueueDestroy(component);
}

void Node::ReleaseComponent(Component& component) {
    auto found = std::find_if(_components.begin(), _components.end(),
                              [&component](const std::unique_ptr<Component>& own) { return own.get() == &component; });
    if (found == _components.end()) return;
    // Held here past the erase, so the component's destructor runs when the list no longer
    // contains it.
    std::unique_ptr<Component> owned = std::move(*found);
    _components.erase(found);
}

void Node::MarkDestroyed() {
    _destroyed = true;
    for (const std::unique_ptr<Component>& component : _components) component->_destroyed = true;
    for (const std::unique_ptr<Node>& child : _children) child->MarkDestroyed();
}

void Node::MarkDying() {
    // Stronger than _destroyed: from here on RefreshEnabled cannot enable the subtree's components
    // again, only deliver a pending OnDisable.
    _dying = true;
    for (const std::unique_ptr<Node>& child : _children) child->MarkDying();
}

void Node::SetLive() {
    // Runs no hooks, so the first Awake that follows finds the whole tree live.
    _live = true;
    for (const std::unique_ptr<Node>& child : _children) child->SetLive();
}

}  // namespace engine
