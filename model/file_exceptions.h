#pragma once
// The exceptions of files. Document readers and writers catch them per
// operation and report them to the user.

#include <string>
#include <utility>

#include "platform/owl/xmsg.h"

namespace Vexa {

// A read that cannot deliver what it was asked for: the end of the file, a
// truncated or damaged file.
class EOFException : public xmsg {
 public:
  EOFException() : xmsg("Reading : EOF detected!") {}
};

// A file read to its end of which objects were left out (records of an
// unknown class or holding what no drawing can): what was read is a part of
// the file, as when it ends early, but all the rest of it came.
class LostObjectsException : public EOFException {};

// A write that did not reach the file. error is the system's error number
// (errno) when the system refused the write, 0 when the data broke a limit
// of the file's format; a reason in the user's words (CP1250) may stand for
// both.
class WriteException : public xmsg {
 public:
  explicit WriteException(int error = 0) : xmsg("Writing : Not written properly!"), error_(error) {}
  explicit WriteException(std::string reason)
      : xmsg("Writing : Not written properly!"), error_(0), reason_(std::move(reason)) {}
  int Error() const { return error_; }
  const std::string& Reason() const { return reason_; }

 private:
  int error_;
  std::string reason_;
};

// A file that a reader does not take at all (another format, a variant it
// does not read). what() names the operation in English; Reason() says why
// in the user's words (CP1250).
class RefusedFileException : public xmsg {
 public:
  RefusedFileException(std::string what, std::string reason) : xmsg(std::move(what)), reason_(std::move(reason)) {}
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
};

}  // namespace Vexa
