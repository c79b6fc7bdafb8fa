// RecyclingListView: the pool size for the viewport, binding the window of rows, re-binding only
// the views that crossed an edge, rows outside the data hidden, and the scroll positions of rows.
// Rows are 85 units tall with the default padding of 15, so one row step is 100 units.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiComponents.h"
#include "screens/GameTestKit.h"
#include "widgets/RecyclingListView.h"

namespace {

// Counts the bindings of one view after passing them to the base class, which does the real
// assignment. The tests compare sums of these counts to tell how many views a scroll or refresh
// touched.
class IntRow final : public RecyclingListViewItem<int> {
public:
    void NotifyCurrentAssignment(RecyclingListView<int>* v, int row, const int& data) override {
        RecyclingListViewItem<int>::NotifyCurrentAssignment(v, row, data);
        ++assignments;
    }
    int assignments = 0;
};

// Makes ReorganiseContent callable from the tests, so a window can be recomputed straight after
// moving the content, without waiting for the scroll view to report the move.
class IntList final : public RecyclingListView<int> {
public:
    using RecyclingListView<int>::ReorganiseContent;
};

constexpr const char* kRow = R"({"name": "Row", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
  "sizeDelta": [600, 85]}, "components": [{"type": "IntRow"}]})";

// Builds the list's template with the viewport height spliced into the JSON; to_string writes 400
// as 400.000000, which is still a valid JSON number. The viewport stretches over the scroll view
// and that over the list, so resizing the list node later resizes the viewport too.
std::string ListTemplate(float viewportHeight) {
    const std::string height = std::to_string(viewportHeight);
    return R"({"name": "List", "rect": {"sizeDelta": [800, )" + height + R"(]},
      "components": [{"type": "IntList", "scrollRect": "Scroll", "childObjPrefab": "Scroll/Viewport/Content/Item",
                      "childTemplate": "Test/Row"}],
      "children": [{"name": "Scroll", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": false,
                        "inertia": false, "movementType": "Unrestricted"}],
        "children": [{"name": "Viewport", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [0, 0]},
          "components": [{"type": "RectMask"}],
          "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
            "children": [{"template": "Test/Row", "name": "Item"}]}]}]}]})";
}

class RecyclingListViewTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The types go into the default registry because Build instantiates without passing one.
        // The list also needs a property reader, since its template names the scroll rect, the
        // prefab object and the child template.
        engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
        engine::RegisterEngineComponents(registry);
        engine::RegisterUiComponents(registry);
        registry.RegisterType<IntRow>("IntRow");
        registry.RegisterType<IntList>("IntList", [](IntList& list, engine::PropertyReader& reader) { list.ReadProperties(reader); });
        WriteAsset("Test/Row.json", kRow);
    }

    // Overwrites the same asset on each call, so one test can build lists of different heights. A
    // failed build is recorded with its error text, but the root is dereferenced all the same.
    IntList& Build(float viewportHeight) {
        WriteAsset("Test/List.json", ListTemplate(viewportHeight));
        std::string error;
        engine::Node* root = engine::Templates::Instantiate("Test/List", nullptr, &error);
        EXPECT_NE(root, nullptr) << error;
        return *root->GetComponent<IntList>();
    }

    // Values are ten times the row index, so a check on data cannot pass by mistaking the index
    // for the value: row 3 holds 30.
    static std::vector<int> Rows(int count) {
        std::vector<int> rows(count);
        for (int i = 0; i < count; ++i) rows[i] = i * 10;
        return rows;
    }

    // Moves only y and keeps x. A positive y pushes the content up, so 250 means two and a half
    // rows have gone past the top edge.
    static void ScrollContentTo(IntList& list, float y) {
        engine::Node* content = list.ScrollRect()->Content();
        content->Rect().SetAnchoredPosition({content->Rect().AnchoredPosition().x, y});
    }

    // The data row each ring position shows (-99 for a hidden view).
    static std::vector<int> Shown(const IntList& list) {
        // Listed in ring order, not in order of rows, so the result also shows which view was
        // reused. The -99 marker differs from the small negative row numbers that a window above
        // the data contains.
        std::vector<int> shown;
        for (const RecyclingListViewItem<int>* view : list.ChildItems())
            shown.push_back(view->GetNode().ActiveSelf() ? view->CurrentRow() : -99);
        return shown;
    }

    static int Assignments(const IntList& list) {
        int total = 0;
        // The cast holds because the row template puts an IntRow on every view these tests build.
        for (const RecyclingListViewItem<int>* view : list.ChildItems()) total += static_cast<const IntRow*>(view)->assignments;
        return total;
    }
};

