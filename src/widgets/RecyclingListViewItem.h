#pragma once
// RecyclingListViewItem<T>: one row view of a RecyclingListView<T>, a component on a copy of the
// list's row template. The list tells it which row it shows now through NotifyCurrentAssignment;
// a subclass stores the assignment (by calling this base version first) and then draws the row.
// The row's data stays the caller's: the item keeps a pointer to it, valid while the list's data
// is (see RecyclingListView::SetData).

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

template <class T>
class RecyclingListView;

template <class T>
class RecyclingListViewItem : public engine::Component {
public:
    // The list that last assigned a row to this view; null before the first assignment.
    RecyclingListView<T>* ParentList() const { return parentList; }
    // The row shown now (-1 before the first assignment).
    int CurrentRow() const { return currentRow; }
    // The row's data; null before the first assignment.
    const T* CurrentData() const { return currentData; }
    engine::RectTransform& RectTransform() const { return GetNode().Rect(); }

    // Called by the list each time it binds this view to a row. Runs during scrolling: an
    // override must not allocate when it can help it.
    virtual void NotifyCurrentAssignment(RecyclingListView<T>* v, int row, const T& data) {
        parentList = v;
        currentRow = row;
        currentData = &data;
    }

protected:
    RecyclingListView<T>* parentList = nullptr;
    int currentRow = -1;
    const T* currentData = nullptr;
};
