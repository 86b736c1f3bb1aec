#pragma once
// Whether two values agree to the millionth, truncated toward zero: the
// tolerance of the segment solver's parallel and collinear tests.

bool EqualMicro(double a, double b);
