#pragma once
// Start-up recovery of the drawings that a previous run left autosaved: each
// [AutoSaved] entry (key: the drawing's path or title, value: the autosave
// file) is reopened from its autosave file as a modified drawing without a
// path, titled with the key and keeping the autosave file and key, so the
// entry lives on until the drawing is closed.

namespace owl {
class TDocManager;
}

// Creates the documents through the manager with the native drawing
// template; returns how many were recovered. Entries whose value does not
// name a ".$$$" file are left alone: closing a recovered drawing deletes
// that file.
int RecoverAutoSavedDrawings(owl::TDocManager& manager);

// Writes the autosave copy of every drawing changed since its last autosave,
// whether autosave is on or not, so that the next start recovers it; for a
// program that is about to end without asking (the display went away).
// Returns how many copies were written.
int AutoSaveChangedDrawings(owl::TDocManager& manager);
