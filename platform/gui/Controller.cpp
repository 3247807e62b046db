/*
 * Moves a selection through a list of pages fixed at construction and tells listeners when it
 * changes. Selecting by name finds the first matching page and goes through the index setter, so
 * both ways share its checks and its event.
 */
#include "platform/gui/Controller.h"

#include <algorithm>

#include "platform/engine/Debug.h"

namespace gui {

namespace {
// Returned by reference when there is no such page, so it has to outlive the call.
const std::string kNone;
}

Controller::Controller(GComponent* parent, std::string name, std::vector<std::string> pages, int selected)
    : parent_(parent), name_(std::move(name)), pages_(std::move(pages)) {
    // With three pages, 7 selects page 2 and -4 selects page 0; no event fires here.
    selected_ = pages_.empty() ? -1 : std::clamp(selected, 0, pageCount() - 1);
}

void Controller::SetSelectedIndex(int index) {
    if (index < 0 || index >= pageCount()) {
        engine::Debug::LogWarning("gui: controller " + name_ + " has no page " + std::to_string(index));
        return;
    }
    if (index == selected_) return;
    // Both indexes are stored before the event, so listeners already read the new state.
    previous_ = selected_;
    selected_ = index;
    onChanged.Invoke(this);
}

const std::string& Controller::selectedPage() const { return GetPageName(selected_); }

void Controller::SetSelectedPage(std::string_view page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) {
        engine::Debug::LogWarning("gui: controller " + name_ + " has no page named " + std::string(page));
        return;
    }
    SetSelectedIndex(static_cast<int>(it - pages_.begin()));
}

const std::string& Controller::GetPageName(int index) const {
    return index >= 0 && index < pageCount() ? pages_[static_cast<std::size_t>(index)] : kNone;
}

bool Controller::HasPage(std::string_view page) const {
    return std::find(pages_.begin(), pages_.end(), page) != pages_.end();
}

}  // namespace gui
