// The one JSON reader: what it refuses beyond the syntax, and that it refuses it quickly.

#include "engine/assets/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

TEST(JsonTextTest, ReadsOrdinaryDocumentsBothWays) {
    JsonParseFailure failure;
    const std::optional<nlohmann::json> plain = ParseJsonText(R"({"b":[1,2,{"c":"字"}],"a":null})", failure);
    ASSERT_TRUE(plain) << failure.message;
    EXPECT_EQ(plain->at("b").at(2).at("c"), "字");
    const std::optional<nlohmann::ordered_json> ordered = ParseOrderedJsonText(R"({"b":1,"a":2})", failure);
    ASSERT_TRUE(ordered) << failure.message;
    EXPECT_EQ(ordered->begin().key(), "b");
    // The same name in different objects is no repetition.
    EXPECT_TRUE(ParseJsonText(R"([{"a":1},{"a":2,"b":{"a":3}}])", failure)) << failure.message;
}

struct Refusal {
    const char* name;
    std::string text;
    JsonLimits limits;
    const char* says;
    std::size_t byte;  // 0: the fault has no one place
};

class JsonTextRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(JsonTextRefusal, IsLocatedAndExplained) {
    const Refusal& refusal = GetParam();
    JsonParseFailure failure;
    EXPECT_FALSE(ParseJsonText(refusal.text, failure, refusal.limits));
    EXPECT_NE(failure.message.find(refusal.says), std::string::npos) << failure.message;
    EXPECT_EQ(failure.byte, refusal.byte) << failure.message;
    JsonParseFailure orderedFailure;
    EXPECT_FALSE(ParseOrderedJsonText(refusal.text, orderedFailure, refusal.limits));
    EXPECT_EQ(orderedFailure.message, failure.message);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextRefusal,
    ::testing::Values(
        // A million brackets would exhaust the stack of any recursive walk of the tree.
        Refusal{"DeepNesting", Nested(1'000'000), {}, "嵌套超过64层", 65},
        Refusal{"OneLevelTooDeep", "{\"a\":\n" + Nested(3) + "}", {.maxDepth = 3}, "嵌套超过3层 (第2行第3列)", 9},
        Refusal{"TooManyItems", "[1,2,3,4]", {.maxEntries = 3}, "超过3项", 7},
        Refusal{"TooManyMembers", R"({"a":1,"b":2,"c":3})", {.maxEntries = 2}, "超过2项", 13},
        Refusal{"TooLong", std::string(100, ' ') + "[]", {.maxBytes = 64}, "超过上限64字节", 0},
        Refusal{"MemberTwice", R"({"m_id":1,"m_name":"a","m_id":2})", {}, "\"m_id\"出现了不止一次", 0},
        Refusal{"MemberTwiceDeepInside", R"([{"x":{"k":1,"k":1}}])", {}, "\"k\"出现了不止一次", 0},
        Refusal{"ByteOrderMark", "\xEF\xBB\xBF[]", {}, "字节顺序标记", 1},
        Refusal{"Syntax", "[1,", {}, "parse error", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonTextTest, MessagesAboutDamagedBytesStayReadableText) {
    // The library quotes what it read last; a damaged save may hold any byte there.
    JsonParseFailure failure;
    EXPECT_FALSE(ParseJsonText("{\"a\":0\xA5\x01}", failure));
    EXPECT_NE(failure.message.find("0\\xA5"), std::string::npos) << failure.message;
    EXPECT_EQ(failure.message.find('\xA5'), std::string::npos);
    // A well-formed character beside the damage is kept as it is.
    EXPECT_FALSE(ParseJsonText("{\"字\":tru\xE5}", failure));
    EXPECT_NE(failure.message.find("\"字\":tru\\xE5"), std::string::npos) << failure.message;
}

TEST(JsonTextTest, BracketsInsideStringsAreText) {
    JsonParseFailure failure;
    const std::string text = "[\"" + std::string(200, '[') + "\\\"{\"]";
    EXPECT_TRUE(ParseJsonText(text, failure, {.maxDepth = 2})) << failure.message;
}

}  // namespace
}  // namespace engine
