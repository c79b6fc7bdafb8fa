/*
 * Checks what a content derives from its class, namely priority, view name and resource path, and
 * when its animation end callbacks run.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestFixture.h"

namespace uitest {
namespace {

struct NameCase {
    UIContentPtr content;
    int priority;
    std::string viewName;
    std::string resPath;
};

TEST(AbsUIContentTest, ViewNameAndPathFollowClassAndLayer) {
    // The layer decides both the folder and the ending that replaces UIContent: AlertUIContent, on
    // layer 2, gives AlertDialogView under View/DialogView.
    const NameCase cases[] = {
        {std::make_shared<MaskUIContent>("m"), 3, "MaskBlockView", "View/BlockView/MaskBlockView"},
        {std::make_shared<AlertUIContent>("a"), 2, "AlertDialogView", "View/DialogView/AlertDialogView"},
        {std::make_shared<HomeMainUIContent>("h"), 0, "HomeMainUIView", "View/UIView/HomeMainUIView"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.viewName);
        EXPECT_EQ(c.content->Priority(), c.priority);
        EXPECT_EQ(c.content->UIViewName(), c.viewName);
        EXPECT_EQ(c.content->ViewResPath(), c.resPath);
    }
}

TEST(AbsUIContentTest, AnimEndCallbacksRunAtOnceWhenTheFlagIsSet) {
    AlertUIContent content("a");
    int enterCalls = 0;
    int exitCalls = 0;
    content.AddEnterAnimEndCallback([&](AbsUIContent&) { ++enterCalls; });
    content.AddExitAnimEndCallback([&](AbsUIContent&) { ++exitCalls; });
    EXPECT_EQ(enterCalls, 0);
    EXPECT_EQ(content.enterAnimEndCallback.size(), 1u);

    content.enter = true;
    // With enter already set the callback runs inside the call and is not stored. The earlier one
    // stays in the list, since setting the flag by hand runs nothing.
    content.AddEnterAnimEndCallback([&](AbsUIContent&) { ++enterCalls; });
    EXPECT_EQ(enterCalls, 1);
    EXPECT_EQ(content.enterAnimEndCallback.size(), 1u);
    EXPECT_EQ(exitCalls, 0);
}

}  // namespace
}  // namespace uitest
