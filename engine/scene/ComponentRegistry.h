#pragma once
// ComponentRegistry: the table of component types that templates may name, each with a factory
// that adds the component to a node and applies its JSON properties.
//
// Registration is explicit: every module offers a Register…Components(registry) function and the
// application calls them at start-up (no static self-registration). Default() is the registry
// Templates::Instantiate uses; it starts out holding the engine's own types
// (RegisterEngineComponents), so registering those again is harmless.
//
// A factory receives the node being built (part of a template still under construction: hooks
// such as Awake run only once the whole tree is built) and the component's JSON object
// ({"type": "Canvas", "sortingOrder": 2}). It returns false with a message naming the bad
// property; the template builder adds the asset path, the node path and the type.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<bool(Node& node, const nlohmann::json& props, std::string& error)>;

    // Adds or replaces the factory for `type`.
    void Register(std::string type, Factory factory);

    // Shorthand for the common case: adds a T, lets `read` apply the properties through a
    // PropertyReader, and reports malformed or unknown properties.
    template <class T>
    void RegisterType(std::string type, std::function<void(T&, PropertyReader&)> read = {});

    // Null when the type is unknown.
    const Factory* Find(std::string_view type) const;
    bool Contains(std::string_view type) const { return Find(type) != nullptr; }
    // Every registered type, sorted.
    std::vector<std::string> Names() const;

    // The registry of the running program (engine types included from the start).
    static ComponentRegistry& Default();
    // Returns Default() to holding only the engine types (for tests).
    static void ResetDefault();

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

// Registers the engine's own types: "Graphic", "CanvasGroup", "Canvas", "CanvasScaler".
void RegisterEngineComponents(ComponentRegistry& registry);

template <class T>
void ComponentRegistry::RegisterType(std::string type, std::function<void(T&, PropertyReader&)> read) {
    Register(std::move(type), [read = std::move(read)](Node& node, const nlohmann::json& props, std::string& error) {
        PropertyReader reader(props);
        T& component = node.AddComponent<T>();
        if (read) read(component, reader);
        return reader.Finish(error);
    });
}

}  // namespace engine
