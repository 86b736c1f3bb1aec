/*
 * Lets a protected drawing be exported only when its password is confirmed at the prompt;
 * otherwise it shows a message box and refuses.
 */
#include "document/export_protection.h"

#include "document/vexa_doc.h"
#include "model/blocks/library_password.h"
#include "model/vexa_string.h"
#include "platform/win/winuser.h"

bool ExportAllowed(const VexaDoc& doc) {
  if (!doc.isProtected || ConfirmPassword(doc.password.CStr())) return true;
  const Vexa::String text(989, "Protected - function call failed.");
  const Vexa::String caption(152, "Pozor !");
  MessageBox(nullptr, text.CStr(), caption.CStr(), MB_OK);
  return false;
}
