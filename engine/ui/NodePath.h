#pragma once
// Resolving the node references that template properties write as paths relative to the node
// carrying the component: "" is the node itself, "Fill Area/Fill" a descendant (Node::Find),
// each leading "../" (or a lone "..") one step up to the parent. Components resolve their paths
// in Awake, when the whole template exists.

#include <string_view>

namespace engine {

class Node;

// The node at `path` from `from`, or null.
Node* ResolveNodePath(Node& from, std::string_view path);

}  // namespace engine
