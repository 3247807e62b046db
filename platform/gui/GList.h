#pragma once
// A list: one column of items laid out top to bottom, lineGap apart.
//
// Items come from the list's pool, made from the default item's URL when the pool is empty.
// SetNumItems makes the list hold that many items and calls the item renderer for each. A virtual
// list holds only the items that its height shows from the scroll position, and renders
// each with its item index; ChildIndexToItemIndex and ItemIndexToChildIndex convert between the two.
// Children added, removed or moved by hand take their places in the column as well.
// A click on an item selects it (single selection) and fires onClickItem, whose context carries the
// item as data, before the click bubbles on to the list.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "lang/Delegate.h"
#include "platform/gui/GComponent.h"

namespace gui {

// Objects waiting for reuse, by URL.
class GObjectPool {
public:
    // An object of that URL from the pool, or a new one from its package (nullptr when it cannot be
    // made).
    GObject* GetObject(const std::string& url);
    // Takes the object back (it should already be out of its parent).
    void ReturnObject(GObject* object);
    int count() const;
    void Clear();

private:
    std::unordered_map<std::string, std::vector<GObject*>> pool_;
};

using ListItemRenderer = lang::Delegate<void(int, GObject*)>;

class GList : public GComponent {
public:
    GList();

    ListItemRenderer itemRenderer;

    const std::string& defaultItem() const { return defaultItem_; }
    void SetDefaultItem(std::string url) { defaultItem_ = std::move(url); }
    float lineGap() const { return lineGap_; }
    void SetLineGap(float gap) { lineGap_ = gap; }

    GObjectPool& itemPool() { return pool_; }
    // An item from the pool added as the last child (url empty: the default item).
    GObject* AddItemFromPool(const std::string& url = {});
    GObject* GetFromPool(const std::string& url = {});
    void ReturnToPool(GObject* object);
    void RemoveChildToPool(GObject* child);
    void RemoveChildToPoolAt(int index);
    void RemoveChildrenToPool(int begin = 0, int end = -1);

    // Needs a default item with a size from its package; refused (logged) without one.
    void SetVirtual();
    bool isVirtual() const { return virtual_; }

    int numItems() const;
    void SetNumItems(int count);
    // Renders the shown items again (virtual lists).
    void RefreshVirtualList();

    int ChildIndexToItemIndex(int childIndex) const;
    int ItemIndexToChildIndex(int itemIndex) const;

    // The selected item index, -1 for none.
    int selectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    void ClearSelection() { SetSelectedIndex(-1); }

    // Scrolls so that the item is in view.
    void ScrollToView(int index);
    float scrollPos() const { return scrollPos_; }
    void SetScrollPos(float pos);

    EventListener& onClickItem() { return onClickItem_; }

    // Called by click dispatch when a click passes from a child to this list.
    void DispatchItemClick(GObject* item, EventContext& context);

    void Dispose() override;

protected:
    void OnSizeChanged() override;
    // Children added or moved by hand take their place in the column as the list's own items do.
    void OnChildrenChanged() override;

private:
    float ItemStride() const;
    float ContentHeight() const;
    void Layout();
    void RenderVirtual();
    void UpdateSelectionMarks();

    std::string defaultItem_;
    float lineGap_ = 0;
    GObjectPool pool_;
    bool virtual_ = false;
    int numItems_ = 0;
    int firstIndex_ = 0;  // item index of child 0 of a virtual list
    int selectedIndex_ = -1;
    float scrollPos_ = 0;
    float itemHeight_ = 0;
    EventListener onClickItem_;
};

}  // namespace gui
