#include "engine/assets/JsonText.h"

#include <cstdio>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

// The library quotes the bytes it read last, and a damaged text may hold any bytes; the message
// is logged and shown, so it must stay readable UTF-8: anything else becomes \xNN.
std::string Printable(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        const auto lead = static_cast<unsigned char>(text[0]);
        if (length == 0 || (length == 1 && lead < 0x20)) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", lead);
            result += escaped;
            text.remove_prefix(1);
        } else {
            result.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return result;
}

// Collects nothing; only remembers where and why a document failed to parse.
class ParseErrorLocator final : public nlohmann::json_sax<nlohmann::json> {
public:
    JsonParseFailure failure;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t where, const std::string&, const nlohmann::json::exception& error) override {
        failure.byte = where;
        failure.message = error.what();
        // Drop the library's "[json.exception.parse_error.101] " tag; keep "parse error at line …".
        if (const auto tagEnd = failure.message.find("] ");
            failure.message.rfind("[json.exception.", 0) == 0 && tagEnd != std::string::npos) {
            failure.message.erase(0, tagEnd + 2);
        }
        failure.message = Printable(failure.message);
        return false;
    }
};

// A refusal at byte `index` (0-based), its message ending with the line and column.
JsonParseFailure RefusedAt(std::string_view text, std::size_t index, std::string message) {
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < index; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    message += " (第" + std::to_string(line) + "行第" + std::to_string(index - lineStart + 1) + "列)";
    return JsonParseFailure{index + 1, std::move(message)};
}

// Checks what the parser would accept but the limits do not, before any of it is built: the
// size, a byte-order mark, the nesting depth and the entries of each container. Syntax faults
// are left to the parser, which locates them better.
std::optional<JsonParseFailure> CheckShape(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        return JsonParseFailure{0, "文本长度" + std::to_string(text.size()) + "字节, 超过上限" +
                                       std::to_string(limits.maxBytes) + "字节"};
    }
    if (text.starts_with("\xEF\xBB\xBF")) return RefusedAt(text, 0, "文本以UTF-8字节顺序标记(BOM)开头");
    // Per open container: the separators seen so far (entries = separators + 1).
    std::vector<std::size_t> separators;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '{':
            case '[':
                separators.push_back(0);
                if (separators.size() > static_cast<std::size_t>(limits.maxDepth)) {
                    return RefusedAt(text, i, "嵌套超过" + std::to_string(limits.maxDepth) + "层");
                }
                break;
            case '}':
            case ']':
                if (!separators.empty()) separators.pop_back();
                break;
            case ',':
                if (!separators.empty() && ++separators.back() >= limits.maxEntries) {
                    return RefusedAt(text, i, "一个对象或数组超过" + std::to_string(limits.maxEntries) + "项");
                }
                break;
            default: break;
        }
    }
    return std::nullopt;
}

template <class Json>
std::optional<Json> Parse(std::string_view text, JsonParseFailure& failure, const JsonLimits& limits) {
    if (std::optional<JsonParseFailure> refused = CheckShape(text, limits)) {
        failure = std::move(*refused);
        return std::nullopt;
    }
    // The member names of each open object, to refuse a name given twice.
    std::vector<std::unordered_set<std::string>> openObjects;
    std::string duplicate;
    const auto watch = [&](int, nlohmann::json::parse_event_t event, Json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start: openObjects.emplace_back(); break;
            case Event::object_end:
                if (!openObjects.empty()) openObjects.pop_back();
                break;
            case Event::key:
                if (!openObjects.empty() && !openObjects.back().insert(parsed.template get<std::string>()).second &&
                    duplicate.empty()) {
                    duplicate = parsed.template get<std::string>();
                }
                break;
            default: break;
        }
        return true;
    };
    Json document = Json::parse(text, watch, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        ParseErrorLocator locator;
        nlohmann::json::sax_parse(text, &locator);
        failure = locator.failure.message.empty() ? JsonParseFailure{0, "parse error"} : locator.failure;
        return std::nullopt;
    }
    if (!duplicate.empty()) {
        failure = JsonParseFailure{0, "对象的成员\"" + duplicate + "\"出现了不止一次"};
        return std::nullopt;
    }
    return document;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, JsonParseFailure& failure,
                                            const JsonLimits& limits) {
    return Parse<nlohmann::json>(text, failure, limits);
}

std::optional<nlohmann::ordered_json> ParseOrderedJsonText(std::string_view text, JsonParseFailure& failure,
                                                           const JsonLimits& limits) {
    return Parse<nlohmann::ordered_json>(text, failure, limits);
}

}  // namespace engine
