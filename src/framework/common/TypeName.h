#pragma once
// Readable C++ type names for messages ("GameTimer::Timer" rather than "N9GameTimer5TimerE").

#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>

namespace TypeName {

// A compiler symbol or type name in source form; the input itself when it cannot be demangled.
std::string Demangle(const char* mangled);

// The demangled, fully qualified name of a type ("GameTimer::Timer").
std::string Qualified(const std::type_info& type);

// The name without its enclosing namespaces and classes ("Timer", "Pool<int>").
std::string Unqualified(std::string_view qualifiedName);

// Where that name begins: after the last "::" outside template arguments and parentheses
// (0 for a name without scope).
size_t NameStart(std::string_view qualifiedName);

template <class T>
const std::string& ClassName() {
    static const std::string name = Unqualified(Qualified(typeid(T)));
    return name;
}

}  // namespace TypeName
