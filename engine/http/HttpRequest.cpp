/*
 * Looks up request headers by name and gives methods their text form.
 */
#include "engine/http/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<std::string_view> HttpRequest::Header(std::string_view name) const {
    for (const HttpHeader& header : headers) {
        // The view points into this request's headers, so it must not outlive them or a change to
        // them.
        if (SameNameIgnoringCase(header.name, name)) return std::string_view(header.value);
    }
    return std::nullopt;
}

const char* HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
    }
    return "?";
}

}  // namespace engine
