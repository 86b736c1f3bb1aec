#pragma once
// The file-dialog filter texts: "description|*.EXT|description|*.EXT|".

// The 0-based position of the extension (a point and three characters,
// such as ".DFT", in any case) among the filter's patterns, each pattern
// read as its four characters after the leading asterisk; -1 when no
// pattern has it or the filter or the extension is malformed.
int FilterIndexOfExtension(const char* filter, const char* extension);
