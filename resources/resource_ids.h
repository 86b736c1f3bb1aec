// Constants of the resource script. Read by the resource compiler only.
#pragma once

#define LANG_NEUTRAL 0x00
#define SUBLANG_NEUTRAL 0x00
