#pragma once
// The maker's logo, drawn in code: a white "V" on a navy square and three bars like the tubes of a damper,
// 241 x 69 pixels.

class TBitmap;

constexpr int kAnchoLogo = 241;
constexpr int kAltoLogo = 69;

void DibujarLogo(TBitmap& destino);
