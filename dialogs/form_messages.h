#pragma once
// The forms' refusals and errors: a message box over the form, titled as
// every error of the program is ("Napaka", string 151).

#include <string>

#include "platform/win/windef.h"

void ShowFormError(HWND owner, const std::string& text);
