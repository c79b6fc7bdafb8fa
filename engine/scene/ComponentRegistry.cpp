/*
 * Maps type names to factories and builds the shared registry on first use. After ResetDefault the
 * next Default call creates and fills a fresh one.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/core/GlobalState.h"

#include <memory>

namespace engine {
namespace {

// The Default() singleton; ResetDefault rebuilds it.
std::unique_ptr<ComponentRegistry> g_default;

}  // namespace

void ComponentRegistry::Register(std::string type, Factory factory) { _factories[std::move(type)] = std::move(factory); }

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view type) const {
    auto found = _factories.find(type);
    // The pointer survives registering other types, since std::map does not move its entries;
    // registering the same type replaces the factory behind it.
    return found == _factories.end() ? nullptr : &found->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(_factories.size());
    for (const auto& [name, factory] : _factories) names.push_back(name);
    return names;
}

ComponentRegistry& ComponentRegistry::Default() {
    if (!g_default) {
        GlobalState::Register(&ResetDefault);
        g_default = std::make_unique<ComponentRegistry>();
        RegisterEngineComponents(*g_default);
    }
    return *g_default;
}

// References obtained from Default before this call dangle afterwards.
void ComponentRegistry::ResetDefault() { g_default.reset(); }

}  // namespace engine
