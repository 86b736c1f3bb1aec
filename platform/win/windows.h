#pragma once
// The Win32 subset of the platform layer, in one include.

#include "platform/win/windef.h"
#include "platform/win/codepage.h"
#include "platform/win/charcase.h"
#include "platform/win/paths.h"
#include "platform/win/file_replacement.h"
#include "platform/win/profile.h"
#include "platform/win/module.h"
#include "platform/win/menu.h"
#include "platform/win/accelerators.h"
#include "platform/win/dialog_template.h"
#include "platform/win/dib.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "platform/win/winctrl.h"
#include "platform/win/windlg.h"
