// The content checker's effect type rules cover every effect type consistently.

#include <gtest/gtest.h>

#include "config/ContentCheckerEffectRules.h"

using namespace ConfigData;

// Walks the enum itself, so a newly added effect type without a rule fails here.
TEST(ContentCheckerEffectRules, EveryEffectTypeHasARuleWhoseParameterIndexesFit) {
    for (const auto& member : EnumMembers<Conf_EffectType_Enum>()) {
        SCOPED_TRACE(std::string(member.name));
        const EffectTypeRule* rule = FindEffectTypeRule(member.value);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->type, member.value);
        EXPECT_FALSE(rule->triggers.empty());
        // A pair takes the parameters at index and index + 1; with 4 parameters the largest index
        // that fits is 2.
        for (const TargetPair& pair : rule->pairs) EXPECT_LT(pair.index + 1, rule->paramCount);
        // Without a reference the index has no meaning and is not checked.
        if (rule->reference != EffectReference::None) {
            EXPECT_LT(rule->referenceIndex, rule->paramCount);
        }
    }
}
