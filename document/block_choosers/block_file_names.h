#pragma once
// The names of the blocks a native drawing file offers: the headers of its
// own (unprotected) block list, without reading any block body.

#include <optional>
#include <string>
#include <vector>

// Null when the file cannot be opened as a drawing or is damaged; an empty
// list for a drawing without offered blocks (a protected one).
std::optional<std::vector<std::string>> ReadDrawingBlockNames(const char* path);
