#pragma once
// RecyclingListView<T>: a long vertical list of data rows inside a scroll view that creates only
// as many row views as fit the viewport plus one row at each end. When the list scrolls, the
// views that leave at one end move to the other and are re-bound to the rows coming into view,
// so the number of live views stays constant whatever the number of rows, and scrolling neither
// creates nor destroys anything (no allocation per scrolled frame once the pool is built).
//
// ---- Set-up (template properties) ------------------------------------------------------------
//   "scrollRect"      path to the node with the ScrollRect this list drives
//   "childObjPrefab"  path to the row template object under the scroll view's content; it carries
//                     a RecyclingListViewItem<T> and is hidden when the list is created
//   "childTemplate"   the template asset the row template object was made from; every pool view
//                     is built from it (the engine copies trees from assets, not from live nodes)
//   "rowPadding"      vertical gap between rows (default 15)
//   "preAllocHeight"  the pool is built for at least this height (default 0)
// The content is expected anchored to the viewport's top with its pivot on its top edge, and the
// row template anchored to the content's top-left corner.
//
// ---- Data ------------------------------------------------------------------------------------
// SetData(&rows) shows `rows` from the top; the vector stays the caller's and must outlive its
// use by the list (or be replaced by SetData / Clear first). Row views hold pointers to its
// elements, so the caller changes it only through a new SetData (or Refresh after changing
// elements in place).
//
// ---- Pool ------------------------------------------------------------------------------------
// The pool is built on the first ReorganiseContent (SetData or the first scroll notification)
// and grows when the viewport becomes taller; it never shrinks. It is used as a ring:
// childBufferStart is the ring position of the view showing row sourceDataRowStart, the first
// row of the window (one above the first visible row; negative when pulled down past the top).
// Views for rows outside the data are hidden.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"
#include "engine/scene/Templates.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/ScrollRect.h"
#include "framework/common/Logger.h"
#include "widgets/RecyclingListViewItem.h"

template <class T>
class RecyclingListView : public engine::Component {
public:
    enum class ScrollPosType { Top = 0, Center = 1, Bottom = 2 };

    // Rows kept beyond the viewport at each end.
    static constexpr int rowsAboveBelow = 1;

    float RowPadding = 15;
    float PreAllocHeight = 0;

    // ---- Data ---------------------------------------------------------------------------
    const std::vector<T>* Data() const { return _data; }
    void SetData(const std::vector<T>* data) {
        _data = data;
        ignoreScrollChange = true;
        UpdateContentHeight();
        ignoreScrollChange = false;
        ReorganiseContent(true);
    }
    int RowCount() const { return _data ? static_cast<int>(_data->size()) : 0; }

    // ---- Parts --------------------------------------------------------------------------
    engine::ScrollRect* ScrollRect() const { return scrollRect.Get(); }
    // The template's item, looked up on first use; null (error logged) when it has none.
    RecyclingListViewItem<T>* ChildObjPrefab() const {
        if (RecyclingListViewItem<T>* item = _childObjPrefab.Get()) return item;
        engine::Node* prefab = childObjPrefab.Get();
        RecyclingListViewItem<T>* item = prefab ? prefab->GetComponent<RecyclingListViewItem<T>>() : nullptr;
        if (!item) {
            Logger::Error("item必须是这个类型的: RecyclingListViewItem");
            return nullptr;
        }
        _childObjPrefab = item;
        return item;
    }
    // The live row views (the ring), for tests and tools.
    const std::vector<RecyclingListViewItem<T>*>& ChildItems() const { return childItems; }
    int ChildBufferStart() const { return childBufferStart; }
    int SourceDataRowStart() const { return sourceDataRowStart; }

    // 1 shows the top of the content, 0 its bottom.
    float VerticalNormalizedPosition() const {
        engine::ScrollRect* scroll = scrollRect.Get();
        return scroll ? scroll->VerticalNormalizedPosition() : 1;
    }
    void SetVerticalNormalizedPosition(float value) {
        if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(value);
    }

    // ---- Operations ---------------------------------------------------------------------
    virtual void Refresh() { ReorganiseContent(true); }
    // Re-draws the rows rowStart … rowStart+count−1 that are in the window now.
    virtual void Refresh(int rowStart, int count) {
        if (count <= 0) return;
        const int windowStart = sourceDataRowStart;
        const int windowEnd = sourceDataRowStart + static_cast<int>(childItems.size());
        const int first = std::max(rowStart, windowStart);
        const int end = static_cast<int>(std::min<long long>(static_cast<long long>(rowStart) + count, windowEnd));
        for (int r = first; r < end; ++r) {
            if (RecyclingListViewItem<T>* view = childItems[WrapChildIndex(r + childBufferStart - windowStart)]) UpdateChild(view, r);
        }
    }
    // Re-draws the row `item` shows.
    virtual void Refresh(RecyclingListViewItem<T>* item) {
        for (int i = 0; i < static_cast<int>(childItems.size()); ++i) {
            if (childItems[WrapChildIndex(childBufferStart + i)] != item) continue;
            UpdateChild(item, sourceDataRowStart + i);
            return;
        }
    }
    virtual void Clear() { SetData(nullptr); }
    virtual void ScrollToRow(int row, ScrollPosType posType) { SetVerticalNormalizedPosition(GetRowScrollPosition(row, posType)); }

