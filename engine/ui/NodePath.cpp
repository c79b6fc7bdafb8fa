/*
 * Climbs one parent per leading ".." step, then leaves the rest to Node::Find; climbing past the
 * root gives null.
 */
#include "engine/ui/NodePath.h"

#include "engine/scene/Node.h"

namespace engine {

Node* ResolveNodePath(Node& from, std::string_view path) {
    Node* node = &from;
    while (path == ".." || path.starts_with("../")) {
        node = node->Parent();
        if (!node) return nullptr;
        path.remove_prefix(path.size() == 2 ? 2 : 3);
    }
    return node->Find(path);
}

}  // namespace engine
