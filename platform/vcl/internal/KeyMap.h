#pragma once
// Inside the layer only: the toolkit's key codes and the Windows virtual keys.

#include "platform/vcl/Keys.h"

namespace vcl::detail {

// 0 for a key without a virtual key code.
WORD VkOf(int qtKey);
int QtKeyOf(WORD vk);

} // namespace vcl::detail
