#include "engine/assets/JsonText.h"

namespace engine {
namespace {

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
        return false;
    }
};

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, JsonParseFailure& failure) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!document.is_discarded()) return document;
    ParseErrorLocator locator;
    nlohmann::json::sax_parse(text, &locator);
    failure = locator.failure.message.empty() ? JsonParseFailure{0, "parse error"} : locator.failure;
    return std::nullopt;
}

}  // namespace engine
