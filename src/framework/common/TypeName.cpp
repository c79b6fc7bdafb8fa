/*
 * Demangles type names through the C++ ABI library, then finds the last scope separator with a
 * bracket-depth scan, so Unqualified is just the tail from NameStart.
 */
#include "framework/common/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace TypeName {

std::string Demangle(const char* mangled) {
    int status = 0;
    // The ABI call allocates its result with malloc, hence the free deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    if (status != 0 || !demangled) return mangled;
    return demangled.get();
}

std::string Qualified(const std::type_info& type) { return Demangle(type.name()); }

size_t NameStart(std::string_view qualifiedName) {
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i + 1 < qualifiedName.size(); ++i) {
        char c = qualifiedName[i];
        // A separator inside brackets belongs to an argument: in "A<B::C>::D" the one at 3 is
        // skipped and the one at 7 gives 9.
        if (c == '<' || c == '(') ++depth;
        else if ((c == '>' || c == ')') && depth > 0) --depth;
        else if (depth == 0 && c == ':' && qualifiedName[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return start;
}

std::string Unqualified(std::string_view qualifiedName) {
    return std::string(qualifiedName.substr(NameStart(qualifiedName)));
}

}  // namespace TypeName
