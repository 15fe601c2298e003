#pragma once

namespace engine {

class Runtime;

/// Where the page's word goes: engine/platform/web/page/tenthwave.js calls tw_page_going_away,
/// tw_page_covered and tw_page_safe_area from its own event handlers, and they act on `runtime`
/// (null once the frame loop has stopped: nothing to tell). The frame loop sets it.
void SendPageEventsTo(Runtime* runtime);

}  // namespace engine
