#pragma once
// Inside the layer only (included by its .cpp files): what ties the layer to the toolkit's GUI thread.

namespace vcl::detail {

// Creates the toolkit application on first use.
void EnsureApplication();
bool IsGuiThread();

// Depth of the layer's modal loops (message boxes, modal forms, common dialogs); 0 in the main loop.
int ModalDepth();

// Held around every modal loop of the layer. On entry it wakes the loop: under the GLib dispatcher a
// nested loop does not deliver events posted before it started until something new is posted.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// Threads created running wait for the loop at their creation depth; posted again when a modal loop ends.
void PostReleaseStartGates();

} // namespace vcl::detail
