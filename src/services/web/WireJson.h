#pragma once
// Reading a wire record from the JSON text of an answer: the record type T provides nlohmann's
// from_json. A text that is not JSON, or JSON whose members have other types than the record
// expects, is refused with a one-line reason; nothing is thrown at the caller.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace WireJson {

template <class T>
bool Read(std::string_view text, T& out, std::string& error) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "answer is not JSON";
        return false;
    }
    try {
        out = json.get<T>();
    } catch (const nlohmann::json::exception& e) {
        error = std::string("answer does not fit the record: ") + e.what();
        return false;
    }
    return true;
}

template <class T>
std::string Write(const T& record) {
    return nlohmann::json(record).dump();
}

}  // namespace WireJson