TEST_F(RecyclingListViewTest, ThePoolHoldsTheRowsOfTheViewportRoundedEvenPlusOneAtEachEnd) {
    const std::vector<int> rows = Rows(50);
    struct Case {
        float viewport;
        size_t pool;
    };
    // With a row step of 100, a viewport of 400 shows 4 rows, and one more at each end makes 6. A
    // viewport of 300 shows 3, which rounds up to 4 and also gives 6; 200 gives 2 + 2 and 1000
    // gives 10 + 2.
    for (const Case c : {Case{400, 6}, Case{300, 6}, Case{200, 4}, Case{1000, 12}}) {
        IntList& list = Build(c.viewport);
        list.SetData(&rows);
        EXPECT_EQ(list.ChildItems().size(), c.pool) << c.viewport;
        EXPECT_FALSE(list.childObjPrefab->ActiveSelf()) << "the template object is hidden";
        engine::Node::Destroy(list.GetNode());
        Frames();
    }
}

TEST_F(RecyclingListViewTest, ATallerViewportGrowsThePoolButAShorterOneNeverShrinksIt) {
    const std::vector<int> rows = Rows(50);
    IntList& list = Build(400);
    list.SetData(&rows);
    const RecyclingListViewItem<int>* first = list.ChildItems()[0];
    // 700 is 7 steps, rounded up to 8, plus 2 makes 10 views. Refresh has to be called for the
    // list to take up the new height here, as no frame is run.
    list.GetNode().Rect().SetSizeDelta({800, 700});
    list.Refresh();
    ASSERT_EQ(list.ChildItems().size(), 10u);
    EXPECT_EQ(list.ChildItems()[0], first) << "existing views are kept";
    list.GetNode().Rect().SetSizeDelta({800, 200});
    list.Refresh();
    // A viewport of 200 needs only 4 views, yet all 10 stay.
    EXPECT_EQ(list.ChildItems().size(), 10u);
}

TEST_F(RecyclingListViewTest, SettingDataBindsTheWindowFromOneRowAboveTheTopAndSizesTheContent) {
    const std::vector<int> rows = Rows(10000);
    IntList& list = Build(400);
    list.SetData(&rows);
    // At scroll 0 the window of six starts one row above the top, at -1, and that view is hidden
    // because no such row exists. Rows 0 to 4 fill the rest.
    EXPECT_EQ(Shown(list), (std::vector<int>{-99, 0, 1, 2, 3, 4}));
    EXPECT_EQ(list.SourceDataRowStart(), -1);
    // 10000 rows have 9999 gaps between them, so there is no padding after the last row: 149985 +
    // 850000 = 999985.
    EXPECT_FLOAT_EQ(list.ScrollRect()->Content()->Rect().Size().y, 15.0f * 9999 + 85.0f * 10000);
    const RecyclingListViewItem<int>* row3 = list.GetRowItem(3);
    ASSERT_NE(row3, nullptr);
    EXPECT_EQ(*row3->CurrentData(), 30);
    EXPECT_EQ(row3->ParentList(), &list);
    // Centred in the content's width, one row step per row, the pivot's offset from the top.
    EXPECT_FLOAT_EQ(row3->RectTransform().AnchoredPosition().x, 300 + (800 - 600) * 0.5f);
    // Row 3 lies three steps, 300 units, down; its pivot is at half height, another 42.5, and y
    // runs downwards as negative: -342.5.
    EXPECT_FLOAT_EQ(row3->RectTransform().AnchoredPosition().y, -(0.5f * 85 + 300));
}