    float GetRowScrollPosition(int row, ScrollPosType posType) const {
        const float V = ViewportHeight();
        const float R = RowHeight();
        const float C = ContentHeight();
        float distance = 0;
        switch (posType) {
            case ScrollPosType::Top: distance = R * static_cast<float>(row); break;
            case ScrollPosType::Center: distance = std::max(0.0f, (static_cast<float>(row) + 0.5f) * R - V * 0.5f); break;
            case ScrollPosType::Bottom: distance = R * static_cast<float>(row + 1) - V; break;
        }
        if (V + distance > C) distance = std::max(0.0f, distance - (V + distance - C));
        const float hidden = C - V;
        if (hidden == 0) return 0;
        return std::clamp((distance - hidden) / (0 - hidden), 0.0f, 1.0f);
    }

    // The view showing `row`, or null when the row is outside the window or the data (a negative
    // row included: its view is hidden and bound to nothing).
    RecyclingListViewItem<T>* GetRowItem(int row) const {
        if (childItems.empty() || row < 0 || row < sourceDataRowStart || row >= sourceDataRowStart + static_cast<int>(childItems.size()) ||
            row >= RowCount())
            return nullptr;
        return childItems[WrapChildIndex(row + childBufferStart - sourceDataRowStart)];
    }

    float RowHeight() const {
        RecyclingListViewItem<T>* prefab = ChildObjPrefab();
        return RowPadding + (prefab ? prefab->RectTransform().Size().y : 0);
    }
    float ViewportHeight() const {
        engine::ScrollRect* scroll = scrollRect.Get();
        return scroll ? scroll->Viewport()->Rect().Size().y : 0;
    }
    int WrapChildIndex(int idx) const {
        const int size = static_cast<int>(childItems.size());
        if (size == 0) return 0;
        while (idx < 0) idx += size;
        return idx % size;
    }

    virtual void DisableAllChildren() {
        for (RecyclingListViewItem<T>* view : childItems) {
            if (view) view->GetNode().SetActive(false);
        }
    }

    void ReadProperties(engine::PropertyReader& reader) {
        reader.Read("scrollRect", _scrollRectPath);
        reader.Read("childObjPrefab", _childObjPrefabPath);
        reader.Read("childTemplate", childTemplate);
        reader.Read("rowPadding", RowPadding);
        reader.Read("preAllocHeight", PreAllocHeight);
    }

    engine::Weak<engine::ScrollRect> scrollRect;
    engine::Weak<engine::Node> childObjPrefab;
    std::string childTemplate;

protected:
    void Awake() override {
        if (!_scrollRectPath.empty()) {
            engine::Node* node = engine::ResolveNodePath(GetNode(), _scrollRectPath);
            scrollRect = node ? node->GetComponent<engine::ScrollRect>() : nullptr;
        }
        if (!_childObjPrefabPath.empty()) childObjPrefab = engine::ResolveNodePath(GetNode(), _childObjPrefabPath);
        if (engine::Node* prefab = childObjPrefab.Get()) prefab->SetActive(false);
    }
    void OnEnable() override {
        if (engine::ScrollRect* scroll = scrollRect.Get())
            _scrollToken = scroll->onValueChanged.AddListener([this](engine::Vector2 position) { OnScrollChanged(position); });
        ignoreScrollChange = false;
    }
    void OnDisable() override {
        if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->onValueChanged.RemoveListener(_scrollToken);
        _scrollToken = 0;
    }

    // Whether the pool was (re)built.
    virtual bool CheckChildItems() {
        const float height = std::max(ViewportHeight(), PreAllocHeight);
        if (!childItems.empty() && height <= previousBuildHeight) return false;
        RecyclingListViewItem<T>* prefab = ChildObjPrefab();
        engine::ScrollRect* scroll = scrollRect.Get();
        engine::Node* content = scroll ? scroll->Content() : nullptr;
        if (!prefab || !content || RowHeight() <= 0) return false;
        // std::nearbyint rounds an exact half to the even neighbour.
        const int size = static_cast<int>(std::nearbyint(height / RowHeight() + 0.5f)) + rowsAboveBelow * 2;
        if (static_cast<int>(childItems.size()) < size) childItems.resize(size, nullptr);
        for (RecyclingListViewItem<T>*& slot : childItems) {
            if (!slot) slot = MakeChild(*prefab, *content);
            if (!slot) continue;
            if (slot->GetNode().Parent() != content) slot->GetNode().SetParent(content);
            slot->GetNode().SetActive(false);
        }
        previousBuildHeight = height;
        return true;
    }

