#pragma once
// The picture export asks for the size of a bitmap through this prompt; the
// forms install it at start-up (shell/ does not know them). Without one the
// fitted size is taken unasked.

class BitmapSizePrompt {
 public:
  virtual ~BitmapSizePrompt() = default;
  // Offers width x height (pixels, the sheet's proportions) and lets the
  // user change them; true with the accepted size, false when cancelled.
  virtual bool Ask(int& width, int& height) = 0;
};

// The prompt in use; null: none installed.
void SetBitmapSizePrompt(BitmapSizePrompt* prompt);
BitmapSizePrompt* GetBitmapSizePrompt();
