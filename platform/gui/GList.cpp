/*
 * Keeps a column of items filled, placed and selected, with pools of idle objects behind it. In a
 * plain list each item is a child; a virtual list holds children only for the rows in view and
 * gives them new item indexes as it scrolls. Count and scroll changes on a virtual list end in
 * RenderVirtual, which fits the children to the view, places them and calls the renderer. Plain
 * lists go through Layout instead, which only moves children. The selection is stored as an item
 * index, so it outlasts the reuse of children.
 */
#include "platform/gui/GList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/gui/GButton.h"
#include "platform/gui/UIPackage.h"

namespace gui {

GObject* GObjectPool::GetObject(const std::string& url) {
    auto it = pool_.find(url);
    if (it != pool_.end()) {
        auto& stack = it->second;
        // Objects can be disposed while they wait here, so dead ones are dropped on the way to the
        // last live one returned.
        while (!stack.empty()) {
            GObject* object = stack.back();
            stack.pop_back();
            if (!object->IsDisposed()) return object;
        }
    }
    return UIPackage::CreateObjectFromURL(url);
}

void GObjectPool::ReturnObject(GObject* object) {
    if (!object || object->IsDisposed()) return;
    // Filed under the object's own resourceURL, whatever URL the caller used to get it.
    pool_[object->resourceURL()].push_back(object);
}

int GObjectPool::count() const {
    int n = 0;
    for (const auto& [url, stack] : pool_) n += static_cast<int>(stack.size());
    return n;
}

void GObjectPool::Clear() {
    for (auto& [url, stack] : pool_)
        for (GObject* object : stack) object->Dispose();
    pool_.clear();
}

GList::GList() : onClickItem_(this, "onClickItem") {}

GObject* GList::GetFromPool(const std::string& url) {
    const std::string& wanted = url.empty() ? defaultItem_ : url;
    if (wanted.empty()) {
        engine::Debug::LogWarning("gui: list " + name() + " has no default item");
        return nullptr;
    }
    return pool_.GetObject(wanted);
}

void GList::ReturnToPool(GObject* object) { pool_.ReturnObject(object); }

GObject* GList::AddItemFromPool(const std::string& url) {
    GObject* item = GetFromPool(url);
    if (!item) return nullptr;
    AddChild(item);
    return item;
}

void GList::RemoveChildToPool(GObject* child) {
    // A child of another parent, or one already removed, is left alone and does not enter the
    // pool.
    if (GetChildIndex(child) < 0) return;
    RemoveChild(child);
    ReturnToPool(child);
}

void GList::RemoveChildToPoolAt(int index) {
    if (GObject* child = GetChildAt(index)) RemoveChildToPool(child);
}

void GList::RemoveChildrenToPool(int begin, int end) {
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    // Goes from the back so that a removal does not shift the indexes still to be visited. With
    // five children, begin 1 and end -1, it removes 4, 3, 2 and 1 and keeps child 0.
    for (int i = end; i >= std::max(0, begin); --i) RemoveChildToPoolAt(i);
}

// Only switches the mode and takes the row height from the package item. Nothing is rendered until
// a later call such as SetNumItems or RefreshVirtualList.
void GList::SetVirtual() {
    const PackageItem* item = UIPackage::GetItemByURL(defaultItem_);
    if (!item || item->height <= 0) {
        engine::Debug::LogWarning("gui: list " + name() + " cannot be virtual without a sized default item");
        return;
    }
    virtual_ = true;
    itemHeight_ = item->height;
}

int GList::numItems() const { return virtual_ ? numItems_ : numChildren(); }

// RenderVirtual divides by this, so it stays at 1 or more even when a negative gap outweighs the
// item height.
float GList::ItemStride() const { return std::max(1.0f, itemHeight_ + lineGap_); }

float GList::ContentHeight() const {
    // There is no gap after the last item: 10 items of height 50 with gap 10 give 10 * 60 - 10 =
    // 590.
    if (virtual_) return numItems_ > 0 ? static_cast<float>(numItems_) * ItemStride() - lineGap_ : 0;
    float total = 0;
    for (GObject* child : children()) total += child->height() + lineGap_;
    return numChildren() > 0 ? total - lineGap_ : 0;
}

void GList::SetNumItems(int count) {
    if (IsDisposed()) return;
    count = std::max(0, count);
    numItems_ = count;
    // A selection past the new end is dropped, not moved to the last item.
    if (selectedIndex_ >= count) selectedIndex_ = -1;
    if (virtual_) {
        // Clamps the old position to the new content height, then renders, so a shrunken list does
        // not stay scrolled past its end.
        SetScrollPos(scrollPos_);
        return;
    }
    while (numChildren() < count)
        if (!AddItemFromPool()) break;
    while (numChildren() > count) RemoveChildToPoolAt(numChildren() - 1);
    auto items = children();
    // A renderer may dispose items that come later in the loop, hence the check before each call.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i]->IsDisposed()) itemRenderer.Invoke(static_cast<int>(i), items[i]);
    Layout();
    UpdateSelectionMarks();
}

void GList::Layout() {
    // Scrolling moves the children themselves: the column starts above the list's top edge by the
    // scroll position.
    float y = -scrollPos_;
    for (GObject* child : children()) {
        child->SetXY(0, y);
        y += child->height() + lineGap_;
    }
}

void GList::RenderVirtual() {
    // With 10 items, stride 60, height 100 and scroll position 130, first is floor(2.17) = 2 and
    // last is ceil(3.83) - 1 = 3, so two children are shown, at y -10 and 50. An empty list gets
    // last = -1 and so no children; a list with items but no height still shows one.
    float stride = ItemStride();
    int first =
        numItems_ > 0 ? std::clamp(static_cast<int>(std::floor(scrollPos_ / stride)), 0, numItems_ - 1) : 0;
    // The rows that the list's height shows from the scroll position, the last one perhaps in part.
    int last = numItems_ > 0 ? std::clamp(static_cast<int>(std::ceil((scrollPos_ + height()) / stride)) - 1,
                                          first, numItems_ - 1)
                             : -1;
    int shown = last - first + 1;
    while (numChildren() < shown)
        if (!AddItemFromPool()) break;
    while (numChildren() > shown) RemoveChildToPoolAt(numChildren() - 1);
    // Set before the renderer runs, so that index conversions made inside it already use the new
    // window.
    firstIndex_ = first;
    auto items = children();
    for (std::size_t i = 0; i < items.size(); ++i) {
        int index = first + static_cast<int>(i);
        items[i]->SetXY(0, static_cast<float>(index) * stride - scrollPos_);
        if (!items[i]->IsDisposed()) itemRenderer.Invoke(index, items[i]);
        // The renderer may dispose the list itself; the remaining rows and the selection marks are
        // then left alone.
        if (IsDisposed()) return;
    }
    UpdateSelectionMarks();
}

void GList::RefreshVirtualList() {
    if (virtual_) RenderVirtual();
}

int GList::ChildIndexToItemIndex(int childIndex) const {
    if (childIndex < 0 || childIndex >= numChildren()) return -1;
    return virtual_ ? firstIndex_ + childIndex : childIndex;
}

// Gives -1 for an item of a virtual list that is scrolled out of view. With firstIndex_ 2 and two
// children, item 3 is child 1 and item 7 is -1.
int GList::ItemIndexToChildIndex(int itemIndex) const {
    int child = virtual_ ? itemIndex - firstIndex_ : itemIndex;
    return child >= 0 && child < numChildren() ? child : -1;
}

void GList::SetSelectedIndex(int index) {
    if (index < -1 || index >= numItems()) {
        engine::Debug::LogWarning("gui: list " + name() + " has no item " + std::to_string(index));
        return;
    }
    selectedIndex_ = index;
    UpdateSelectionMarks();
}

// Sets the mark on or off for each button child, because a reused button may still carry the mark
// of the item it showed before.
void GList::UpdateSelectionMarks() {
    for (int i = 0; i < numChildren(); ++i)
        if (auto* button = GetChildAt(i)->As<GButton>())
            button->SetSelected(ChildIndexToItemIndex(i) == selectedIndex_ && selectedIndex_ >= 0);
}

void GList::SetScrollPos(float pos) {
    // Content shorter than the list cannot scroll. With content 590 and height 200 the furthest
    // position is 390; NaN and infinities go to 0.
    float most = std::max(0.0f, ContentHeight() - height());
    scrollPos_ = std::clamp(std::isfinite(pos) ? pos : 0.0f, 0.0f, most);
    if (virtual_)
        RenderVirtual();
    else
        Layout();
}

void GList::ScrollToView(int index) {
    if (index < 0 || index >= numItems()) return;
    float top = 0, bottom = 0;
    if (virtual_) {
        top = static_cast<float>(index) * ItemStride();
        bottom = top + itemHeight_;
    } else {
        for (int i = 0; i < index; ++i) top += GetChildAt(i)->height() + lineGap_;
        bottom = top + GetChildAt(index)->height();
    }
    // Moves no further than needed. With rows of 50, gap 10, height 200 and position 0, item 4
    // spans 240 to 290, so the position becomes 90. An item already in full view leaves it
    // unchanged.
    float pos = scrollPos_;
    if (top < pos)
        pos = top;
    else if (bottom > pos + height())
        pos = bottom - height();
    SetScrollPos(pos);
}

void GList::DispatchItemClick(GObject* item, EventContext& context) {
    // The item's own click listeners have run by now and may have taken it out of the list, in
    // which case there is nothing to select.
    int index = ChildIndexToItemIndex(GetChildIndex(item));
    if (index < 0) return;
    // Selects before firing, so onClickItem listeners read the new selectedIndex.
    SetSelectedIndex(index);
    // A separate context carries the item as data without touching the one that goes on bubbling;
    // only a stop is passed back to it.
    EventContext itemContext;
    itemContext.initiator = context.initiator;
    itemContext.position = context.position;
    itemContext.data = item;
    onClickItem_.Invoke(itemContext);
    if (itemContext.isPropagationStopped()) context.StopPropagation();
}

void GList::OnSizeChanged() {
    if (virtual_ && numItems_ > 0) RenderVirtual();
}

void GList::OnChildrenChanged() {
    // RenderVirtual adds and removes children itself and places them by item index. Layout would
    // put child 0 where item 0 belongs.
    if (!virtual_) Layout();
}

void GList::Dispose() {
    if (IsDisposed()) return;
    itemRenderer = nullptr;
    onClickItem_.Clear();
    // Pooled objects have no parent, so disposing the children would not reach them.
    pool_.Clear();
    GComponent::Dispose();
}

}  // namespace gui
