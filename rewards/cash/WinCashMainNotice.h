#pragma once
// The withdrawal notice: a plain text fetched from the static file host, once per run. An empty
// answer is fetched again after a growing delay, a few times; a later showing starts again when no
// text has come.
#include <string>

#include "shell/ui/BasePaneWindow.h"

namespace game {

namespace ui {
class vw_winCashMainNotice;
}

class WinCashMainNotice : public BasePaneWindow {
public:
    std::string UIName() const override { return "winCashMainNotice"; }
    std::string PackageName() const override { return "CashMain"; }

    static constexpr const char* kLoading = "加载中..";
    // Fetches after an empty answer, and the first delay between them (doubling, seconds).
    static constexpr int kMaxFetches = 5;
    static constexpr float kRetryDelay = 2.0f;

    // "<host>/config/<id>/CashRule.txt" from the network settings.
    static std::string RuleUrl();
    // The text with the toolkit's markup taken out: "[color=#f00]a[/color]<b>b</b>" gives "ab".
    static std::string PlainText(const std::string& text);

    ui::vw_winCashMainNotice* View() const { return view; }
    int Fetches() const { return fetches; }

protected:
    void OnInitialize() override;
    void OnShow() override;
    void AddEvent() override;
    void RemoveEvent() override;

private:
    void LoadRule();
    void OnRule(std::string text);
    void OnClickClose() { Close(); }

    ui::vw_winCashMainNotice* view = nullptr;
    bool loaded = false;
    bool fetching = false;  // a request or its retry timer is out
    int fetches = 0;        // sent since the last start
};

}  // namespace game
