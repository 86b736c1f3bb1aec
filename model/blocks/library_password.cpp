/*
 * Holds the shell's prompt in one static slot that the functions below consult.
 */
#include "model/blocks/library_password.h"

#include <utility>

#include "model/blocks/ext_x_block_list.h"
#include "model/blocks/x_block.h"

namespace {

PasswordPrompt*& Prompt() {
  static PasswordPrompt* prompt = nullptr;
  return prompt;
}

}  // namespace

PasswordPrompt* SetPasswordPrompt(PasswordPrompt* prompt) { return std::exchange(Prompt(), prompt); }

bool ConfirmPassword(const char* scrambledPassword) {
  return Prompt() && Prompt()->Confirm(scrambledPassword);
}

bool UnlockLibraryBlock(const XBlock& block) {
  // The cast yields null for own blocks and for blocks in no list, so these pass unlocked.
  const auto* library = dynamic_cast<const ExtXBlockList*>(block.OwnerList());
  if (!library || !library->IsProtected()) return true;
  return ConfirmPassword(library->Password().CStr());
}
