#pragma once
// A component's controller: a named set of pages, one of them selected.
#include <string>
#include <string_view>
#include <vector>

#include "lang/Event.h"

namespace gui {

class GComponent;

class Controller {
public:
    // selected is clamped to the pages; -1 when there are none.
    Controller(GComponent* parent, std::string name, std::vector<std::string> pages, int selected = 0);
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    const std::string& name() const { return name_; }
    GComponent* parent() const { return parent_; }

    int selectedIndex() const { return selected_; }
    // An index outside the pages is refused (logged). Selecting another page fires onChanged.
    void SetSelectedIndex(int index);
    // The selected page's name; empty without pages.
    const std::string& selectedPage() const;
    // A name that no page has is refused (logged).
    void SetSelectedPage(std::string_view page);
    int previousIndex() const { return previous_; }

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Empty for an index outside the pages.
    const std::string& GetPageName(int index) const;
    bool HasPage(std::string_view page) const;

    lang::Event<Controller*> onChanged;

    // Clears the listeners; the owner's Dispose calls it.
    void Dispose() { onChanged.Clear(); }

private:
    GComponent* parent_;
    std::string name_;
    std::vector<std::string> pages_;
    int selected_ = -1;
    int previous_ = -1;
};

}  // namespace gui
