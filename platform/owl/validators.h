#pragma once
// Validators of edit texts: a character filter, a range of integers and
// picture masks. Error shows the validator's message as a message box of
// the edit. The messages come from the resource module when one is set
// (strings 32520-32522), else these same defaults.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/win/windef.h"

namespace owl {

class TWindow;
enum class TTransferDirection;

constexpr uint16_t voFill = 0x0001;
constexpr uint16_t voTransfer = 0x0002;
constexpr uint16_t voOnAppend = 0x0004;

// String ids of the messages in a resource module.
constexpr UINT IDS_VALPXPCONFORM = 32520;
constexpr UINT IDS_VALINVALIDCHAR = 32521;
constexpr UINT IDS_VALNOTINRANGE = 32522;

class TValidator {
 public:
  TValidator() = default;
  virtual ~TValidator() = default;
  TValidator(const TValidator&) = delete;
  TValidator& operator=(const TValidator&) = delete;

  // The module whose strings the messages come from (null: defaults).
  static void SetResources(HINSTANCE module);
  static std::string LoadMessage(UINT id, const char* fallback);

  // The text while it is typed; may complete it where the validator fills.
  virtual bool IsValidInput(std::string& text, bool suppressFill);
  // The whole text.
  virtual bool IsValid(const char* text);
  virtual void Error(TWindow* owner);
  // IsValid, with the error shown when it fails.
  bool Valid(const char* text, TWindow* owner);
  // Transfers the value the text stands for; 0 when the validator does not.
  virtual size_t Transfer(std::string& text, void* buffer, TTransferDirection direction);
  // The alignment of the transferred value in a transfer buffer.
  virtual size_t TransferAlignment() const { return 1; }

  void SetOption(uint16_t option) { options_ |= option; }
  void UnsetOption(uint16_t option) { options_ &= static_cast<uint16_t>(~option); }
  bool HasOption(uint16_t option) const { return (options_ & option) != 0; }

  // The message's conversions (%ld, %s, %2$s ...) replaced by the values as
  // text, in order: a message from a module never reaches a printf format.
  // Flags, widths and precisions are ignored; a conversion without a value
  // and %n show nothing, a value without a conversion is left out, and a
  // '%' that begins no conversion stays as it is.
  static std::string Fill(const std::string& format, std::initializer_list<std::string> values);

 protected:
  static void ShowError(TWindow* owner, const std::string& message);

 private:
  uint16_t options_ = 0;
};

// Accepts only the characters of a set written as "0-9.+-": single
// characters and ranges.
class TFilterValidator : public TValidator {
 public:
  explicit TFilterValidator(const char* validChars);
  bool IsValidInput(std::string& text, bool suppressFill) override;
  bool IsValid(const char* text) override;
  void Error(TWindow* owner) override;

 protected:
  bool Allows(unsigned char c) const { return valid_[c]; }
  void Allow(unsigned char c, bool allowed) { valid_[c] = allowed; }

 private:
  bool valid_[256] = {};
};

// Integers from min to max: digits and signs while typing, the range for
// the whole text. Transfers a 32-bit integer.
class TRangeValidator : public TFilterValidator {
 public:
  TRangeValidator(long min, long max);
  bool IsValid(const char* text) override;
  void Error(TWindow* owner) override;
  size_t Transfer(std::string& text, void* buffer, TTransferDirection direction) override;
  size_t TransferAlignment() const override { return alignof(int32_t); }

 private:
  long min_;
  long max_;
};

// Paradox-style picture masks: # digit, ? letter, & letter to upper case,
// @ any character, ! any character to upper case, ; takes the next
// character literally, * repeats (*3# three digits, * alone any number),
// [] optional, {} a group, commas separate alternatives; anything else is
// a literal that autoFill types for the user.
class TPXPictureValidator : public TValidator {
 public:
  explicit TPXPictureValidator(const char* picture, bool autoFill = false);
  bool IsValidInput(std::string& text, bool suppressFill) override;
  bool IsValid(const char* text) override;
  void Error(TWindow* owner) override;

 private:
  enum class Match { Complete, Incomplete, Error };
  Match Check(std::string& text, bool fill) const;

  std::string picture_;
};

}  // namespace owl
