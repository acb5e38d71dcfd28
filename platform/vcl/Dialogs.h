#pragma once
// Message boxes. Every box is modal, waits for the user, and under test is answered by vcl::testing's
// responder. Closing a box with its window button gives IDCANCEL.

#include "platform/vcl/AnsiString.h"

// Buttons (low nibble) and icon (next nibble) of MessageBox, with the Windows values.
constexpr int MB_OK = 0x00;
constexpr int MB_OKCANCEL = 0x01;
constexpr int MB_YESNOCANCEL = 0x03;
constexpr int MB_YESNO = 0x04;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Plain message with an OK button, captioned with the application title.
void ShowMessage(const AnsiString& text);
// Box with the given buttons and icon; returns IDOK, IDCANCEL, IDYES or IDNO.
int MessageBox(const AnsiString& text, const AnsiString& caption, int flags);
