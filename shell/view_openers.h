#pragma once
// The forms a drawing window opens that shell/ does not know: the forms
// install their openers at start-up. Without one the command does nothing.

class VexaView;

// Opens the settings form on the window at a page: 0 general, 2 text font,
// 3 dimension, 5 hatch.
using SettingsOpener = void (*)(VexaView& view, int page);
void SetSettingsOpener(SettingsOpener opener);
SettingsOpener GetSettingsOpener();
