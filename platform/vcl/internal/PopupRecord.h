#pragma once
// Inside the layer only: the popup menus opened, for the test hooks.

class TPopupMenu;

namespace vcl::detail {

void RecordPopup(TPopupMenu* menu);

} // namespace vcl::detail
