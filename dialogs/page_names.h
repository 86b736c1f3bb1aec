#pragma once
// The name of a new page: the proposal typed in the navigator, made unique
// among the drawing's groups by a number after its stem.

#include <string>

class GroupList;

// The proposal splits into a stem and a number: a trailing digit run is the
// number (only its last nine digits count; the digits before them stay in
// the stem), a trailing blank or an empty text start at 1, anything else at
// 0. The name is the stem followed by the number in plain decimal, or the
// stem alone for 0; while a group of the drawing has exactly that name the
// number goes up by one.
std::string NewPageName(const std::string& proposal, const GroupList& groups);
