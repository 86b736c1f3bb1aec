#pragma once
// Loading a form's layout: parse, check against the form's table, apply.

#include <string>
#include <string_view>

#include "platform/vcl/form.h"

namespace vcl {

// Why a layout was refused; empty when it fits the form.
std::string CheckLayout(const TForm& form, const char* className, const LayoutObject& layout, const TFormTable& table);

// The layout text of a class in a module (RCDATA named after the class in
// capitals, UTF-8), as CP1250; empty when the module has none or it is
// larger than a layout can be.
std::string ModuleLayoutText(HINSTANCE module, const char* className);

// Applies the module's layout when it parses and fits the table, else the
// built-in one; says which.
TLayoutSource LoadFormLayout(TForm& form, const char* className, std::string_view builtIn, const TFormTable& table);
// The same with the module's layout text given (CP1250; empty for none).
TLayoutSource LoadFormLayoutText(TForm& form, const char* className, std::string_view moduleText,
                                 std::string_view builtIn, const TFormTable& table);

}  // namespace vcl
