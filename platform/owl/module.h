#pragma once
// TModule: a module whose resources windows load (the program itself, or
// a resource library such as the language module).

#include <string>

#include "platform/win/accelerators.h"
#include "platform/win/dib.h"
#include "platform/win/menu.h"
#include "platform/win/module.h"

namespace owl {

class TModule {
 public:
  // The module of a handle the caller keeps (null: the program).
  explicit TModule(const char* name = nullptr, HINSTANCE handle = nullptr);
  // A library loaded by name, freed with the object; IsLoaded tells.
  TModule(const char* name, bool load);
  virtual ~TModule();
  TModule(const TModule&) = delete;
  TModule& operator=(const TModule&) = delete;

  // The program as a module.
  static TModule& Program();

  HINSTANCE GetHandle() const { return handle_; }
  operator HINSTANCE() const { return handle_; }
  const std::string& GetName() const { return name_; }
  bool IsLoaded() const { return handle_ != nullptr || !owned_; }

  // The text of string id; empty when missing.
  std::string LoadString(UINT id) const;
  int LoadString(UINT id, char* buffer, int size) const { return ::LoadString(handle_, id, buffer, size); }
  HMENU LoadMenu(UINT id) const { return ::LoadMenu(handle_, MAKEINTRESOURCE(static_cast<WORD>(id))); }
  HACCEL LoadAccelerators(UINT id) const { return ::LoadAccelerators(handle_, MAKEINTRESOURCE(static_cast<WORD>(id))); }
  HBITMAP LoadBitmap(UINT id) const { return ::LoadBitmap(handle_, MAKEINTRESOURCE(static_cast<WORD>(id))); }
  HICON LoadIcon(UINT id) const { return ::LoadIcon(handle_, MAKEINTRESOURCE(static_cast<WORD>(id))); }
  HCURSOR LoadCursor(UINT id) const { return ::LoadCursor(handle_, MAKEINTRESOURCE(static_cast<WORD>(id))); }
  FARPROC GetProcAddress(const char* name) const { return ::GetProcAddress(handle_, name); }

 private:
  std::string name_;
  HINSTANCE handle_;
  bool owned_ = false;
};

}  // namespace owl
