#pragma once
// The text of an edit control with its selection (anchor and caret) and
// its limit. Lines of a multi-line text are separated by "\r\n".

#include <string>
#include <string_view>

namespace platform::controls {

class TextBuffer {
 public:
  static constexpr int kDefaultLimit = 30000;

  const std::string& Text() const { return text_; }
  int Length() const { return static_cast<int>(text_.size()); }
  int Limit() const { return limit_; }
  // 0 lifts the limit (to the largest the control takes).
  void SetLimit(int limit);

  // Replaces the whole text, cut to the limit; the selection goes to the start.
  void Set(std::string_view text);
  // Replaces the selection with as much of `text` as the limit leaves room
  // for; false when some of it did not fit.
  bool ReplaceSelection(std::string_view text);

  int Anchor() const { return anchor_; }
  int Caret() const { return caret_; }
  int SelStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  int SelEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool HasSelection() const { return anchor_ != caret_; }
  std::string Selected() const { return text_.substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelEnd() - SelStart())); }
  // Clamped to the text; a caret never stops inside a line break.
  void Select(int anchor, int caret);

 private:
  int Clamp(int offset) const;

  std::string text_;
  int limit_ = kDefaultLimit;
  int anchor_ = 0;
  int caret_ = 0;
};

}  // namespace platform::controls
