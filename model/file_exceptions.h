#pragma once
// The two exceptions of binary files. Document readers and writers catch
// them per operation and report them to the user.

#include "platform/owl/xmsg.h"

namespace Vexa {

// A read that cannot deliver what it was asked for: the end of the file, a
// truncated or damaged file.
class EOFException : public xmsg {
 public:
  EOFException() : xmsg("Reading : EOF detected!") {}
};

// A write that did not reach the file.
class WriteException : public xmsg {
 public:
  WriteException() : xmsg("Writing : Not written properly!") {}
};

}  // namespace Vexa
