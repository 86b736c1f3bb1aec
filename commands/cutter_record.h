#pragma once
// Records of the foam-cutter file: each is a printf template of the
// settings filled with doubles. A template comes from the user's settings,
// so it is checked before use: only "%%" and the floating conversions
// f F e E g G a A, with flags, a width and a precision of at most three
// digits and an optional 'l', and no more conversions than the record has
// arguments. Numbers are written in the C locale whatever the user's is.

#include <string>

// Whether the template fits a record of that many arguments.
bool IsCutterTemplate(const std::string& format, int arguments);

// The record of a checked template with up to three arguments (the ones
// the template does not use are ignored).
std::string FormatCutterRecord(const std::string& format, double a = 0, double b = 0, double c = 0);
