#pragma once
// The names of the live analytics event and its properties.

namespace game {

class ReportDefine2 {
public:
    class CORE_EVENTS_CY {
    public:
        static constexpr const char* EventName = "core_events_cy";
        // Spelled so on the analytics side.
        static constexpr const char* activity_ststus = "activity_ststus";
        static constexpr const char* title_cy = "title_cy";
        static constexpr const char* button_cy = "button_cy";
        static constexpr const char* current_limit_cy = "current_limit_cy";
        static constexpr const char* current_limit_cy_all = "current_limit_cy_all";
        static constexpr const char* current_limit_cy_all_today = "current_limit_cy_all_today";
        static constexpr const char* fail_reason = "fail_reason";
        static constexpr const char* appclick_cy = "appclick_cy";
    };
};

}  // namespace game