TEST_F(RecyclingListViewTest, ScrollingLessThanThePoolRebindsOnlyTheViewsThatCrossedTheEdge) {
    const std::vector<int> rows = Rows(10000);
    IntList& list = Build(400);
    list.SetData(&rows);
    const int before = Assignments(list);

    ScrollContentTo(list, 250);  // two rows and a half down: the window starts at row 1
    list.ReorganiseContent(false);
    // The window moves from -1..4 to 1..6. Rows 1 to 4 keep their views, so only the two views
    // that held -1 and 0 are bound again, to rows 5 and 6.
    EXPECT_EQ(Assignments(list) - before, 2);
    EXPECT_EQ(list.ChildBufferStart(), 2);
    EXPECT_EQ(list.SourceDataRowStart(), 1);
    // The view of a row sits at (buffer start + row - window start) modulo the pool size. Row 1 is
    // at position 2, and row 6 is at 2 + 5 = 7, which wraps to 1.
    EXPECT_EQ(Shown(list), (std::vector<int>{5, 6, 1, 2, 3, 4}));

    ScrollContentTo(list, 150);  // one row back up
    list.ReorganiseContent(false);
    EXPECT_EQ(Assignments(list) - before, 3);
    // The window is now 0..5, so the view at position 1 goes from row 6 back to row 0 and the ring
    // start steps back from 2 to 1.
    EXPECT_EQ(list.ChildBufferStart(), 1);
    EXPECT_EQ(Shown(list), (std::vector<int>{5, 0, 1, 2, 3, 4}));

    ScrollContentTo(list, 150.5f);  // within the same row: nothing changes
    list.ReorganiseContent(false);
    EXPECT_EQ(Assignments(list) - before, 3);
}

TEST_F(RecyclingListViewTest, ScrollingThePoolSizeOrMoreRebindsEveryViewFromRingPositionZero) {
    const std::vector<int> rows = Rows(10000);
    IntList& list = Build(400);
    list.SetData(&rows);
    ScrollContentTo(list, 250);
    list.ReorganiseContent(false);
    const int before = Assignments(list);

    // The jump equals the pool size, so the old window 1..6 and the new one 7..12 share no row. No
    // view can be kept, and the ring starts afresh at 0.
    ScrollContentTo(list, 850);  // window start 7: six rows on from 1
    list.ReorganiseContent(false);
    EXPECT_EQ(Assignments(list) - before, 6);
    EXPECT_EQ(list.ChildBufferStart(), 0);
    EXPECT_EQ(Shown(list), (std::vector<int>{7, 8, 9, 10, 11, 12}));

    // The window is 9995..10000, and the last valid index is 9999. The sixth view has no data and
    // is hidden, which is why GetRowItem(10000) gives null although that index is inside the
    // window.
    ScrollContentTo(list, 100.0f * 9996);  // the end: rows past the data are hidden
    list.ReorganiseContent(false);
    EXPECT_EQ(Shown(list), (std::vector<int>{9995, 9996, 9997, 9998, 9999, -99}));
    EXPECT_EQ(list.GetRowItem(10000), nullptr);
}

TEST_F(RecyclingListViewTest, PullingPastTheTopGivesANegativeWindowWithItsRowsHidden) {
    const std::vector<int> rows = Rows(100);
    IntList& list = Build(400);
    list.SetData(&rows);
    // Truncation goes towards zero, where rounding down would have given -2 and a window start of
    // -3.
    ScrollContentTo(list, -150);  // -1.5 rows truncates to -1: the window starts at -2
    list.ReorganiseContent(false);
    EXPECT_EQ(list.SourceDataRowStart(), -2);
    EXPECT_EQ(list.ChildBufferStart(), -1) << "the remainder keeps the sign; the ring folds it";
    // A ring start of -1 folds to position 5, which holds row -2; position 0 holds row -1, and
    // rows 0 to 3 follow at positions 1 to 4. Both hidden views therefore sit at the two ends of
    // the array.
    EXPECT_EQ(Shown(list), (std::vector<int>{-99, 0, 1, 2, 3, -99}));
    EXPECT_EQ(list.GetRowItem(-1), nullptr);
    EXPECT_EQ(list.GetRowItem(4), nullptr) << "just outside the window, though in the data";
    EXPECT_NE(list.GetRowItem(3), nullptr);
}

TEST_F(RecyclingListViewTest, EmptyOrAbsentDataBuildsThePoolWithEveryViewHidden) {
    const std::vector<int> none;
    IntList& list = Build(400);
    list.SetData(&none);
    // Six views, as for a full list: the pool depends on the viewport, not on the number of rows.
    EXPECT_EQ(Shown(list), (std::vector<int>(6, -99)));
    EXPECT_FLOAT_EQ(list.ScrollRect()->Content()->Rect().Size().y, 0);
    list.Clear();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(Shown(list), (std::vector<int>(6, -99)));
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RecyclingListViewTest, TheScrollViewsOwnNotificationDrivesTheRebinding) {
    const std::vector<int> rows = Rows(1000);
    IntList& list = Build(400);
    list.SetData(&rows);
    Frames();
    // 1200 is 12 steps down, and the window starts one row earlier, at 11.
    ScrollContentTo(list, 1200);
    Frames();  // the scroll view reports the move in its late update
    EXPECT_EQ(list.SourceDataRowStart(), 11);
    list.GetNode().SetActive(false);
    // A list still listening would have moved its window start to 29.
    ScrollContentTo(list, 3000);
    Frames();
    EXPECT_EQ(list.SourceDataRowStart(), 11) << "not listening while inactive";
}