    virtual void OnScrollChanged(engine::Vector2) {
        if (!ignoreScrollChange) ReorganiseContent(false);
    }

    virtual void ReorganiseContent(bool clearContents) {
        engine::ScrollRect* scroll = scrollRect.Get();
        if (clearContents && scroll) {
            scroll->StopMovement();
            scroll->SetVerticalNormalizedPosition(1);
        }
        const bool rebuilt = CheckChildItems();
        const int size = static_cast<int>(childItems.size());
        if (size == 0) return;
        engine::Node* content = scroll ? scroll->Content() : nullptr;
        const float contentY = content ? content->Rect().AnchoredPosition().y : 0;
        const int top = static_cast<int>(contentY / RowHeight());
        const int newStart = top - rowsAboveBelow;

        if (!clearContents && !rebuilt) {
            int delta = newStart - sourceDataRowStart;
            if (std::abs(delta) < size) {
                if (delta == 0) return;
                if (delta > 0) {
                    for (int i = 0; i < delta; ++i)
                        UpdateChild(childItems[WrapChildIndex(childBufferStart + size + i)], sourceDataRowStart + size + i);
                } else {
                    for (int d = -1; d >= delta; --d) UpdateChild(childItems[WrapChildIndex(childBufferStart + d)], sourceDataRowStart + d);
                }
                childBufferStart = (childBufferStart + delta) % size;
                sourceDataRowStart = newStart;
                return;
            }
        }
        childBufferStart = 0;
        sourceDataRowStart = newStart;
        for (int i = 0; i < size; ++i) UpdateChild(childItems[i], newStart + i);
    }

    virtual void UpdateChild(RecyclingListViewItem<T>* child, int rowIdx) {
        if (!child) return;
        if (rowIdx < 0 || rowIdx >= RowCount()) {
            child->GetNode().SetActive(false);
            return;
        }
        RecyclingListViewItem<T>* prefab = ChildObjPrefab();
        if (!prefab) return;
        const engine::RectTransform& templateRect = prefab->RectTransform();
        const engine::Vector2 size = templateRect.Size();
        const engine::Vector2 pivot = templateRect.Pivot();
        const engine::Node* parent = prefab->GetNode().Parent();
        const float parentWidth = parent ? parent->Rect().Size().x : size.x;
        child->RectTransform().SetAnchoredPosition(
            {size.x * pivot.x + (parentWidth - size.x) * 0.5f, -((1 - pivot.y) * size.y + RowHeight() * static_cast<float>(rowIdx))});
        child->NotifyCurrentAssignment(this, rowIdx, (*_data)[rowIdx]);
        child->GetNode().SetActive(true);
    }

    virtual void UpdateContentHeight() {
        engine::ScrollRect* scroll = scrollRect.Get();
        engine::Node* content = scroll ? scroll->Content() : nullptr;
        RecyclingListViewItem<T>* prefab = ChildObjPrefab();
        if (!content || !prefab) return;
        const float n = static_cast<float>(RowCount());
        const float h = prefab->RectTransform().Size().y;
        // No rows: no height (the padding counts only between rows).
        const float height = std::max(0.0f, RowPadding * (n - 1) + h * n);
        content->Rect().SetSize({content->Rect().Size().x, height});
    }

    float ContentHeight() const {
        engine::ScrollRect* scroll = scrollRect.Get();
        engine::Node* content = scroll ? scroll->Content() : nullptr;
        return content ? content->Rect().Size().y : 0;
    }

    std::vector<RecyclingListViewItem<T>*> childItems;
    int childBufferStart = 0;
    int sourceDataRowStart = 0;
    bool ignoreScrollChange = false;
    float previousBuildHeight = 0;

private:
    // A pool view built from childTemplate, laid out as the row template object.
    RecyclingListViewItem<T>* MakeChild(RecyclingListViewItem<T>& prefab, engine::Node& content) {
        std::string error;
        engine::Node* node = engine::Templates::Instantiate(childTemplate, &content, &error);
        if (!node) {
            Logger::Error("列表行模板无法创建: " + error);
            return nullptr;
        }
        RecyclingListViewItem<T>* item = node->GetComponent<RecyclingListViewItem<T>>();
        if (!item) {
            Logger::Error("item必须是这个类型的: RecyclingListViewItem");
            engine::Node::Destroy(*node);
            return nullptr;
        }
        const engine::RectTransform& from = prefab.RectTransform();
        engine::RectTransform& to = node->Rect();
        to.SetAnchors(from.AnchorMin(), from.AnchorMax());
        to.SetPivot(from.Pivot());
        to.SetSizeDelta(from.SizeDelta());
        to.SetLocalScale(from.LocalScale());
        node->SetName(prefab.GetNode().Name());
        return item;
    }

    const std::vector<T>* _data = nullptr;
    // Cache of ChildObjPrefab.
    mutable engine::Weak<RecyclingListViewItem<T>> _childObjPrefab;
    std::string _scrollRectPath;
    std::string _childObjPrefabPath;
    int _scrollToken = 0;
};