TEST_F(RecyclingListViewTest, RefreshRedrawsRowsOfTheWindowOnly) {
    const std::vector<int> rows = Rows(100);
    IntList& list = Build(400);
    list.SetData(&rows);
    const int before = Assignments(list);
    // The second argument is a count, so this asks for rows 2 to 11. The window is -1..4, which
    // leaves rows 2, 3 and 4 to bind.
    list.Refresh(2, 10);  // rows 2…4 are in the window
    EXPECT_EQ(Assignments(list) - before, 3);
    list.Refresh(2, 0);
    EXPECT_EQ(Assignments(list) - before, 3);
    list.Refresh(list.GetRowItem(1));
    EXPECT_EQ(Assignments(list) - before, 4);
}

TEST_F(RecyclingListViewTest, RowScrollPositions) {
    const std::vector<int> rows = Rows(100);  // content 9985 tall, viewport 400
    IntList& list = Build(400);
    list.SetData(&rows);
    using Pos = IntList::ScrollPosType;
    EXPECT_FLOAT_EQ(list.GetRowScrollPosition(0, Pos::Top), 1);
    // Positions run from 1 at the top to 0 at the end, over the 9985 - 400 = 9585 units that can
    // scroll. Row 10 starts at 1000.
    EXPECT_FLOAT_EQ(list.GetRowScrollPosition(10, Pos::Top), 1 - 1000.0f / 9585);
    // The middle is taken over the whole row step, gap included: 1000 + 50, less half the
    // viewport.
    EXPECT_FLOAT_EQ(list.GetRowScrollPosition(10, Pos::Center), 1 - (1050.0f - 200) / 9585);
    // The lower edge also includes the gap, 1100, less the full viewport height.
    EXPECT_FLOAT_EQ(list.GetRowScrollPosition(10, Pos::Bottom), 1 - (1100.0f - 400) / 9585);
    // Row 99 starts at 9900, beyond the 9585 that can scroll, so the unclamped value would be
    // below 0.
    EXPECT_FLOAT_EQ(list.GetRowScrollPosition(99, Pos::Top), 0) << "clamped to the end";
    list.ScrollToRow(10, Pos::Top);
    EXPECT_NEAR(list.ScrollRect()->Content()->Rect().AnchoredPosition().y, 1000, 0.1f);

    // Two rows take 185 units in a viewport of 400. There is nothing to scroll, so the result must
    // be the top position and not a division by a negative range.
    const std::vector<int> few = Rows(2);  // content shorter than the viewport
    list.SetData(&few);
    EXPECT_FLOAT_EQ(list.GetRowScrollPosition(1, Pos::Bottom), 1);
}

TEST_F(RecyclingListViewTest, ATemplateWithoutARowItemIsReportedAndBuildsNothing) {
    WriteAsset("Test/Plain.json", R"({"name": "Plain", "rect": {"sizeDelta": [600, 85]}})");
    std::string text = ListTemplate(400);
    // The opening brace in the search text matters: it matches the Item child and not the
    // childTemplate property, which goes on naming the row template. Only the prefab object loses
    // its IntRow.
    text.replace(text.find(R"({"template": "Test/Row")"), std::string(R"({"template": "Test/Row")").size(), R"({"template": "Test/Plain")");
    WriteAsset("Test/List.json", text);
    std::string error;
    engine::Node* root = engine::Templates::Instantiate("Test/List", nullptr, &error);
    ASSERT_NE(root, nullptr) << error;
    IntList& list = *root->GetComponent<IntList>();
    const std::vector<int> rows = Rows(10);
    list.SetData(&rows);
    EXPECT_TRUE(HasError("item必须是这个类型的: RecyclingListViewItem"));
    EXPECT_TRUE(list.ChildItems().empty());
}

}  // namespace
